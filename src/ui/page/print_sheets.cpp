#include "ui/page/print_sheets.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>
#include <QWebEnginePage>
#include <memory>

namespace spravka {

QByteArray MakePagePdf(QWebEnginePage& page, const QPageLayout& layout) {
  // The callback may come after this returns, when the loop is left early
  // (the page going away): it then writes into the shared state only.
  struct Result {
    QByteArray pdf;
    bool done = false;
    QPointer<QEventLoop> loop;
  };
  auto result = std::make_shared<Result>();
  QEventLoop loop;
  result->loop = &loop;
  QObject::connect(&page, &QObject::destroyed, &loop, &QEventLoop::quit);
  page.printToPdf(
      [result](const QByteArray& pdf) {
        result->pdf = pdf;
        result->done = true;
        if (result->loop) result->loop->quit();
      },
      layout);
  if (!result->done) loop.exec();
  return result->pdf;
}

bool PaintPdfSheets(const QByteArray& pdf, QPrinter& printer, int dpi) {
  QBuffer source;
  source.setData(pdf);
  if (!source.open(QIODevice::ReadOnly)) return false;
  QPdfDocument document;
  document.load(&source);
  if (document.status() != QPdfDocument::Status::Ready || document.pageCount() <= 0) return false;

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is the corner of the printable area; the sheet
  // starts at the paper's.
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
  const QRectF target(paper.topLeft() - printable.topLeft(), paper.size());
  for (int sheet = 0; sheet < document.pageCount(); ++sheet) {
    if (sheet > 0 && !printer.newPage()) break;
    const QSize pixels = (document.pagePointSize(sheet) * dpi / 72.0).toSize();
    // What the engine left unpainted comes out transparent: the sheet goes
    // on white and opaque, or a printer would get a mask with the picture.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter onWhite(&image);
      onWhite.drawImage(0, 0, document.render(sheet, pixels));
    }
    painter.drawImage(target, image);
  }
  return painter.end();
}

}  // namespace spravka
