// The page view's commands: zoom, the shared printer and the page as a PDF file.
#include <QDir>
#include <QEventLoop>
#include <QPageLayout>
#include <QPrinter>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <algorithm>
#include <array>
#include <memory>

#include "ui/page/page_view.h"
#include "ui/page/whole_file.h"

namespace spravka {
namespace {

// Page size per level, against the page as written (level 2).
constexpr std::array<qreal, 5> kZoomFactors{0.70, 0.85, 1.00, 1.20, 1.45};

qreal ZoomFactor(int level) {
  return kZoomFactors[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(kZoomFactors.size()) - 1))];
}

QString DefaultPdfPath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty()) dir = QDir::homePath();
  return QDir(dir).filePath(QStringLiteral("print.pdf"));
}

}  // namespace

void PageView::SetZoomLevel(int level) {
  const ZoomRange range = GetZoomRange();
  zoom_ = std::clamp(level, range.minimum, range.maximum);
  ApplyZoom();
  RunScript(QStringLiteral("window.__spr.state()"));
}

void PageView::ApplyZoom() { setZoomFactor(ZoomFactor(zoom_)); }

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

bool PageView::PrintToPdfFile(const QString& file, QString* error) {
  return PrintToPdfFile(
      file,
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter),
      error);
}

bool PageView::PrintToPdfFile(const QString& file, const QPageLayout& layout, QString* error) {
  QString why;
  const bool ok = [&] {
    if (!HasDocument()) {
      why = QStringLiteral("no page is shown");
      return false;
    }
    // The PDF is made in memory and put in place whole: a full disk leaves
    // an old file as it was and no part of a new one.
    // The answer may come after this call has given up on it (a renderer
    // that went away), so what it fills outlives the call.
    struct Answer {
      QByteArray pdf;
      bool done = false;
      QEventLoop* loop = nullptr;
    };
    const auto answer = std::make_shared<Answer>();
    ++printing_;
    page()->printToPdf(
        [answer](const QByteArray& bytes) {
          answer->pdf = bytes;
          answer->done = true;
          if (answer->loop) answer->loop->quit();
        },
        layout);
    if (!answer->done) {
      QEventLoop loop;
      answer->loop = &loop;
      // A renderer that goes away while printing gives no answer at all.
      connect(page(), &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
      loop.exec();
      answer->loop = nullptr;
    }
    --printing_;
    const QByteArray pdf = answer->pdf;
    if (pdf.isEmpty()) {
      why = QStringLiteral("the page could not be printed");
      return false;
    }
    return WriteWholeFile(file, pdf, why);
  }();
  if (error) *error = why;
  return ok;
}

}  // namespace spravka
