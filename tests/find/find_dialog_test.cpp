/*
 * Drives the find dialog with mouse and keyboard events, mostly inside a whole form with a page
 * open, and once over a bare page view. The toolbar button toggles the dialog, while the menu item
 * and Ctrl+F only show it; the tests follow this through the dialog's visibility and the button's
 * checked state. A find goes from the field or the button to the page's selection, which the form
 * tests read once the view is idle. The application's font and style sheet are shared by the whole
 * process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "core/book/book_dir.h"
#include "find/find_reader.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "gui/web_profile.h"
#include "ui/common/skin_message.h"
#include "ui/find/find_dialog.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;

// Lines "Строка 000" .. "Строка 299", one under the other.
std::string Lines() {
  // The number is padded to three digits so that no line's text is the beginning of another's: an
  // unpadded "Строка 1" would also be found in "Строка 10". With no margins there is no gap
  // between lines, so a point over the text column falls on one of them.
  std::string html = "<html><body style=\"margin:8px\">";
  for (int i = 0; i < 300; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", i);
    html += std::string("<p style=\"margin:0\">Строка ") + number + "</p>";
  }
  return html + "</body></html>";
}

const std::vector<test::BookPage> kPages = {
    {"Лук", "<html><body><p>Лук лук ЛУК лук луковица.</p><p>Лук2 и лук.</p></body></html>"},
    {"Строки", Lines()},
};

// The members are public because the lambdas in EveryWayOfHidingRaisesTheButton reach them through
// a FindDialogTest&; a test body, being in a derived class, could not use protected members
// through a reference to the base.
class FindDialogTest : public ::testing::Test {
 public:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(fixture_->messages.empty());
    ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 1, OriginContents); }));
    reader_ = std::make_unique<test::FindReader>(form());
  }
  QWidget& form() { return fixture_->form(); }
  QDialog& dialog() { return *reader_->dialog(); }
  template <class T = QWidget>
  T* control(const char* name) {
    return reader_->control<T>(name);
  }
  QLineEdit* edit() { return control<QLineEdit>("EditFind"); }
  QPushButton* findButton() { return control<QPushButton>("BtnFind"); }
  QToolButton* button() { return fixture_->Find<QToolButton>("SeSkinBtnFind"); }
  PageView* view() { return fixture_->Find<PageView>("CppWebBrowser1"); }
  // The search tab's own "Слово целиком", under its page.
  QCheckBox* SearchTabWord() {
    // The dialog has a check box of the same object name, so the lookup starts from the tab and
    // not from the form.
    return test::Find<QCheckBox>(*test::Find(form(), "TabGlobSearch"), "SeSkinCheckBoxWord");
  }
  // The page's selection once the page has applied it.
  struct Selection {
    // Holds the view and no copy of the selection, so each accessor reads what is selected at the
    // moment of the call. The start is an offset into the view's PageText.
    PageView* view;
    bool hasSelection() const { return !view->SelectedText().isEmpty(); }
    QString selectedText() const { return view->SelectedText(); }
    int selectionStart() const { return view->Selection().start; }
  };
  Selection selection() {
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void. After a timeout the
    // test goes on and reads whatever is selected.
    EXPECT_TRUE(spravka::test::WaitFor([&] { return view()->Idle(); }, 20000));
    return Selection{view()};
  }
  void Show() {
    // The click toggles, so this may be called only while the dialog is hidden; on a shown dialog
    // it would hide it and the check below would fail.
    QTest::mouseClick(button(), Qt::LeftButton);
    ASSERT_TRUE(dialog().isVisible());
  }
  // Ctrl+F where the reader is in the main window.
  void PressCtrlF() {
    // The dialog may be the active window at this point, and a window shortcut in Qt works only
    // while its own window is active.
    QApplication::setActiveWindow(&form());
    QTest::keyClick(fixture_->Find("TreeCat"), Qt::Key_F, Qt::ControlModifier);
  }
  // The dialog's corner: the main window's left edge and bottom edge.
  void ExpectAtTheBottomLeftCorner() {
    const QRect main = form().frameGeometry();
    const QRect find = dialog().frameGeometry();
    EXPECT_EQ(find.left(), main.left());
    // Computed from the heights because QRect::bottom() is one less than top plus height. A main
    // window with top 100 and height 600 and a dialog 140 high give a top of 560, which puts the
    // two lower frame edges on one line.
    EXPECT_EQ(find.top(), main.top() + main.height() - find.height());
  }

  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
  std::unique_ptr<test::FindReader> reader_;
};

TEST_F(FindDialogTest, StartsHiddenWithItsControlsInTheirStartState) {
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().parentWidget(), &form());
  EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Поиск текста"));
  EXPECT_TRUE(dialog().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(dialog().isModal());
  EXPECT_EQ(control<QLabel>("SeSkinLabel1")->text(), QStringLiteral("Найти:"));
  EXPECT_TRUE(edit()->text().isEmpty());
  auto* word = control<QCheckBox>("SeSkinCheckBoxWord");
  auto* register_ = control<QCheckBox>("SeSkinCheckBoxRegister");
  EXPECT_EQ(word->text(), QStringLiteral("Слово целиком"));
  EXPECT_EQ(register_->text(), QStringLiteral("С учетом регистра"));
  EXPECT_FALSE(word->isChecked());
  EXPECT_FALSE(register_->isChecked());
  auto* box = control<QGroupBox>("SeSkinGroupBox1");
  EXPECT_EQ(box->title(), QStringLiteral("Направление"));
  auto* up = control<QRadioButton>("RadioUp");
  auto* down = control<QRadioButton>("RadioDown");
  EXPECT_EQ(up->parentWidget(), box);
  EXPECT_EQ(up->text(), QStringLiteral("Вверх"));
  EXPECT_EQ(down->text(), QStringLiteral("Вниз"));
  EXPECT_FALSE(up->isChecked());
  EXPECT_TRUE(down->isChecked());
  EXPECT_EQ(findButton()->text(), QStringLiteral("Найти"));
  EXPECT_TRUE(findButton()->isDefault());
  EXPECT_FALSE(findButton()->isEnabled());
  EXPECT_EQ(control<QPushButton>("SeSkinBtnCancel")->text(), QStringLiteral("Закрыть"));
  // A dynamic property that was never set reads as an invalid QVariant: the box starts without the
  // skinned look.
  EXPECT_FALSE(box->property("skinObject").isValid());
  // The dialog's options are its own, not those of the search tab.
  EXPECT_NE(word, SearchTabWord());
  EXPECT_FALSE(button()->isChecked());
}

// The dialog takes the size its texts need and keeps it: at the default
// font about the size it always had, at any font every text shown whole.
TEST_F(FindDialogTest, SizedByItsTextsAtAnyFont) {
  const QFont previous = QApplication::font();
  // 0 stands for the default font left as it is. Each larger font is made from the saved one, so
  // the sizes do not build on each other.
  for (const int points : {0, 16, 24}) {
    SCOPED_TRACE(points);
    if (points > 0) {
      QFont larger = previous;
      larger.setPointSize(points);
      QApplication::setFont(larger);
    }
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    EXPECT_EQ(dialog().minimumSize(), dialog().maximumSize());  // not resizable
    if (points == 0) {
      // The allowed range is 278 to 302 for the width, and 136 to 144 for the height below.
      EXPECT_NEAR(dialog().width(), 290, 12);
      EXPECT_NEAR(dialog().height(), 140, 4);  // the original 123, and a row for "Все формы слова"
    }
    std::vector<QWidget*> controls;
    for (QWidget* child : dialog().findChildren<QWidget*>()) {
      // Unnamed widgets and those Qt creates inside its own controls are no part of the dialog's
      // layout and are left out.
      if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_"))) continue;
      controls.push_back(child);
      // The radio buttons sit inside the group box, so their position has to be mapped to the
      // dialog before it is compared with the dialog's area.
      const QRect inDialog(child->mapTo(&dialog(), QPoint(0, 0)), child->size());
      EXPECT_TRUE(dialog().rect().contains(inDialog)) << child->objectName().toStdString();
      // Buttons, boxes and labels show their whole caption.
      if (!qobject_cast<QLineEdit*>(child)) {
        EXPECT_GE(child->width(), child->sizeHint().width()) << child->objectName().toStdString();
        EXPECT_GE(child->height(), child->sizeHint().height()) << child->objectName().toStdString();
      }
    }
    for (QWidget* a : controls) {
      for (QWidget* b : controls) {
        // geometry() is relative to the parent, so only widgets of the same parent can be
        // compared. This also keeps a box from being reported as overlapping the radio buttons
        // within it.
        if (a == b || a->parentWidget() != b->parentWidget()) continue;
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
      }
    }
    // Hides the dialog again, so that Show in the next round opens it under the next font instead
    // of closing it.
    QTest::mouseClick(button(), Qt::LeftButton);
    QApplication::setFont(previous);
  }
}

// For most controls the name is the visible caption. The field has no caption of its own and must
// give a name that says what is typed there, different from the label "Найти:" beside it.
TEST_F(FindDialogTest, EveryControlHasAnAccessibleName) {
  Show();
  const struct {
    const char* name;
    const char* accessible;
  } cases[] = {
      {"EditFind", "Текст для поиска в документе"},
      {"SeSkinLabel1", "Найти:"},
      {"SeSkinCheckBoxWord", "Слово целиком"},
      {"SeSkinCheckBoxRegister", "С учетом регистра"},
      {"SeSkinGroupBox1", "Направление"},
      {"RadioUp", "Вверх"},
      {"RadioDown", "Вниз"},
      {"BtnFind", "Найти"},
      {"SeSkinBtnCancel", "Закрыть"},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control(c.name));
    ASSERT_NE(accessible, nullptr) << c.name;
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.accessible)) << c.name;
  }
}

// Blank means empty, or spaces and tabs only. A no-break space counts as text, and so does a
// character that no page of the book contains: whether a text can be found plays no part in
// enabling the button.
TEST_F(FindDialogTest, FindIsEnabledExactlyForATextThatIsNotBlank) {
  Show();
  struct Row {
    const char* text;
    bool enabled;
  };
  for (const Row row : {Row{"", false}, Row{"   ", false}, Row{"\t \t", false}, Row{" лук ", true}, Row{"\u00A0", true},
                        Row{"\u4E00", true}, Row{"x", true}}) {
    // Pasted over the old text: a tab cannot be typed into the field.
    QApplication::clipboard()->setText(QString::fromUtf8(row.text));
    QTest::keyClick(edit(), Qt::Key_A, Qt::ControlModifier);
    // Deleting first matters for the empty row: pasting an empty text need not replace the
    // selected old one, and the field would keep the text of the row before.
    QTest::keyClick(edit(), Qt::Key_Delete);
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    // Makes sure the field kept the tabs and spaces as pasted; otherwise the check below would be
    // about another text.
    ASSERT_EQ(edit()->text(), QString::fromUtf8(row.text));
    EXPECT_EQ(findButton()->isEnabled(), row.enabled) << '"' << row.text << '"';
  }
}

// Without a guard for blank text, three spaces would be searched for and the end message would
// appear. No selection, no bookmark and no message together show that no search took place, and
// the key must not close the dialog either.
TEST_F(FindDialogTest, EnterInABlankFieldDoesNothing) {
  Show();
  test::TypeText(edit(), QStringLiteral("   "));
  QTest::keyClick(edit(), Qt::Key_Return);
  EXPECT_FALSE(selection().hasSelection());
  EXPECT_TRUE(reader_->Bookmark().isEmpty());
  EXPECT_TRUE(fixture_->messages.empty());
  EXPECT_TRUE(dialog().isVisible());
}

TEST_F(FindDialogTest, EnterInTheFieldFindsOnceWithTheTextAsTyped) {
  Show();
  test::TypeText(edit(), QStringLiteral("лук "));
  QTest::keyClick(edit(), Qt::Key_Return);
  EXPECT_EQ(selection().selectedText(), QStringLiteral("Лук "));  // not trimmed: the first hit, once
  // A start of 0 also shows that the key ran one search: if both the field and the default button
  // had answered it, the selection would already be at 4.
  EXPECT_EQ(selection().selectionStart(), 0);
  // Key_Enter is the key of the numeric keypad. The first hit covers 0 to 4 with its space, so the
  // next one starts at 4.
  QTest::keyClick(edit(), Qt::Key_Enter);
  EXPECT_EQ(selection().selectionStart(), 4);
}

// Upward with whole word and case, three places match: the "лук" before the last full stop, then
// the fourth word, then the second. Лук2, луковица, ЛУК and the first Лук are passed over, so the
// fourth search reaches the top and shows the end message.
TEST_F(FindDialogTest, FindUsesTheDialogsOptions) {
  Show();
  const QString text = view()->PageText();
  reader_->Find(QStringLiteral("лук"), /*upward=*/true, /*wholeWord=*/true, /*matchCase=*/true);
  EXPECT_EQ(selection().selectionStart(), text.lastIndexOf(QStringLiteral("лук.")));
  // The clicks set nothing anew: the text, the direction and both options stay in the dialog from
  // the first find.
  QTest::mouseClick(findButton(), Qt::LeftButton);
  EXPECT_EQ(selection().selectionStart(), text.indexOf(QStringLiteral("лук луковица")));
  QTest::mouseClick(findButton(), Qt::LeftButton);
  EXPECT_EQ(selection().selectionStart(), text.indexOf(QStringLiteral("лук ЛУК")));
  QTest::mouseClick(findButton(), Qt::LeftButton);
  EXPECT_FALSE(selection().hasSelection());
  ASSERT_EQ(fixture_->messages.size(), 1u);
  EXPECT_EQ(fixture_->messages[0].kind, SkinMessage::Kind::Information);
  EXPECT_EQ(fixture_->messages[0].text, QStringLiteral("Поиск в документе завершен."));
  // The search tab's options played no part.
  EXPECT_FALSE(SearchTabWord()->isChecked());
}

