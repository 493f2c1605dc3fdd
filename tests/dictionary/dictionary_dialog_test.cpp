/*
 * Drives the search dialog and the article window as a reader would, with synthetic keys and
 * clicks on a main form built over a temporary book. The usual order is to show the form, open the
 * dialog with Ctrl+D, search, and click a row to open its article; the checks then read the
 * controls and the stored hits. Rows on screen and stored hits must stay in step, because a row
 * leads to its headword through the hit at the same position. Size, focus and placement depend on
 * the window system, so those tests wait for events where needed.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QScreen>

#include "dictionary/dictionary_gui_support.h"
#include "gui/wait_for.h"

namespace spravka {
namespace {

using namespace spravka::test;

// The words are chosen so that queries tell them apart: "аб" occurs in all three but begins only
// Абажур, and "ан" and "бан" occur only in Кабан. Each has an article, so any row can be clicked.
TempBook ThreeHeadwords() {
  TempBook book = DictionaryBook("Абажур\r\nБаобаб\r\nКабан\r\n", "abazhur\r\nbaobab\r\nkaban\r\n");
  book.WriteText("Data/Term/abazhur.txt", "Абажур — колпак для лампы.\r\n");
  book.WriteText("Data/Term/baobab.txt", "Баобаб — дерево Африки.\r\n");
  book.WriteText("Data/Term/kaban.txt", "Кабан — дикая свинья.\r\n");
  return book;
}

// Copies the hits into a vector, which can be compared with the expected numbers as a whole.
std::vector<std::int32_t> Hits(FormFixture& f) { return {Windows(f).Hits().begin(), Windows(f).Hits().end()}; }

// The accessible name a screen reader is given for a control.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  // Without an accessible interface the name is empty, so the comparison fails instead of
  // dereferencing null.
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(DictionaryDialog, CreatedHiddenInItsStartState) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  // The form has not been shown yet: both windows must exist as soon as it is constructed.
  const DialogControls dialog = Dialog(f);
  const ArticleControls article = Article(f);
  EXPECT_FALSE(dialog.window->isVisible());
  EXPECT_FALSE(article.window->isVisible());
  const QObjectList& children = f->children();
  EXPECT_LT(children.indexOf(dialog.window), children.indexOf(article.window));  // created in this order

  EXPECT_EQ(dialog.window->windowTitle(), QStringLiteral("Словарь"));
  EXPECT_EQ(dialog.window->size(), QSize(193, 190));
  // Equal minimum and maximum sizes make the dialog fixed in size. The article window is checked
  // below for the opposite.
  EXPECT_EQ(dialog.window->minimumSize(), dialog.window->maximumSize());
  EXPECT_TRUE(dialog.window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(dialog.window->isModal());
  EXPECT_EQ(dialog.CheckInBegWord->text(), QStringLiteral("Только в начале слова"));
  EXPECT_EQ(dialog.BtnFind->text(), QStringLiteral("Искать"));
  EXPECT_EQ(dialog.SeSkinBtnCancel->text(), QStringLiteral("Закрыть"));
  EXPECT_TRUE(dialog.EditFind->text().isEmpty());
  EXPECT_EQ(dialog.window->font(), QApplication::font());  // the system font, not one of its own
  EXPECT_TRUE(dialog.CheckInBegWord->isChecked());
  EXPECT_EQ(dialog.SeSkinListBox1->count(), 0);
  // With no hits and no query there is nothing to pick or to search for, so both the list and the
  // button start disabled.
  EXPECT_FALSE(dialog.SeSkinListBox1->isEnabled());
  EXPECT_FALSE(dialog.BtnFind->isEnabled());
  EXPECT_TRUE(dialog.BtnFind->isDefault());
  EXPECT_TRUE(dialog.SeSkinBtnCancel->isEnabled());
  EXPECT_EQ(dialog.SeSkinListBox1->property("skinObject").toString(), QStringLiteral("ListBox"));
  EXPECT_EQ(dialog.EditFind->property("skinObject").toString(), QStringLiteral("Edit"));

  // Tab order: the list, "Искать", the check box, "Закрыть", the edit field.
  EXPECT_EQ(TabChain(dialog.SeSkinListBox1, 5),
            (QList<QWidget*>{dialog.SeSkinListBox1, dialog.BtnFind, dialog.CheckInBegWord, dialog.SeSkinBtnCancel,
                             dialog.EditFind}));

  EXPECT_EQ(article.window->windowTitle(), QStringLiteral("Словарь"));
  EXPECT_EQ(article.window->size(), QSize(380, 362));
  EXPECT_NE(article.window->minimumSize(), article.window->maximumSize());
  EXPECT_TRUE(article.window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(article.RichEdit1->isReadOnly());
  EXPECT_EQ(article.RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(article.CloseBtn->text(), QStringLiteral("Закрыть"));
  EXPECT_TRUE(article.CloseBtn->isDefault());

  // Buttons and the check box can be announced by their captions. The edit field, the list and the
  // article text have none, so their names have to be supplied separately.
  const struct {
    QWidget* control;
    const char* name;
  } names[] = {
      {dialog.EditFind, "Слово для поиска в словаре"},
      {dialog.CheckInBegWord, "Только в начале слова"},
      {dialog.SeSkinListBox1, "Найденные слова"},
      {dialog.BtnFind, "Искать"},
      {dialog.SeSkinBtnCancel, "Закрыть"},
      {article.RichEdit1, "Статья словаря"},
      {article.CloseBtn, "Закрыть"},
  };
  for (const auto& n : names) EXPECT_EQ(AccessibleName(n.control), QString::fromUtf8(n.name)) << n.name;
  EXPECT_EQ(TabChain(article.RichEdit1, 2), (QList<QWidget*>{article.RichEdit1, article.CloseBtn}));

  // Shown at their start sizes, each window lays its controls out whole.
  f.Show();
  OpenDialog(f);
  // The window is shown directly, without a search and a click, because only its layout matters
  // here.
  article.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(article.window));
  // The sizes are checked again because showing a window activates its layout, which could enlarge
  // it.
  EXPECT_EQ(dialog.window->size(), QSize(193, 190));
  EXPECT_EQ(article.window->size(), QSize(380, 362));
  ExpectStackedWithWholeTexts(dialog);
  ExpectTextAboveCentredButton(article);
}

// The system font, larger: both windows grow to what their controls need.
TEST(DictionaryDialog, ALargerSystemFontGrowsTheWindowsAndCutsNothing) {
  // The application font is shared by every test in the process. The destructor puts it back even
  // when an ASSERT leaves the test early, and since this object is declared before the form, that
  // happens after the form is gone.
  struct RestoreFont {
    QFont font = QApplication::font();
    ~RestoreFont() { QApplication::setFont(font); }
  } restore;
  QFont large = restore.font;
  large.setPointSize(16);
  // The font is set before the form is built, so the windows are laid out with it from the start.
  QApplication::setFont(large);

  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  const DialogControls dialog = Dialog(f);
  const ArticleControls article = Article(f);
  Search(f, QStringLiteral("аб"), false);
  ClickRow(f, 0);
  ASSERT_TRUE(article.window->isVisible());
  EXPECT_EQ(dialog.EditFind->font().pointSize(), 16);
  EXPECT_EQ(article.RichEdit1->font().pointSize(), 16);
  EXPECT_GE(dialog.window->width(), 193);
  // The height must really grow, since the stacked rows all get taller with the font, while the
  // width may already be enough and is only required not to shrink.
  EXPECT_GT(dialog.window->height(), 190);
  EXPECT_EQ(dialog.window->minimumSize(), dialog.window->maximumSize());  // still not resizable
  ExpectStackedWithWholeTexts(dialog);
  ExpectTextAboveCentredButton(article);
}

// A screen reader hears which headword is the current one.
TEST(DictionaryDialog, TheListReportsItsCurrentLine) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("аб"), false);
  // Row 1 is clicked and not row 0, so a list that merely reports its first line would fail.
  ClickRow(f, 1);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Dialog(f).SeSkinListBox1);
  // Qt item views offer their rows to screen readers through the table interface, so the selected
  // line is looked up as a selected cell.
  ASSERT_TRUE(list && list->tableInterface());
  const QList<QAccessibleInterface*> selected = list->tableInterface()->selectedCells();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0]->text(QAccessible::Name), QStringLiteral("Баобаб"));
  EXPECT_TRUE(selected[0]->state().selected);
}

TEST(DictionaryDialog, ThreeHeadwordTable) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  // The rows run one after another in the same dialog, so each search must also clear what the one
  // before left: " аб" has to empty a list of three. "абажуры" is longer than the headword it
  // starts like and matches nothing.
  const struct {
    const char* query;
    bool onlyAtStart;
    QStringList rows;
    std::vector<std::int32_t> hits;
  } cases[] = {
      {"аб", true, {QStringLiteral("Абажур")}, {0}},
      {"аб", false, {QStringLiteral("Абажур"), QStringLiteral("Баобаб"), QStringLiteral("Кабан")}, {0, 1, 2}},
      {"АБ", true, {QStringLiteral("Абажур")}, {0}},
      {"АБ", false, {QStringLiteral("Абажур"), QStringLiteral("Баобаб"), QStringLiteral("Кабан")}, {0, 1, 2}},
      {" аб", true, {}, {}},
      {"абажуры", true, {}, {}},
      {"бан", false, {QStringLiteral("Кабан")}, {2}},
      {"аб😀", false, {}, {}},  // a character the book cannot hold matches nothing
  };
  for (const auto& c : cases) {
    Search(f, QString::fromUtf8(c.query), c.onlyAtStart);
    const DialogControls dialog = Dialog(f);
    EXPECT_EQ(ListTexts(*dialog.SeSkinListBox1), c.rows) << c.query << ' ' << c.onlyAtStart;
    EXPECT_EQ(Hits(f), c.hits) << c.query;
    // The list is enabled only while it has rows, so an empty result must disable it again.
    EXPECT_EQ(dialog.SeSkinListBox1->isEnabled(), !c.rows.isEmpty()) << c.query;
  }
  // A search without hits is an ordinary result and raises no message.
  EXPECT_TRUE(f.messages.empty());
}

TEST(DictionaryDialog, BlankQueryCannotBeSubmitted) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  const DialogControls dialog = Dialog(f);
  // Leaves one known row and hit in place, so that any search that runs by mistake would show as a
  // change.
  Search(f, QStringLiteral("кабан"), true);
  ASSERT_EQ(dialog.SeSkinListBox1->count(), 1);

  QTest::keyClick(dialog.EditFind, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(dialog.EditFind, Qt::Key_Delete);
  EXPECT_FALSE(dialog.BtnFind->isEnabled());
  // Blanks alone do not count as a query, so typing them must leave the button disabled.
  QTest::keyClicks(dialog.EditFind, QStringLiteral("   "));
  EXPECT_FALSE(dialog.BtnFind->isEnabled());
  QTest::keyClick(dialog.EditFind, Qt::Key_Return);
  QTest::keyClick(dialog.EditFind, Qt::Key_Enter);
  EXPECT_EQ(ListTexts(*dialog.SeSkinListBox1), QStringList{QStringLiteral("Кабан")});  // nothing ran

  // The form's own search refuses it too.
  EXPECT_EQ(Windows(f).SearchDictionary(QStringLiteral(" \t"), false), -1);
  // The refusal is -1, distinct from 0 for a search that found nothing, and it leaves the earlier
  // hits and rows untouched.
  EXPECT_EQ(Hits(f), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(ListTexts(*dialog.SeSkinListBox1), QStringList{QStringLiteral("Кабан")});

  // Enter in the edit field searches once there is something to search for.
  TypeText(dialog.EditFind, QStringLiteral("б"));
  // The field now holds three blanks and "б", which is enough to enable the button.
  EXPECT_TRUE(dialog.BtnFind->isEnabled());
  QTest::mouseClick(dialog.CheckInBegWord, Qt::LeftButton);
  ASSERT_FALSE(dialog.CheckInBegWord->isChecked());
  QTest::keyClick(dialog.EditFind, Qt::Key_Return);
  EXPECT_EQ(dialog.SeSkinListBox1->count(), 0);  // "   б" is not trimmed
  // Home and three Deletes remove the leading blanks, leaving "б", which occurs in all three
  // headwords. The search is then started with the keypad's Enter, after Return was used above.
  QTest::keyClick(dialog.EditFind, Qt::Key_Home);
  for (int i = 0; i < 3; ++i) QTest::keyClick(dialog.EditFind, Qt::Key_Delete);
  ASSERT_EQ(dialog.EditFind->text(), QStringLiteral("б"));
  QTest::keyClick(dialog.EditFind, Qt::Key_Enter);
  EXPECT_EQ(dialog.SeSkinListBox1->count(), 3);
}

TEST(DictionaryDialog, SecondSearchReplacesTheList) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("аб"), false);
  ASSERT_EQ(Dialog(f).SeSkinListBox1->count(), 3);
  Search(f, QStringLiteral("ан"), false);
  EXPECT_EQ(ListTexts(*Dialog(f).SeSkinListBox1), QStringList{QStringLiteral("Кабан")});
  EXPECT_EQ(Hits(f), (std::vector<std::int32_t>{2}));
  // Row 0 now stands for headword 2. Taking the row number itself as the headword would open
  // Абажур.
  ClickRow(f, 0);
  // The \r\n at the end of the article file reaches the text control as a single line break.
  EXPECT_EQ(Article(f).RichEdit1->toPlainText(), QStringLiteral("Кабан — дикая свинья.\n"));
}

TEST(DictionaryDialog, FirstShowingPutsTheFocusInTheEditField) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  const DialogControls dialog = Dialog(f);
  // A widget can hold the application's focus only in an active window, so activation has to come
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.window));
  EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == dialog.EditFind; }));
  // The check box passes the focus on whenever it receives it.
  dialog.SeSkinBtnCancel->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == dialog.SeSkinBtnCancel; }));
  // In tab order the check box comes just before "Закрыть", so Backtab lands on it, and from there
  // the focus must move on to the edit field.
  QTest::keyClick(dialog.SeSkinBtnCancel, Qt::Key_Backtab);
  EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == dialog.EditFind; }));
}

TEST(DictionaryDialog, ButtonIsDownExactlyWhileTheDialogIsVisible) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  const DialogControls dialog = Dialog(f);
  QToolButton* button = DicButton(f);

  // Only the left button works: a right click neither opens the dialog nor counts as use of the
  // button.
  QTest::mouseClick(button, Qt::RightButton);
  EXPECT_FALSE(dialog.window->isVisible());
  EXPECT_FALSE(Windows(f).ButtonUsed());

  // Every way of closing the dialog must also release the button. A button left down would make
  // the next click the wrong half of the toggle.
  const struct {
    const char* how;
    std::function<void()> close;
  } closings[] = {
      {"button", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
      {"Escape in the edit field", [&] { QTest::keyClick(dialog.EditFind, Qt::Key_Escape); }},
      {"Escape on the check box", [&] { QTest::keyClick(dialog.CheckInBegWord, Qt::Key_Escape); }},
      {"Закрыть", [&] { QTest::mouseClick(dialog.SeSkinBtnCancel, Qt::LeftButton); }},
      {"frame", [&] { dialog.window->close(); }},
      {"ShowDicDialog(false)", [&] { Windows(f).ShowDicDialog(false); }},
  };
  for (const auto& c : closings) {
    // Each round starts with a click that opens the dialog, and so relies on the round before
    // having left it closed with the button up.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(Windows(f).ButtonUsed());
    ASSERT_TRUE(dialog.window->isVisible()) << c.how;
    EXPECT_TRUE(button->isChecked()) << c.how;
    c.close();
    EXPECT_FALSE(dialog.window->isVisible()) << c.how;
    EXPECT_FALSE(button->isChecked()) << c.how;
  }
}

// Ctrl+D only ever opens, whereas the button toggles: a second press must not close the dialog.
TEST(DictionaryDialog, ShowDicDialogKeepsAnOpenDialogOpen) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  EXPECT_TRUE(Dialog(f).window->isVisible());
  EXPECT_TRUE(DicButton(f)->isChecked());
  OpenDialog(f);  // Ctrl+D again
  EXPECT_TRUE(Dialog(f).window->isVisible());
  EXPECT_TRUE(DicButton(f)->isChecked());
  EXPECT_FALSE(Windows(f).ButtonUsed());
}

// Closing only hides the dialog. The query, the check box, the rows and the hits behind them must
// all be there on reopening, or a click on a kept row would have no headword to lead to.
TEST(DictionaryDialog, TextAndResultsSurviveHiding) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("аб"), false);
  QTest::mouseClick(Dialog(f).SeSkinBtnCancel, Qt::LeftButton);
  ASSERT_FALSE(Dialog(f).window->isVisible());
  OpenDialog(f);
  const DialogControls dialog = Dialog(f);
  EXPECT_EQ(dialog.EditFind->text(), QStringLiteral("аб"));
  EXPECT_FALSE(dialog.CheckInBegWord->isChecked());
  EXPECT_EQ(dialog.SeSkinListBox1->count(), 3);
  EXPECT_EQ(Windows(f).Hits().count(), 3);
}

TEST(DictionaryDialog, PlacementFollowsTheMainWindowUntilTheButtonIsUsed) {
  TempBook book = ThreeHeadwords();
  FormFixture f(book.root());
  f.Show();
  const DialogControls dialog = Dialog(f);
  const ArticleControls article = Article(f);
  // Reads the main window's frame afresh at each call, so the expected places follow wherever the
  // form is at that moment.
  const auto expectPlaced = [&](const char* when) {
    const QRect main = f->frameGeometry();
    // The dialog sits 45 pixels in from the right edge of the main window and 65 below its top,
    // measured with window frames, and never left of 0.
    EXPECT_EQ(dialog.window->pos(),
              QPoint(std::max(0, main.x() + main.width() - dialog.window->frameGeometry().width() - 45), main.y() + 65))
        << when;
    EXPECT_EQ(article.window->pos(), QPoint(main.x() + 30, main.y() + 86)) << when;
  };
  expectPlaced("shown");
  // With the form at (40, 30) the dialog's top is at 30 + 65 = 95 and the article window is at
  // (70, 116).
  f->move(40, 30);
  f->resize(700, 500);
  QTRY_COMPARE(f->size(), QSize(700, 500));
  expectPlaced("resized");
  EXPECT_EQ(dialog.window->y(), 30 + 65);
  EXPECT_EQ(article.window->pos(), QPoint(40 + 30, 30 + 86));

  // Far to the left the dialog stops at 0.
  f->move(-600, 10);
  // The form's right edge is then near -600 + 720 = 120. Taking away 45 and a dialog at least 193
  // wide gives a negative number, so the limit of 0 applies.
  f->resize(720, 480);
  QTRY_COMPARE(f->size(), QSize(720, 480));
  EXPECT_EQ(dialog.window->x(), 0);

  // Ctrl+D does not count as using the button.
  OpenDialog(f);
  QTest::mouseClick(dialog.SeSkinBtnCancel, Qt::LeftButton);
  f->move(50, 50);
  f->resize(760, 510);
  QTRY_COMPARE(f->size(), QSize(760, 510));
  expectPlaced("after Ctrl+D");

  // Two clicks open the dialog and close it again. What ends the automatic placement is that the
  // button was used, not that the dialog is open.
  QTest::mouseClick(DicButton(f), Qt::LeftButton);
  QTest::mouseClick(DicButton(f), Qt::LeftButton);
  // The places are taken after the clicks and before the form moves. Both windows must keep them,
  // the article window too, though the button belongs to the dialog.
  const QPoint dialogAt = dialog.window->pos();
  const QPoint articleAt = article.window->pos();
  f->move(100, 120);
  f->resize(640, 460);
  QTRY_COMPARE(f->size(), QSize(640, 460));
  EXPECT_EQ(dialog.window->pos(), dialogAt);
  EXPECT_EQ(article.window->pos(), articleAt);
}

}  // namespace
}  // namespace spravka
