#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "ui/crossword/cross_list_box.h"
#include "gui/gui_support.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;
using test::TypeText;

// The sample book with a small crossword list of its own.
TempBook SmallCrossBook() {
  TempBook book = TempBook::CopyOfSample();
  book.WriteText("Data/CFG/Cross.cd", "кот\r\nкит\r\nкрот\r\nкт\r\nкат\r\nКОТ\r\n кот\r\nЁЖ\r\n");
  book.WriteText("Data/CFG/Text.CD", "кот\r\nкит\r\nкрот\r\nкт\r\nкат\r\nКОТ\r\nкот\r\nёж\r\n");
  book.WriteText("Data/CFG/page.cd", "kr01\r\nkr01\r\nkr02\r\n\r\nkr02\r\nkr01\r\nkr02\r\nkr01\r\n");
  return book;
}

QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

std::vector<std::int32_t> Hits(MainWindow& form) {
  return {form.Arrays.CrossHits.begin(), form.Arrays.CrossHits.end()};
}

class CrosswordTab : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Show();
    ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
    QApplication::setActiveWindow(&f.form());
    f->SeSkinPageControl1->setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f->EditFind; }));
  }

  // Types the pattern into the edit and presses Enter there.
  void Search(const QString& pattern) {
    f->EditFind->clear();
    TypeText(f->EditFind, pattern);
    QTest::keyClick(f->EditFind, Qt::Key_Return);
  }

  TempBook book = SmallCrossBook();
  FormFixture f{book.root()};
};

