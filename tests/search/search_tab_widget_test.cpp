// The search tab on its own, without a main window: what it tells the
// window, what a screen reader hears, and how it lays out under other fonts,
// palettes and skins.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/book/book_dir.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/skin.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::TempBook;

// Topic 0 a folder, 1..3 pages holding "сад" 2, 0 and 1 times.
struct TabBook {
  TabBook() {
    book.WriteText("Data/Information/p1.htm", "<p>сад и сад</p>");
    book.WriteText("Data/Information/p2.htm", "<p>огород</p>");
    book.WriteText("Data/Information/p3.htm", "<p>сад</p>");
  }
  // Stands before dir, whose initialiser calls book.root(): members are built in the order they
  // are declared. The pages are written in the constructor body, so after dir is made but before a
  // search.
  TempBook book;
  BookDir dir{book.root()};
  // titles and files run in parallel, and the index is the topic number the tab reports: 3 is
  // Слива in p3.htm.
  StringList titles{Cp1251("Раздел"), Cp1251("Яблоня"), Cp1251("Груша"), Cp1251("Слива")};
  StringList files{"", "p1.htm", "p2.htm", "p3.htm"};
};

// Shows the tab at a fixed size over the small book and keeps the two controls the tests drive. A
// fatal failure in SetUp skips the test body, so the tests use edit and list without checking
// them.
class SearchTabAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    tab.resize(257, 440);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    edit = test::Find<QLineEdit>(tab, "EditGlobalSearch");
    list = test::Find<QListView>(tab, "LBGlobalSearch");
    ASSERT_TRUE(edit && list);
  }
  // Types a query as a reader would and starts it with Return. selectAll makes the typed text
  // replace the last query. The tests read the list right after this returns, so the result must
  // be in place by then.
  void Search(const QString& query) {
    edit->setFocus();
    edit->selectAll();
    test::TypeText(edit, query);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  TabBook data;
  std::optional<SkinItemColours> skin;
  SearchTab tab{data.dir, data.titles, data.files, skin};
  QLineEdit* edit = nullptr;
  QListView* list = nullptr;
};

TEST_F(SearchTabAlone, TheFirstResultAndAClickedLineGoOutAsOpenings) {
  // The spies are attached before the search, or the opening of the first result would go by
  // unseen.
  QSignalSpy opened(&tab, &SearchTab::openTopicRequested);
  QSignalSpy nothing(&tab, &SearchTab::searchFoundNothing);
  Search(QStringLiteral("сад"));
  ASSERT_EQ(test::LineCount(*list), 2);
  EXPECT_EQ(test::LineText(*list, 0), QStringLiteral("Яблоня\t2"));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened[0][0].toInt(), 1);
  EXPECT_EQ(opened[0][1].toInt(), static_cast<int>(OriginSearch));
  EXPECT_EQ(nothing.count(), 0);
  EXPECT_EQ(tab.HitCount(), 2);

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, test::LineCentre(list, 1));
  ASSERT_EQ(opened.count(), 2);
  EXPECT_EQ(opened[1][0].toInt(), 3);

  // Back or Forward selecting a line opens nothing.
  tab.SelectSearchResult(1);
  EXPECT_EQ(test::CurrentLine(*list), 0);
  EXPECT_EQ(opened.count(), 2);

  Search(QStringLiteral("репа"));
  EXPECT_EQ(test::LineCount(*list), 0);
  EXPECT_EQ(nothing.count(), 1);
  EXPECT_EQ(opened.count(), 2);
  EXPECT_EQ(tab.HitCount(), 0);
}

TEST_F(SearchTabAlone, MarkingGetsTheQueryAsTypedWithTheOptionsItRanWith) {
  Search(QStringLiteral("Сад"));
  auto* word = test::Find<QCheckBox>(tab, "SeSkinCheckBoxWord");
  auto* matchCase = test::Find<QCheckBox>(tab, "SeSkinCheckBoxRegister");
  SearchTab::MarkQuery query = tab.LastQuery();
  EXPECT_EQ(query.text, QStringLiteral("Сад"));
  EXPECT_FALSE(query.matchCase);
  EXPECT_FALSE(query.wholeWord);
  // Both boxes and the text now change with no search after them, so LastQuery must still answer
  // for the first search; the search at the end picks up the new state of the boxes.
  QTest::mouseClick(word, Qt::LeftButton);
  QTest::mouseClick(matchCase, Qt::LeftButton);
  edit->setFocus();
  test::TypeText(edit, QStringLiteral("ик"));  // typed, not searched
  query = tab.LastQuery();
  EXPECT_EQ(query.text, QStringLiteral("Сад"));
  EXPECT_FALSE(query.matchCase);  // the boxes as the search ran, whatever they show now
  EXPECT_FALSE(query.wholeWord);
  Search(QStringLiteral("Сад"));
  query = tab.LastQuery();
  EXPECT_TRUE(query.matchCase);
  EXPECT_TRUE(query.wholeWord);
}

