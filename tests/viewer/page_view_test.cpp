#include "viewer/page_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <set>

#include "app/book_dir.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::TempBook;

QByteArray PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::string LongText(int paragraphs) {
  std::string text;
  for (int i = 0; i < paragraphs; ++i) text += "<p>Абзац " + std::to_string(i) + "</p>";
  return text;
}

class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    book_.WriteText("Data/Information/p1.htm",
                    "<html><body><p>Первая страница</p><p><a href=\"p2.htm\">Вторая</a> "
                    "<a href=\"mailto:izd@example.org\">Почта</a> <a href=\"ftp://example.org/x\">Архив</a> "
                    "<a href=\"#end\">Вниз</a></p>" +
                        LongText(200) + "<p><a name=\"end\"></a>Конец</p></body></html>");
    book_.WriteText("Data/Information/p2.htm", "<html><body><p>Вторая страница</p></body></html>");
    book_.Write("Data/Information/Img/Pic.png",
                std::string_view(PngBytes(7, 5).constData(), static_cast<std::size_t>(PngBytes(7, 5).size())));
    window_.resize(500, 400);
    auto* layout = new QVBoxLayout(&window_);
    view_ = new PageView(&window_);
    layout->addWidget(view_);
    view_->SetBook(&dir_);
    view_->SetExternalHandler([this](const QUrl& url) { external_.push_back(url); });
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Navigates and waits for the page; the event names in the order raised.
  QStringList Load(const QString& path) {
    QStringList events;
    auto record = [&events](const char* name) { return [&events, name] { events << QString::fromLatin1(name); }; };
    QMetaObject::Connection c[4] = {
        QObject::connect(view_, &PageView::BeforeNavigate2, view_, record("before")),
        QObject::connect(view_, &PageView::ProgressChange, view_, record("progress")),
        QObject::connect(view_, &PageView::NavigateComplete2, view_, record("navigated")),
        QObject::connect(view_, &PageView::DocumentComplete, view_, record("complete")),
    };
    QSignalSpy done(view_, &PageView::DocumentComplete);
    view_->Navigate(path);
    EXPECT_TRUE(events.isEmpty());  // nothing happens before the event loop runs
    EXPECT_TRUE(view_->Busy());
    EXPECT_TRUE(done.wait(5000));
    for (const auto& connection : c) QObject::disconnect(connection);
    return events;
  }

  // Clicks the first character of a text of the page.
  void ClickText(const QString& text) {
    const QTextCursor found = view_->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(view_->document());
    at.setPosition(found.selectionStart() + 1);
    const QRect rect = view_->cursorRect(at);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  }

  TempBook book_;
  BookDir dir_{book_.root()};
  QWidget window_;
  PageView* view_ = nullptr;
  std::vector<QUrl> external_;
};

TEST_F(PageViewTest, NavigationRaisesItsEventsInOrder) {
  EXPECT_TRUE(view_->LocationURL().isEmpty());
  const QStringList events = Load(QStringLiteral("\\Data\\Information\\p2.htm"));
  ASSERT_GE(events.size(), 4);
  EXPECT_EQ(events.first(), QStringLiteral("before"));
  EXPECT_EQ(events.last(), QStringLiteral("complete"));
  EXPECT_EQ(events.count(QStringLiteral("navigated")), 1);
  EXPECT_GE(events.count(QStringLiteral("progress")), 1);
  EXPECT_LT(events.indexOf(QStringLiteral("progress")), events.indexOf(QStringLiteral("navigated")));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_FALSE(view_->Busy());
  EXPECT_EQ(view_->toPlainText(), QStringLiteral("Вторая страница"));
}

