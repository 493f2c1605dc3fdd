/*
 * Drives a real PageView over a temporary book on disk and checks the order of its navigation
 * signals, its page text, its link handling and what it loads from the book. The fixture writes
 * two pages and a picture and shows the view in a window; a test then navigates or clicks and
 * spins the event loop until the view reports the result. Loading and text are separate steps:
 * DocumentComplete ends the load, while Idle also covers the text, so checks of PageText wait for
 * Idle first. Spies are set up before the action they watch, since signals raised earlier would be
 * lost.
 */
#include "ui/page/page_view.h"
#include "gui/wait_for.h"
#include "gui/web_profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <set>

#include "core/book/book_dir.h"
#include "gui/page_book.h"
#include "support/temp_book.h"
#include "ui/page/book_web_profile.h"

namespace spravka {
namespace {

using test::TempBook;

// Encodes a plain red picture in memory. QBuffer writes straight into the byte array it is given,
// so the array holds the whole PNG once save returns. The size is the caller's mark: a test later
// recognises the picture by its natural width and height.
QByteArray PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Makes the page much taller than the 400 pixel window. Without this filler the anchor at the end
// would already be in sight and the scrolling tests would have nothing to measure.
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
    // Both calls encode the same picture, so the pointer of one fits the length of the other. The
    // temporaries live until the end of this full statement, which keeps the view valid during the
    // write.
    book_.Write("Data/Information/Img/Pic.png",
                std::string_view(PngBytes(7, 5).constData(), static_cast<std::size_t>(PngBytes(7, 5).size())));
    window_.resize(500, 400);
    auto* layout = new QVBoxLayout(&window_);
    // The window is the parent and deletes the view. It is declared after the book and its
    // directory, and members are destroyed in reverse order, so the view is gone before the
    // directory it points to.
    view_ = new PageView(test::WebProfile(), &window_);
    layout->addWidget(view_);
    view_->SetBook(&dir_);
    // Links handed to the outside are only collected here, so a test can count them and no desktop
    // program is started.
    view_->SetExternalHandler([this](const QUrl& url) { external_.push_back(url); });
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Navigates and waits for the page; the event names in the order raised.
  QStringList Load(const QString& path) {
    QStringList events;
    // Builds one slot per signal. The name is captured by value, as the outer call has ended by
    // the time the slot runs, while the list is shared by reference so that all four slots append
    // to one sequence.
    auto record = [&events](const char* name) { return [&events, name] { events << QString::fromLatin1(name); }; };
    QMetaObject::Connection c[4] = {
        QObject::connect(view_, &PageView::BeforeNavigate2, view_, record("before")),
        QObject::connect(view_, &PageView::ProgressChange, view_, record("progress")),
        QObject::connect(view_, &PageView::NavigateComplete2, view_, record("navigated")),
        QObject::connect(view_, &PageView::DocumentComplete, view_, record("complete")),
    };
    QSignalSpy done(view_, &PageView::DocumentComplete);
    view_->Navigate(path);
    // Navigate only queues the work: Busy is true at once, but no signal has been raised yet. A
    // caller may therefore still connect or change its mind before the event loop turns.
    EXPECT_TRUE(events.isEmpty());  // nothing happens before the event loop runs
    EXPECT_TRUE(view_->Busy());
    EXPECT_TRUE(done.wait(20000));
    // The slots refer to the local list, so they must be cut off before it goes out of scope; a
    // later load in the same test would otherwise write to a dead object.
    for (const auto& connection : c) QObject::disconnect(connection);
    WaitForText();
    return events;
  }
  // The page's text comes in after DocumentComplete.
  void WaitForText() {
    EXPECT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 20000));
  }

  // Clicks the second character of a text of the page, on the engine's own widget.
  void ClickText(const QString& text) {
    const QPoint at = test::PagePointOf(*view_, text);
    // A negative x means the text was not found on the page. The assertion leaves only this
    // helper, so the test itself goes on and fails at its own checks.
    ASSERT_GE(at.x(), 0) << text.toStdString();
    test::ClickInPage(*view_, at);
  }
  QVariant Eval(const QString& script) { return test::RunInPage(*view_, script); }
  // The engine can report fractions of a pixel, so the script rounds before the value is read as
  // an integer.
  int Scroll() { return Eval(QStringLiteral("Math.round(window.scrollY)")).toInt(); }
  // The largest scroll offset the page can reach: its full height less the part in view. For a
  // page 5000 high in a 400 high view it is 4600.
  int ScrollMax() {
    return Eval(QStringLiteral("document.scrollingElement.scrollHeight - window.innerHeight")).toInt();
  }

  TempBook book_;
  // Built from the root of the book declared just above it, so these two members must keep their
  // order.
  BookDir dir_{book_.root()};
  QWidget window_;
  PageView* view_ = nullptr;
  std::vector<QUrl> external_;
};

