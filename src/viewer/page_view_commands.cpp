// The page view's commands: zoom, print, print preview, page setup,
// selection, and the document host with its context menu.
#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "viewer/page_view.h"

namespace spravka {
namespace {

// Text size per level, against the page as written (level 2).
constexpr std::array<qreal, 5> kZoomFactors{0.70, 0.85, 1.00, 1.20, 1.45};

// Sizes a page gives in points or pixels, kept on the fragment so that every
// level scales the page's own size, never an already scaled one.
constexpr int kPagePointSize = QTextFormat::UserProperty + 0x3301;
constexpr int kPagePixelSize = QTextFormat::UserProperty + 0x3302;

qreal ZoomFactor(int level) {
  return kZoomFactors[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(kZoomFactors.size()) - 1))];
}

QFont ScaledFont(QFont font, qreal factor) {
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
  } else if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  }
  return font;
}

// The change a format needs to show the page's explicit sizes at a factor;
// false when it has none or already shows them so (a page never zoomed
// shows its own sizes and needs nothing at the middle level).
bool ScaledSizes(const QTextCharFormat& format, qreal factor, QTextCharFormat& change) {
  bool any = false;
  bool differs = false;
  if (format.hasProperty(kPagePointSize) || format.hasProperty(QTextFormat::FontPointSize)) {
    const qreal page =
        format.hasProperty(kPagePointSize) ? format.doubleProperty(kPagePointSize) : format.fontPointSize();
    const qreal wanted = page * factor;
    change.setProperty(kPagePointSize, page);
    change.setFontPointSize(wanted);
    differs = differs || format.fontPointSize() != wanted;
    any = true;
  }
  if (format.hasProperty(kPagePixelSize) || format.hasProperty(QTextFormat::FontPixelSize)) {
    const int page = format.hasProperty(kPagePixelSize) ? format.intProperty(kPagePixelSize)
                                                        : format.intProperty(QTextFormat::FontPixelSize);
    const int wanted = std::max(1, static_cast<int>(std::lround(page * factor)));
    change.setProperty(kPagePixelSize, page);
    change.setProperty(QTextFormat::FontPixelSize, wanted);
    differs = differs || format.intProperty(QTextFormat::FontPixelSize) != wanted;
    any = true;
  }
  return any && differs;
}

// Sizes relative to the default font (headings, <font size>, <big>) follow
// the default font; sizes the page gives in points or pixels are scaled here.
void ScaleExplicitSizes(QTextDocument& document, qreal factor) {
  struct Change {
    int start;
    int length;  // 0: the block's own character format
    QTextCharFormat format;
  };
  std::vector<Change> changes;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextCharFormat change;
    if (ScaledSizes(block.charFormat(), factor, change)) changes.push_back({block.position(), 0, change});
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextCharFormat fragmentChange;
      if (ScaledSizes(fragment.charFormat(), factor, fragmentChange)) {
        changes.push_back({fragment.position(), fragment.length(), fragmentChange});
      }
    }
  }
  if (changes.empty()) return;
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (const Change& c : changes) {
    cursor.setPosition(c.start);
    if (c.length == 0) {
      cursor.mergeBlockCharFormat(c.format);
    } else {
      cursor.setPosition(c.start + c.length, QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(c.format);
    }
  }
  cursor.endEditBlock();
}

QString DefaultPdfPath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty()) dir = QDir::homePath();
  return QDir(dir).filePath(QStringLiteral("print.pdf"));
}

}  // namespace

int PageView::RunDialog(QDialog& dialog) const { return runDialog_ ? runDialog_(dialog) : dialog.exec(); }

void PageView::SetZoomLevel(int level) {
  const ZoomRange range = GetZoomRange();
  zoom_ = std::clamp(level, range.minimum, range.maximum);
  ApplyZoomFont();
  ScaleExplicitSizes(*document(), ZoomFactor(zoom_));
}

void PageView::ApplyZoomFont() { document()->setDefaultFont(ScaledFont(font(), ZoomFactor(zoom_))); }

void PageView::DocumentReplaced() {
  hasDocument_ = true;
  uiHandler_.reset();
  setTextInteractionFlags(Qt::TextBrowserInteraction);
  ApplyZoomFont();
  ScaleExplicitSizes(*document(), ZoomFactor(zoom_));
}