TEST_F(CrosswordTab, StartsWithTheButtonAndTheListDisabled) {
  EXPECT_FALSE(f->BtnFind->isEnabled());
  EXPECT_FALSE(f->LBKrswrd->isEnabled());
  EXPECT_EQ(f->LBKrswrd->count(), 0);
  EXPECT_TRUE(f->BtnHelp->isEnabled());
  EXPECT_EQ(f->BtnFind->text(), QStringLiteral("Искать"));
  EXPECT_EQ(f->BtnHelp->text(), QStringLiteral("Помощь"));
  EXPECT_EQ(f->BtnFind->size(), QSize(73, 25));
  EXPECT_EQ(f->BtnHelp->size(), QSize(75, 25));
  EXPECT_EQ(f->EditFind->height(), 21);
  EXPECT_EQ(f->LBKrswrd->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(f->LBKrswrd->property("skinObject").toString(), QStringLiteral("ListBox"));
  EXPECT_EQ(f->Arrays.CrossHits.capacity(), 1000);
}

TEST_F(CrosswordTab, ButtonIsEnabledExactlyForANonBlankPattern) {
  const struct {
    const char* text;
    bool enabled;
  } cases[] = {
      {"", false},     {" ", false},   {"   ", false}, {"\t", false},  {"к", true},
      {" к", true},    {"+", true},    {"+++", true},  {"к ", true},   {"日", true},  // outside 1251, not blank
      {"\xC2\xA0", true},                                                        // the no-break space counts
  };
  for (const auto& c : cases) {
    f->EditFind->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(f->BtnFind->isEnabled(), c.enabled) << '"' << c.text << '"';
  }
  // Typing raises the change event the same way.
  f->EditFind->clear();
  QTest::keyClicks(f->EditFind, QStringLiteral("  "));
  EXPECT_FALSE(f->BtnFind->isEnabled());
  TypeText(f->EditFind, QStringLiteral("т"));
  EXPECT_TRUE(f->BtnFind->isEnabled());
  QTest::keyClick(f->EditFind, Qt::Key_Backspace);
  EXPECT_FALSE(f->BtnFind->isEnabled());
}

TEST_F(CrosswordTab, PatternsListTheWordsAsStored) {
  const struct {
    const char* pattern;
    QStringList lines;
    std::vector<std::int32_t> hits;
  } cases[] = {
      {"к+т", {QStringLiteral("кот"), QStringLiteral("кит"), QStringLiteral("кат"), QStringLiteral("КОТ")}, {0, 1, 4, 5}},
      {"+++",
       {QStringLiteral("кот"), QStringLiteral("кит"), QStringLiteral("кат"), QStringLiteral("КОТ")},
       {0, 1, 4, 5}},
      {"КОТ", {QStringLiteral("кот"), QStringLiteral("КОТ")}, {0, 5}},
      {" +++", {QStringLiteral(" кот")}, {6}},
      {"ёж", {QStringLiteral("ЁЖ")}, {7}},
      {"++", {QStringLiteral("кт"), QStringLiteral("ЁЖ")}, {3, 7}},
  };
  for (const auto& c : cases) {
    Search(QString::fromUtf8(c.pattern));
    EXPECT_EQ(Lines(f->LBKrswrd), c.lines) << c.pattern;
    EXPECT_EQ(Hits(f.form()), c.hits) << c.pattern;
    EXPECT_TRUE(f->LBKrswrd->isEnabled()) << c.pattern;
    EXPECT_EQ(f->LBKrswrd->SelectedLine(), -1) << c.pattern;  // nothing is selected
  }
}

TEST_F(CrosswordTab, SearchThatFindsNothingLeavesAnEmptyDisabledList) {
  for (const char* pattern : {"собака", "к+т+", "к日т"}) {
    Search(QStringLiteral("к+т"));
    ASSERT_TRUE(f->LBKrswrd->isEnabled());
    Search(QString::fromUtf8(pattern));
    EXPECT_EQ(f->LBKrswrd->count(), 0) << pattern;
    EXPECT_FALSE(f->LBKrswrd->isEnabled()) << pattern;
    EXPECT_EQ(f->Arrays.CrossHits.count(), 0) << pattern;
  }
}

TEST_F(CrosswordTab, EnterRunsOneSearchAndNothingForABlankPattern) {
  QSignalSpy clicks(f->BtnFind, &QPushButton::clicked);
  Search(QStringLiteral("к+т"));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(f->LBKrswrd->count(), 4);

  // A blank pattern: the button stays disabled and Enter changes nothing.
  f->EditFind->setText(QStringLiteral("   "));
  ASSERT_FALSE(f->BtnFind->isEnabled());
  QTest::keyClick(f->EditFind, Qt::Key_Return);
  QTest::keyClick(f->EditFind, Qt::Key_Enter);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(f->LBKrswrd->count(), 4);
  EXPECT_EQ(Hits(f.form()), (std::vector<std::int32_t>{0, 1, 4, 5}));

  // Other keys reach the edit unchanged.
  QTest::keyClick(f->EditFind, Qt::Key_A);
  EXPECT_EQ(f->EditFind->text(), QStringLiteral("   a"));
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(CrosswordTab, EnterOnTheListRunsTheSearchAgain) {
  Search(QStringLiteral("к+т"));
  f->EditFind->setText(QStringLiteral("++"));
  f->LBKrswrd->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f->LBKrswrd; }));
  QTest::keyClick(f->LBKrswrd, Qt::Key_Return);
  EXPECT_EQ(Lines(f->LBKrswrd), (QStringList{QStringLiteral("кт"), QStringLiteral("ЁЖ")}));
}

TEST_F(CrosswordTab, HelpShowsTheTextInThreeLines) {
  QTest::mouseClick(f->BtnHelp, Qt::LeftButton);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].kind, SkinMessage::Kind::Information);
  EXPECT_EQ(f.messages[0].text,
            QStringLiteral("Опция \"КРОССВОРД\" позволяет искать слова, в которых есть неизвестные буквы.\n"
                           "В верхнем поле введите запрос в виде АБВ+++, где АБВ - известные буквы,\n"
                           "а знаком \"+\" отмечены неизвестные, затем нажмите \"ИСКАТЬ\"."));
  EXPECT_EQ(f.messages[0].text.count(QLatin1Char('\n')), 2);
}

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(CrosswordTab, ClickHandlerRepaintsTheEdit) {
  // Without the focus the edit's cursor does not blink, so only the handler repaints it.
  f->BtnHelp->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f->BtnHelp; }));
  PaintCounter counter;
  f->EditFind->installEventFilter(&counter);
  QApplication::processEvents();
  counter.paints = 0;
  f->EditFindClick();
  QTRY_VERIFY(counter.paints > 0);
}

