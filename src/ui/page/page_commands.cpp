/*
 * Builds the page's context menu and the print menu, and carries their items and the toolbar's
 * clicks to the view and to the print commands. The menus are made first, then the context menu is
 * handed to the view and the buttons are connected. After that, each completed navigation must
 * come in through PageNavigated, which sets the first zoom level and gives the new document its
 * menu host. The zoom level is held both here and in the view, and the view's own is the one a
 * step starts from.
 */
#include "ui/page/page_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include "core/page/zoom_steps.h"
#include "ui/common/tool_button.h"
#include "ui/page/doc_host.h"
#include "ui/page/menu_icons.h"
#include "ui/page/page_view.h"

namespace spravka {

PageCommands::PageCommands(PageView& view, Buttons buttons, QWidget& window)
    : QObject(&window), view_(view), buttons_(buttons), printing_(view) {
  setObjectName(QStringLiteral("PageCommands"));
  CreateMenus(window);
  view_.SetPopupMenu(pageMenu_);
  // Zoom acts on a left-button release over the button, other mouse buttons
  // do nothing; a press by the keyboard or a screen reader counts as a left release.
  BindMouseUpAndPress(buttons_.zoomOut, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) ChangeZoom(-1);
  });
  BindMouseUpAndPress(buttons_.zoomIn, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) ChangeZoom(+1);
  });
  connect(buttons_.print, &QToolButton::clicked, this, &PageCommands::PrintDocument);
}

PageCommands::~PageCommands() = default;

void PageCommands::CreateMenus(QWidget& window) {
  // The window is the parent of both menus and of this object, so none of them outlives it.
  pageMenu_ = new QMenu(&window);
  pageMenu_->setObjectName(QStringLiteral("SeSkinWBPopupMenu"));
  pageMenu_->setAccessibleName(QStringLiteral("Меню страницы"));
  auto add = [&window](QMenu* menu, const char* name, const QString& text, MenuIcon icon) {
    QAction* action = menu->addAction(PageMenuIcon(icon), text);
    action->setObjectName(QString::fromLatin1(name));
    // addAction made the menu the parent; the item stays listed in the menu after this.
    action->setParent(&window);
    return action;
  };
  auto separator = [&window](QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    action->setParent(&window);
  };
  // The menu shows the keys; the window's key hook serves them before any menu sees them.
  auto showKeys = [](QAction* action, QKeyCombination keys) {
    action->setShortcut(QKeySequence(keys));
    // With the widget context the key does not act across the whole window, so the item does not
    // compete for it there.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
  };
  QAction* copy = add(pageMenu_, "PM_Copy", QStringLiteral("Копировать"), MenuIcon::Copy);
  QAction* copyAll = add(pageMenu_, "PM_CopyAll", QStringLiteral("Копировать все"), MenuIcon::CopyAll);
  separator(pageMenu_, "N3333333");
  findItem_ = add(pageMenu_, "PM_Find", QStringLiteral("Поиск текста"), MenuIcon::Find);
  showKeys(findItem_, Qt::CTRL | Qt::Key_F);
  separator(pageMenu_, "PM_Print");
  QAction* print = add(pageMenu_, "CustomItem2", QStringLiteral("Печать"), MenuIcon::Print);
  showKeys(print, Qt::CTRL | Qt::Key_P);
  QAction* pageSetup = add(pageMenu_, "PM_PageSetup", QStringLiteral("Параметры страницы"), MenuIcon::PageSetup);
  QAction* preview =
      add(pageMenu_, "PM_PrintPrewiev", QStringLiteral("Предварительный просмотр"), MenuIcon::PrintPreview);

  printMenu_ = new QMenu(&window);
  printMenu_->setObjectName(QStringLiteral("SeSkinPopupMenuPrint"));
  printMenu_->setAccessibleName(QStringLiteral("Печать"));
  QAction* menuPageSetup =
      add(printMenu_, "MenuPrintPageSetup", QStringLiteral("Параметры страницы"), MenuIcon::PageSetup);
  QAction* menuPreview =
      add(printMenu_, "MenuPrintPreview", QStringLiteral("Предварительный просмотр"), MenuIcon::PrintPreview);
  SetToolbarDropDown(buttons_.print, printMenu_);

  connect(print, &QAction::triggered, this, &PageCommands::PrintDocument);
  for (QAction* setup : {pageSetup, menuPageSetup}) connect(setup, &QAction::triggered, this, [this] { PageSetup(); });
  for (QAction* show : {preview, menuPreview}) connect(show, &QAction::triggered, this, [this] { PrintPreview(); });
  connect(copy, &QAction::triggered, this, [this] { view_.CopySelection(); });
  connect(copyAll, &QAction::triggered, this, [this] {
    // The whole page stays selected afterwards.
    view_.SelectAll();
    // While the page's text is still being read the view queues both calls and runs them in this
    // order, so the copy finds everything selected.
    view_.CopySelection();
  });
}

void PageCommands::PageNavigated() {
  // Only a negative level, before any zoom change, asks for the middle one; later pages keep the
  // reader's level.
  if (zoomLevel_ < 0) ChangeZoom(0);
  // The view drops its handler each time a load ends, so one installed for an earlier document
  // does not serve this one.
  InstallDocHost(true);
}

void PageCommands::ChangeZoom(int step) {
  const ZoomRange range = view_.GetZoomRange();
  int current = 0;
  // The first call has no level to trust and starts from the middle: were that 2, a first step of
  // +1 would be taken from 2, and a step of 0 would just apply it.
  if (zoomLevel_ < 0) {
    current = MiddleZoomLevel(range);
    zoomLevel_ = current;
  } else {
    current = view_.ZoomLevel();  // the view's own level, whoever set it
  }
  const ZoomStep next = StepZoom(range, current, step);
  view_.SetZoomLevel(next.level);
  zoomLevel_ = next.level;
  buttons_.zoomIn->setEnabled(next.zoomInEnabled);
  buttons_.zoomOut->setEnabled(next.zoomOutEnabled);
}

void PageCommands::PrintDocument() { printing_.Print(); }

// Without a document the answer is -1 and docHost_ stays as it was. The host is shared with the
// view, so DocHost() still returns it after the view has let go of its own reference.
int PageCommands::InstallDocHost(bool install) {
  if (!view_.HasDocument()) return -1;
  if (install) {
    auto host = std::make_shared<PageHost>();
    host->menu = pageMenu_;
    docHost_ = host;
    return view_.SetUIHandler(std::move(host)) ? 0 : -1;
  }
  docHost_.reset();
  return view_.SetUIHandler(nullptr) ? 0 : -1;
}

}  // namespace spravka
