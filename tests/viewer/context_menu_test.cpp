#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include "viewer/doc_host.h"
#include "viewer/page_commands_support.h"
#include "viewer/page_view.h"

namespace spravka {
namespace {

using Kind = DocHostUIHandler::MenuKind;
using test::PageCommandsTest;

QList<QMenu*> VisibleMenus() {
  QList<QMenu*> menus;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) menus << menu;
  }
  return menus;
}

class ContextMenu : public PageCommandsTest {
 protected:
  // A right click at a viewport point, as the window system reports it.
  QPoint RightClick(const QPoint& at) {
    const QPoint global = view()->viewport()->mapToGlobal(at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(view()->viewport(), &event);
    return global;
  }
  QPoint ImagePoint() {
    for (QTextBlock b = view()->document()->begin(); b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        if (!it.fragment().charFormat().isImageFormat()) continue;
        QTextCursor at(view()->document());
        at.setPosition(it.fragment().position());
        const QRect caret = view()->cursorRect(at);
        return QPoint(caret.x() + 20, caret.bottom() - 10);
      }
    }
    ADD_FAILURE() << "no image in the page";
    return {};
  }
  void CloseMenus() {
    for (QMenu* menu : VisibleMenus()) menu->close();
  }
  // Picks an item of an open menu with the mouse.
  void ClickItem(QMenu* menu, QAction* action) {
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
  const Item web[] = {
      {form().PM_Copy, "PM_Copy", "Копировать", ""},
      {form().PM_CopyAll, "PM_CopyAll", "Копировать все", ""},
      {form().N3333333, "N3333333", nullptr, ""},
      {form().PM_Find, "PM_Find", "Поиск текста", "Ctrl+F"},
      {form().PM_Print, "PM_Print", nullptr, ""},
      {form().CustomItem2, "CustomItem2", "Печать", "Ctrl+P"},
      {form().PM_PageSetup, "PM_PageSetup", "Параметры страницы", ""},
      {form().PM_PrintPrewiev, "PM_PrintPrewiev", "Предварительный просмотр", ""},
  };
  const Item print[] = {
      {form().MenuPrintPageSetup, "MenuPrintPageSetup", "Параметры страницы", ""},
      {form().MenuPrintPreview, "MenuPrintPreview", "Предварительный просмотр", ""},
  };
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
  check(form().SeSkinWBPopupMenu, web);
  check(form().SeSkinPopupMenuPrint, print);
  EXPECT_EQ(form().SeSkinBtnPrint->menu(), form().SeSkinPopupMenuPrint);
  EXPECT_EQ(form().SeSkinBtnPrint->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(ContextMenu, EveryKindOfRightClickShowsTheProgramsMenuAtTheMouse) {
  OpenTopicAndWait(1);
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
    view()->ClearSelection();
    if (c.select) SelectText(QString::fromUtf8(c.select));
    const QPoint at = c.over ? PointOf(QString::fromUtf8(c.over)) : ImagePoint();
    EXPECT_EQ(view()->MenuKindAt(at), c.kind);
    const QPoint global = RightClick(at);
    const QList<QMenu*> menus = VisibleMenus();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], form().SeSkinWBPopupMenu);
    EXPECT_EQ(menus[0]->pos(), global);
    CloseMenus();
  }
}

TEST_F(ContextMenu, EveryCompletedNavigationAttachesANewHost) {
  EXPECT_FALSE(view()->HasDocument());
  EXPECT_EQ(form().InstallDocHost(true), -1);  // nothing loaded yet
  EXPECT_EQ(form().DocHost, nullptr);
  OpenTopicAndWait(1);
  const std::shared_ptr<CMyHost> first = form().DocHost;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(view()->UIHandler(), first);
  EXPECT_EQ(first->Menu, form().SeSkinWBPopupMenu);
  OpenTopicAndWait(2);
  ASSERT_NE(form().DocHost, nullptr);
  EXPECT_NE(form().DocHost, first);
  EXPECT_EQ(view()->UIHandler(), form().DocHost);
  EXPECT_EQ(first.use_count(), 1);  // neither the page nor the window holds the old host

  form().FormDestroy();
  EXPECT_EQ(form().DocHost, nullptr);
  EXPECT_EQ(view()->UIHandler(), nullptr);
}

TEST_F(ContextMenu, WithoutAHostTheWindowsMenuStillShows) {
  // Before any page the view has no document and so no host.
  const QPoint global = RightClick(QPoint(30, 30));
  const QList<QMenu*> menus = VisibleMenus();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0], form().SeSkinWBPopupMenu);
  EXPECT_EQ(menus[0]->pos(), global);
}

class RecordingHost final : public DocHostUIHandler {
 public:
  bool ShowContextMenu(MenuKind kind, const QPoint& screenPos) override {
    kinds.push_back(kind);
    points.push_back(screenPos);
    return true;
  }
  void GetHostInfo(HostInfo& info) override { info.flags |= flagsToSet; }
  std::vector<MenuKind> kinds;
  std::vector<QPoint> points;
  unsigned flagsToSet = 0;
};

