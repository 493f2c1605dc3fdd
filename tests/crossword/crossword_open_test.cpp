#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEngineScript>

#include "app/main_window.h"
#include "core/crossword/cross_page.h"
#include "core/crossword/cross_search.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/text_convert.h"
#include "ui/crossword/cross_list_box.h"
#include "ui/find/find_dialog.h"
#include "ui/find/page_finder.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::FormFixture;
using test::TempBook;

// Words 0-5 have lines in both lists, 6 only in text.cd, 7 in neither:
//   0 кот, 1 кит -> kr01;  2 крот, 5 КОТ -> kr02;  3 кт: no page;  4 кат: a page file that is missing.
TempBook OpenBook() {
  TempBook book = TempBook::CopyOfSample();
  book.WriteText("Data/CFG/Cross.cd", "кот\r\nкит\r\nкрот\r\nкт\r\nкат\r\nКОТ\r\nёж\r\nуж\r\n");
  book.WriteText("Data/CFG/Text.CD", "Кот\r\nкит\r\nкрот в норе\r\nкт\r\nкат\r\nКОТ\r\nёж\r\n");
  book.WriteText("Data/CFG/page.cd", "kr01\r\nkr01\r\nKR02\r\n\r\nnopage\r\nkr02\r\n");
  std::string filler;
  for (int i = 0; i < 80; ++i) filler += "<p>Строка " + std::to_string(i) + " без слов.</p>\r\n";
  book.WriteText("Data/Page/kr01.htm", "<html><head><meta charset=\"windows-1251\"></head><body><h1>Звери</h1>" +
                                           filler + "<p>Наш кот спит.</p>" + filler + "<p>Синий кит плывёт.</p>" +
                                           filler + "</body></html>");
  book.WriteText("Data/Page/kr02.htm", "<html><body><h1>Норы</h1>" + filler + "<p>Там крот в норе.</p>" + filler +
                                           "<p>И КОТ рядом.</p>" + filler + "</body></html>");
  return book;
}

QString PagePath(const char* name) { return FromCp1251(CrossPagePath(name)); }

class CrosswordOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Show();
    ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
    // The start page opened from the contents; let it finish. The first page
    // of the sample book takes seconds even on a quiet machine: the limit is
    // the one every page load waits for.
    ASSERT_TRUE(spravka::test::WaitFor([&] { return !view()->Busy() && !view()->LocationURL().isEmpty(); }, 20000));
    QApplication::setActiveWindow(&f.form());
    test::Tabs(f.form())->setCurrentIndex(OriginCross);
    startLen = f.window().Navigation().History().HistoryLen;
  }

  PageView* view() { return test::Page(f.form()); }
  CrossListBox* list() { return list_; }

  // Types the pattern over the old one and presses Enter.
  void Search(const char* pattern) {
    edit_->setFocus();
    edit_->selectAll();
    QTest::keyClick(edit_, Qt::Key_Delete);
    test::TypeText(edit_, QString::fromUtf8(pattern));
    QTest::keyClick(edit_, Qt::Key_Return);
  }

  void ClickLine(int line) {
    ASSERT_LT(line, list()->count());
    const QModelIndex index = list()->model()->index(line, 0);
    list()->scrollTo(index);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(index).center());
  }

  // Runs the action and waits until the page it opens has loaded.
  void ExpectPageLoad(const std::function<void()>& action) {
    QSignalSpy done(view(), &PageView::DocumentComplete);
    action();
    ASSERT_TRUE(done.count() > 0 || done.wait(20000));
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
  }

  // Runs the action and checks that it started no navigation.
  void ExpectNoLoad(const std::function<void()>& action) {
    QSignalSpy before(view(), &PageView::BeforeNavigate2);
    action();
    EXPECT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
    EXPECT_EQ(before.count(), 0);
  }

  HistoryEntry Current() { return *f.window().Navigation().History().Current(); }

  TempBook book = OpenBook();
  FormFixture f{book.root()};
  std::int32_t startLen = 0;

 private:
  QWidget* sheet_ = f.Find<QWidget>("KrswrdTabSheet");
  QLineEdit* edit_ = test::Find<QLineEdit>(*sheet_, "EditFind");
  CrossListBox* list_ = test::Find<CrossListBox>(*sheet_, "LBKrswrd");
};

