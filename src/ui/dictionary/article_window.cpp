/*
 * Builds a window with a read-only text view above a close button and steers the keys of both. An
 * event filter on the two controls sees a key first, so Escape closes the window wherever the
 * focus is; keys that reach the window itself take the same path through FormKeyPress. The text is
 * put in from outside, through TextView().
 */
#include "ui/dictionary/article_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/skin.h"
#include "ui/dictionary/article_text.h"

namespace spravka {

ArticleWindow::ArticleWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormDicShow"));
  setWindowTitle(QStringLiteral("Словарь"));
  SetSkinObject(this, "Form");
  setModal(false);

  RichEdit1 = new ArticleView(this);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setAccessibleName(QStringLiteral("Статья словаря"));
  RichEdit1->setReadOnly(true);
  // Set after setReadOnly, which replaces the interaction flags; in the other order selecting by
  // keyboard could be lost.
  RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word wider than the view wraps too: there is no horizontal scroll bar.
  RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Tab goes on to the button instead of being taken by the view as text input.
  RichEdit1->setTabChangesFocus(true);

  CloseBtn = new QPushButton(QStringLiteral("Закрыть"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setAccessibleName(CloseBtn->text());
  CloseBtn->setDefault(true);
  setTabOrder(RichEdit1, CloseBtn);

  // The text fills the window above the button; the layout gives the
  // window its minimum size.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(RichEdit1, 1);
  layout->addWidget(CloseBtn, 0, Qt::AlignHCenter);
  resize(380, 362);

  // Both controls are filtered, since a key they accept would not reach keyPressEvent of the
  // window.
  RichEdit1->installEventFilter(this);
  CloseBtn->installEventFilter(this);
  connect(CloseBtn, &QPushButton::clicked, this, &ArticleWindow::CloseBtnClick);
}

void ArticleWindow::CloseBtnClick() { close(); }

// Escape ends in close(), the same call the button makes, and not in QDialog's own handling of the
// key, which would reject the dialog.
bool ArticleWindow::FormKeyPress(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

// Escape is tested first, for either control. Enter is swallowed for the text view alone; on the
// button it goes on to the default handling.
bool ArticleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (FormKeyPress(key)) return true;
    // The text view takes Enter itself: it must not reach the default button "Закрыть".
    if (watched == RichEdit1 && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ArticleWindow::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyPress(*event)) QDialog::keyPressEvent(event);
}

}  // namespace spravka
