/*
 * Checks the description of the running program that StateSnapshot builds as JSON and
 * AnswerStateQuery hands out as text. Each test opens a two-page book, waits until the page view
 * is idle with a document, and compares the snapshot with what the widgets themselves report. A
 * snapshot is a copy of one moment, so after a click or a new selection the test waits again and
 * takes another. Expected values come from the live widgets where they depend on the screen or the
 * book's folder, and are fixed where the small book decides them.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>

#include "app/main_window.h"
#include "app/state_snapshot.h"
#include "contents/contents_reader.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// The words of p1.htm are counted on below: "кот" stands there twice and "пёс" once. The two lines
// of index.cfg give topics 0 and 1 in the contents tree.
TempBook SmallBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Малая книга\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg", "Первая<file=p1.htm>\r\nВторая<file=p2.htm>\r\n");
  book.WriteText("Data/Information/p1.htm", "<html><body><p>кот и кот и пёс</p></body></html>");
  book.WriteText("Data/Information/p2.htm", "<html><body><p>Вторая страница</p></body></html>");
  book.WriteText("Data/Cfg/Lb.bs", "Абажур\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "abazhur\r\n");
  book.WriteText("Data/Cfg/cross.cd", "КОТ\r\n");
  book.WriteText("Data/Cfg/text.cd", "кот\r\n");
  book.WriteText("Data/Cfg/page.cd", "p1\r\n");
  return book;
}

// Both conditions are needed, since a view with nothing loaded can be idle too. The assertion
// requires a void function and, on a timeout, ends only this helper with the test marked as
// failed.
void WaitForPage(FormFixture& f) {
  ASSERT_TRUE(spravka::test::WaitFor(
      [&] { return test::Page(f.form())->Idle() && test::Page(f.form())->HasDocument(); }, 20000));
}

TEST(StateSnapshot, TellsThePageHistoryTreeAndWidgets) {
  TempBook book = SmallBook();
  FormFixture f(book.root());
  f.Show();
  WaitForPage(f);
  QJsonObject state = StateSnapshot(f.window());
  const QJsonObject page = state.value(QStringLiteral("page")).toObject();
  EXPECT_EQ(page.value(QStringLiteral("location")).toString(), test::Page(f.form())->LocationURL());
  EXPECT_TRUE(page.value(QStringLiteral("location")).toString().endsWith(QStringLiteral("p1.htm")));
  EXPECT_FALSE(page.value(QStringLiteral("busy")).toBool());
  EXPECT_EQ(page.value(QStringLiteral("zoom")).toInt(), test::Page(f.form())->ZoomLevel());
  EXPECT_EQ(page.value(QStringLiteral("redStretches")).toInt(), 0);
  EXPECT_EQ(state.value(QStringLiteral("treeTopic")).toInt(), 0);
  EXPECT_EQ(state.value(QStringLiteral("activeTab")).toInt(), 0);
  const QJsonObject history = state.value(QStringLiteral("history")).toObject();
  EXPECT_EQ(history.value(QStringLiteral("pos")).toInt(), 0);
  EXPECT_EQ(history.value(QStringLiteral("len")).toInt(), 1);

  // Windows are keyed by a fixed name: the key is still Form1 although the title has by now been
  // set from the configuration.
  const QJsonObject main = state.value(QStringLiteral("windows")).toObject().value(QStringLiteral("Form1")).toObject();
  // A missing key gives an empty object rather than an error, so this stops the test before the
  // lookups below run on nothing.
  ASSERT_FALSE(main.isEmpty());
  EXPECT_EQ(main.value(QStringLiteral("title")).toString(), f->windowTitle());
  const QJsonObject widgets = main.value(QStringLiteral("widgets")).toObject();
  const QJsonObject back = widgets.value(QStringLiteral("SeSkinBtnBack")).toObject();
  EXPECT_EQ(back.value(QStringLiteral("text")).toString(), QStringLiteral("Назад"));
  EXPECT_FALSE(back.value(QStringLiteral("enabled")).toBool());
  const QJsonObject geometry = back.value(QStringLiteral("geometry")).toObject();
  // Geometry is told in screen coordinates, so the button's own corner is mapped to the screen
  // before comparing.
  const QPoint topLeft = test::Tool(f.form(), "SeSkinBtnBack")->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(geometry.value(QStringLiteral("x")).toInt(), topLeft.x());
  EXPECT_EQ(geometry.value(QStringLiteral("y")).toInt(), topLeft.y());
  EXPECT_EQ(geometry.value(QStringLiteral("w")).toInt(), test::Tool(f.form(), "SeSkinBtnBack")->width());

  const QJsonArray items = widgets.value(QStringLiteral("TreeCat")).toObject().value(QStringLiteral("items")).toArray();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Вторая"));
  // Topics count from 0 in the order of index.cfg, so the second line is topic 1.
  EXPECT_EQ(items[1].toObject().value(QStringLiteral("topic")).toInt(), 1);
  EXPECT_TRUE(items[0].toObject().value(QStringLiteral("selected")).toBool());

  // A second page from the tree: the history and the Back button follow.
  test::ClickTopicNode(f.form(), 1);
  // The click only starts the load; a snapshot taken at once could still describe the first page.
  WaitForPage(f);
  state = StateSnapshot(f.window());
  EXPECT_EQ(state.value(QStringLiteral("treeTopic")).toInt(), 1);
  EXPECT_EQ(state.value(QStringLiteral("history")).toObject().value(QStringLiteral("len")).toInt(), 2);
  const QJsonArray entries =
      state.value(QStringLiteral("history")).toObject().value(QStringLiteral("entries")).toArray();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[1].toObject().value(QStringLiteral("index")).toInt(), 1);
  EXPECT_EQ(entries[1].toObject().value(QStringLiteral("origin")).toInt(), 0);
  // Looked up again from the new snapshot, because the earlier "back" object keeps the values of
  // the first one.
  EXPECT_TRUE(state.value(QStringLiteral("windows"))
                  .toObject()
                  .value(QStringLiteral("Form1"))
                  .toObject()
                  .value(QStringLiteral("widgets"))
                  .toObject()
                  .value(QStringLiteral("SeSkinBtnBack"))
                  .toObject()
                  .value(QStringLiteral("enabled"))
                  .toBool());
}

// Marks both "кот" and selects "пёс", then expects the snapshot to tell the two apart: marks are
// listed as separate red stretches in page order, and the selection is reported by itself.
TEST(StateSnapshot, CountsRedStretchesAndTheSelection) {
  TempBook book = SmallBook();
  FormFixture f(book.root());
  f.Show();
  WaitForPage(f);
  PageView& view = *test::Page(f.form());
  const QString text = view.PageText();
  const int first = text.indexOf(QStringLiteral("кот"));
  // Starting one past the first hit finds the next one. In "кот и кот и пёс" the words begin 0, 6
  // and 12 characters from the start of the sentence.
  const int second = text.indexOf(QStringLiteral("кот"), first + 1);
  ASSERT_GE(first, 0);
  ASSERT_GT(second, first);
  // The end is one past the last character: three letters from first give {first, first + 3}.
  view.Mark({TextBookmark{first, first + 3}, TextBookmark{second, second + 3}});
  const int dog = static_cast<int>(text.indexOf(QStringLiteral("пёс")));
  const TextBookmark selection{dog, dog + 3};
  view.Select(selection);
  // Marks and selection may reach the page later than the calls return, so the snapshot waits
  // until the view is idle.
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view.Idle(); }, 20000));

  const QJsonObject page = StateSnapshot(f.window()).value(QStringLiteral("page")).toObject();
  EXPECT_EQ(page.value(QStringLiteral("redStretches")).toInt(), 2);
  const QJsonArray texts = page.value(QStringLiteral("redTexts")).toArray();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0].toString(), QStringLiteral("кот"));
  EXPECT_EQ(texts[1].toString(), QStringLiteral("кот"));
  EXPECT_EQ(page.value(QStringLiteral("selectedText")).toString(), QStringLiteral("пёс"));
  EXPECT_EQ(page.value(QStringLiteral("selectionStart")).toInt(), selection.start);
  // The exact height depends on fonts and layout, so only a position that is not negative is asked
  // for.
  EXPECT_GE(page.value(QStringLiteral("selectionTop")).toInt(), 0);
}

TEST(StateSnapshot, TheJsonRequestGetsOneLineOtherRequestsTheKeyValues) {
  TempBook book = SmallBook();
  FormFixture f(book.root());
  f.Show();
  WaitForPage(f);
  const QString json = f.window().AnswerStateQuery("json");
  ASSERT_TRUE(json.endsWith(QLatin1Char('\n')));
  // The closing newline has to be the only one. Line breaks inside texts do not disturb this, as
  // JSON writes them escaped within strings.
  EXPECT_EQ(json.count(QLatin1Char('\n')), 1) << "one line, so that a reader can take it up to \"end\"";
  QJsonParseError error;
  const QJsonObject state = QJsonDocument::fromJson(json.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(state.value(QStringLiteral("page")).toObject().value(QStringLiteral("location")).toString(),
            test::Page(f.form())->LocationURL());
  // Only the exact word "json" selects JSON: other letter case, a trailing blank or an empty
  // request gets the same answer as DescribeState.
  for (const char* other : {"", "state", "JSON", "json "}) {
    EXPECT_EQ(f.window().AnswerStateQuery(other), f.window().DescribeState()) << other;
  }
}

}  // namespace
}  // namespace spravka
