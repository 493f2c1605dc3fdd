/*
 * Sends keys to the page, the tree and a search field of the main window and checks both sides of
 * a shortcut: what it sets off, and whether the focused widget still receives the key. PressKey
 * sends the key and KeySeen counts the presses that arrive. The fixture leaves the history in the
 * middle, so a move in either direction can be seen. Two tests check that shortcuts rest while a
 * dialog or a menu is open and work again afterwards, and the last one checks the translation of
 * Qt keys and modifiers without a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/main_window.h"
#include "app/message_hook.h"
#include "ui/dictionary/dictionary_windows.h"
#include "ui/find/find_dialog.h"
#include "ui/page/page_view.h"
#include "viewer/page_commands_support.h"

namespace spravka {
namespace {

using test::PageCommandsTest;

// Counts the presses of one key that reach a widget.
class KeySeen final : public QObject {
 public:
  // The widget becomes the parent, yet the tests keep this object on the stack: it has to be
  // destroyed before the widget, or the widget would delete it as a child.
  KeySeen(QWidget* widget, int key) : QObject(widget), key_(key) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type is tested first because only a key event may be cast. Releases are not counted, nor
    // are presses of the modifier keys themselves, since their key differs.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) ++count;
    // The base class returns false, so counting never holds an event back from the widget.
    return QObject::eventFilter(watched, event);
  }

 private:
  int key_;
};

// A key press and release as the window system gives it; letters of other
// alphabets come with their code and no text.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
  // Only ASCII codes take the first branch. Arrow keys have Qt codes far above 0x80, so they go
  // through the second one together with the Cyrillic letters. QTest::keyClick works out the text
  // from the key and has none for those letters.
  if (key < 0x80) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
  } else {
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(key), QString(), modifiers);
  }
}

class Shortcuts : public PageCommandsTest {
 protected:
  void SetUp() override {
    PageCommandsTest::SetUp();
    // Pages 1, 2, 3, then Back: both Back and Forward have somewhere to go.
    OpenTopicAndWait(1);
    OpenTopicAndWait(2);
    OpenTopicAndWait(3);
    // Created before the click, so the signal cannot be missed however soon the page is ready.
    QSignalSpy done(view(), &PageView::DocumentComplete);
    QTest::mouseClick(test::Tool(form(), "SeSkinBtnBack"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    // Positions count from 0: the three pages are at 0, 1 and 2, and one step back from the last
    // leads to 1.
    ASSERT_EQ(test::Window(form()).Navigation().History().HistoryPos, 1);
    RecordDialogs();
  }
};

enum class Target { View, Tree, Edit };
// A row has one effect at most, and the loop also checks that the other effects did not happen.
enum class Effect { None, Print, Back, Forward, Dictionary, Find };

TEST_F(Shortcuts, TheTableWithItsExactModifiers) {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
  const struct {
    const char* name;
    Target target;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool taken;  // the key never reaches the focused widget
    Effect effect;
  } cases[] = {
      {"Ctrl+P in the page", Target::View, Qt::Key_P, ctrl, true, Effect::Print},
      {"Ctrl+P in the tree", Target::Tree, Qt::Key_P, ctrl, true, Effect::Print},
      {"Ctrl+P in a search field", Target::Edit, Qt::Key_P, ctrl, true, Effect::Print},
      {"Ctrl+P on the Cyrillic layout", Target::Edit, 0x0417, ctrl, true, Effect::Print},  // З
      {"Ctrl+Alt+Left in the page", Target::View, Qt::Key_Left, ctrlAlt, true, Effect::Back},
      {"Ctrl+Alt+Left in a search field", Target::Edit, Qt::Key_Left, ctrlAlt, true, Effect::Back},
      {"Ctrl+Alt+Right in the tree", Target::Tree, Qt::Key_Right, ctrlAlt, true, Effect::Forward},
      {"Ctrl+F in a search field", Target::Edit, Qt::Key_F, ctrl, true, Effect::Find},
      {"Ctrl+F in the page", Target::View, Qt::Key_F, ctrl, true, Effect::Find},
      {"Ctrl+F on the Cyrillic layout", Target::Tree, 0x0410, ctrl, true, Effect::Find},  // А
      {"Ctrl+D in the tree", Target::Tree, Qt::Key_D, ctrl, true, Effect::Dictionary},
      {"Ctrl+D in the page", Target::View, Qt::Key_D, ctrl, true, Effect::Dictionary},
      {"Ctrl+D on the Cyrillic layout", Target::Tree, 0x0412, ctrl, true, Effect::Dictionary},  // В
      {"Ctrl+Shift+D", Target::Tree, Qt::Key_D, ctrl | Qt::ShiftModifier, false, Effect::None},
      {"Alt+D", Target::Edit, Qt::Key_D, Qt::AltModifier, false, Effect::None},
      // An extra or a missing modifier: the key goes on to the widget.
      {"Ctrl+Shift+F", Target::Edit, Qt::Key_F, ctrl | Qt::ShiftModifier, false, Effect::None},
      {"Alt+F", Target::Edit, Qt::Key_F, Qt::AltModifier, false, Effect::None},
      {"Ctrl+Alt+F", Target::View, Qt::Key_F, ctrlAlt, false, Effect::None},
      {"Alt+Left in the page", Target::View, Qt::Key_Left, Qt::AltModifier, false, Effect::None},
      {"Alt+Left in a search field", Target::Edit, Qt::Key_Left, Qt::AltModifier, false, Effect::None},
      {"Alt+Right in the page", Target::View, Qt::Key_Right, Qt::AltModifier, false, Effect::None},
      {"Ctrl+Left", Target::Edit, Qt::Key_Left, ctrl, false, Effect::None},
      {"Ctrl+Shift+P", Target::Tree, Qt::Key_P, ctrl | Qt::ShiftModifier, false, Effect::None},
      {"Ctrl+Alt+P", Target::Tree, Qt::Key_P, ctrlAlt, false, Effect::None},
      {"P alone", Target::Edit, Qt::Key_P, Qt::NoModifier, false, Effect::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh window, since an open dictionary or a moved history would spoil the
    // next one. The calls stay paired: gtest's own SetUp is undone by the first row, and its
    // TearDown ends the last.
    TearDown();
    SetUp();
    // Without the hook no key would be taken, and the rows that expect nothing to happen would
    // pass for the wrong reason.
    ASSERT_TRUE(test::Find<MessageHook>(form(), "AppMessageHook")->Installed());
    // The branches have different pointer types, so the casts give the conditional a common one.
    QWidget* target = c.target == Target::View   ? static_cast<QWidget*>(view())
                      : c.target == Target::Tree ? static_cast<QWidget*>(test::Find<QTreeWidget>(form(), "TreeCat"))
                                                 : test::Find(form(), "EditGlobalSearch");
    target->setFocus();
    KeySeen seen(target, c.key);
    const int position = test::Window(form()).Navigation().History().HistoryPos;
    const QString location = view()->LocationURL();
    PressKey(target, c.key, c.modifiers);
    // A taken key is stopped before it gets to the widget's filter, so the count stays 0; any
    // other key arrives exactly once.
    EXPECT_EQ(seen.count, c.taken ? 0 : 1);
    // Only printing is expected in dialogs_; the dictionary and find windows are checked by their
    // visibility below.
    EXPECT_EQ(dialogs_, c.effect == Effect::Print ? QStringList{QStringLiteral("QPrintDialog")} : QStringList{});
    // From position 1, Back must end at 0 and Forward at 2; the other effects leave it at 1.
    const int moved = c.effect == Effect::Back ? -1 : c.effect == Effect::Forward ? 1 : 0;
    EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, position + moved);
    EXPECT_EQ(test::Find<QDialog>(form(), "FormDic")->isVisible(), c.effect == Effect::Dictionary);
    EXPECT_EQ(test::Tool(form(), "BtnDic")->isChecked(), c.effect == Effect::Dictionary);
    // A shortcut is not a use of the button: the windows still follow the main window.
    EXPECT_FALSE(test::Find<DictionaryWindows>(form(), "DictionaryWindows")->ButtonUsed());
    EXPECT_EQ(test::Find<FindDialog>(form(), "FormFind")->isVisible(), c.effect == Effect::Find);
    EXPECT_EQ(test::Find<QToolButton>(form(), "SeSkinBtnFind")->isChecked(), c.effect == Effect::Find);
    // After a move the new page may still be loading and the address differs, so these checks are
    // only for rows that stay on the page.
    if (moved == 0) {
      EXPECT_FALSE(view()->Busy());
      EXPECT_EQ(view()->LocationURL(), location);
    }
  }
}

TEST_F(Shortcuts, ThePagesOwnKeysNeverMoveThroughPages) {
  const struct {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
      {"Left", Qt::Key_Left, Qt::NoModifier},
      {"Right", Qt::Key_Right, Qt::NoModifier},
      {"keypad 6", Qt::Key_6, Qt::KeypadModifier},
      {"F", Qt::Key_F, Qt::NoModifier},
      {"Alt+Left", Qt::Key_Left, Qt::AltModifier},
      {"Alt+Right", Qt::Key_Right, Qt::AltModifier},
      {"Alt+Up", Qt::Key_Up, Qt::AltModifier},
      {"Back key", Qt::Key_Back, Qt::NoModifier},
      {"Forward key", Qt::Key_Forward, Qt::NoModifier},
  };
  view()->setFocus();
  // Watches the whole loop and is read once at the end, so it also catches a navigation that
  // starts after the checks of its own row.
  QSignalSpy navigations(view(), &PageView::BeforeNavigate2);
  const QString location = view()->LocationURL();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyClick(view(), static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_FALSE(view()->Busy());
    EXPECT_EQ(view()->LocationURL(), location);
    // Position 1 has a page on either side, so a step in either direction would change it.
    EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 1);
  }
  // Lets queued events run first, so that a navigation put off until later is counted as well.
  QCoreApplication::processEvents();
  EXPECT_EQ(navigations.count(), 0);
}

TEST_F(Shortcuts, NothingActsWhileADialogIsActive) {
  QDialog dialog(&form());
  auto* edit = new QLineEdit(&dialog);
  dialog.show();
  dialog.activateWindow();
  // Activation can arrive a little later through the event loop, so the test polls for it before
  // looking at the hook.
  QTRY_VERIFY(QApplication::activeWindow() == &dialog);
  EXPECT_FALSE(test::Find<MessageHook>(form(), "AppMessageHook")->Installed());
  edit->setFocus();
  KeySeen seen(edit, Qt::Key_P);
  QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
  // Two keys were sent, but only P is counted: Ctrl+P reached the field as an ordinary key.
  EXPECT_EQ(seen.count, 1);
  EXPECT_TRUE(dialogs_.isEmpty());
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 1);

  dialog.hide();
  ActivateForm();
  EXPECT_TRUE(test::Find<MessageHook>(form(), "AppMessageHook")->Installed());
  // The same shortcut works again, which shows that it was the dialog that kept it quiet.
  QTest::keyClick(test::Find<QTreeWidget>(form(), "TreeCat"), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintDialog")});
}

TEST_F(Shortcuts, NothingActsWhileAMenuIsOpen) {
  const QPoint at(30, 30);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->mapToGlobal(at));
  QApplication::sendEvent(view(), &event);
  QMenu* menu = test::Find<QMenu>(form(), "SeSkinWBPopupMenu");
  // sendEvent returns only after the event is handled, so the menu must already be up here, and
  // opening it must not block.
  ASSERT_TRUE(menu->isVisible());
  QTest::keyClick(menu, Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_.isEmpty());
  menu->close();
  // The same key sent to the page once the menu is closed does print, so the empty list above was
  // due to the menu.
  QTest::keyClick(view(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintDialog")});
}

TEST(MessageHookKeys, KeyCodesAndModifierBits) {
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    int code;
    // The rows add up from 1 for Shift, 2 for Ctrl and 4 for Alt: Ctrl+Alt is 6 and Ctrl+Shift is
    // 3.
    int state;
  } cases[] = {
      {Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, 37, 6},
      {Qt::Key_Right, Qt::KeypadModifier | Qt::ControlModifier | Qt::AltModifier, 39, 6},  // keypad arrows count too
      {Qt::Key_6, Qt::KeypadModifier, 102, 0},
      {Qt::Key_6, Qt::NoModifier, '6', 0},
      {Qt::Key_Backspace, Qt::ShiftModifier, 8, 1},
      {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, 70, 3},
      {0x0410, Qt::ControlModifier, 70, 2},                        // Cyrillic А sits on F
      {Qt::Key_P, Qt::ControlModifier | Qt::MetaModifier, 80, 2},  // the Meta key is not counted
      {Qt::Key_F1, Qt::NoModifier, 0, 0},
      {Qt::Key_F3, Qt::ShiftModifier, 114, 1},
  };
  for (const auto& c : cases) {
    // The code is taken from the whole event because the key alone is not enough: Key_6 gives 102
    // with the keypad modifier and '6' without it. A key that has no code here, such as F1, gives
    // 0.
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(VirtualKeyCode(event), c.code) << "key " << std::hex << c.key;
    EXPECT_EQ(ModifierState(c.modifiers), c.state) << "key " << std::hex << c.key;
  }
}

}  // namespace
}  // namespace spravka