TEST_F(CrosswordOpen, ClickOpensThePageOfTheWord) {
  Search("к+т");
  ASSERT_EQ(list()->count(), 4);  // кот, кит, кат, КОТ
  ExpectPageLoad([&] { ClickLine(0); });
  EXPECT_EQ(view()->LocationURL(), PagePath("kr01"));
  EXPECT_TRUE(view()->PageText().contains(QStringLiteral("Наш кот спит.")));
  EXPECT_EQ(f.window().FollowUpOrigin(), OriginCross);
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("кот"));  // the text of the word, in any case
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, startLen + 1);
  EXPECT_EQ(Current().index, 0);
  EXPECT_EQ(Current().origin, OriginCross);
  EXPECT_TRUE(test::Tool(f.form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_FALSE(test::Tool(f.form(), "SeSkinBtnForward")->isEnabled());

  // The page list names "KR02"; the book has kr02.htm.
  ExpectPageLoad([&] { ClickLine(3); });
  EXPECT_EQ(view()->LocationURL(), PagePath("kr02"));
  EXPECT_TRUE(view()->PageText().contains(QStringLiteral("И КОТ рядом.")));
  EXPECT_EQ(Current().index, 5);
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, startLen + 2);
}

TEST_F(CrosswordOpen, ClickingTheSameWordAgainNeitherReloadsNorRecords) {
  Search("к+т");
  ExpectPageLoad([&] { ClickLine(0); });
  const std::int32_t len = f.window().Navigation().History().HistoryLen;
  ExpectNoLoad([&] { ClickLine(0); });
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, len);
  EXPECT_EQ(Current().index, 0);
  EXPECT_EQ(f.window().FollowUpOrigin(), OriginCross);

  // Another word of the page on screen: no load, but an entry of its own.
  ExpectNoLoad([&] { ClickLine(1); });
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, len + 1);
  EXPECT_EQ(Current().index, 1);
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("кит"));
}

TEST_F(CrosswordOpen, WordsWithoutAPageDoNothing) {
  const struct {
    const char* pattern;
    const char* what;
  } cases[] = {
      {"кт", "empty line of page.cd"},
      {"ёж", "no line in page.cd"},
      {"уж", "no line in text.cd or page.cd"},
  };
  for (const auto& c : cases) {
    Search(c.pattern);
    ASSERT_EQ(list()->count(), 1) << c.what;
    const QString location = view()->LocationURL();
    const std::int32_t origin = f.window().FollowUpOrigin();
    const QString selected = view()->SelectedText();
    ExpectNoLoad([&] { ClickLine(0); });
    EXPECT_EQ(list()->SelectedLine(), 0) << c.what;  // listed and selectable like any other
    EXPECT_EQ(view()->LocationURL(), location) << c.what;
    EXPECT_EQ(f.window().Navigation().History().HistoryLen, startLen) << c.what;
    EXPECT_EQ(f.window().FollowUpOrigin(), origin) << c.what;
    EXPECT_EQ(view()->SelectedText(), selected) << c.what;
    EXPECT_TRUE(f.messages.empty()) << c.what;
  }
}

TEST_F(CrosswordOpen, AMissingPageFileIsOpenedAndRecordedAllTheSame) {
  Search("кат");
  ExpectPageLoad([&] { ClickLine(0); });
  EXPECT_EQ(view()->LocationURL(), PagePath("nopage"));
  EXPECT_TRUE(view()->PageText().contains(QStringLiteral("Страница не найдена")));
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, startLen + 1);
  EXPECT_EQ(Current().index, 4);
  EXPECT_TRUE(f.messages.empty());
}

