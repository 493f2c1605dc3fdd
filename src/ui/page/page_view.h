#pragma once

#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <vector>

#include "core/page/zoom_steps.h"
#include "core/text/text_match.h"
#include "ui/page/doc_host.h"
#include "ui/page/page_guard.h"

class QMenu;
class QPageLayout;
class QPrinter;

namespace spravka {

class BookDir;
class BookPage;
class BookWebProfile;

// The page view: our widget over the browser engine. Navigation runs from
// the event loop and raises BeforeNavigate2, ProgressChange while loading,
// NavigateComplete2 and DocumentComplete, in that order. Pages, style sheets
// and pictures come only from the book, through our scheme handler; nothing
// else is loaded. The engine's own history is not used: the program keeps
// the one history.
//
// The page's visible text (PageText) is read by the page right after its load
// event and sent to the view, so that the page shows without waiting for it;
// what needs the text waits for it with WhenTextReady. The find and the marking match it
// in C++ and the view applies selections, scrolling and marks by offsets into
// it. Those commands reach the page asynchronously: Idle() stays false until
// the text is in and the page has applied them.
class PageView final : public QWebEngineView {
  Q_OBJECT

 public:
  // Where http, https and mailto links go instead of being loaded.
  using ExternalHandler = std::function<void(const QUrl&)>;

  // The profile serves the book and must outlive the view.
  explicit PageView(BookWebProfile& profile, QWidget* parent = nullptr);
  ~PageView() override;
  Q_DISABLE_COPY_MOVE(PageView)

  // The book the view reads from; pages are named by book paths
  // ("\Data\Information\p01.htm"). Without a book every page is missing.
  void SetBook(const BookDir* book);

  // Starts loading the page from the event loop; a later call supersedes one
  // that has not finished. The path may end in "#anchor". Returns the
  // navigation's ticket, which DocumentTicket() gives back once its document is shown.
  quint64 Navigate(const QString& path);
  // The ticket of the navigation whose document is on screen (0 before the
  // first); in a DocumentComplete handler, the navigation that completed.
  quint64 DocumentTicket() const { return shown_.ticket; }

  // The book path of the page on screen with its "#anchor"; empty before the first page.
  QString LocationURL() const { return location_; }
  // A navigation is pending or loading.
  bool Busy() const { return load_ != LoadState::Idle; }
  // Nothing is loading, the page's text is in and the page has applied every
  // selection, scroll and mark sent to it (marking a very large page goes on
  // in batches).
  bool Idle() const { return !Busy() && inFlight_ == 0 && !state_.marking && !textPending_; }

  void SetExternalHandler(ExternalHandler handler) { externalHandler_ = std::move(handler); }

  // The visible text of the page on screen, as the reader sees it: one break
  // character between blocks and lines, a tab between table cells. Empty
  // until the text is in (TextReady).
  const QString& PageText() const { return text_; }
  bool TextReady() const { return HasDocument() && !textPending_; }
  // Runs `then` once the text of the document on screen is in: at once when
  // it is, otherwise when it has been read. Dropped when another document
  // comes first or no document is shown.
  void WhenTextReady(std::function<void()> then);
  QString SelectedText() const;
  // What the page reported last about itself.
  struct ViewState {
    int selectionTop = -1;  // the selection's first line from the top of the view, -1 without one
    int scroll = 0;
    int scrollMax = 0;
    double textPixelSize = 0;  // the first words' size on screen
    QString images;            // "WxH ..." of the first pictures
    bool marking = false;
  };
  const ViewState& State() const { return state_; }

  // Stretches of PageText. The selection stays as set until the reader or
  // another call changes it; Marks() are the stretches painted red.
  void Select(const TextBookmark& stretch);
  TextBookmark Selection() const { return selection_; }
  // top: the stretch's line becomes the top line; otherwise the stretch is
  // scrolled into view clear of the bottom part coveredBottom pixels high.
  void ScrollTo(const TextBookmark& stretch, bool top, int coveredBottom = 0);
  // Replaces the marks this view made before by these, merged where they overlap.
  void Mark(const std::vector<TextBookmark>& stretches);
  // Marks what `find` gives once the text is in (at once when it is); a Mark
  // or another MarkWhenTextReady before then supersedes it.
  void MarkWhenTextReady(std::function<std::vector<TextBookmark>()> find);
  const std::vector<TextBookmark>& Marks() const { return marks_; }
  void SelectAll();
  void CopySelection();
  void ClearSelection();

  // Text size: 0 smallest .. 4 largest; 2 shows the page as written.
  ZoomRange GetZoomRange() const { return {0, 4}; }
  int ZoomLevel() const { return zoom_; }
  void SetZoomLevel(int level);  // held to the range
  // The printer that print, preview and page setup share (PrintCommands).
  QPrinter* Printer();
  // The page on screen as a PDF file, put in place only once it is whole;
  // false, with why in error, when it could not be written.
  bool PrintToPdfFile(const QString& file, QString* error = nullptr);
  bool PrintToPdfFile(const QString& file, const QPageLayout& layout, QString* error = nullptr);