TEST_F(CrosswordTab, LayoutFollowsTheSheetSize) {
  const QSize sizes[] = {{257, 400}, {400, 300}, {120, 90}, {60, 40}, {10, 10}};
  for (const QSize size : sizes) {
    f->KrswrdTabSheet->resize(size);
    const int m = 8;
    const int width = std::max(0, size.width() - 2 * m);
    const int buttonTop = 2 * m + 21;
    const int listTop = buttonTop + 25 + m;
    EXPECT_EQ(f->EditFind->geometry(), QRect(m, m, width, 21)) << size.width();
    EXPECT_EQ(f->BtnFind->pos(), QPoint(m, buttonTop)) << size.width();
    EXPECT_EQ(f->BtnHelp->pos(), QPoint(m + width - 75, buttonTop)) << size.width();
    EXPECT_EQ(f->LBKrswrd->geometry().topLeft(), QPoint(m, listTop)) << size.width();
    EXPECT_EQ(f->LBKrswrd->width(), width) << size.width();
    EXPECT_EQ(f->LBKrswrd->height(), std::max(0, size.height() - listTop - m)) << size.width();
  }
}

TEST(CrossListBox, ClickForMouseAndKeyMovesButNotForTheProgram) {
  CrossListBox list;
  list.addItems({QStringLiteral("кот"), QStringLiteral("кит"), QStringLiteral("кат")});
  list.resize(200, 100);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QApplication::setActiveWindow(&list);
  list.setFocus();
  QSignalSpy clicks(&list, &CrossListBox::Click);
  const auto rowCenter = [&](int row) { return list.visualItemRect(list.item(row)).center(); };

  const struct {
    const char* what;
    std::function<void()> act;
    int selected;
    int clicks;
  } steps[] = {
      {"Down with nothing selected picks the first line", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 0, 1},
      {"Down", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 1, 2},
      {"End", [&] { QTest::keyClick(&list, Qt::Key_End); }, 2, 3},
      {"Down on the last line moves nothing", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 2, 3},
      {"selection by the program", [&] { list.setCurrentRow(0); }, 0, 3},
      {"left click on another line", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCenter(1)); }, 1, 4},
      {"left click on the selected line", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCenter(1)); }, 1, 5},
      {"right click", [&] { QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rowCenter(1)); }, 1, 5},
      {"Up", [&] { QTest::keyClick(&list, Qt::Key_Up); }, 0, 6},
      {"Home on the first line moves nothing", [&] { QTest::keyClick(&list, Qt::Key_Home); }, 0, 6},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(list.SelectedLine(), step.selected) << step.what;
    EXPECT_EQ(clicks.count(), step.clicks) << step.what;
  }
  EXPECT_EQ(list.visualItemRect(list.item(1)).height(), CrossListBox::kLineHeight);
}

TEST(CrossListBox, EnterIsRaisedAndNotPassedOn) {
  CrossListBox list;
  list.addItems({QStringLiteral("кот")});
  QSignalSpy enter(&list, &CrossListBox::EnterPressed);
  QSignalSpy clicks(&list, &CrossListBox::Click);
  QTest::keyClick(&list, Qt::Key_Return);
  QTest::keyClick(&list, Qt::Key_Enter);
  EXPECT_EQ(enter.count(), 2);
  EXPECT_EQ(clicks.count(), 0);
}

}  // namespace
}  // namespace spravka