TEST_F(CrosswordOpen, ArrowKeysOpenEveryWordPassedOver) {
  Search("к+т");
  list()->setFocus();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == list(); }));
  ExpectPageLoad([&] { QTest::keyClick(list(), Qt::Key_Down); });  // кот: kr01
  EXPECT_EQ(view()->LocationURL(), PagePath("kr01"));
  ExpectNoLoad([&] { QTest::keyClick(list(), Qt::Key_Down); });    // кит: the same page
  ExpectPageLoad([&] { QTest::keyClick(list(), Qt::Key_Down); });  // кат: the missing page
  ExpectPageLoad([&] { QTest::keyClick(list(), Qt::Key_Down); });  // КОТ: kr02
  EXPECT_EQ(view()->LocationURL(), PagePath("kr02"));
  ExpectNoLoad([&] { QTest::keyClick(list(), Qt::Key_Down); });  // the last line: nothing moves
  ASSERT_EQ(f.window().Navigation().History().HistoryLen, startLen + 4);
  const std::int32_t words[] = {0, 1, 4, 5};
  for (std::int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(f.window().Navigation().History().entries()[startLen + k].index, words[k]);
    EXPECT_EQ(f.window().Navigation().History().entries()[startLen + k].origin, OriginCross);
  }
}

TEST_F(CrosswordOpen, DoubleClickAddsNothingToTheClick) {
  Search("к+т");
  // A double click reaches the list as a click followed by the double click.
  const QPoint center = list()->visualRect(list()->model()->index(3, 0)).center();
  QSignalSpy doubleClicks(list(), &QAbstractItemView::doubleClicked);
  ExpectPageLoad([&] { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, center); });
  ExpectNoLoad([&] { QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, center); });
  EXPECT_EQ(doubleClicks.count(), 1);
  EXPECT_FALSE(view()->Busy());
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, startLen + 1);
  EXPECT_EQ(Current().index, 5);
  EXPECT_TRUE(f.messages.empty());
}

TEST_F(CrosswordOpen, BackAndForwardBringTheTabTheLineAndThePageBack) {
  Search("к+т");
  ExpectPageLoad([&] { ClickLine(0); });  // кот: kr01
  ExpectPageLoad([&] { ClickLine(3); });  // КОТ: kr02
  const std::int32_t len = f.window().Navigation().History().HistoryLen;
  test::Tabs(f.form())->setCurrentIndex(OriginContents);

  ExpectPageLoad([&] { QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnBack"), Qt::LeftButton); });
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), OriginCross);
  EXPECT_EQ(list()->SelectedLine(), 0);
  EXPECT_EQ(view()->LocationURL(), PagePath("kr01"));
  EXPECT_EQ(f.window().FollowUpOrigin(), OriginCross);
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("кот"));
  EXPECT_TRUE(test::Tool(f.form(), "SeSkinBtnForward")->isEnabled());

  ExpectPageLoad([&] { QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnForward"), Qt::LeftButton); });
  EXPECT_EQ(list()->SelectedLine(), 3);
  EXPECT_EQ(view()->LocationURL(), PagePath("kr02"));
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("КОТ"));
  EXPECT_FALSE(test::Tool(f.form(), "SeSkinBtnForward")->isEnabled());
  // Selecting the lines by the program opened nothing and recorded nothing.
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, len);
  EXPECT_FALSE(view()->Busy());
}

TEST_F(CrosswordOpen, BackToAWordNoLongerListedStillReopensItsPage) {
  Search("к+т");
  ExpectPageLoad([&] { ClickLine(0); });  // кот: kr01
  ExpectPageLoad([&] { ClickLine(3); });  // КОТ: kr02
  Search("кт");
  test::Tabs(f.form())->setCurrentIndex(OriginContents);
  ExpectPageLoad([&] { QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnBack"), Qt::LeftButton); });
  EXPECT_EQ(view()->LocationURL(), PagePath("kr01"));
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), OriginCross);
  EXPECT_EQ(list()->SelectedLine(), -1);
}