TEST_F(SearchTabAlone, ADoubleClickAsksForTheContentsWithTheSelectedTopic) {
  QSignalSpy contents(&tab, &SearchTab::contentsRequested);
  const QPoint below(10, list->viewport()->height() - 3);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
  ASSERT_EQ(contents.count(), 1);
  EXPECT_EQ(contents[0][0].toInt(), -1);  // no line selected
  Search(QStringLiteral("сад"));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, test::LineCentre(list, 1));
  ASSERT_EQ(contents.count(), 2);
  EXPECT_EQ(contents[1][0].toInt(), 3);
}

// What a screen reader would read out for the object. An object without an accessible interface
// gives a marker text, so the comparison fails with a readable message rather than on a null
// pointer.
QString AccessibleName(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

TEST_F(SearchTabAlone, EveryControlHasAnAccessibleNameAndTheListTellsItsLine) {
  const struct {
    const char* object;
    const char* name;
  } rows[] = {
      {"EditGlobalSearch", "Текст для поиска"},
      {"SeSkinCheckBoxWord", "Слово целиком"},
      {"SeSkinCheckBoxRegister", "С учетом регистра"},
      {"ButtonGlobalSearch", "Искать"},
      {"LBGlobalSearchBtn1", "Тема"},
      {"LBGlobalSearchBtn2", "Кол."},
      {"LBGlobalSearch", "Результаты поиска"},
      {"PB1", "Ход поиска"},
      {"GSRPanel1RollButton", "Свернуть панель"},
      {"GSRPanel2RollButton", "Свернуть панель"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(AccessibleName(test::Find<QWidget>(tab, row.object)), QString::fromUtf8(row.name)) << row.object;
  }

  Search(QStringLiteral("сад"));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
  ASSERT_TRUE(face && face->tableInterface());
  const QList<QAccessibleInterface*> selected = face->tableInterface()->selectedCells();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0]->text(QAccessible::Name), QStringLiteral("Слива\t1"));
}

// What a reader sees of each control: its whole text, and no control over another.
void ExpectNothingCutOrOverlapping(QWidget& tab, const std::string& what) {
  QList<QWidget*> controls;
  for (const char* name : {"EditGlobalSearch", "SeSkinCheckBoxWord", "SeSkinCheckBoxRegister", "ButtonGlobalSearch",
                           "LBGlobalSearchBtn1", "LBGlobalSearchBtn2", "LBGlobalSearch", "PB1"}) {
    controls.append(test::Find<QWidget>(tab, name));
  }
  for (QWidget* control : controls) {
    const std::string name = control->objectName().toStdString() + " " + what;
    EXPECT_TRUE(control->isVisible()) << name;
    // A control's own position is relative to its parent, which need not be the tab, so both
    // rectangles are mapped to the tab before they are compared.
    const QRect inTab(control->mapTo(&tab, QPoint(0, 0)), control->size());
    EXPECT_TRUE(tab.rect().contains(inTab)) << name;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      const QFontMetrics metrics(button->font());
      EXPECT_GE(button->width(), metrics.horizontalAdvance(button->text())) << name;
      EXPECT_GE(button->height(), metrics.height()) << name;
      // The text's width leaves out what is drawn beside it, such as a check box's square; the
      // size hint counts that too.
      EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name;
    }
    // Each pair is met twice, once from either side, so an overlap is reported under both names.
    for (QWidget* other : controls) {
      if (other == control) continue;
      const QRect otherInTab(other->mapTo(&tab, QPoint(0, 0)), other->size());
      EXPECT_FALSE(inTab.intersects(otherInTab)) << name << " and " << other->objectName().toStdString();
    }
  }
  auto* edit = test::Find<QLineEdit>(tab, "EditGlobalSearch");
  EXPECT_GE(edit->height(), edit->fontMetrics().height()) << what;
}

