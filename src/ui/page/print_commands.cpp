#include "ui/page/print_commands.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ui/page/page_view.h"
#include "ui/page/print_sheets.h"

namespace spravka {
namespace {

// The engine's PDF at the page's own sizes, whatever the zoom on screen.
QByteArray PagePdf(PageView& view, const QPageLayout& layout) {
  const qreal screenZoom = view.zoomFactor();
  view.setZoomFactor(1.0);
  const QPointer<PageView> alive(&view);  // the event loop runs while the engine prints
  QByteArray pdf = MakePagePdf(*view.page(), layout);
  if (alive) view.setZoomFactor(screenZoom);
  return pdf;
}

bool WriteFile(const QString& file, const QByteArray& bytes) {
  QSaveFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// A PDF file gets the engine's PDF itself, its text kept as text; a printer
// is painted its sheets.
void Feed(const QByteArray& pdf, QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    WriteFile(printer.outputFileName(), pdf);
  } else {
    PaintPdfSheets(pdf, printer, std::min(printer.resolution(), kPrinterMaxDpi));
  }
}

void CopySettings(const QPrinter& from, QPrinter& to) {
  if (from.outputFormat() == QPrinter::NativeFormat) {
    to.setPrinterName(from.printerName());
  } else {
    to.setOutputFormat(from.outputFormat());
    to.setOutputFileName(from.outputFileName());
  }
  to.setPageLayout(from.pageLayout());
  to.setDocName(from.docName());
  to.setColorMode(from.colorMode());
  to.setDuplex(from.duplex());
  to.setCopyCount(from.copyCount());
}

}  // namespace

int PrintCommands::Run(QDialog& dialog) const { return runDialog_ ? runDialog_(dialog) : dialog.exec(); }

void PrintCommands::Print() {
  if (!view_.HasDocument()) return;  // nothing to print: the call has no effect
  QPrinter* printer = view_.Printer();
  printer->setDocName(view_.title().isEmpty() ? view_.LocationURL() : view_.title());
  QPrintDialog dialog(printer, &view_);
  if (Run(dialog) != QDialog::Accepted) return;
  const QByteArray pdf = PagePdf(view_, printer->pageLayout());
  if (!pdf.isEmpty()) Feed(pdf, *printer);
}

void PrintCommands::Preview() {
  if (!view_.HasDocument()) return;
  ShowPreview();
#if defined(__GLIBC__)
  // The sheets' images were freed with the dialog; the heap they grew goes
  // back to the system instead of staying with the process until it ends.
  malloc_trim(0);
#endif
}

void PrintCommands::ShowPreview() {
  // The preview keeps the sheets it is painted in its printer's own engine
  // for as long as that printer lives: it gets a printer of its own, gone
  // with the dialog.
  QPrinter* shared = view_.Printer();
  QPrinter printer(QPrinter::HighResolution);
  CopySettings(*shared, printer);
  QPrintPreviewDialog dialog(&printer, &view_);
  // The preview asks again after each change of its page setup; a new PDF
  // is made only when the layout changed.
  QByteArray pdf;
  std::optional<QPageLayout> madeFor;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
    const QPageLayout layout = target->pageLayout();
    if (!madeFor || !(*madeFor == layout)) {
      pdf = PagePdf(view_, layout);
      madeFor = layout;
    }
    if (pdf.isEmpty()) return;
    if (target->paintEngine() && target->paintEngine()->type() == QPaintEngine::Picture) {
      PaintPdfSheets(pdf, *target, kPreviewDpi);
    } else {
      Feed(pdf, *target);  // the preview's own print button
    }
  });
  Run(dialog);
  // What the reader chose in the preview's page setup serves the next print.
  shared->setPageLayout(printer.pageLayout());
}

void PrintCommands::PageSetup() {
  QPageSetupDialog dialog(view_.Printer(), &view_);
  Run(dialog);
}

}  // namespace spravka