TEST_F(CrosswordOpen, ClicksOutsideTheLinesOpenNothing) {
  Search("к+т");
  const QRect last = list()->visualRect(list()->model()->index(3, 0));
  ExpectNoLoad([&] {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
  });
  ExpectNoLoad([&] { QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, last.center()); });
  EXPECT_EQ(list()->SelectedLine(), -1);
  EXPECT_EQ(f.window().Navigation().History().HistoryLen, startLen);
}

// The located text: the find engine selects the word's text in its page.
class CrosswordLocate : public CrosswordOpen {
 protected:
  // Where the next find in the page goes on from.
  TextBookmark FindBookmark() { return f.Find<FindDialog>("FormFind")->Finder().Bookmark(); }
  QString Selected() {
    EXPECT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
    return view()->SelectedText();
  }

  // The selection is the first line of the view, the page scrolled down to it.
  void ExpectSelectionAtTop() {
    ASSERT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
    EXPECT_GT(view()->State().scroll, 0);
    EXPECT_GE(view()->State().selectionTop, -2);
    EXPECT_LT(view()->State().selectionTop, 2 * view()->fontMetrics().height());
  }
};

TEST_F(CrosswordLocate, TheWordsTextIsSelectedAtTheTopOfTheView) {
  Search("к+т");
  ExpectPageLoad([&] { ClickLine(0); });  // text "Кот", the page has "кот"
  EXPECT_EQ(Selected(), QStringLiteral("кот"));
  ExpectSelectionAtTop();

  // Again from the top of the page: the same occurrence, no reload.
  view()->page()->runJavaScript(QStringLiteral("window.scrollTo(0, document.body.scrollHeight)"),
                                QWebEngineScript::ApplicationWorld);
  ExpectNoLoad([&] { ClickLine(0); });
  EXPECT_EQ(Selected(), QStringLiteral("кот"));
  ExpectSelectionAtTop();

  ExpectNoLoad([&] { ClickLine(1); });  // кит, further down the same page
  EXPECT_EQ(Selected(), QStringLiteral("кит"));
  ExpectSelectionAtTop();

  ExpectPageLoad([&] { ClickLine(3); });  // КОТ on kr02
  EXPECT_EQ(Selected(), QStringLiteral("КОТ"));
}

TEST_F(CrosswordLocate, OpeningAnotherPageEmptiesTheFindBookmarkAtOnce) {
  Search("к+т");
  ExpectPageLoad([&] { ClickLine(0); });  // кот on kr01
  ASSERT_FALSE(FindBookmark().isEmpty());
  QSignalSpy done(view(), &PageView::DocumentComplete);
  ClickLine(3);  // КОТ on kr02
  EXPECT_TRUE(view()->Busy());
  EXPECT_TRUE(FindBookmark().isEmpty());
  ASSERT_TRUE(done.wait(20000));
  EXPECT_EQ(Selected(), QStringLiteral("КОТ"));
  EXPECT_FALSE(FindBookmark().isEmpty());
}

