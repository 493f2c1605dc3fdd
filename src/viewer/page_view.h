#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <memory>

#include "viewer/doc_host.h"
#include "viewer/zoom_steps.h"

class QDialog;
class QMenu;
class QPrinter;

namespace spravka {

class BookDir;

// The page view: our own browser over QTextBrowser. Navigation runs from the
// event loop and raises BeforeNavigate2, NavigateComplete2 and
// DocumentComplete in that order, with ProgressChange while loading. Pages,
// style sheets and images are read through the book's path resolver and
// decoded as 1251 unless the page declares another charset. It keeps no
// history of its own; the program keeps the one history.
class PageView final : public QTextBrowser {
  Q_OBJECT

 public:
  // Accepted for callers that ask for no history entry; the view keeps none anyway.
  enum NavigateFlag { NavNoHistory = 0x2 };
  // Where http, https and mailto links go instead of being loaded.
  using ExternalHandler = std::function<void(const QUrl&)>;

  explicit PageView(QWidget* parent = nullptr);
  ~PageView() override;
  Q_DISABLE_COPY_MOVE(PageView)

  // The book the view reads from; pages are named by book paths
  // ("\Data\Information\p01.htm"). Without a book every page is missing.
  void SetBook(const BookDir* book) { book_ = book; }

  // Starts loading the page from the event loop; a later call supersedes one
  // that has not finished. The path may end in "#anchor".
  void Navigate(const QString& path, int flags = 0);

  // The book path of the page on screen, without its anchor; empty before the first page.
  QString LocationURL() const { return location_; }
  // A navigation is pending or loading.
  bool Busy() const { return pending_ != 0; }

  void SetExternalHandler(ExternalHandler handler) { externalHandler_ = std::move(handler); }

  // Page commands (page_view_commands.cpp). Modal dialogs run through the
  // dialog runner (default: exec), so that tests can answer them.
  using DialogRunner = std::function<int(QDialog&)>;
  void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
  // Text size: 0 smallest .. 4 largest; 2 shows the page as written.
  ZoomRange GetZoomRange() const { return {0, 4}; }
  int ZoomLevel() const { return zoom_; }
  void SetZoomLevel(int level);  // held to the range
  void Print();                  // the print dialog, then the page
  void PrintPreview();
  void PageSetup();              // what is chosen serves the next print and preview
  QPrinter* Printer();           // the printer the three share
  void ClearSelection();
  // The host of the loaded document; every new document starts without one.
  bool HasDocument() const { return hasDocument_; }
  bool SetUIHandler(std::shared_ptr<DocHostUIHandler> handler);  // false while nothing is loaded
  const std::shared_ptr<DocHostUIHandler>& UIHandler() const { return uiHandler_; }
  DocHostUIHandler::MenuKind MenuKindAt(const QPoint& viewportPos) const;
  // What a right click shows while the document has no host.
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

 public Q_SLOTS:
  // QTextBrowser's own history stays unused.
  void backward() override {}
  void forward() override {}
  void home() override {}

 Q_SIGNALS:
  void BeforeNavigate2(const QString& url);
  void NavigateComplete2(const QString& url);
  void DocumentComplete(const QString& url);
  void ProgressChange(int progress, int progressMax);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void RunNavigation(quint64 ticket, const QString& path, const QString& anchor);
  void FollowLink(const QUrl& link);
  // The page's text, or nothing when the book has no such page.
  std::optional<QString> ReadPage(const QString& path) const;
  QString ErrorPage(const QString& path) const;
  // After every load: the new document has no host and takes the zoom.
  void DocumentReplaced();
  void ApplyZoomFont();
  void PrintOn(QPrinter* printer, bool selectionOnly) const;
  int RunDialog(QDialog& dialog) const;

  const BookDir* book_ = nullptr;
  ExternalHandler externalHandler_;
  QString location_;
  QString documentPath_;  // the page whose document is shown; relative resources resolve against it
  quint64 lastTicket_ = 0;
  quint64 pending_ = 0;  // the ticket of the navigation in flight, 0 when idle

  DialogRunner runDialog_;
  std::shared_ptr<QPrinter> printer_;  // made on first use
  std::shared_ptr<DocHostUIHandler> uiHandler_;
  QMenu* popupMenu_ = nullptr;
  int zoom_ = 2;
  bool hasDocument_ = false;
};

}  // namespace spravka