TEST_F(ContextMenu, AHostThatShowsItsOwnMenuKeepsEveryOtherMenuAway) {
  OpenTopicAndWait(1);
  auto host = std::make_shared<RecordingHost>();
  ASSERT_TRUE(view()->SetUIHandler(host));
  const QPoint global = RightClick(PointOf(QStringLiteral("Ссылка")));
  EXPECT_TRUE(VisibleMenus().isEmpty());
  ASSERT_EQ(host->kinds.size(), 1u);
  EXPECT_EQ(host->kinds[0], Kind::Anchor);
  EXPECT_EQ(host->points[0], global);
}

TEST_F(ContextMenu, HostInfoKeepsThePageSelectable) {
  DocHostUIHandler::HostInfo info;
  info.flags = DocHostUIHandler::HostDialog | 0x40;
  CMyHost host;
  host.GetHostInfo(info);
  EXPECT_EQ(info.flags, 0x40u);
  EXPECT_TRUE(host.ShowContextMenu(Kind::Default, QPoint(1, 1)));  // no menu set: still none of the view's

  OpenTopicAndWait(1);
  EXPECT_TRUE(view()->textInteractionFlags() & Qt::TextSelectableByMouse);
  auto dialogLike = std::make_shared<RecordingHost>();
  dialogLike->flagsToSet = DocHostUIHandler::HostDialog;
  ASSERT_TRUE(view()->SetUIHandler(dialogLike));
  EXPECT_FALSE(view()->textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_TRUE(view()->textInteractionFlags() & Qt::LinksAccessibleByMouse);
  OpenTopicAndWait(2);  // the next page has the program's host again
  EXPECT_TRUE(view()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(ContextMenu, CopyPutsTheSelectionOnTheClipboard) {
  OpenTopicAndWait(1);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("прежнее"));
  form().PM_Copy->trigger();  // nothing selected: nothing changes
  EXPECT_EQ(clipboard->text(), QStringLiteral("прежнее"));

  SelectText(QStringLiteral("текст страницы"));
  RightClick(PointOf(QStringLiteral("текст страницы")));
  ClickItem(form().SeSkinWBPopupMenu, form().PM_Copy);
  EXPECT_EQ(clipboard->text(), QStringLiteral("текст страницы"));
  EXPECT_TRUE(clipboard->mimeData()->hasHtml());
  EXPECT_EQ(view()->textCursor().selectedText(), QStringLiteral("текст страницы"));
}

TEST_F(ContextMenu, CopyAllCopiesTheWholePageAndLeavesItSelected) {
  OpenTopicAndWait(1);
  SelectText(QStringLiteral("Рисунок"));
  RightClick(PointOf(QStringLiteral("Обычный")));
  ClickItem(form().SeSkinWBPopupMenu, form().PM_CopyAll);
  const QString page = view()->toPlainText();
  EXPECT_TRUE(page.contains(QStringLiteral("Яблоня садовая")));
  EXPECT_TRUE(page.contains(QStringLiteral("Ролик")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), page);
  const QTextCursor selection = view()->textCursor();
  EXPECT_EQ(selection.selectionStart(), 0);
  EXPECT_EQ(selection.selectionEnd(), view()->document()->characterCount() - 1);
}

TEST_F(ContextMenu, ThePagesOwnCopyKeysStillWork) {
  OpenTopicAndWait(3);
  view()->setFocus();
  QTest::keyClick(view(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view()->textCursor().selectedText(), QStringLiteral("Слива домашняя"));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Слива домашняя"));
}

TEST_F(ContextMenu, PrintItemsOpenTheirDialogsFromBothMenus) {
  OpenTopicAndWait(1);
  RecordDialogs();
  const struct {
    QMenu* menu;
    QAction* action;
    const char* dialog;
  } cases[] = {
      {form().SeSkinWBPopupMenu, form().CustomItem2, "QPrintDialog"},
      {form().SeSkinWBPopupMenu, form().PM_PageSetup, "QPageSetupDialog"},
      {form().SeSkinWBPopupMenu, form().PM_PrintPrewiev, "QPrintPreviewDialog"},
      {form().SeSkinPopupMenuPrint, form().MenuPrintPageSetup, "QPageSetupDialog"},
      {form().SeSkinPopupMenuPrint, form().MenuPrintPreview, "QPrintPreviewDialog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action->objectName().toStdString());
    dialogs_.clear();
    if (c.menu == form().SeSkinWBPopupMenu)
      RightClick(PointOf(QStringLiteral("Обычный")));
    else
      c.menu->popup(form().SeSkinBtnPrint->mapToGlobal(QPoint(0, form().SeSkinBtnPrint->height())));
    ClickItem(c.menu, c.action);
    EXPECT_EQ(dialogs_, QStringList{QString::fromLatin1(c.dialog)});
    EXPECT_TRUE(VisibleMenus().isEmpty());
  }
  dialogs_.clear();
  QTest::mouseClick(form().SeSkinBtnPrint, Qt::LeftButton, {}, QPoint(10, form().SeSkinBtnPrint->height() / 2));
  EXPECT_EQ(dialogs_, QStringList{QStringLiteral("QPrintDialog")});
}

}  // namespace
}  // namespace spravka
