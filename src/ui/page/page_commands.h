#pragma once

#include <QObject>
#include <memory>

#include "ui/page/print_commands.h"

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace spravka {

class PageHost;
class PageView;
class ToolButton;

// What the reader does to the page on screen: zoom, print, page setup, print
// preview and copy, from the toolbar, the page's context menu and the print
// button's menu. Owns both menus and their items; the toolbar buttons are the
// window's, lent here for their clicks and their enabled state.
class PageCommands final : public QObject {
  Q_OBJECT

 public:
  struct Buttons {
    ToolButton* zoomOut = nullptr;  // "Уменьшить"
    ToolButton* zoomIn = nullptr;   // "Увеличить"
    QToolButton* print = nullptr;   // "Печать", which gets the print menu
  };

  // The menus' items are children of `window`, so that they are found under
  // it by their object names.
  PageCommands(PageView& view, Buttons buttons, QWidget& window);
  ~PageCommands() override;
  Q_DISABLE_COPY_MOVE(PageCommands)

  QMenu* PageMenu() const { return pageMenu_; }    // the page's context menu
  QMenu* PrintMenu() const { return printMenu_; }  // the print button's menu
  QAction* FindItem() const { return findItem_; }  // "Поиск текста": the find dialog is another feature's

  // A navigation completed: the first one sets the middle zoom level; every
  // one gives the new document our context menu.
  void PageNavigated();
  // Steps the zoom level by -1, 0 or +1 from the view's level, within its range.
  void ChangeZoom(int step);
  // The level set last; negative until the first ChangeZoom.
  int ZoomLevel() const { return zoomLevel_; }
  void PrintDocument();
  void PrintPreview() { printing_.Preview(); }
  void PageSetup() { printing_.PageSetup(); }
  // The print, preview and page-setup dialogs run through it (default: exec).
  void SetDialogRunner(PrintCommands::DialogRunner runner) { printing_.SetDialogRunner(std::move(runner)); }
  // 0 when it ran, -1 when there is no document.
  int InstallDocHost(bool install);
  const std::shared_ptr<PageHost>& DocHost() const { return docHost_; }

 private:
  void CreateMenus(QWidget& window);

  PageView& view_;
  Buttons buttons_;
  QMenu* pageMenu_ = nullptr;
  QMenu* printMenu_ = nullptr;
  QAction* findItem_ = nullptr;
  PrintCommands printing_;
  std::shared_ptr<PageHost> docHost_;
  int zoomLevel_ = -1;
};

}  // namespace spravka