TEST_F(PageViewTest, ALaterNavigationSupersedesAPendingOne) {
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  QSignalSpy done(view_, &PageView::DocumentComplete);
  view_->Navigate(QStringLiteral("\\Data\\Information\\p1.htm"));
  view_->Navigate(QStringLiteral("\\Data\\Information\\p2.htm"));
  ASSERT_TRUE(done.wait(5000));
  QTest::qWait(0);
  EXPECT_EQ(done.count(), 1);
  EXPECT_EQ(before.count(), 1);
  EXPECT_EQ(done.first().first().toString(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
}

TEST_F(PageViewTest, ANavigationStartedWhileLoadingWins) {
  // A progress handler that runs the event loop, as the main window's does.
  QObject::connect(view_, &PageView::ProgressChange, view_, [] { QCoreApplication::processEvents(); });
  bool once = true;
  QObject::connect(view_, &PageView::BeforeNavigate2, view_, [&](const QString&) {
    if (!std::exchange(once, false)) return;
    view_->Navigate(QStringLiteral("\\Data\\Information\\p2.htm"));
  });
  QStringList completed;
  QObject::connect(view_, &PageView::DocumentComplete, view_, [&](const QString& url) { completed << url; });
  view_->Navigate(QStringLiteral("\\Data\\Information\\p1.htm"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !completed.isEmpty() && !view_->Busy(); }, 5000));
  QTest::qWait(0);
  EXPECT_EQ(completed, QStringList{QStringLiteral("\\Data\\Information\\p2.htm")});
  EXPECT_EQ(view_->toPlainText(), QStringLiteral("Вторая страница"));
}

TEST_F(PageViewTest, PagesAreDecodedByTheirDeclaredCharset) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"undeclared.htm", test::Cp1251("<html><body>Ёлка и щука</body></html>")},
      {"declared1251.htm",
       test::Cp1251("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                    "</head><body>Ёлка и щука</body></html>")},
      {"utf8.htm", "<html><head><meta charset=\"utf-8\"></head><body>Ёлка и щука</body></html>"},
      {"unknown.htm", test::Cp1251("<html><head><meta charset=\"x-none\"></head><body>Ёлка и щука</body></html>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    book_.Write(std::string("Data/Information/") + c.name, c.bytes);
    Load(QStringLiteral("\\Data\\Information\\") + QString::fromLatin1(c.name));
    EXPECT_EQ(view_->toPlainText(), QStringLiteral("Ёлка и щука"));
  }
}

TEST_F(PageViewTest, ImagesAndStyleSheetsLoadThroughTheResolver) {
  book_.WriteText("Data/Information/Styles/Page.css", "p.red { color: #ff0000; } /* цвет */");
  // A file outside the book must not be read, however the link names it.
  TempBook outside;
  const QByteArray png = PngBytes(3, 3);
  outside.Write("far.png", std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  const std::string farPath = (outside.root() / "far.png").string();
  book_.WriteText("Data/Information/pics.htm",
                  "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"styles/page.CSS\"></head><body>"
                  "<p class=\"red\">Красный</p><img src=\"img/PIC.PNG\"><img src=\"" +
                      farPath + "\"><img src=\"../../../../../../.." + farPath + "\"></body></html>");
  Load(QStringLiteral("\\Data\\Information\\pics.htm"));
  (void)view_->viewport()->grab();  // lays out and paints every image
  const QVariant pic = view_->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("img/PIC.PNG")));
  EXPECT_EQ(pic.value<QImage>().size(), QSize(7, 5));
  for (const QString& far : {QString::fromStdString(farPath),
                             QStringLiteral("../../../../../../..") + QString::fromStdString(farPath)}) {
    const QVariant none = view_->document()->resource(QTextDocument::ImageResource, QUrl(far));
    EXPECT_EQ(none.value<QImage>().size(), QSize(16, 16)) << far.toStdString();  // the stand-in, not the file
  }
  const QTextCursor red = view_->document()->find(QStringLiteral("Красный"));
  ASSERT_FALSE(red.isNull());
  EXPECT_EQ(red.charFormat().foreground().color(), QColor(0xff, 0, 0));
}

TEST_F(PageViewTest, AMissingPageShowsTheErrorPageNamingThePath) {
  const QStringList events = Load(QStringLiteral("\\Data\\Information\\gone.htm"));
  EXPECT_EQ(events.last(), QStringLiteral("complete"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\gone.htm"));
  EXPECT_TRUE(view_->toPlainText().contains(QStringLiteral("Страница не найдена")));
  EXPECT_TRUE(view_->toPlainText().contains(QString::fromStdString(book_.root().string() +
                                                                   "/Data/Information/gone.htm")));
}

TEST_F(PageViewTest, ABookLinkNavigatesWithTheSameEvents) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  QSignalSpy done(view_, &PageView::DocumentComplete);
  ClickText(QStringLiteral("Вторая"));
  ASSERT_TRUE(done.wait(5000));
  EXPECT_EQ(before.count(), 1);
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(view_->toPlainText(), QStringLiteral("Вторая страница"));
  EXPECT_TRUE(external_.empty());
}

TEST_F(PageViewTest, MailtoAndOtherSchemesAreNotLoaded) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  ClickText(QStringLiteral("Почта"));
  ClickText(QStringLiteral("Архив"));
  QTest::qWait(0);
  EXPECT_EQ(before.count(), 0);
  EXPECT_FALSE(view_->Busy());
  ASSERT_EQ(external_.size(), 1u);  // only mailto goes to the desktop
  EXPECT_EQ(external_[0].toString(), QStringLiteral("mailto:izd@example.org"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p1.htm"));
}

TEST_F(PageViewTest, AnchorsScroll) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  QScrollBar* bar = view_->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), 0);
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  ClickText(QStringLiteral("Вниз"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > bar->maximum() / 2; }));
  EXPECT_EQ(before.count(), 0);  // the same document: nothing is loaded

  Load(QStringLiteral("\\Data\\Information\\p2.htm"));
  Load(QStringLiteral("\\Data\\Information\\p1.htm#end"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p1.htm"));
  EXPECT_GT(bar->value(), bar->maximum() / 2);
  Load(QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(PageViewTest, ItsOwnHistoryKeysReachTheWindow) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  Load(QStringLiteral("\\Data\\Information\\p2.htm"));
  std::set<int> seenByWindow;
  struct Filter : QObject {
    std::set<int>* seen;
    explicit Filter(std::set<int>* s) : seen(s) {}
    bool eventFilter(QObject*, QEvent* event) override {
      const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
      if (key != 0 && key != Qt::Key_Alt) seen->insert(key);
      return false;
    }
  } filter(&seenByWindow);
  window_.installEventFilter(&filter);
  view_->setFocus();
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up}) QTest::keyClick(view_, key, Qt::AltModifier);
  QTest::qWait(0);
  window_.removeEventFilter(&filter);
  EXPECT_EQ(seenByWindow, (std::set<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up}));
  EXPECT_FALSE(view_->Busy());
  EXPECT_FALSE(view_->isBackwardAvailable());
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(view_->toPlainText(), QStringLiteral("Вторая страница"));
}

}  // namespace
}  // namespace spravka