// Only the left button toggles. The other two are tried both with the dialog shown and, for the
// right one, with it hidden, so that neither state can be left by them.
TEST_F(FindDialogTest, TheToolbarButtonTogglesTheDialogAndStaysDownWhileItIsShown) {
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
  QTest::mouseClick(button(), Qt::RightButton);
  QTest::mouseClick(button(), Qt::MiddleButton);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(button()->isChecked());
  EXPECT_FALSE(button()->isDown());
  QTest::mouseClick(button(), Qt::RightButton);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(button()->isChecked());
}

TEST_F(FindDialogTest, EveryWayOfHidingRaisesTheButton) {
  struct Way {
    const char* name;
    // Takes the test as an argument, so that the table can be written before the dialog is shown
    // and each way looks up its control when it runs.
    std::function<void(FindDialogTest&)> hide;
  };
  const Way ways[] = {
      {"Escape in the field", [](FindDialogTest& t) { QTest::keyClick(t.edit(), Qt::Key_Escape); }},
      {"Escape on a check box",
       [](FindDialogTest& t) { QTest::keyClick(t.control("SeSkinCheckBoxWord"), Qt::Key_Escape); }},
      {"Закрыть", [](FindDialogTest& t) { QTest::mouseClick(t.control("SeSkinBtnCancel"), Qt::LeftButton); }},
      {"the close box", [](FindDialogTest& t) { t.dialog().close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Works in each round only because the way before it left the dialog hidden.
    Show();
    EXPECT_TRUE(button()->isChecked());
    way.hide(*this);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(button()->isChecked());
  }
  EXPECT_NE(form().findChild<FindDialog*>(QStringLiteral("FormFind")), nullptr);  // hidden, not destroyed
}

// Showing is repeatable, unlike the button's toggle: Ctrl+F and the item are used on a dialog that
// is already open and must leave it open with the button down. After the button has closed it,
// Ctrl+F opens it again.
TEST_F(FindDialogTest, TheMenuItemAndCtrlFShowItAndKeepItShown) {
  auto* item = form().findChild<QAction*>(QStringLiteral("PM_Find"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
  PressCtrlF();
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
  item->trigger();
  EXPECT_TRUE(dialog().isVisible());
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(button()->isChecked());
  PressCtrlF();
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
}

TEST_F(FindDialogTest, ComesBackToTheBottomLeftCornerAfterADrag) {
  Show();
  ExpectAtTheBottomLeftCorner();
  dialog().move(form().frameGeometry().left() + 300, form().frameGeometry().top() + 40);
  // Two clicks, one to hide and one to show: the place the dialog was dragged to is not
  // remembered.
  QTest::mouseClick(button(), Qt::LeftButton);
  QTest::mouseClick(button(), Qt::LeftButton);
  ExpectAtTheBottomLeftCorner();
  // The dialog is still shown while the form moves, so after Ctrl+F it has to be in the corner
  // without having been hidden in between.
  form().move(form().pos() + QPoint(25, 15));
  PressCtrlF();
  ExpectAtTheBottomLeftCorner();
}

TEST_F(FindDialogTest, KeepsItsTextAndOptionsAndSelectsTheTextWhenShownAgain) {
  Show();
  test::TypeText(edit(), QStringLiteral("лук"));
  reader_->SetCheck("SeSkinCheckBoxWord", true);
  reader_->SetUpward(true);
  QTest::keyClick(edit(), Qt::Key_Escape);
  Show();
  EXPECT_EQ(edit()->text(), QStringLiteral("лук"));
  // With the old text selected, the next typed letter replaces it, while Enter repeats the search
  // for it.
  EXPECT_EQ(edit()->selectedText(), QStringLiteral("лук"));
  EXPECT_TRUE(control<QCheckBox>("SeSkinCheckBoxWord")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("RadioUp")->isChecked());
  EXPECT_TRUE(findButton()->isEnabled());
  // The window system gives the focus some time after the window is shown, so this is polled.
  QTRY_VERIFY(edit()->hasFocus());
}

// A hit the dialog would cover is scrolled clear of it; one already clear
// of it stays where it is.
TEST_F(FindDialogTest, AFoundTextIsScrolledClearOfTheDialog) {
  ASSERT_TRUE(test::WaitForPage(form(), [&] { test::OpenTopic(form(), 2, OriginContents); }));
  PageView& view = *test::Page(form());
  Show();
  // Global coordinates are used throughout, because the dialog is a window of its own and the page
  // is a widget inside another one.
  const QRect page(view.mapToGlobal(QPoint(0, 0)), view.size());
  // The reader puts the dialog over the lower part of the page.
  dialog().move(page.left() + 20, page.bottom() - dialog().frameGeometry().height() - 20);
  // A window manager may carry out the move later, so the covered area is computed only once the
  // dialog is over the page.
  QTRY_VERIFY(dialog().frameGeometry().intersects(page));
  const QRect covering = dialog().frameGeometry() & page;
  ASSERT_FALSE(covering.isEmpty()) << "the dialog must cover part of the page";
  // The page reckons in CSS pixels and the widget in its own: a widget point is divided by the
  // zoom before it goes into a script, and a box from a script is multiplied by it. At a zoom of
  // 1.25, 250 in the widget is 200 in the page.
  const qreal zoom = view.zoomFactor();
  // The line under the middle of the covered part, as the page is now.
  const QPoint under = view.mapFromGlobal(covering.center());
  const QString hidden =
      test::RunInPage(
          view,
          QStringLiteral("document.elementFromPoint(%1, %2).textContent").arg(under.x() / zoom).arg(under.y() / zoom))
          .toString();
  ASSERT_TRUE(hidden.startsWith(QStringLiteral("Строка "))) << hidden.toStdString();
  // The selection's first line on screen.
  auto hit = [&] {
    EXPECT_TRUE(spravka::test::WaitFor([&] { return view.Idle(); }, 20000));
    const QVariantList box =
        test::RunInPage(view, QStringLiteral("(function(){const s=getSelection();if(!s.rangeCount)return [];"
                                             "const b=s.getRangeAt(0).getClientRects()[0];"
                                             "return [b.left,b.top,b.width,b.height];})()"))
            .toList();
    // Without a selection the script gives an empty list; the null rectangle returned then fails
    // the isEmpty check in the loop.
    if (box.size() != 4) return QRect();
    return QRect(view.mapToGlobal(QPoint(qRound(box[0].toDouble() * zoom), qRound(box[1].toDouble() * zoom))),
                 QSize(qRound(box[2].toDouble() * zoom), qRound(box[3].toDouble() * zoom)));
  };
  auto scroll = [&] { return test::RunInPage(view, QStringLiteral("Math.round(window.scrollY)")).toInt(); };

  struct Row {
    QString text;
    bool scrolls;
  };
  for (const Row& row : {Row{QStringLiteral("Строка 001"), false}, Row{hidden, true}}) {
    SCOPED_TRACE(row.text.toStdString());
    const int before = scroll();
    edit()->clear();
    test::TypeText(edit(), row.text);
    QTest::mouseClick(findButton(), Qt::LeftButton);
    const QRect found = hit();
    EXPECT_EQ(view.SelectedText(), row.text);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(page.contains(found));
    EXPECT_FALSE(found.intersects(dialog().frameGeometry()));
    // Compares the scroll position both ways: a clear hit must leave it alone and a covered one
    // must change it.
    EXPECT_EQ(scroll() != before, row.scrolls);
  }
  EXPECT_TRUE(fixture_->messages.empty());
}

TEST_F(FindDialogTest, ADoubleClickOnTheFreeAreaSwitchesTheLookOfTheDirectionBox) {
  const QString previous = qApp->styleSheet();
  // The rule applies only to a box whose skinObject property is "GroupBox", so the colour #123456
  // tells whether the box has the skinned look.
  qApp->setStyleSheet(QStringLiteral("QGroupBox[skinObject=\"GroupBox\"] { color: #123456; }"));
  Show();
  auto* box = control<QGroupBox>("SeSkinGroupBox1");
  const QColor plain = box->palette().color(QPalette::WindowText);
  ASSERT_NE(plain, QColor(0x12, 0x34, 0x56));

  const QPoint free(dialog().width() - 4, dialog().height() - 3);
  // Confirms that the point, near the lower right corner, is on the dialog itself and not on a
  // control.
  ASSERT_EQ(dialog().childAt(free), nullptr);
  QTest::mouseDClick(&dialog(), Qt::LeftButton, {}, free);
  EXPECT_EQ(box->property("skinObject").toString(), QStringLiteral("GroupBox"));
  // Qt does not apply a property selector again by itself when the property changes, so the
  // palette is checked too: it shows that the style was renewed and not only the property set.
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));

  QTest::mouseDClick(control("SeSkinLabel1"), Qt::LeftButton);  // a control is no free area
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
  // The second double click takes the property away again instead of giving it another value.
  QTest::mouseDClick(&dialog(), Qt::LeftButton, {}, free);
  EXPECT_FALSE(box->property("skinObject").isValid());
  EXPECT_EQ(box->palette().color(QPalette::WindowText), plain);
  qApp->setStyleSheet(previous);
}

// The dialog on its own, over a page view, with no main window: the end of
// the page is told through the presenter it was given, and a navigation of
// the view starts the next find afresh.
TEST(FindDialogAlone, DrivesThePageViewItWasGiven) {
  test::TempBook book = test::PageBook(
      {{"Лук", "<html><body><p>лук и лук.</p></body></html>"}, {"Ещё", "<html><body><p>Ещё лук.</p></body></html>"}});
  // Declared before the owner, whose child the view is, so the view is gone before the book it was
  // given a pointer to.
  const BookDir dir(book.root());
  QWidget owner;
  auto* view = new PageView(test::WebProfile(), &owner);
  view->SetBook(&dir);
  SkinMessage messages(&owner);
  QStringList told;
  messages.SetPresenter([&](SkinMessage::Kind, const QString& text) { told.append(text); });
  // A local object with a parent: being declared after the owner, it is destroyed first and leaves
  // the owner's list of children, so it is not deleted twice.
  FindDialog dialog(*view, messages, &owner);
  owner.show();
  const auto open = [&](const char* page) {
    // The spy is created before the navigation starts, so the signal cannot be missed.
    QSignalSpy done(view, &PageView::DocumentComplete);
    view->Navigate(QString::fromLatin1(page));
    return done.wait(20000) && spravka::test::WaitFor([&] { return view->Idle(); }, 20000);
  };
  ASSERT_TRUE(open("\\Data\\Information\\p1.htm"));

  dialog.SetShown(true);
  auto* edit = test::Find<QLineEdit>(dialog, "EditFind");
  auto* find = test::Find<QPushButton>(dialog, "BtnFind");
  test::TypeText(edit, QStringLiteral("лук"));
  QTest::mouseClick(find, Qt::LeftButton);
  EXPECT_EQ(view->Selection(), (TextBookmark{0, 3}));
  QTest::mouseClick(find, Qt::LeftButton);
  // In "лук и лук." the second word covers 6 to 9; the end offset is the one after the last
  // letter.
  EXPECT_EQ(view->Selection(), (TextBookmark{6, 9}));
  EXPECT_TRUE(told.isEmpty());
  QTest::mouseClick(find, Qt::LeftButton);
  EXPECT_EQ(told, QStringList{QStringLiteral("Поиск в документе завершен.")});

  // This click leaves a bookmark at the first word, which the navigation below then has to drop.
  QTest::mouseClick(find, Qt::LeftButton);  // from the top again
  ASSERT_FALSE(dialog.Finder().Bookmark().isEmpty());
  ASSERT_TRUE(open("\\Data\\Information\\p2.htm"));
  // The old bookmark {0, 3} would also let the next search find 4 to 7 on the new page, so it is
  // this check that shows the fresh start.
  EXPECT_TRUE(dialog.Finder().Bookmark().isEmpty());
  QTest::mouseClick(find, Qt::LeftButton);
  EXPECT_EQ(view->Selection(), (TextBookmark{4, 7}));
}

}  // namespace
}  // namespace spravka
