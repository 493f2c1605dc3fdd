// Print preview and printing against the engine's PDF of the page: the
// preview shows the PDF's sheets one for one in either orientation, and a
// printer gets the same sheets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "gui/wait_for.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"
#include "ui/page/print_sheets.h"
#include "viewer/page_commands_support.h"

namespace spravka {
namespace {

using test::PageCommandsTest;

QByteArray Png(const QColor& colour) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// A page of three sheets, each with a block of its own colour at its own
// height, so that sheets told apart by their pictures.
void WriteLongPage(const test::TempBook& book) {
  book.WriteText("Data/Shared/index.cfg",
                 "Раздел\r\n\tЯблоня<file=p1.htm>\r\n\tГруша<file=p2.htm>\r\n\tСлива<file=p3.htm>\r\n"
                 "\tТри листа<file=p4.htm>\r\n");
  std::string html = "<html><body style=\"margin:0\">";
  const char* colours[] = {"red", "green", "blue"};
  for (int sheet = 0; sheet < 3; ++sheet) {
    html += "<div style=\"page-break-before:" + std::string(sheet ? "always" : "auto") + "\"><h1>Лист " +
            std::to_string(sheet + 1) + "</h1><div style=\"height:" + std::to_string(sheet * 30) +
            "mm\"></div><img src=\"Img/" + colours[sheet] + ".png\" style=\"width:100mm;height:60mm\"></div>";
    const QColor colour(QString::fromLatin1(colours[sheet]));
    const QByteArray png = Png(colour);
    book.Write("Data/Information/Img/" + std::string(colours[sheet]) + ".png",
               std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  }
  book.WriteText("Data/Information/p4.htm", html + "</body></html>");
}

// The mean difference of two pictures per channel (0..255), both scaled down
// to one small size so that the scaling of either does not count.
double Difference(const QImage& a, const QImage& b) {
  const QSize small(48, 64);
  const QImage x =
      a.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  const QImage y =
      b.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int row = 0; row < small.height(); ++row) {
    for (int col = 0; col < small.width(); ++col) {
      const QRgb p = x.pixel(col, row);
      const QRgb q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * small.width() * small.height());
}

// The sheet in the middle of the preview's screen: the white paper around
// its middle, within the grey surround. The paper's margins are white all
// round, so its white is one piece from edge to edge.
QImage PaperOf(const QImage& shot) {
  const QImage image = shot.convertToFormat(QImage::Format_RGB32);
  auto white = [&image](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250;
  };
  QPoint seed(image.width() / 2, image.height() / 2);
  while (seed.y() < image.height() && !white(seed.x(), seed.y())) seed.ry()++;
  if (seed.y() >= image.height()) return {};
  std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
  std::vector<QPoint> todo{seed};
  QRect paper;
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    if (!image.rect().contains(p)) continue;
    const auto at = static_cast<std::size_t>(p.y() * image.width() + p.x());
    if (seen[at] || !white(p.x(), p.y())) continue;
    seen[at] = true;
    paper |= QRect(p, QSize(1, 1));
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) todo.push_back(p + step);
  }
  return image.copy(paper);
}

struct Sheets {
  QBuffer source;
  QPdfDocument document;
  explicit Sheets(const QByteArray& pdf) {
    source.setData(pdf);
    source.open(QIODevice::ReadOnly);
    document.load(&source);
  }
  int Count() const { return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : 0; }
  // The sheet on white paper: what the engine left unpainted is transparent.
  QImage Render(int sheet, QSize size) {
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, document.render(sheet, size));
    return paper;
  }
  QImage Render(int sheet) { return Render(sheet, (document.pagePointSize(sheet) / 2).toSize()); }
};

class PrintSheets : public PageCommandsTest {
 protected:
  void SetUp() override {
    WriteLongPage(book_);
    PageCommandsTest::SetUp();
    ASSERT_TRUE(out_.isValid());
    OpenTopicAndWait(4);
  }
  QByteArray EnginePdf() { return MakePagePdf(*view()->page(), view()->Printer()->pageLayout()); }

  QTemporaryDir out_;
};

