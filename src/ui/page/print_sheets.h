#pragma once

#include <QByteArray>

class QPageLayout;
class QPrinter;
class QWebEnginePage;

namespace spravka {

// The printed form of a page is one PDF that the engine makes in memory with
// the printer's page size, orientation and margins. The preview and the
// printer are painted from its sheets, so both show exactly what a PDF file
// of the page holds.

// The engine's PDF of the page, at the page's own sizes; empty when the
// engine made none. Runs the event loop until the engine is done.
QByteArray MakePagePdf(QWebEnginePage& page, const QPageLayout& layout);

// Paints each sheet of `pdf` on a page of its own, covering the printer's
// whole paper as the sheet does (its margins are in the sheet), drawn at
// `dpi`. False when `pdf` cannot be read or the printer cannot be painted.
bool PaintPdfSheets(const QByteArray& pdf, QPrinter& printer, int dpi);

// Sharp enough to read up to a zoom of 125 %; each sheet of the
// preview is kept as an image of this resolution while it is open.
inline constexpr int kPreviewDpi = 120;
// A printer gets its own resolution up to this, which is what text needs.
inline constexpr int kPrinterMaxDpi = 300;

}  // namespace spravka
