/*
 * Drives the main window through its start sequence on the sample book and on small books written
 * for each test. FormFixture builds the form in its stored state, and Show runs the sequence:
 * configuration, skin, lists and the first page. The tests then read the outcome from the
 * messages, the exit code, the widgets and the book's loaded lists. A failure is made by removing
 * or changing one file of the small book, and how far the sequence got shows in what was loaded
 * and in whether the tab moved from its stored index 1 to 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string_view>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/main_window.h"
#include "core/book/book_config.h"
#include "core/book/lists_loading.h"
#include "dictionary/dictionary_gui_support.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/text_convert.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// The backslashes belong to the message shown to the reader; the file itself is written as
// Data/Shared/config.ini.
const QString kConfigError = QStringLiteral("Ошибка в конфигурационном файле \\Data\\shared\\config.ini");

// Each list file has a single row, so a loaded list has size 1 and a search has one possible hit.
// Lb.bs holds the dictionary's words and LB_1.BS the matching file names, row by row. There is no
// skin in it; a test that needs one adds it.
TempBook SmallBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Малая книга\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg", "Раздел\r\n\tСтраница<file=p1.htm>\r\n");
  book.WriteText("Data/Information/p1.htm", "<html><body>Страница</body></html>");
  book.WriteText("Data/Cfg/Lb.bs", "Абажур\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "abazhur\r\n");
  book.WriteText("Data/Cfg/cross.cd", "КОТ\r\n");
  book.WriteText("Data/Cfg/text.cd", "кот\r\n");
  book.WriteText("Data/Cfg/page.cd", "p1\r\n");
  return book;
}

TEST(Startup, SampleBookOpensWithItsTitle) {
  FormFixture f(SPRAVKA_SAMPLE_BOOK);
  f.Show();
  const BookConfig config = ReadBookConfig(BookDir(SPRAVKA_SAMPLE_BOOK));
  // Without this check an empty title on both sides would let the next comparison pass.
  ASSERT_FALSE(config.bookTitle.empty());
  EXPECT_EQ(f->windowTitle(), FromCp1251(config.bookTitle));
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
  EXPECT_FALSE(f.exitCode.has_value());
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), f.Find<QTreeWidget>("TreeCat"));
  EXPECT_FALSE(f.window().Book().Dic.DicWords.empty());
  // Words and files are parallel lists, so their sizes have to agree.
  EXPECT_EQ(f.window().Book().Dic.DicWords.size(), f.window().Book().Dic.DicFiles.size());
  EXPECT_FALSE(f.window().Book().Cross.CrossWords.empty());
  EXPECT_TRUE(f.window().ResultsSkin().has_value());
}

// The lists are read while the first page comes up. Held until someone
// waits for them, they are in only once a crossword or dictionary search has
// begun: the search waits and finds what it finds on loaded lists.
TEST(Startup, ListSearchesWaitForTheListsStillBeingRead) {
  const struct {
    const char* name;
    std::function<QStringList(FormFixture&)> search;
  } cases[] = {
      {"crossword",
       [](FormFixture& f) {
         test::Tabs(f.form())->setCurrentIndex(2);
         auto* sheet = f.Find<QWidget>("KrswrdTabSheet");
         // The plus stands for the unknown letter, and case does not matter: "к+т" finds "КОТ".
         test::TypeText(test::Find<QLineEdit>(*sheet, "EditFind"), QStringLiteral("к+т"));
         QTest::mouseClick(test::Find<QPushButton>(*sheet, "BtnFind"), Qt::LeftButton);
         return test::Lines(*test::Find<QAbstractItemView>(*sheet, "LBKrswrd"));
       }},
      {"dictionary",
       [](FormFixture& f) {
         test::OpenDialog(f);
         test::Search(f, QStringLiteral("аба"), true);
         return test::ListTexts(*test::Dialog(f).SeSkinListBox1);
       }},
  };
  for (const auto& c : cases) {
    TempBook book = SmallBook();
    // Atomic because the gate callback may run on another thread than the test body. It is
    // declared before the fixture, so it outlives the window that holds the callback.
    std::atomic<bool> readOnlyOnceWaitedFor{false};
    FormFixture f(book.root(), nullptr, [&](const ListsGate& gate) {
      // Holds the lists back until a search waits for them, for 20 seconds at most; the result
      // says whether a waiter came.
      readOnlyOnceWaitedFor = gate.WaitForAWaiter(std::chrono::seconds(20));
    });
    f.Show();
    EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 0) << c.name;  // the sequence went on without the lists
    const QStringList rows = c.search(f);
    // True only if the search really had to wait; otherwise the rows below would prove nothing
    // about lists still being read.
    EXPECT_TRUE(readOnlyOnceWaitedFor) << c.name;
    // The string_view makes this a comparison of characters; two plain const char* would be
    // compared by address.
    EXPECT_EQ(rows, c.name == std::string_view("crossword") ? QStringList{QStringLiteral("КОТ")}
                                                            : QStringList{QStringLiteral("Абажур")})
        << c.name;
    // Checked for the dictionary row too: whichever search waited, the crossword lists are in as
    // well.
    EXPECT_EQ(f.window().Book().Cross.CrossPages.size(), 1u) << c.name;
    EXPECT_TRUE(f.messages.empty()) << c.name;
  }
}

// Show is not called, so these are the values the form is built with, before the configuration has
// set a title or the sequence has chosen a tab.
TEST(Startup, ComponentsInTheirStartState) {
  TempBook book = SmallBook();
  FormFixture f(book.root());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Form1"));
  EXPECT_EQ(f->size(), QSize(792, 524));
  QStringList texts;
  for (QToolButton* b :
       {test::Tool(f.form(), "SeSkinBtnBack"), test::Tool(f.form(), "SeSkinBtnForward"), test::Tool(f.form(), "BtnDic"),
        test::Tool(f.form(), "SeSkinBtnFind"), test::Tool(f.form(), "SeSkinBtnPrint"),
        test::Tool(f.form(), "BtnZoomOut"), test::Tool(f.form(), "BtnZoomIn")}) {
    texts << b->text();
  }
  EXPECT_EQ(texts.join(QLatin1Char('|')), QStringLiteral("Назад|Вперед|Словарь|Поиск|Печать|Уменьшить|Увеличить"));
  EXPECT_FALSE(test::Tool(f.form(), "SeSkinBtnBack")->isEnabled());
  EXPECT_FALSE(test::Tool(f.form(), "SeSkinBtnForward")->isEnabled());
  EXPECT_TRUE(test::Tool(f.form(), "BtnDic")->isCheckable());
  EXPECT_TRUE(test::Tool(f.form(), "SeSkinBtnFind")->isCheckable());
  EXPECT_FALSE(test::Tool(f.form(), "SeSkinBtnPrint")->isCheckable());
  EXPECT_EQ(test::Find<QToolBar>(f.form(), "SeSkinToolBar1")->actions().size(), 8 + 5);
  EXPECT_EQ(test::Tabs(f.form())->tabText(0), QStringLiteral("Содержание"));
  EXPECT_EQ(test::Tabs(f.form())->tabText(1), QStringLiteral("Общий поиск"));
  EXPECT_EQ(test::Tabs(f.form())->tabText(2), QStringLiteral("Кроссворд"));
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 1);  // as stored, until shown
  EXPECT_FALSE(f.Find<QPushButton>("ButtonGlobalSearch")->isEnabled());
  // The crossword widgets are looked up inside their own tab sheet, so the search cannot pick a
  // widget of the same name elsewhere in the form.
  QWidget* crossword = f.Find<QWidget>("KrswrdTabSheet");
  EXPECT_FALSE(test::Find<QPushButton>(*crossword, "BtnFind")->isEnabled());
  EXPECT_FALSE(test::Find<QAbstractItemView>(*crossword, "LBKrswrd")->isEnabled());
  // This property is what a skin's selectors match, as in QWidget[skinObject="ListBox"]; a changed
  // value would leave the widget without its style.
  EXPECT_EQ(f.Find<QTreeWidget>("TreeCat")->property("skinObject").toString(), QStringLiteral("ListBox"));
  EXPECT_EQ(f.Find("EditGlobalSearch")->property("skinObject").toString(), QStringLiteral("Edit"));
  QStringList menu;
  for (QAction* a : f.Find<QMenu>("SeSkinWBPopupMenu")->actions())
    menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(menu.join(QLatin1Char('|')),
            QStringLiteral("Копировать|Копировать все|-|Поиск текста|-|Печать|Параметры страницы|"
                           "Предварительный просмотр"));
}

// Three ways to fail: no id, an empty value, and no file at all. In the first the caption is
// already "Книга", so the title is set before the missing id ends the start; in the others it
// stays at Form1.
TEST(Startup, ConfigurationFailuresShowTheErrorAndExit) {
  const struct {
    const char* ini;  // nullptr: no file
    const char* caption;
  } cases[] = {
      {"[Information]\r\nvalue=Книга\r\n", "Книга"},
      {"[Information]\r\nvalue=\r\nid=X\r\n", "Form1"},
      {nullptr, "Form1"},
  };
  for (const auto& c : cases) {
    TempBook book = SmallBook();
    book.Remove("Data/Shared/config.ini");
    if (c.ini) book.WriteText("Data/Shared/config.ini", c.ini);
    FormFixture f(book.root());
    f.Show();
    // An assertion, because messages[0] is read next. The label replaces a null ini, which must
    // not be streamed as a string.
    ASSERT_EQ(f.messages.size(), 1u) << (c.ini ? c.ini : "(no file)");
    EXPECT_EQ(f.messages[0].kind, SkinMessage::Kind::Error);
    EXPECT_EQ(f.messages[0].text, kConfigError);
    EXPECT_EQ(f.exitCode, -1);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(f.window().Book().Dic.DicWords.empty());  // nothing after the configuration ran
  }
}

// Unlike a configuration failure, a missing list is reported as an exception and does not exit:
// the window stays open with what was read before it. Lb.bs comes before LB_1.BS, so there is one
// word but no file name, and the crossword lists are still empty.
TEST(Startup, MissingListEndsTheSequenceAndNamesTheFile) {
  TempBook book = SmallBook();
  book.Remove("Data/Cfg/LB_1.BS");
  FormFixture f(book.root());
  f.Show();
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].kind, SkinMessage::Kind::Exception);
  EXPECT_EQ(f.messages[0].text,
            QString::fromStdString("Cannot open file " + book.root().string() + "/data/Cfg/LB_1.BS"));
  EXPECT_FALSE(f.exitCode.has_value());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f.window().Book().Dic.DicWords.size(), 1u);
  EXPECT_TRUE(f.window().Book().Dic.DicFiles.empty());
  EXPECT_TRUE(f.window().Book().Cross.CrossWords.empty());
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 1);  // step 7 never ran
}

TEST(Startup, MissingSkinIsSilent) {
  TempBook book = SmallBook();
  FormFixture f(book.root());
  f.Show();
  EXPECT_TRUE(f.messages.empty());
  EXPECT_FALSE(f.window().ResultsSkin().has_value());
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  EXPECT_EQ(test::Tabs(f.form())->currentIndex(), 0);
}

// The row colours come from the "item:" comment inside the sheet, which a style sheet parser
// ignores: selected-bg=#8b6b4a is read as QColor(0x8b, 0x6b, 0x4a).
TEST(Startup, SkinIsAppliedAndItsRowColoursRead) {
  TempBook book = SmallBook();
  book.WriteText("Data/Skins/MySkin.mskn",
                 "QWidget[skinObject=\"ListBox\"] { background: #efe8dc; }\r\n"
                 "/* item: normal-text=#3b2f22; normal-bg=#efe8dc; selected-text=#ffffff; selected-bg=#8b6b4a */\r\n");
  {
    // Lives in an inner block so that the window is destroyed before the last check looks at the
    // application's style sheet.
    FormFixture f(book.root());
    f.Show();
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("skinObject")));
    ASSERT_TRUE(f.window().ResultsSkin().has_value());
    EXPECT_EQ(f.window().ResultsSkin()->selectedBackground, QColor(0x8b, 0x6b, 0x4a));
  }
  EXPECT_TRUE(qApp->styleSheet().isEmpty());  // the window leaves no skin behind
}

TEST(Startup, TabChangeMovesTheFocus) {
  TempBook book = SmallBook();
  FormFixture f(book.root());
  f.Show();
  // Qt reports a focus widget only while the application has an active window, so the form is made
  // active first.
  QApplication::setActiveWindow(&f.form());
  test::Tabs(f.form())->setCurrentIndex(1);
  EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == f.Find("EditGlobalSearch"); }));
  test::Tabs(f.form())->setCurrentIndex(2);
  QLineEdit* crossEdit = test::Find<QLineEdit>(*f.Find<QWidget>("KrswrdTabSheet"), "EditFind");
  EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == crossEdit; }));
  QWidget* tabBar = test::Tabs(f.form())->tabBar();
  tabBar->setFocus();
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == tabBar; }));
  test::Tabs(f.form())->setCurrentIndex(0);
  // Gives a delayed focus change the chance to happen; without it the next check could pass too
  // early.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), tabBar);  // the contents tab leaves the focus where it was
}

}  // namespace
}  // namespace spravka