  // The host of the loaded document; every new document starts without one.
  bool HasDocument() const { return shown_.ticket != 0; }
  // The document on screen is the view's own error page (a page that could
  // not be loaded or shown), not one of the book's.
  bool ShowsErrorPage() const { return HasDocument() && shown_.isError; }
  bool SetUIHandler(std::shared_ptr<DocHostUIHandler> handler);  // false while nothing is loaded
  const std::shared_ptr<DocHostUIHandler>& UIHandler() const { return uiHandler_; }
  // What a right click shows while the document has no host.
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  // Opens the context menu at a point of the view, as a right click there does.
  void ShowContextMenuAt(const QPoint& pos, DocHostUIHandler::MenuKind kind);

  // The page's renderer process, 0 while none runs.
  qint64 RendererPid() const;
  // How long the renderer may leave a load or our script unanswered before
  // the view ends it and shows its error page for the location. A page of
  // 256 KB of binary bytes, which does show in the end, holds the renderer
  // for 3-4 s on an idle machine and past 10 s on a loaded one.
  static constexpr int kRendererAnswerLimitMs = 30000;
  // How long it may still owe an answer once the reader has asked for
  // another page: a page it cannot get through then holds the reader no longer.
  static constexpr int kRendererLeaveLimitMs = 5000;

 Q_SIGNALS:
  void BeforeNavigate2(const QString& url);
  void NavigateComplete2(const QString& url);
  void DocumentComplete(const QString& url);
  void ProgressChange(int progress, int progressMax);
  // The page has applied every command sent to it.
  void Settled();
  // Marks() were replaced (a new document starts without marks: NavigateComplete2).
  void MarksChanged();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return nullptr; }

 private:
  friend class BookPage;
  // Where the latest navigation is: waiting for the event loop (BeforeNavigate2
  // not raised yet), loading in the engine, or done (Idle).
  enum class LoadState { Idle, Queued, Loading };
  struct Navigation {
    quint64 ticket = 0;
    QString path;          // the book path as asked for, with its anchor
    QUrl url;              // the document loaded for it, without its anchor; empty for our error page
    bool isError = false;  // the document is our error page
  };
  void RunNavigation(quint64 ticket);
  // The engine's or the document's word that a document has loaded: the
  // ticket of the navigation it belongs to, 0 for none of ours.
  quint64 TicketOf(const QUrl& url) const;
  void LoadEnded(quint64 ticket, bool succeeded);
  // The text the page sent by itself, for the document it was loaded from.
  void TextSent(const QUrl& from, int length, const QString& start);
  // Raises one of a navigation's signals; false when a handler started
  // another navigation meanwhile (a handler may run the event loop) or the
  // view went away.
  template <typename Raise>
  bool RaiseFor(quint64 ticket, Raise raise);
  QString OurScript() const;
  void StartReadingText();
  void ReadText(int length);
  void TextRead();
  void ShowError(const QString& path, const QString& title, const QString& text);
  void RendererDied();
  void DownloadRefused(const QUrl& url);
  // Something of ours waits for the renderer. A print is long work of its
  // own, not a sign of a renderer that stopped: it is waited for in full.
  bool Waiting() const { return printing_ == 0 && (Busy() || inFlight_ > 0 || textPending_ || state_.marking); }
  // The page decides on a navigation it asks for itself (links, scripts).
  bool AcceptNavigation(const QUrl& url, int type, bool isMainFrame);
  void RunScript(const QString& call, std::function<void(const QVariant&)> done = {});
  void TakeState(const QVariant& state);
  void SendMarks(const std::shared_ptr<std::vector<TextBookmark>>& stretches, std::size_t from, quint64 job);
  // Hands a link out of the book to the desktop (a mail link without what
  // could attach a file or run a command).
  void OpenOutside(const QUrl& url);
  void ApplyZoom();

  BookWebProfile& profile_;
  const BookDir* book_ = nullptr;
  QString host_;
  BookPage* page_ = nullptr;
  ExternalHandler externalHandler_;
  LoadState load_ = LoadState::Idle;
  Navigation current_;  // the latest navigation; in flight unless load_ is Idle
  // The navigation whose document is on screen (ticket 0 before the first),
  // its path without the anchor; a script's answer for an older one is dropped.
  Navigation shown_;
  QString location_;  // the page on screen with its anchor
  int inFlight_ = 0;
  quint64 markJob_ = 0;
  quint64 markCalls_ = 0;  // every Mark and MarkWhenTextReady

  bool textPending_ = false;  // the document on screen has not given its text yet
  std::vector<std::function<void()>> textWaiters_;

  QString text_;
  TextBookmark selection_;
  std::vector<TextBookmark> marks_;
  ViewState state_;

  std::shared_ptr<QPrinter> printer_;  // made on first use
  std::shared_ptr<DocHostUIHandler> uiHandler_;
  QMenu* popupMenu_ = nullptr;
  QPointer<QWidget> proxy_;
  ReaderGestures gestures_;
  RendererWatchdog* watchdog_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once the view is going away
  int zoom_ = 2;
  int printing_ = 0;  // prints to a PDF under way
};

}  // namespace spravka