TEST_F(PageViewTest, NavigationRaisesItsEventsInOrder) {
  EXPECT_TRUE(view_->LocationURL().isEmpty());
  const QStringList events = Load(QStringLiteral("\\Data\\Information\\p2.htm"));
  // Four is the least possible: one each of before, progress, navigated and complete. Progress may
  // come more often, so the total is not fixed.
  ASSERT_GE(events.size(), 4);
  EXPECT_EQ(events.first(), QStringLiteral("before"));
  EXPECT_EQ(events.last(), QStringLiteral("complete"));
  EXPECT_EQ(events.count(QStringLiteral("navigated")), 1);
  EXPECT_GE(events.count(QStringLiteral("progress")), 1);
  // indexOf finds the first of each, so this asks only that some progress precedes the navigated
  // event; later progress is allowed.
  EXPECT_LT(events.indexOf(QStringLiteral("progress")), events.indexOf(QStringLiteral("navigated")));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_FALSE(view_->Busy());
  EXPECT_EQ(view_->PageText(), QStringLiteral("Вторая страница"));
}

// The page shows without waiting for its text; what needs the text waits for it.
TEST_F(PageViewTest, TheTextComesInOnceTheDocumentIsShown) {
  // The document is shown before its text is in; the page sends the text
  // right after its load, so it may be in by DocumentComplete or just after.
  bool readyAtShow = true;
  QStringList seen;
  QObject::connect(view_, &PageView::NavigateComplete2, view_, [&] {
    readyAtShow = view_->TextReady();
    seen << view_->PageText();
    view_->WhenTextReady([&] { seen << view_->PageText(); });
  });
  QString atComplete;
  QObject::connect(view_, &PageView::DocumentComplete, view_, [&] {
    atComplete = view_->PageText();
    // Whether this waiter is queued or runs at once depends on whether the text has already come
    // in. The one set at NavigateComplete2 is older, and both add the same text, so the expected
    // list is the same either way.
    view_->WhenTextReady([&] { seen << view_->PageText(); });
  });
  QSignalSpy done(view_, &PageView::DocumentComplete);
  view_->Navigate(QStringLiteral("\\Data\\Information\\p2.htm"));
  ASSERT_TRUE(done.wait(20000));
  EXPECT_FALSE(readyAtShow);
  EXPECT_FALSE(view_->Busy());
  EXPECT_TRUE(atComplete.isEmpty() || atComplete == QStringLiteral("Вторая страница")) << atComplete.toStdString();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view_->Idle(); }, 20000));
  // The first entry is the empty text read when the document was shown; the other two come from
  // the two waiters, each run exactly once.
  EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("Вторая страница"), QStringLiteral("Вторая страница")}));
  // Once the text is in, a waiter runs at once.
  bool ran = false;
  view_->WhenTextReady([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(PageViewTest, TheBridgeIsInOurScriptsWorldOnly) {
  // Even with the page's own scripts switched on, they find neither the
  // channel to the view nor our script.
  BookWebProfile scripted;
  // The setting is made on a profile of this test's own, so the one shared by the fixture's views
  // keeps its settings. The profile is declared before the view and so outlives it.
  scripted.Profile()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  PageView view(scripted);
  view.SetBook(&dir_);
  view.resize(300, 200);
  QSignalSpy done(&view, &PageView::DocumentComplete);
  view.Navigate(QStringLiteral("\\Data\\Information\\p2.htm"));
  ASSERT_TRUE(done.wait(20000));
  // typeof gives "undefined" for a name that does not exist instead of throwing, so one probe can
  // run in both worlds and give a comparable string.
  const QString probe = QStringLiteral("[typeof qt, typeof QWebChannel, typeof window.__spr].join(' ')");
  EXPECT_EQ(test::RunInPage(view, probe).toString(), QStringLiteral("object function object"));
  // The answer arrives later through the callback. The variant stays invalid until then, which
  // makes its validity the sign that the script has run.
  QVariant pageWorld;
  view.page()->runJavaScript(probe, QWebEngineScript::MainWorld, [&](const QVariant& value) { pageWorld = value; });
  ASSERT_TRUE(spravka::test::WaitFor([&] { return pageWorld.isValid(); }, 20000));
  EXPECT_EQ(pageWorld.toString(), QStringLiteral("undefined undefined undefined"));
}

TEST_F(PageViewTest, ALaterNavigationSupersedesAPendingOne) {
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  QSignalSpy done(view_, &PageView::DocumentComplete);
  view_->Navigate(QStringLiteral("\\Data\\Information\\p1.htm"));
  view_->Navigate(QStringLiteral("\\Data\\Information\\p2.htm"));
  ASSERT_TRUE(done.wait(20000));
  // One more turn of the event loop, so that a second completion still in the queue would be
  // counted.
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
    // The navigation to p2 raises BeforeNavigate2 again and re-enters this handler. exchange
    // returns the old value and clears the flag, so only the first call navigates; otherwise each
    // would start another.
    if (!std::exchange(once, false)) return;
    view_->Navigate(QStringLiteral("\\Data\\Information\\p2.htm"));
  });
  QStringList completed;
  QObject::connect(view_, &PageView::DocumentComplete, view_, [&](const QString& url) { completed << url; });
  view_->Navigate(QStringLiteral("\\Data\\Information\\p1.htm"));
  ASSERT_TRUE(spravka::test::WaitFor([&] { return !completed.isEmpty() && view_->Idle(); }, 5000));
  QTest::qWait(0);
  EXPECT_EQ(completed, QStringList{QStringLiteral("\\Data\\Information\\p2.htm")});
  EXPECT_EQ(view_->PageText(), QStringLiteral("Вторая страница"));
}

