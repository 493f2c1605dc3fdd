/*
 * Drives printing, page setup and preview through the real form and checks what reaches the paper.
 * A test first installs a dialog runner with PrintTo or RunForReal, then sets off a command; the
 * runner answers the dialog from inside that command, so it has to be in place beforehand. The
 * class name of the dialog goes into dialogs_, which shows that the expected one came up. Printed
 * pages land as PDF files in the fixture's temporary folder and are read back with the poppler
 * tools for text, page size and word height.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "gui/wait_for.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"
#include "viewer/page_commands_support.h"

namespace spravka {
namespace {

using test::PageCommandsTest;

// The output of a poppler tool run on a file; fails the test when the tool is missing.
QString Poppler(const char* tool, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  EXPECT_FALSE(program.isEmpty()) << tool << " (poppler-utils) is needed; scripts/deps.sh installs it";
  // EXPECT_FALSE does not leave the function, and ASSERT_* cannot be used in one that returns a
  // value, so the early return keeps QProcess from starting an empty program name.
  if (program.isEmpty()) return {};
  QProcess process;
  process.start(program, arguments);
  // Waits at most 30 seconds; a process that never started also gives false here.
  EXPECT_TRUE(process.waitForFinished(30000)) << tool;
  EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The "-" makes pdftotext write to standard output, which is what Poppler returns; without it the
// text would go to a file beside the PDF.
QString PdfText(const QString& pdf) { return Poppler("pdftotext", {pdf, QStringLiteral("-")}); }

// Width and height of the first page in points.
QSizeF PdfPageSize(const QString& pdf) {
  const QString info = Poppler("pdfinfo", {pdf});
  // For example, "Page size: 595 x 842 pts (A4)" gives 595 by 842; the name of the paper format
  // after "pts" is ignored.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
  EXPECT_TRUE(m.hasMatch()) << info.toStdString();
  // Without a match the size is the invalid QSizeF of -1 by -1, which a width > height test reads
  // as upright, so only the failed check above tells the two apart.
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Height of the first printed word that reads word.
double PdfWordHeight(const QString& pdf, const QString& word) {
  const QString boxes = Poppler("pdftotext", {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // The word is escaped because it goes into a pattern, and the closing tag right after it makes
  // the whole word match, not just its beginning.
  const QRegularExpression re(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1</word>)re")
          .arg(QRegularExpression::escape(word)));
  const QRegularExpressionMatch m = re.match(boxes);
  EXPECT_TRUE(m.hasMatch()) << word.toStdString();
  // Captures 2 and 4 are yMin and yMax, and y grows down the page: 72.5 and 86.0 give a height of
  // 13.5. A missing word gives 0.0.
  return m.hasMatch() ? m.captured(4).toDouble() - m.captured(2).toDouble() : 0.0;
}

class Print : public PageCommandsTest {
 protected:
  void SetUp() override {
    PageCommandsTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test prints into a folder
    // that could not be created.
    ASSERT_TRUE(out_.isValid());
  }
  QString Pdf(const QString& name) { return out_.filePath(name + QStringLiteral(".pdf")); }
  // The print dialog is answered "Print" with the page going to a PDF file.
  void PrintTo(const QString& pdf) {
    // The runner is called after PrintTo has returned, so it holds its own copy of the file name.
    test::Commands(form()).SetDialogRunner([this, pdf](QDialog& dialog) {
      dialogs_ << QString::fromLatin1(dialog.metaObject()->className());
      auto* print = qobject_cast<QPrintDialog*>(&dialog);
      // Any other dialog is noted in dialogs_ and refused, so a wrong command shows up in the list
      // instead of printing.
      if (!print) return static_cast<int>(QDialog::Rejected);
      // The dialog is never shown: its printer is pointed at the PDF and the answer is given
      // straight away.
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(pdf);
      return static_cast<int>(QDialog::Accepted);
    });
  }
  // Runs a dialog for real and, once it shows, does what act says; act
  // closes it.
  template <typename Act>
  void RunForReal(Act act) {
    test::Commands(form()).SetDialogRunner([this, act](QDialog& dialog) {
      dialogs_ << QString::fromLatin1(dialog.metaObject()->className());
      // The preview paints while it opens, which runs the event loop: act
      // once the dialog is up as the reader sees it.
      auto* poll = new QTimer(&dialog);
      poll->setInterval(10);
      // The timer is a child of the dialog and the dialog is the context of the connection, so no
      // tick can come after the dialog is gone.
      QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, act, poll] {
        if (!dialog.isVisible() || QApplication::activeModalWidget() != &dialog) return;
        // Stopped before act runs, because act may itself run the event loop, as the preview test
        // does while it waits for pages, and another tick would call it a second time.
        poll->stop();
        act(dialog);
        if (dialog.isVisible()) dialog.reject();  // a failed check must not leave it open
      });
      // Must start before exec(), which blocks until the dialog closes; the ticks are delivered by
      // the event loop inside exec().
      poll->start();
      return dialog.exec();
    });
  }

  // gtest builds a new fixture for each test, so every test gets an empty folder, removed with its
  // PDFs when the fixture is destroyed.
  QTemporaryDir out_;
};

TEST_F(Print, EveryPrintCommandPrintsThePage) {
  OpenTopicAndWait(1);
  const struct {
    const char* name;
    std::function<void(QWidget&)> command;
  } cases[] = {
      {"toolbar",
       [](QWidget& f) { QTest::mouseClick(test::Tool(f, "SeSkinBtnPrint"), Qt::LeftButton, {}, QPoint(10, 10)); }},
      {"context menu", [](QWidget& f) { test::Find<QAction>(f, "CustomItem2")->trigger(); }},
      {"Ctrl+P",
       [](QWidget& f) { QTest::keyClick(test::Find<QTreeWidget>(f, "TreeCat"), Qt::Key_P, Qt::ControlModifier); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.clear();
    // Each case prints to a file of its own, such as context_menu.pdf, so a PDF left by an earlier
    // case cannot satisfy the check that the file exists.
    const QString pdf = Pdf(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
    PrintTo(pdf);
    c.command(form());
    EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintDialog")});
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Яблоня садовая"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Обычный текст страницы про яблоню."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ссылка на грушу"))) << text.toStdString();
  }
  // The picture is printed too.
  const QString images = Poppler("pdfimages", {QStringLiteral("-list"), Pdf(QStringLiteral("toolbar"))});
  EXPECT_GE(images.count(QLatin1Char('\n')), 3) << images.toStdString();  // two heading lines and one image
}

TEST_F(Print, ACancelledPrintDialogPrintsNothing) {
  OpenTopicAndWait(1);
  RecordDialogs();
  const QString pdf = Pdf(QStringLiteral("cancelled"));
  // Names a file the test can look for: if the command printed in spite of the refusal, the PDF
  // would turn up here.
  view()->Printer()->setOutputFileName(pdf);
  test::Commands(form()).PrintDocument();
  EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintDialog")});
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(Print, TheRealPrintDialogOpensAndPrints) {
  OpenTopicAndWait(3);
  const QString pdf = Pdf(QStringLiteral("dialog"));
  // act only accepts the dialog, so the PDF target is set on the view's printer before the dialog
  // opens.
  view()->Printer()->setOutputFormat(QPrinter::PdfFormat);
  view()->Printer()->setOutputFileName(pdf);
  RunForReal([](QDialog& dialog) { dialog.accept(); });
  test::Commands(form()).PrintDocument();
  EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintDialog")});
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Слива домашняя")));
}

TEST_F(Print, ThePrintoutKeepsThePagesOwnSizeAtAnyZoom) {
  OpenTopicAndWait(1);
  const QString smallest = Pdf(QStringLiteral("smallest"));
  const QString largest = Pdf(QStringLiteral("largest"));
  view()->SetZoomLevel(0);
  PrintTo(smallest);
  test::Commands(form()).PrintDocument();
  view()->SetZoomLevel(4);
  PrintTo(largest);
  test::Commands(form()).PrintDocument();
  EXPECT_EQ(view()->ZoomLevel(), 4);  // printing leaves the screen alone
  for (const QString& word : {QStringLiteral("Обычный"), QStringLiteral("Крупный"), QStringLiteral("Пиксельный")}) {
    const double atSmallest = PdfWordHeight(smallest, word);
    // PdfWordHeight gives 0.0 for a missing word, and two zeros would pass the comparison below.
    EXPECT_GT(atSmallest, 0.0) << word.toStdString();
    EXPECT_NEAR(atSmallest, PdfWordHeight(largest, word), 0.01) << word.toStdString();
  }
  // Equal heights at both zooms would also come from a printout that used one size for everything,
  // so the larger word must still come out larger.
  EXPECT_GT(PdfWordHeight(smallest, QStringLiteral("Крупный")), PdfWordHeight(smallest, QStringLiteral("Обычный")));
}

TEST_F(Print, PageSetupIsUsedByTheNextPrintWhenAccepted) {
  OpenTopicAndWait(1);
  const struct {
    const char* name;
    bool accept;
    // The cancelled case comes first: both share one form, so a landscape layout accepted earlier
    // could show up in its PDF.
    bool landscape;
  } cases[] = {{"cancelled", false, false}, {"accepted", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.clear();
    RunForReal([accept = c.accept](QDialog& dialog) {
      // The button is found by the object name it has inside Qt's own dialog. If it is missing,
      // ASSERT_NE leaves only this lambda, and RunForReal then closes the dialog.
      auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
      ASSERT_NE(landscape, nullptr);
      // Clicked in the cancelled case too, so that there is a change for the cancel to discard.
      landscape->click();
      if (accept)
        dialog.accept();
      else
        dialog.reject();
    });
    test::Find<QAction>(form(), "MenuPrintPageSetup")->trigger();
    EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPageSetupDialog")});
    const QString pdf = Pdf(QString::fromLatin1(c.name));
    PrintTo(pdf);
    test::Commands(form()).PrintDocument();
    const QSizeF page = PdfPageSize(pdf);
    // An upright A4 page is about 595 x 842 and gives false; turned on its side it is 842 x 595
    // and gives true.
    EXPECT_EQ(page.width() > page.height(), c.landscape) << page.width() << " x " << page.height();
  }
}

TEST_F(Print, PreviewOpensWithThePageAndCloses) {
  OpenTopicAndWait(1);
  const struct {
    const char* name;
    std::function<void(QWidget&)> command;
  } cases[] = {
      {"print menu", [](QWidget& f) { test::Find<QAction>(f, "MenuPrintPreview")->trigger(); }},
      {"context menu", [](QWidget& f) { test::Find<QAction>(f, "PM_PrintPrewiev")->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.clear();
    // Stays 0 if the lambda stops early or never runs, and the check for at least one page then
    // fails.
    int pages = 0;
    RunForReal([&pages](QDialog& dialog) {
      auto* preview = dialog.findChild<QPrintPreviewWidget*>();
      ASSERT_NE(preview, nullptr);
      EXPECT_TRUE(spravka::test::WaitFor([preview] { return preview->pageCount() > 0; }, 5000));
      pages = preview->pageCount();
      dialog.reject();
    });
    c.command(form());
    EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintPreviewDialog")});
    EXPECT_GE(pages, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(Print, PreviewFollowsThePageSetup) {
  OpenTopicAndWait(1);
  view()->Printer()->setPageOrientation(QPageLayout::Landscape);
  // Starts as the opposite of what is expected, so a preview that never opened cannot pass.
  QPageLayout::Orientation shown = QPageLayout::Portrait;
  RunForReal([&shown](QDialog& dialog) {
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    shown = preview->orientation();
    dialog.reject();
  });
  test::Find<QAction>(form(), "PM_PrintPrewiev")->trigger();
  EXPECT_EQ(shown, QPageLayout::Landscape);
}

}  // namespace
}  // namespace spravka