TEST_F(PrintSheets, ThePreviewShowsThePdfsSheetsInEitherOrientation) {
  for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
    view()->Printer()->setPageOrientation(orientation);
    Sheets pdf(EnginePdf());
    ASSERT_EQ(pdf.Count(), 3);
    int shown = 0;
    QPageLayout::Orientation previewOrientation = QPageLayout::Portrait;
    std::vector<QImage> screens;
    test::Commands(form()).SetDialogRunner([&](QDialog& dialog) {
      // The preview paints its pages before it shows, running the event
      // loop while the engine makes the PDF: look once it is up.
      auto* poll = new QTimer(&dialog);
      poll->setInterval(10);
      QObject::connect(poll, &QTimer::timeout, &dialog, [&, poll] {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (!preview || !dialog.isVisible() || preview->pageCount() == 0) return;
        poll->stop();
        shown = preview->pageCount();
        previewOrientation = preview->orientation();
        dialog.resize(700, 900);
        preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview->setZoomMode(QPrintPreviewWidget::FitInView);
        for (int page = 1; page <= shown; ++page) {
          preview->setCurrentPage(page);
          preview->fitInView();
          QApplication::processEvents();
          screens.push_back(PaperOf(preview->grab().toImage()));
        }
        dialog.reject();
      });
      poll->start();
      return dialog.exec();
    });
    test::Find<QAction>(form(), "MenuPrintPreview")->trigger();
    ASSERT_EQ(shown, pdf.Count());
    EXPECT_EQ(previewOrientation, orientation);
    ASSERT_EQ(screens.size(), 3u);
    for (int sheet = 0; sheet < 3; ++sheet) {
      SCOPED_TRACE(sheet);
      const QImage& screen = screens[static_cast<std::size_t>(sheet)];
      ASSERT_FALSE(screen.isNull());
      // The paper has the sheet's shape...
      const QSizeF points = pdf.document.pagePointSize(sheet);
      EXPECT_NEAR(double(screen.width()) / screen.height(), points.width() / points.height(), 0.02);
      // ...and shows that sheet, not another one.
      const double same = Difference(screen, pdf.Render(sheet, screen.size()));
      EXPECT_LT(same, 4.0);
      EXPECT_GT(Difference(screen, pdf.Render((sheet + 1) % 3, screen.size())), same + 4.0);
    }
  }
}

TEST_F(PrintSheets, APrinterIsPaintedThePdfsSheets) {
  view()->Printer()->setPageOrientation(QPageLayout::Landscape);
  Sheets pdf(EnginePdf());
  ASSERT_EQ(pdf.Count(), 3);
  // A printer with no print system behind it: a painted PDF file stands in.
  const QString file = out_.filePath(QStringLiteral("printer.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageLayout(view()->Printer()->pageLayout());
  ASSERT_TRUE(PaintPdfSheets(pdf.source.data(), printer, 150));
  QFile painted(file);
  ASSERT_TRUE(painted.open(QIODevice::ReadOnly));
  Sheets printed(painted.readAll());
  ASSERT_EQ(printed.Count(), 3);
  for (int sheet = 0; sheet < 3; ++sheet) {
    SCOPED_TRACE(sheet);
    EXPECT_NEAR(printed.document.pagePointSize(sheet).width(), pdf.document.pagePointSize(sheet).width(), 1.0);
    EXPECT_NEAR(printed.document.pagePointSize(sheet).height(), pdf.document.pagePointSize(sheet).height(), 1.0);
    EXPECT_LT(Difference(printed.Render(sheet), pdf.Render(sheet)), 4.0);
  }
}

TEST_F(PrintSheets, PrintingToAPdfFileWritesTheSamePdf) {
  view()->Printer()->setPageOrientation(QPageLayout::Landscape);
  Sheets pdf(EnginePdf());
  const QString file = out_.filePath(QStringLiteral("print.pdf"));
  test::Commands(form()).SetDialogRunner([&](QDialog& dialog) {
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    if (!print) return static_cast<int>(QDialog::Rejected);
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(file);
    return static_cast<int>(QDialog::Accepted);
  });
  view()->SetZoomLevel(4);  // the printout has the page's own sizes all the same
  test::Commands(form()).PrintDocument();
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  Sheets printed(written.readAll());
  ASSERT_EQ(printed.Count(), pdf.Count());
  for (int sheet = 0; sheet < pdf.Count(); ++sheet) {
    SCOPED_TRACE(sheet);
    EXPECT_EQ(printed.document.pagePointSize(sheet), pdf.document.pagePointSize(sheet));
    EXPECT_LT(Difference(printed.Render(sheet), pdf.Render(sheet)), 1.0);
  }
}

}  // namespace
}  // namespace spravka