struct FontRow {
  const char* what;
  int pixelSize;  // 0: the default font
  bool skinned;   // with the sample book's skin
};
void PrintTo(const FontRow& row, std::ostream* os) { *os << row.what; }

class SearchTabFonts : public ::testing::TestWithParam<FontRow> {};

TEST_P(SearchTabFonts, NothingIsCutOrOverlaps) {
  const FontRow& row = GetParam();
  TabBook data;
  // Empty while the tab is built and filled in afterwards, together with the style sheet, so the
  // skinned cases cover a skin that arrives at an existing tab.
  std::optional<SkinItemColours> skin;
  SearchTab tab(data.dir, data.titles, data.files, skin);
  if (row.skinned) {
    const BookDir sample{std::filesystem::path(SPRAVKA_SAMPLE_BOOK)};
    const std::optional<Skin> loaded = LoadSkinFile(sample);
    ASSERT_TRUE(loaded);
    skin = loaded->item;
    tab.setStyleSheet(loaded->styleSheet);
  }
  if (row.pixelSize > 0) {
    QFont font = tab.font();
    font.setPixelSize(row.pixelSize);
    tab.setFont(font);
  }
  // The font and the style sheet are set before this because the size hint depends on them.
  // expandedTo takes the larger of each side: a hint of 300 by 250 gives 300 by 300.
  tab.resize(tab.minimumSizeHint().expandedTo(QSize(257, 300)));
  tab.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
  ExpectNothingCutOrOverlapping(tab, row.what);
  // Down to its minimum size too.
  tab.resize(tab.minimumSizeHint());
  // Lets the layout follow the new size before the controls are measured.
  QApplication::processEvents();
  ExpectNothingCutOrOverlapping(tab, std::string(row.what) + " at the minimum size");
}

// Test names may hold letters, digits and underscores but no spaces, so the index names a case: 5
// is the skin with the large font.
INSTANTIATE_TEST_SUITE_P(Fonts, SearchTabFonts,
                         ::testing::Values(FontRow{"default font", 0, false}, FontRow{"11 px", 11, false},
                                           FontRow{"large font", 22, false}, FontRow{"huge font", 32, false},
                                           FontRow{"skin", 0, true}, FontRow{"skin and large font", 22, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// The colour the list paints the middle of a line's left part with.
QColor LineColour(QListView* list, int line) {
  const QImage image = list->viewport()->grab().toImage();
  const QRect rect = list->visualRect(list->model()->index(line, 0));
  // The pixel one step in from the line's top left corner, where the background shows. The grabbed
  // image is in device pixels, so the point is scaled: at a ratio of 2, (1, 21) becomes (2, 42).
  return image.pixelColor(QPoint(rect.left() + 1, rect.top() + 1) * image.devicePixelRatio());
}

TEST(SearchTabColours, LinesTakeTheSkinsColoursElseThePalettes) {
  // The dark palette is set in both rounds, so the skin round also shows that the skin's colour
  // wins over it.
  for (const bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skin" : "dark palette");
    TabBook data;
    std::optional<SkinItemColours> skin;
    if (skinned) {
      skin = SkinItemColours{QColor(0x3b, 0x2f, 0x22), QColor(0xef, 0xe8, 0xdc), QColor(Qt::white),
                             QColor(0x8b, 0x6b, 0x4a), QColor(0xa6, 0x84, 0x5f), QColor(0xe3, 0xd7, 0xc4)};
    }
    SearchTab tab(data.dir, data.titles, data.files, skin);
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(40, 90, 160));
    dark.setColor(QPalette::HighlightedText, QColor(Qt::white));
    tab.setPalette(dark);
    tab.resize(257, 400);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    auto* edit = test::Find<QLineEdit>(tab, "EditGlobalSearch");
    auto* list = test::Find<QListView>(tab, "LBGlobalSearch");
    edit->setText(QStringLiteral("сад"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(test::LineCount(*list), 2);
    // Line 0 is selected, line 1 is not.
    EXPECT_EQ(LineColour(list, 1), skinned ? skin->normalBackground : dark.color(QPalette::Base));
    // With no skin the list's own background is the palette's too: no fixed colour behind the lines.
    if (!skinned) {
      EXPECT_EQ(list->palette().color(QPalette::Base), dark.color(QPalette::Base));
    }
  }
}

}  // namespace
}  // namespace spravka