void PageView::changeEvent(QEvent* event) {
  QTextBrowser::changeEvent(event);
  // The text edit puts the widget's font back on the document; keep the level.
  if (event->type() == QEvent::FontChange) ApplyZoomFont();
}

void PageView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QTextBrowser::wheelEvent(event);
    return;
  }
  // Ctrl would resize the text in points, past the view's levels: the wheel only scrolls.
  QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                    event->buttons(), event->modifiers() & ~Qt::ControlModifier, event->phase(), event->inverted(),
                    event->source());
  QTextBrowser::wheelEvent(&plain);
  event->setAccepted(plain.isAccepted());
}

QPrinter* PageView::Printer() {
  if (!printer_) {
    printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // With no printer installed only a PDF file can be printed; its default
    // place is the reader's documents, never the book's directory.
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
      printer_->setOutputFileName(DefaultPdfPath());
    }
  }
  return printer_.get();
}

void PageView::PrintOn(QPrinter* printer, bool selectionOnly) const {
  // The page prints at its own size, whatever the level on screen. The copy
  // is a child of the document, so its images load as the page's do.
  QTextDocument* source = document();
  std::unique_ptr<QTextDocument> copy;
  if (selectionOnly) {
    copy = std::make_unique<QTextDocument>(source);
    copy->setDefaultStyleSheet(source->defaultStyleSheet());
    QTextCursor(copy.get()).insertFragment(textCursor().selection());
  } else {
    copy.reset(source->clone(source));
  }
  copy->setDefaultFont(font());
  ScaleExplicitSizes(*copy, 1.0);
  copy->print(printer);
}

void PageView::Print() {
  QPrinter* printer = Printer();
  printer->setDocName(documentTitle().isEmpty() ? location_ : documentTitle());
  QPrintDialog dialog(printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, textCursor().hasSelection());
  if (RunDialog(dialog) != QDialog::Accepted) return;
  PrintOn(printer, printer->printRange() == QPrinter::Selection && textCursor().hasSelection());
}

void PageView::PrintPreview() {
  QPrintPreviewDialog dialog(Printer(), this);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintOn(printer, false); });
  RunDialog(dialog);
}

void PageView::PageSetup() {
  QPageSetupDialog dialog(Printer(), this);
  RunDialog(dialog);
}

void PageView::ClearSelection() {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return;
  // Clearing the selection does not scroll the page.
  const int top = verticalScrollBar()->value();
  const int left = horizontalScrollBar()->value();
  cursor.clearSelection();
  setTextCursor(cursor);
  verticalScrollBar()->setValue(top);
  horizontalScrollBar()->setValue(left);
}

bool PageView::SetUIHandler(std::shared_ptr<DocHostUIHandler> handler) {
  if (!hasDocument_) return false;
  uiHandler_ = std::move(handler);
  DocHostUIHandler::HostInfo info;
  if (uiHandler_) uiHandler_->GetHostInfo(info);
  setTextInteractionFlags((info.flags & DocHostUIHandler::HostDialog)
                              ? Qt::TextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard)
                              : Qt::TextInteractionFlags(Qt::TextBrowserInteraction));
  return true;
}

DocHostUIHandler::MenuKind PageView::MenuKindAt(const QPoint& viewportPos) const {
  using Kind = DocHostUIHandler::MenuKind;
  if (!anchorAt(viewportPos).isEmpty()) return Kind::Anchor;
  const QPointF documentPos =
      QPointF(viewportPos) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
  if (!document()->documentLayout()->imageAt(documentPos).isEmpty()) return Kind::Image;
  const QTextCursor selection = textCursor();
  if (selection.hasSelection()) {
    const int at = document()->documentLayout()->hitTest(documentPos, Qt::ExactHit);
    if (at >= selection.selectionStart() && at < selection.selectionEnd()) return Kind::TextSelection;
  }
  return Kind::Default;
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  const std::shared_ptr<DocHostUIHandler> handler = uiHandler_;  // the host may be replaced meanwhile
  if (handler && handler->ShowContextMenu(MenuKindAt(event->pos()), event->globalPos())) return;
  if (popupMenu_) popupMenu_->popup(event->globalPos());
}

}  // namespace spravka
