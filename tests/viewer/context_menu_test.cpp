/*
 * Drives the page view's context menu in a real form: clicks and keys go in as input events, and
 * the tests check which popup appears, where, and what its items do. A host handed to the view
 * hears the menu request: either the program's PageHost, which brings up the form's menu, or a
 * recording one, which notes the request and claims it. The program's host is attached when a
 * navigation completes, so a page has to be open first. Menus appear some time after the input, so
 * the helpers wait for them, and a menu left open would satisfy the next wait.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWebEnginePage>
#include <functional>

#include <QToolButton>
#include "gui/page_book.h"
#include "gui/wait_for.h"

#include "ui/page/doc_host.h"
#include "ui/page/page_view.h"
#include "viewer/page_commands_support.h"

namespace spravka {
namespace {

using Kind = DocHostUIHandler::MenuKind;
using test::PageCommandsTest;

// A popup menu is a top-level widget of its own, so the application's list finds it whoever opened
// it. The result is built anew on every call, which lets it serve as a condition to poll.
QList<QMenu*> VisibleMenus() {
  QList<QMenu*> menus;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) menus << menu;
  }
  return menus;
}

// Answers true to claim the request, after which no other menu is expected to appear. The two
// vectors grow together, so points[i] belongs to kinds[i], and their size is the number of
// requests heard.
class RecordingHost final : public DocHostUIHandler {
 public:
  bool ShowContextMenu(MenuKind kind, const QPoint& screenPos) override {
    kinds.push_back(kind);
    points.push_back(screenPos);
    return true;
  }
  std::vector<MenuKind> kinds;
  std::vector<QPoint> points;
};

class ContextMenu : public PageCommandsTest {
 protected:
  // A right click at a point of the view, pressed on the engine's own
  // widget as the window system would; returns where the menu belongs.
  QPoint RightClick(const QPoint& at, const std::function<bool()>& shown = {}) {
    view()->setFocus();
    // The point is in the view's coordinates and is also passed unchanged to the engine's widget,
    // so the two must share an origin for the returned screen position to be right.
    const QPoint global = view()->mapToGlobal(at);
    // Before any page the engine may already have its widget but no renderer
    // to turn a press into a menu request, so the window system's event it is.
    if (QWidget* target = view()->focusProxy(); target && view()->HasDocument()) {
      QTest::mousePress(target, Qt::RightButton, {}, at);
      QTest::mouseRelease(target, Qt::RightButton, {}, at);
    } else {
      QContextMenuEvent event(QContextMenuEvent::Mouse, at, global);
      QApplication::sendEvent(view(), &event);
    }
    // A visible menu is the default sign that the click was handled. A caller whose host shows
    // none must pass its own condition, or the wait runs out and fails. EXPECT is used because
    // gtest's ASSERT macros cannot stand in a function that returns a value.
    EXPECT_TRUE(spravka::test::WaitFor(
        shown ? shown : [] { return !VisibleMenus().isEmpty(); }, 20000));
    return global;
  }
  // Gives the centre of the first image, measured from the visible part of the page, so it fits
  // the view even after scrolling. Without an image the script throws, the list lacks its two
  // numbers, and the test fails but goes on with a null point.
  QPoint ImagePoint() {
    const QVariantList at =
        test::RunInPage(*view(), QStringLiteral("(function(){const b=document.images[0].getBoundingClientRect();"
                                                "return [b.left+b.width/2,b.top+b.height/2];})()"))
            .toList();
    if (at.size() != 2) ADD_FAILURE() << "no image in the page";
    return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint();
  }
  void CloseMenus() {
    for (QMenu* menu : VisibleMenus()) menu->close();
  }
  // Picks an item of an open menu with the mouse.
  void ClickItem(QMenu* menu, QAction* action) {
    // A failure here leaves ClickItem alone, and the calling test goes on. The item's rectangle is
    // in the menu's own coordinates, as mouseClick needs it.
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }
};

TEST_F(ContextMenu, TheItemsInTheirOrder) {
  struct Item {
    QAction* action;
    const char* name;
    const char* text;  // nullptr: a separator
    const char* keys;
  };
  // PM_Print has no text here and so is expected to be a separator, like N3333333; the printing
  // command with Ctrl+P is CustomItem2.
  const Item web[] = {
      {test::Find<QAction>(form(), "PM_Copy"), "PM_Copy", "Копировать", ""},
      {test::Find<QAction>(form(), "PM_CopyAll"), "PM_CopyAll", "Копировать все", ""},
      {test::Find<QAction>(form(), "N3333333"), "N3333333", nullptr, ""},
      {test::Find<QAction>(form(), "PM_Find"), "PM_Find", "Поиск текста", "Ctrl+F"},
      {test::Find<QAction>(form(), "PM_Print"), "PM_Print", nullptr, ""},
      {test::Find<QAction>(form(), "CustomItem2"), "CustomItem2", "Печать", "Ctrl+P"},
      {test::Find<QAction>(form(), "PM_PageSetup"), "PM_PageSetup", "Параметры страницы", ""},
      {test::Find<QAction>(form(), "PM_PrintPrewiev"), "PM_PrintPrewiev", "Предварительный просмотр", ""},
  };
  const Item print[] = {
      {test::Find<QAction>(form(), "MenuPrintPageSetup"), "MenuPrintPageSetup", "Параметры страницы", ""},
      {test::Find<QAction>(form(), "MenuPrintPreview"), "MenuPrintPreview", "Предварительный просмотр", ""},
  };
  // The count is asserted first because the loop indexes both lists together. A mismatch leaves
  // the lambda only, so the other menu is still checked.
  auto check = [](QMenu* menu, const auto& items) {
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), std::size(items)) << menu->objectName().toStdString();
    for (std::size_t i = 0; i < std::size(items); ++i) {
      const Item& item = items[i];
      SCOPED_TRACE(item.name);
      EXPECT_EQ(actions[static_cast<qsizetype>(i)], item.action);
      EXPECT_EQ(item.action->objectName(), QString::fromLatin1(item.name));
      EXPECT_EQ(item.action->isSeparator(), item.text == nullptr);
      if (!item.text) continue;
      EXPECT_EQ(item.action->text(), QString::fromUtf8(item.text));
      EXPECT_EQ(item.action->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(item.keys));
      EXPECT_FALSE(item.action->icon().isNull());
    }
  };
  check(test::Find<QMenu>(form(), "SeSkinWBPopupMenu"), web);
  check(test::Find<QMenu>(form(), "SeSkinPopupMenuPrint"), print);
  EXPECT_EQ(test::Tool(form(), "SeSkinBtnPrint")->menu(), test::Find<QMenu>(form(), "SeSkinPopupMenuPrint"));
  EXPECT_EQ(test::Tool(form(), "SeSkinBtnPrint")->popupMode(), QToolButton::MenuButtonPopup);
}

// Clicks each place twice: first with a recording host, to learn which kind the page reports, then
// with the program's host, to see that the same menu comes up whatever the kind.
TEST_F(ContextMenu, EveryKindOfRightClickShowsTheProgramsMenuAtTheMouse) {
  OpenTopicAndWait(1);
  // The third case has a selection elsewhere on the page and still expects Default, because the
  // kind follows from what lies under the mouse and not from a selection merely existing.
  const struct {
    const char* name;
    const char* select;  // text selected before the click, or nullptr
    const char* over;    // text under the mouse; nullptr: the image
    Kind kind;
  } cases[] = {
      {"text", nullptr, "Обычный", Kind::Default},
      {"selected text", "текст страницы", "текст страницы", Kind::TextSelection},
      {"text beside a selection", "текст страницы", "Обычный", Kind::Default},
      {"image", nullptr, nullptr, Kind::Image},
      {"link", nullptr, "Ссылка на грушу", Kind::Anchor},
      {"embedded movie", nullptr, "Ролик", Kind::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A selection left from the case before could otherwise turn a click on plain text into
    // TextSelection.
    view()->ClearSelection();
    if (c.select) SelectText(QString::fromUtf8(c.select));
    const QPoint at = c.over ? PointOf(QString::fromUtf8(c.over)) : ImagePoint();
    // What the page says is under the mouse, as a host of our own hears it.
    auto recording = std::make_shared<RecordingHost>();
    ASSERT_TRUE(view()->SetUIHandler(recording));
    RightClick(at, [&] { return !recording->kinds.empty(); });
    ASSERT_EQ(recording->kinds.size(), 1u);
    EXPECT_EQ(recording->kinds[0], c.kind);
    EXPECT_TRUE(VisibleMenus().isEmpty());
    // Puts the program's host back in place of the recording one. The result 0 means it was
    // installed; without a document the answer is -1.
    ASSERT_EQ(test::Commands(form()).InstallDocHost(true), 0);
    if (c.select) SelectText(QString::fromUtf8(c.select));
    const QPoint global = RightClick(at);
    const QList<QMenu*> menus = VisibleMenus();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], test::Find<QMenu>(form(), "SeSkinWBPopupMenu"));
    // QMenu shifts a popup that would run off the screen, so this equality also needs room for the
    // menu below and beside the point.
    EXPECT_EQ(menus[0]->pos(), global);
    CloseMenus();
  }
}

TEST_F(ContextMenu, TheMenuKeyAndShiftF10OpenTheProgramsMenuFromThePage) {
  OpenTopicAndWait(1);
  ASSERT_EQ(test::Commands(form()).InstallDocHost(true), 0);
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier}, {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view()->setFocus();
    QWidget* page = view()->focusProxy();
    ASSERT_NE(page, nullptr);
    QTest::keyClick(page, c.key, c.modifiers);
    ASSERT_TRUE(spravka::test::WaitFor([] { return !VisibleMenus().isEmpty(); }, 20000));
    const QList<QMenu*> menus = VisibleMenus();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], test::Find<QMenu>(form(), "SeSkinWBPopupMenu"));
    // Without this the wait after Shift+F10 would be met at once by the menu that the first key
    // opened.
    CloseMenus();
  }
  // F10 alone is no menu key.
  QTest::keyClick(view()->focusProxy(), Qt::Key_F10);
  QTest::qWait(0);
  EXPECT_TRUE(VisibleMenus().isEmpty());
}

// Follows the host through its life: none before a page, one after the first navigation, a
// different one after the second. The test holds `first` itself, so a use count of 1 later means
// that its own pointer is the last one left.
TEST_F(ContextMenu, EveryCompletedNavigationAttachesANewHost) {
  EXPECT_FALSE(view()->HasDocument());
  EXPECT_EQ(test::Commands(form()).InstallDocHost(true), -1);  // nothing loaded yet
  EXPECT_EQ(test::Commands(form()).DocHost(), nullptr);
  OpenTopicAndWait(1);
  const std::shared_ptr<PageHost> first = test::Commands(form()).DocHost();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(view()->UIHandler(), first);
  EXPECT_EQ(first->menu, test::Find<QMenu>(form(), "SeSkinWBPopupMenu"));
  OpenTopicAndWait(2);
  ASSERT_NE(test::Commands(form()).DocHost(), nullptr);
  EXPECT_NE(test::Commands(form()).DocHost(), first);
  EXPECT_EQ(view()->UIHandler(), test::Commands(form()).DocHost());
  EXPECT_EQ(first.use_count(), 1);  // neither the page nor the window holds the old host

  // The window goes with its last host: nothing else keeps it alive.
  const std::weak_ptr<PageHost> last = test::Commands(form()).DocHost();
  // Destroys the form, so form() and view() must not be used past this line. `last` is a weak
  // pointer and does not prolong the host's life.
  fixture_.reset();
  EXPECT_TRUE(last.expired());
}

// HasDocument() is false here, so RightClick sends the view a context menu event directly instead
// of a press and release.
TEST_F(ContextMenu, WithoutAHostTheWindowsMenuStillShows) {
  // Before any page the view has no document and so no host.
  const QPoint global = RightClick(QPoint(30, 30));
  const QList<QMenu*> menus = VisibleMenus();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0], test::Find<QMenu>(form(), "SeSkinWBPopupMenu"));
  EXPECT_EQ(menus[0]->pos(), global);
}

TEST_F(ContextMenu, AHostThatShowsItsOwnMenuKeepsEveryOtherMenuAway) {
  OpenTopicAndWait(1);
  auto host = std::make_shared<RecordingHost>();
  ASSERT_TRUE(view()->SetUIHandler(host));
  const QPoint global = RightClick(PointOf(QStringLiteral("Ссылка")), [&] { return !host->kinds.empty(); });
  EXPECT_TRUE(VisibleMenus().isEmpty());
  ASSERT_EQ(host->kinds.size(), 1u);
  EXPECT_EQ(host->kinds[0], Kind::Anchor);
  EXPECT_EQ(host->points[0], global);
}

TEST_F(ContextMenu, TheProgramsHostKeepsThePageSelectable) {
  PageHost host;
  EXPECT_TRUE(host.ShowContextMenu(Kind::Default, QPoint(1, 1)));  // no menu set: still none of the view's

  // With the program's host on the page, the reader's Ctrl+A selects it.
  OpenTopicAndWait(3);
  view()->setFocus();
  QTest::keyClick(view()->focusProxy(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(spravka::test::WaitFor([&] { return view()->page()->selectedText() == QStringLiteral("Слива домашняя"); },
                                     20000));
}

TEST_F(ContextMenu, CopyPutsTheSelectionOnTheClipboard) {
  OpenTopicAndWait(1);
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A known text makes both outcomes visible: it must survive the copy without a selection and be
  // replaced by the later one.
  clipboard->setText(QStringLiteral("прежнее"));
  test::Find<QAction>(form(), "PM_Copy")->trigger();  // nothing selected: nothing changes
  EXPECT_EQ(clipboard->text(), QStringLiteral("прежнее"));

  SelectText(QStringLiteral("текст страницы"));
  RightClick(PointOf(QStringLiteral("текст страницы")));
  ClickItem(test::Find<QMenu>(form(), "SeSkinWBPopupMenu"), test::Find<QAction>(form(), "PM_Copy"));
  EXPECT_TRUE(spravka::test::WaitFor([&] { return clipboard->text() == QStringLiteral("текст страницы"); }, 20000));
  EXPECT_TRUE(clipboard->mimeData()->hasHtml());
  EXPECT_EQ(view()->SelectedText(), QStringLiteral("текст страницы"));
}

TEST_F(ContextMenu, CopyAllCopiesTheWholePageAndLeavesItSelected) {
  OpenTopicAndWait(1);
  // With one word selected beforehand, a command that copied just the selection would put
  // "Рисунок" on the clipboard and fail the comparison below.
  SelectText(QStringLiteral("Рисунок"));
  RightClick(PointOf(QStringLiteral("Обычный")));
  ClickItem(test::Find<QMenu>(form(), "SeSkinWBPopupMenu"), test::Find<QAction>(form(), "PM_CopyAll"));
  const QString page = view()->PageText();
  EXPECT_TRUE(page.contains(QStringLiteral("Яблоня садовая")));
  EXPECT_TRUE(page.contains(QStringLiteral("Ролик")));
  // What is copied is what the reader sees.
  EXPECT_TRUE(spravka::test::WaitFor(
      [&] {
        // Spacing is evened out before comparing: no-break spaces of the page text become plain
        // ones, and simplified() folds runs of white space, so line breaks between paragraphs do
        // not matter.
        return QGuiApplication::clipboard()->text().simplified() ==
               QString(page).replace(QChar(0xA0), QLatin1Char(' ')).simplified();
      },
      20000))
      << QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(view()->Selection(), (TextBookmark{0, static_cast<int>(page.size())}));
}

TEST_F(ContextMenu, ThePagesOwnCopyKeysStillWork) {
  OpenTopicAndWait(3);
  view()->setFocus();
  QTest::keyClick(view()->focusProxy(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(spravka::test::WaitFor([&] { return view()->page()->selectedText() == QStringLiteral("Слива домашняя"); },
                                     20000));
  // Emptied once the selection is known to be complete, so that text found afterwards comes from
  // Ctrl+C and not from an earlier copy.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(view()->focusProxy(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(spravka::test::WaitFor(
      [&] { return QGuiApplication::clipboard()->text() == QStringLiteral("Слива домашняя"); }, 20000));
}

TEST_F(ContextMenu, PrintItemsOpenTheirDialogsFromBothMenus) {
  OpenTopicAndWait(1);
  RecordDialogs();
  const struct {
    QMenu* menu;
    QAction* action;
    const char* dialog;
  } cases[] = {
      {test::Find<QMenu>(form(), "SeSkinWBPopupMenu"), test::Find<QAction>(form(), "CustomItem2"), "QPrintDialog"},
      {test::Find<QMenu>(form(), "SeSkinWBPopupMenu"), test::Find<QAction>(form(), "PM_PageSetup"), "QPageSetupDialog"},
      {test::Find<QMenu>(form(), "SeSkinWBPopupMenu"), test::Find<QAction>(form(), "PM_PrintPrewiev"),
       "QPrintPreviewDialog"},
      {test::Find<QMenu>(form(), "SeSkinPopupMenuPrint"), test::Find<QAction>(form(), "MenuPrintPageSetup"),
       "QPageSetupDialog"},
      {test::Find<QMenu>(form(), "SeSkinPopupMenuPrint"), test::Find<QAction>(form(), "MenuPrintPreview"),
       "QPrintPreviewDialog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action->objectName().toStdString());
    dialogs_.clear();
    // The page's menu is opened by a right click, as a reader would; the button's menu is popped
    // up directly at the button's lower left corner.
    if (c.menu == test::Find<QMenu>(form(), "SeSkinWBPopupMenu"))
      RightClick(PointOf(QStringLiteral("Обычный")));
    else
      c.menu->popup(
          test::Tool(form(), "SeSkinBtnPrint")->mapToGlobal(QPoint(0, test::Tool(form(), "SeSkinBtnPrint")->height())));
    ClickItem(c.menu, c.action);
    EXPECT_EQ(dialogs_, QStringList{QString::fromLatin1(c.dialog)});
    EXPECT_TRUE(VisibleMenus().isEmpty());
  }
  dialogs_.clear();
  // Ten pixels from the left edge hits the button's main part and not its menu arrow, so printing
  // starts without a menu.
  QTest::mouseClick(test::Tool(form(), "SeSkinBtnPrint"), Qt::LeftButton, {},
                    QPoint(10, test::Tool(form(), "SeSkinBtnPrint")->height() / 2));
  EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintDialog")});
}

}  // namespace
}  // namespace spravka