TEST_F(CrosswordLocate, BackAndForwardLocateTheTextAgain) {
  Search("кр+т");
  ExpectPageLoad([&] { ClickLine(0); });  // крот: "крот в норе" on kr02
  EXPECT_EQ(Selected(), QStringLiteral("крот в норе"));
  Search("к+т");
  ExpectPageLoad([&] { ClickLine(0); });  // кот on kr01
  ExpectNoLoad([&] { ClickLine(1); });    // кит on kr01

  ExpectNoLoad(
      [&] { QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnBack"), Qt::LeftButton); });  // кот: the page on screen
  EXPECT_EQ(Selected(), QStringLiteral("кот"));
  EXPECT_EQ(list()->SelectedLine(), 0);
  ExpectSelectionAtTop();

  ExpectPageLoad([&] { QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnBack"), Qt::LeftButton); });  // крот on kr02
  EXPECT_EQ(Selected(), QStringLiteral("крот в норе"));
  EXPECT_EQ(list()->SelectedLine(), 0);  // крот is not among the results: the line of кот stays

  ExpectPageLoad([&] { QTest::mouseClick(test::Tool(f.form(), "SeSkinBtnForward"), Qt::LeftButton); });
  EXPECT_EQ(Selected(), QStringLiteral("кот"));
  EXPECT_EQ(list()->SelectedLine(), 0);
}

TEST(CrosswordSampleBook, EveryListedWordOpensItsPageOrNothing) {
  const TempBook book = TempBook::CopyOfSample();
  FormFixture f(book.root());
  f.Show();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return !test::Page(f.form())->Busy(); }, 20000));
  ASSERT_GE(f.window().Book().Cross.CrossWords.size(), 200u);
  QApplication::setActiveWindow(&f.form());
  test::Tabs(f.form())->setCurrentIndex(OriginCross);
  QWidget* sheet = f.Find<QWidget>("KrswrdTabSheet");
  auto* edit = test::Find<QLineEdit>(*sheet, "EditFind");
  auto* list = test::Find<CrossListBox>(*sheet, "LBKrswrd");
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == edit; }));
  QTest::keyClicks(edit, QStringLiteral("++++"));
  QTest::mouseClick(test::Find<QPushButton>(*sheet, "BtnFind"), Qt::LeftButton);
  // The words the list shows, line by line, as the search gives them.
  GrowList<std::int32_t> words(1000);
  ASSERT_EQ(FindCrossWords("++++", f.window().Book().Cross.CrossFolded, words), list->count());
  ASSERT_GT(list->count(), 0);
  list->setFocus();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == list; }));
  int withPage = 0;
  int withoutPage = 0;
  for (int line = 0; line < list->count(); ++line) {
    const std::int32_t w = words[line];
    ASSERT_EQ(list->LineText(line), RowText(f.window().Book().Cross.CrossWords[static_cast<std::size_t>(w)])) << line;
    const auto target = CrossTargetOf(f.window().Book().Cross, w);
    QSignalSpy done(test::Page(f.form()), &PageView::DocumentComplete);
    const std::int32_t len = f.window().Navigation().History().HistoryLen;
    QTest::keyClick(list, Qt::Key_Down);  // picks the next line
    ASSERT_EQ(list->SelectedLine(), line);
    if (!target) {
      ++withoutPage;
      EXPECT_FALSE(test::Page(f.form())->Busy()) << line;
      EXPECT_EQ(f.window().Navigation().History().HistoryLen, len) << line;
      continue;
    }
    ++withPage;
    if (test::Page(f.form())->Busy()) {
      ASSERT_TRUE(done.wait(20000)) << line;
    }
    EXPECT_EQ(test::Page(f.form())->LocationURL(), FromCp1251(target->pagePath)) << line;
    EXPECT_EQ(f.window().Navigation().History().Current()->index, w) << line;
    // Every text of the sample book occurs in its page; it is found whatever its case.
    ASSERT_TRUE(spravka::test::WaitFor([&] { return test::Page(f.form())->Idle(); }, 20000));
    EXPECT_FALSE(test::Page(f.form())->PageText().contains(QStringLiteral("Страница не найдена"))) << line;
    EXPECT_EQ(test::Page(f.form())->SelectedText().toLower(), FromCp1251(target->text).toLower()) << line;
  }
  EXPECT_GT(withPage, 0);
  EXPECT_GT(withoutPage, 0);
  EXPECT_TRUE(f.messages.empty());
}

}  // namespace
}  // namespace spravka