// The engine reports the end of a load after the document has said it is
// complete: a navigation begun in between is not taken for done by that report.
TEST_F(PageViewTest, ANavigationBegunAsTheLastLoadEndsIsNotTakenForDone) {
  QStringList completed;
  QObject::connect(view_, &PageView::DocumentComplete, view_, [&](const QString& url) { completed << url; });
  bool once = true;
  // The page's loadFinished comes just before that report reaches the view.
  QObject::connect(view_->page(), &QWebEnginePage::loadFinished, view_, [&](bool) {
    // loadFinished also comes for p2, so both the address and the flag are tested: p2 is started
    // once, right at the end of p1's load.
    if (view_->page()->url().path().endsWith(QStringLiteral("p1.htm")) && std::exchange(once, false)) {
      view_->Navigate(QStringLiteral("\\Data\\Information\\p2.htm"));
    }
  });
  QSignalSpy done(view_, &PageView::DocumentComplete);
  view_->Navigate(QStringLiteral("\\Data\\Information\\p1.htm"));
  // Accepts p1 completing first or not at all; what matters is that p2 completes. The recording
  // slot was connected before the spy, so the list is already up to date when wait returns.
  while (!completed.contains(QStringLiteral("\\Data\\Information\\p2.htm"))) {
    ASSERT_TRUE(done.wait(20000)) << completed.join(QLatin1Char(' ')).toStdString();
  }
  WaitForText();
  // Shows that the handler did start p2; without this the test could pass without the overlap it
  // is about.
  EXPECT_FALSE(once);
  EXPECT_EQ(completed.last(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(view_->PageText(), QStringLiteral("Вторая страница"));
}

TEST_F(PageViewTest, PagesAreDecodedByTheirDeclaredCharset) {
  // The same sentence in four forms. With no charset, or with one the engine does not know, the
  // bytes must be read as windows-1251; a declared charset that is known must be followed.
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
    EXPECT_EQ(view_->PageText(), QStringLiteral("Ёлка и щука"));
  }
}

TEST_F(PageViewTest, ImagesAndStyleSheetsLoadThroughTheResolver) {
  // The page asks for styles/page.CSS and img/PIC.PNG, while the files are Styles/Page.css and
  // Img/Pic.png: both must be found though the letter case differs.
  book_.WriteText("Data/Information/Styles/Page.css", "p.red { color: #ff0000; } /* цвет */");
  // A file outside the book must not be read, however the link names it.
  TempBook outside;
  const QByteArray png = PngBytes(3, 3);
  outside.Write("far.png", std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  const std::string farPath = (outside.root() / "far.png").string();
  // Image 0 is in the book, image 1 names the outside file by its absolute path, and image 2
  // climbs out of the folder with parent steps to the same file.
  book_.WriteText("Data/Information/pics.htm",
                  "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"styles/page.CSS\"></head><body>"
                  "<p class=\"red\">Красный</p><img src=\"img/PIC.PNG\"><img src=\"" +
                      farPath + "\"><img src=\"../../../../../../.." + farPath + "\"></body></html>");
  Load(QStringLiteral("\\Data\\Information\\pics.htm"));
  EXPECT_EQ(Eval(QStringLiteral("document.images[0].naturalWidth + 'x' + document.images[0].naturalHeight")).toString(),
            QStringLiteral("7x5"));
  for (int i : {1, 2}) {  // an empty picture, not the file
    // The outside picture is 3 pixels wide, so a width of 0 or 1 proves that it was not served.
    EXPECT_LE(Eval(QStringLiteral("document.images[%1].naturalWidth").arg(i)).toInt(), 1) << i;
  }
  EXPECT_EQ(Eval(QStringLiteral("getComputedStyle(document.querySelector('p.red')).color")).toString(),
            QStringLiteral("rgb(255, 0, 0)"));
}

// A missing page ends like any other load, with DocumentComplete, and the location stays the one
// asked for. The text names the file by its path on disk, with forward slashes.
TEST_F(PageViewTest, AMissingPageShowsTheErrorPageNamingThePath) {
  const QStringList events = Load(QStringLiteral("\\Data\\Information\\gone.htm"));
  EXPECT_EQ(events.last(), QStringLiteral("complete"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\gone.htm"));
  EXPECT_TRUE(view_->PageText().contains(QStringLiteral("Страница не найдена")));
  EXPECT_TRUE(view_->PageText().contains(QString::fromStdString(book_.root().string() + "/Data/Information/gone.htm")));
}

TEST_F(PageViewTest, ABookLinkNavigatesWithTheSameEvents) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  // The spies are made after p1 has loaded, so they count only what the click causes.
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  QSignalSpy done(view_, &PageView::DocumentComplete);
  ClickText(QStringLiteral("Вторая"));
  ASSERT_TRUE(done.wait(20000));
  WaitForText();
  EXPECT_EQ(before.count(), 1);
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(view_->PageText(), QStringLiteral("Вторая страница"));
  EXPECT_TRUE(external_.empty());
}

TEST_F(PageViewTest, MailtoAndOtherSchemesAreNotLoaded) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  // The ftp link is clicked first on purpose: once the mailto link has been handed over, the
  // earlier click has had its turn too, and a count of one shows it was not passed on.
  ClickText(QStringLiteral("Архив"));
  ClickText(QStringLiteral("Почта"));
  ASSERT_TRUE(spravka::test::WaitFor([&] { return !external_.empty(); }, 20000));
  EXPECT_EQ(before.count(), 0);
  EXPECT_FALSE(view_->Busy());
  ASSERT_EQ(external_.size(), 1u);  // only mailto goes to the desktop
  EXPECT_EQ(external_[0].toString(), QStringLiteral("mailto:izd@example.org"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p1.htm"));
}

TEST_F(PageViewTest, AnchorsScroll) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  const int max = ScrollMax();
  // With no room to scroll, the checks against half the range would say nothing.
  ASSERT_GT(max, 0);
  EXPECT_EQ(Scroll(), 0);
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  ClickText(QStringLiteral("Вниз"));
  // The anchor is at the very end, so the offset should come near the maximum; half of it leaves
  // room for differences in layout.
  EXPECT_TRUE(spravka::test::WaitFor([&] { return Scroll() > max / 2; }, 20000));
  EXPECT_EQ(before.count(), 0);  // the same document: nothing is loaded
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p1.htm#end"));

  // The location keeps its anchor: the page at its top is another location.
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p1.htm"));
  EXPECT_EQ(Scroll(), 0);
  // Unlike the click, Navigate to an anchor of the page already shown runs a full load: Load waits
  // for DocumentComplete and would time out without it.
  Load(QStringLiteral("\\Data\\Information\\p1.htm#end"));
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p1.htm#end"));
  EXPECT_TRUE(spravka::test::WaitFor([&] { return Scroll() > max / 2; }, 20000));
  Load(QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(Scroll(), 0);
}

// The engine keeps no history of its own: its keys and the mouse's back
// button load nothing.
TEST_F(PageViewTest, TheEnginesOwnHistoryIsNotUsed) {
  Load(QStringLiteral("\\Data\\Information\\p1.htm"));
  Load(QStringLiteral("\\Data\\Information\\p2.htm"));
  QSignalSpy before(view_, &PageView::BeforeNavigate2);
  view_->setFocus();
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace}) {
    // Keys go to the focus proxy, the engine's own widget that takes the input, as a user's would.
    // Left and Right are sent with Alt, Backspace alone.
    QTest::keyClick(view_->focusProxy(), key, key == Qt::Key_Backspace ? Qt::NoModifier : Qt::AltModifier);
  }
  view_->page()->triggerAction(QWebEnginePage::Back);
  Load(QStringLiteral("\\Data\\Information\\p2.htm"));  // whatever the keys started would be done by now
  // The spy was set after the first two loads, so the one event is the load just above; a second
  // would mean that a key or the Back action had navigated.
  EXPECT_EQ(before.count(), 1);
  EXPECT_FALSE(view_->page()->history()->canGoBack());
  EXPECT_EQ(view_->LocationURL(), QStringLiteral("\\Data\\Information\\p2.htm"));
  EXPECT_EQ(view_->PageText(), QStringLiteral("Вторая страница"));
}

}  // namespace
}  // namespace spravka
