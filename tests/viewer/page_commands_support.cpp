/*
 * Provides the book and the common steps for tests of the page commands. The book is written to
 * disk first, SetUp opens a window on it and makes that window active, and the other helpers act
 * on this window: they open a topic, find or select text, or answer dialogs in place of the
 * reader. Opening and selecting return when the view is idle, so a test can give its next command
 * straight away.
 */
#include "viewer/page_commands_support.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "contents/contents_reader.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"

namespace spravka::test {

TempBook PageCommandsBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Сад\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg",
                 "Раздел\r\n\tЯблоня<file=p1.htm>\r\n\tГруша<file=p2.htm>\r\n\tСлива<file=p3.htm>\r\n");
  // The page names movie.swf, but no such file is written: the tests have the embedded element and
  // not a movie that plays.
  book.WriteText("Data/Information/p1.htm",
                 "<html><head><title>Яблоня</title></head><body>"
                 "<h1>Яблоня садовая</h1>"
                 "<p>Обычный текст страницы про яблоню.</p>"
                 "<p><span style=\"font-size:14pt\">Крупный шрифт</span> и "
                 "<span style=\"font-size:20px\">Пиксельный шрифт</span></p>"
                 "<p><img src=\"Img/tree.png\" width=\"40\" height=\"40\"> Рисунок</p>"
                 "<p><a href=\"p2.htm\">Ссылка на грушу</a></p>"
                 "<p><object data=\"movie.swf\" type=\"application/x-shockwave-flash\" width=\"80\" height=\"40\">"
                 "<embed src=\"movie.swf\" width=\"80\" height=\"40\"></object>Ролик</p>"
                 "</body></html>");
  book.WriteText("Data/Information/p2.htm",
                 "<html><body><p>Груша обыкновенная</p><p><span style=\"font-size:12pt\">Мелкий шрифт</span></p>"
                 "</body></html>");
  book.WriteText("Data/Information/p3.htm", "<html><body><p>Слива домашняя</p></body></html>");
  for (const char* list :
       {"Data/Cfg/Lb.bs", "Data/Cfg/LB_1.BS", "Data/Cfg/cross.cd", "Data/Cfg/text.cd", "Data/Cfg/page.cd"}) {
    book.WriteText(list, "x\r\n");
  }
  // The picture is drawn in memory and encoded through a buffer that writes into png. Its 40 by 40
  // pixels match the size given in the page, so it is shown unscaled.
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(QColor(0x3a, 0x7d, 0x2c));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The length is passed along because PNG data contains zero bytes, where a plain C string would
  // end.
  book.Write("Data/Information/Img/tree.png", std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  return book;
}

void PageCommandsTest::SetUp() {
  dialogs_.clear();
  fixture_ = std::make_unique<FormFixture>(book_.root());
  fixture_->Show();
  ASSERT_TRUE(fixture_->messages.empty());
  ActivateForm();
}

void PageCommandsTest::TearDown() {
  // A popup left open would take the next test's events.
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  fixture_.reset();
}

void PageCommandsTest::ActivateForm() {
  form().activateWindow();
  // The window system grants activation in its own time, so the condition is polled. On a timeout
  // the macro records the failure and returns from this function.
  QTRY_VERIFY(QApplication::activeWindow() == &form());
}

void PageCommandsTest::OpenTopicAndWait(int topic) {
  QSignalSpy done(view(), &PageView::DocumentComplete);
  ClickTopicNode(form(), topic);
  ASSERT_TRUE(done.wait(20000));
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
}

QPoint PageCommandsTest::PointOf(const QString& text) { return PagePointOf(*view(), text); }

void PageCommandsTest::SelectText(const QString& text) {
  // Positions count in the same text that Select works on, and the end is exclusive: a six-letter
  // word at the very start gives 0 and 6.
  const qsizetype at = view()->PageText().indexOf(text);
  // indexOf returns -1 for a text that is not there; stop before a bookmark is made of it.
  ASSERT_GE(at, 0) << text.toStdString();
  view()->Select(TextBookmark{static_cast<int>(at), static_cast<int>(at + text.size())});
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
}

void PageCommandsTest::RecordDialogs() {
  // Takes the place of running the dialog, so no modal loop holds up the test, and the command
  // sees a cancelled dialog. The meta-object gives the class of the actual dialog although the
  // parameter is a plain QDialog. The function holds this and appends to dialogs_.
  test::Commands(form()).SetDialogRunner([this](QDialog& dialog) {
    dialogs_ << QString::fromLatin1(dialog.metaObject()->className());
    return static_cast<int>(QDialog::Rejected);
  });
}

}  // namespace spravka::test
