#include "ui/page/page_view.h"

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWheelEvent>

#include "core/book/book_dir.h"
#include "core/page/book_link.h"
#include "core/page/mail_link.h"
#include "ui/common/text_convert.h"
#include "ui/page/book_scheme.h"
#include "ui/page/book_web_profile.h"
#include "ui/page/page_bridge.h"
#include "ui/page/page_script.h"

namespace spravka {
namespace {

bool IsExternalScheme(const QString& scheme) {
  return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
         scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
         scheme.compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
}

QUrl WithoutFragment(QUrl url) {
  url.setFragment(QString());
  return url;
}

// A large page's text comes over in pieces, so that no answer holds the window.
constexpr int kTextChunk = 1 << 19;

}  // namespace

// The engine's page with our answers to what a page asks for itself.
class BookPage final : public QWebEnginePage {
 public:
  BookPage(QWebEngineProfile* profile, PageView* view) : QWebEnginePage(profile, view), view_(view) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    return view_->AcceptNavigation(url, static_cast<int>(type), isMainFrame);
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
  // Should a page's script ever run, it shows no box and asks nothing. The
  // engine asks its leave-page question as a confirm: yes, so that no page
  // can keep its place.
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return true; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

 private:
  PageView* view_;
};

PageView::PageView(BookWebProfile& profile, QWidget* parent) : QWebEngineView(parent), profile_(profile) {
  page_ = new BookPage(profile_.Profile(), this);
  DenyPageRequests(page_);
  setPage(page_);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setAcceptDrops(false);
  externalHandler_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  auto* bridge = new PageBridge(page_);
  // From the event loop: the engine calls the bridge inside its own work.
  connect(
      bridge, &PageBridge::Loaded, this, [this](const QUrl& from) { LoadEnded(TicketOf(from), true); },
      Qt::QueuedConnection);
  connect(bridge, &PageBridge::TextRead, this, &PageView::TextSent, Qt::QueuedConnection);
  connect(
      bridge, &PageBridge::OutsideLinkClicked, this,
      [this](const QUrl& url) {
        // Only a reader's press opens anything, once.
        if (IsExternalScheme(url.scheme()) && gestures_.Take()) OpenOutside(url);
      },
      Qt::QueuedConnection);
  // Our script comes into every document of the page by itself, in its own
  // world; a load does not wait for anything of ours.
  QWebEngineScript script;
  script.setName(QStringLiteral("spravka"));
  script.setSourceCode(OurScript());
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(false);
  page_->scripts().insert(script);
  // The engine's widget goes into the window now: made while the window is
  // already shown, it would make the window system give the window a new id.
  page_->setHtml(QString());
  watchdog_ = new RendererWatchdog(
      page_, [this] { return Waiting(); }, kRendererAnswerLimitMs, kRendererLeaveLimitMs);
  connect(profile_.Profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
    if (download->page() != page_) return;
    download->cancel();
    DownloadRefused(download->url());
  });
  connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) LoadEnded(TicketOf(info.url()), true);
    // A failure without an error is no report of ours (see LoadEnded),
    // nor one that a newer load aborted.
    constexpr int kAborted = -3;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != 0 &&
        info.errorCode() != kAborted) {
      LoadEnded(TicketOf(info.url()), false);
    }
  });
  connect(page_, &QWebEnginePage::loadProgress, this, [this](int progress) {
    if (Busy() && progress < 100) Q_EMIT ProgressChange(progress, 100);
  });
  connect(page_, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            watchdog_->Reset();
            if (status != QWebEnginePage::NormalTerminationStatus) {
              QMetaObject::invokeMethod(this, &PageView::RendererDied, Qt::QueuedConnection);
            }
          });
  connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    // An anchor of the page on screen, followed inside the page.
    if (Busy() || !HasDocument() || shown_.isError || WithoutFragment(url) != shown_.url) return;
    location_ = shown_.path;
    if (url.hasFragment()) location_ += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
  });
  connect(page_, &QWebEnginePage::scrollPositionChanged, this,
          [this](const QPointF& position) { state_.scroll = qRound(position.y()); });
}

PageView::~PageView() {
  *alive_ = false;
  // The engine's page goes with the widget base, after this part is gone: it must call nothing of ours.
  disconnect(page_, nullptr, this, nullptr);
  if (proxy_) proxy_->removeEventFilter(this);
  if (!host_.isEmpty()) profile_.UnregisterBook(host_);
}

void PageView::SetBook(const BookDir* book) {
  if (!host_.isEmpty()) profile_.UnregisterBook(host_);
  book_ = book;
  host_ = book ? profile_.RegisterBook(book) : QString();
}

quint64 PageView::Navigate(const QString& path) {
  const bool leaving = Waiting();
  current_ = Navigation{current_.ticket + 1, path, QUrl(), false};
  load_ = LoadState::Queued;
  watchdog_->Arm(leaving);
  const quint64 ticket = current_.ticket;
  QMetaObject::invokeMethod(
      this, [this, ticket] { RunNavigation(ticket); }, Qt::QueuedConnection);
  return ticket;
}

template <typename Raise>
bool PageView::RaiseFor(quint64 ticket, Raise raise) {
  const QPointer<PageView> self(this);
  raise();
  return self && current_.ticket == ticket;
}

void PageView::RunNavigation(quint64 ticket) {
  if (ticket != current_.ticket || load_ != LoadState::Queued) return;  // superseded by a later Navigate
  const QString path = current_.path;
  if (!RaiseFor(ticket, [&] { Q_EMIT BeforeNavigate2(path); })) return;
  if (!RaiseFor(ticket, [&] { Q_EMIT ProgressChange(0, 100); })) return;
  load_ = LoadState::Loading;
  if (host_.isEmpty()) {
    ShowError(path, QStringLiteral("Страница не найдена"), QStringLiteral("Не удается открыть файл"));
    return;
  }
  QUrl url = BookUrl(host_, path);
  // Every navigation is a document of its own, also to an anchor of the page on screen.
  url.setQuery(QStringLiteral("n=%1").arg(ticket));
  current_.url = WithoutFragment(url);
  page_->load(url);
}

void PageView::ShowError(const QString& path, const QString& title, const QString& text) {
  const auto bookPath = ToCp1251(QString(path).section(QLatin1Char('#'), 0, 0));
  const QString shown = book_ && bookPath ? QString::fromStdString(book_->DisplayPath(*bookPath)) : path;
  current_.path = path;
  current_.url = QUrl();
  current_.isError = true;
  load_ = LoadState::Loading;
  page_->setHtml(ErrorPageHtml(title, text, shown));
}

void PageView::RendererDied() {
  // A navigation still waiting for the event loop starts a new renderer of its own.
  if (load_ == LoadState::Queued) return;
  // Until the next load the view names the page it lost.
  const QString path = Busy() ? current_.path : location_;
  if (path.isEmpty()) return;
  if (!Busy()) current_ = Navigation{current_.ticket + 1, path, QUrl(), true};
  inFlight_ = 0;
  state_.marking = false;
  ShowError(path, QStringLiteral("Страница не может быть показана"),
            QStringLiteral("Процесс, который рисовал страницу, завершился. Откройте её снова."));
}

void PageView::DownloadRefused(const QUrl& url) {
  // A file the engine would save instead of showing: our load ends with the
  // error page naming it.
  if (load_ != LoadState::Loading || current_.isError || WithoutFragment(url) != current_.url) return;
  ShowError(current_.path, QStringLiteral("Страница не найдена"), QStringLiteral("Не удается открыть файл"));
}

quint64 PageView::TicketOf(const QUrl& url) const {
  // The end of a load that a later Navigate superseded before its own load
  // began names no navigation of ours (the engine's report of a load comes
  // after the document's).
  if (load_ != LoadState::Loading) return 0;
  const bool ours = current_.isError ? url.scheme() == QLatin1String("data") : WithoutFragment(url) == current_.url;
  return ours ? current_.ticket : 0;
}

void PageView::LoadEnded(quint64 ticket, bool succeeded) {
  // The engine keeps one load state for the page. A navigation the page
  // starts and we refuse is still wound down after our answer, and its end
  // can be reported for our load that follows it: as "stopped" or as a
  // failure without an error, and our load's own end then never comes. The
  // document's own word (PageBridge::Loaded) completes our load all the same;
  // whichever of the two comes first completes it.
  if (ticket == 0 || ticket != current_.ticket || load_ != LoadState::Loading) return;
  if (!succeeded && !current_.isError) {
    ShowError(current_.path, QStringLiteral("Страница не найдена"), QStringLiteral("Не удается открыть файл"));
    return;
  }
  page_->history()->clear();
  shown_ = current_;
  shown_.path = current_.path.section(QLatin1Char('#'), 0, 0);
  location_ = current_.path;
  uiHandler_.reset();
  text_.clear();
  selection_.clear();
  marks_.clear();
  state_ = ViewState();
  ApplyZoom();
  textPending_ = true;
  textWaiters_.clear();
  if (!RaiseFor(ticket, [&] { Q_EMIT NavigateComplete2(location_); })) return;
  load_ = LoadState::Idle;
  // The text is read while the page is already shown.
  StartReadingText();
  if (!RaiseFor(ticket, [&] { Q_EMIT ProgressChange(100, 100); })) return;
  Q_EMIT DocumentComplete(location_);
}

QString PageView::OurScript() const {
  return PageBridge::ChannelScript() + QStringLiteral(";\n") + PageScriptSource() +
         QStringLiteral(";window.__spr.connect();");
}

void PageView::StartReadingText() {
  // The page sends its text by itself (TextSent) once its script has its channel to us.
  constexpr int kSentByThePage = -2;
  RunScript(
      QStringLiteral("window.__spr ? (window.__spr.sendsText ? %1 : window.__spr.readOnce()) : -1").arg(kSentByThePage),
      [this](const QVariant& length) {
        if (length.toInt() == kSentByThePage) return;
        if (length.toInt() >= 0) {
          ReadText(length.toInt());
          return;
        }
        // A document the engine gave no scripts to (none is known): ours comes now.
        RunScript(OurScript() + QStringLiteral("window.__spr.readOnce()"),
                  [this](const QVariant& again) { ReadText(again.toInt()); });
      });
}

void PageView::TextSent(const QUrl& from, int length, const QString& start) {
  const bool shown = shown_.isError ? from.scheme() == QLatin1String("data") : WithoutFragment(from) == shown_.url;
  if (!HasDocument() || !shown || !textPending_ || !text_.isEmpty()) return;
  text_ = start;
  ReadText(length);
}

void PageView::ReadText(int length) {
  if (text_.size() >= length) {
    TextRead();
    return;
  }
  const qsizetype from = text_.size();
  RunScript(QStringLiteral("window.__spr.chunk(%1,%2)").arg(from).arg(kTextChunk),
            [this, length, from](const QVariant& piece) {
              if (text_.size() != from) return;  // the text came in meanwhile
              const QString part = piece.toString();
              if (part.isEmpty()) {
                TextRead();
                return;
              }
              text_ += part;
              ReadText(length);
            });
}

void PageView::TextRead() {
  textPending_ = false;
  const quint64 document = shown_.ticket;
  std::vector<std::function<void()>> waiters;
  waiters.swap(textWaiters_);
  for (const auto& then : waiters) {
    if (!*alive_ || shown_.ticket != document) return;
    then();
  }
  RunScript(QStringLiteral("window.__spr.state()"));
}

void PageView::WhenTextReady(std::function<void()> then) {
  if (!HasDocument() || !then) return;
  if (!textPending_) {
    then();
    return;
  }
  textWaiters_.push_back(std::move(then));
}

void PageView::MarkWhenTextReady(std::function<std::vector<TextBookmark>()> find) {
  const quint64 call = ++markCalls_;
  WhenTextReady([this, call, find = std::move(find)] {
    if (markCalls_ == call) Mark(find());
  });
}

bool PageView::AcceptNavigation(const QUrl& url, int type, bool isMainFrame) {
  using Page = QWebEnginePage;
  if (type == Page::NavigationTypeBackForward || type == Page::NavigationTypeReload) return false;
  if (!isMainFrame) return profile_.Allowed(url);
  if (url.scheme() == QLatin1String("data")) return current_.isError || !HasDocument();
  if (!current_.url.isEmpty() && WithoutFragment(url) == current_.url) return true;

  // Out of the book only by the reader's click, which our script reports
  // (PageBridge::outsideLink): a navigation's type does not tell a script's from the reader's.
  if (IsExternalScheme(url.scheme())) return false;
  const std::optional<QString> path = BookPathOf(url, host_);
  if (!path) return false;  // other schemes and hosts are neither loaded nor handed on
  // A page that reloads itself by its own doing (a refresh to itself)
  // would keep the view loading for ever.
  if (type != Page::NavigationTypeLinkClicked && path->compare(shown_.path, Qt::CaseInsensitive) == 0 &&
      !url.hasFragment()) {
    return false;
  }
  const QUrl shown = page_->url();
  if (WithoutFragment(url) == WithoutFragment(shown) && url.hasFragment()) {
    // An anchor of the page on screen: the engine scrolls there, nothing loads.
    location_ = shown_.path + QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
    return true;
  }
  QString target = *path;
  if (url.hasFragment()) target += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
  Navigate(target);
  return false;
}

void PageView::RunScript(const QString& call, std::function<void(const QVariant&)> done) {
  if (!HasDocument()) return;
  ++inFlight_;
  watchdog_->Arm();
  const quint64 document = shown_.ticket;
  page_->runJavaScript(call, QWebEngineScript::ApplicationWorld,
                       [this, alive = alive_, document, done = std::move(done)](const QVariant& result) {
                         // The engine answers every pending call, also while the view is going away.
                         if (!*alive) return;
                         if (inFlight_ > 0) --inFlight_;
                         if (shown_.ticket != document) return;
                         TakeState(result);
                         if (done) done(result);
                         if (*alive && Idle()) Q_EMIT Settled();
                       });
}

void PageView::TakeState(const QVariant& value) {
  const QVariantMap map = value.toMap();
  if (map.isEmpty()) return;
  const qreal zoom = zoomFactor();
  state_.selectionTop = map.value(QStringLiteral("selTop")).toDouble() < 0
                            ? -1
                            : qRound(map.value(QStringLiteral("selTop")).toDouble() * zoom);
  state_.scroll = qRound(map.value(QStringLiteral("scroll")).toDouble());
  state_.scrollMax = qRound(map.value(QStringLiteral("scrollMax")).toDouble());
  state_.textPixelSize = map.value(QStringLiteral("fontPx")).toDouble() * zoom;
  state_.images = map.value(QStringLiteral("images")).toString();
  const bool wasMarking = state_.marking;
  state_.marking = map.value(QStringLiteral("marking")).toBool();
  if (state_.marking) {
    // Marking goes on in the page in batches; ask again until it is done.
    QTimer::singleShot(20, this, [this] { RunScript(QStringLiteral("window.__spr.state()")); });
  } else if (wasMarking && Idle()) {
    Q_EMIT Settled();
  }
}

QString PageView::SelectedText() const {
  if (!selection_.isEmpty() && !textPending_) return text_.mid(selection_.start, selection_.end - selection_.start);
  return page_->selectedText();
}

void PageView::Select(const TextBookmark& stretch) {
  if (stretch.isEmpty()) {
    ClearSelection();
    return;
  }
  selection_ = stretch;
  RunScript(QStringLiteral("window.__spr.select(%1,%2)").arg(stretch.start).arg(stretch.end));
}

void PageView::ScrollTo(const TextBookmark& stretch, bool top, int coveredBottom) {
  if (stretch.isEmpty()) return;
  const int covered = qMax(0, qRound(coveredBottom / zoomFactor()));
  RunScript(QStringLiteral("window.__spr.scrollTo(%1,%2,%3,%4)")
                .arg(stretch.start)
                .arg(stretch.end)
                .arg(top ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(covered));
}

void PageView::Mark(const std::vector<TextBookmark>& stretches) {
  ++markCalls_;
  std::vector<TextBookmark> merged;
  merged.reserve(stretches.size());
  for (const TextBookmark& s : stretches) {
    if (s.isEmpty() || s.end <= s.start) continue;
    if (!merged.empty() && s.start <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, s.end);
    } else {
      merged.push_back(s);
    }
  }
  if (merged.empty() && marks_.empty()) return;
  marks_ = merged;
  Q_EMIT MarksChanged();
  // The stretches go over in pieces, each from the event loop, so that
  // millions of them never hold the window.
  auto pieces = std::make_shared<std::vector<TextBookmark>>(std::move(merged));
  const quint64 job = ++markJob_;
  RunScript(QStringLiteral("window.__spr.markBegin()"));
  SendMarks(pieces, 0, job);
}

void PageView::SendMarks(const std::shared_ptr<std::vector<TextBookmark>>& stretches, std::size_t from, quint64 job) {
  if (job != markJob_) return;  // a newer marking took over
  constexpr std::size_t kPiece = 50000;
  if (from >= stretches->size()) {
    RunScript(QStringLiteral("window.__spr.markEnd()"), [this](const QVariant&) {
      // Splitting the text for the marks loses a selection inside it: ours comes back.
      if (!selection_.isEmpty()) {
        RunScript(QStringLiteral("window.__spr.select(%1,%2)").arg(selection_.start).arg(selection_.end));
      }
    });
    return;
  }
  const std::size_t to = std::min(stretches->size(), from + kPiece);
  QString call;
  call.reserve(static_cast<qsizetype>(to - from) * 16 + 32);
  call += QStringLiteral("window.__spr.markAdd([");
  for (std::size_t i = from; i < to; ++i) {
    if (i != from) call += QLatin1Char(',');
    call += QString::number((*stretches)[i].start);
    call += QLatin1Char(',');
    call += QString::number((*stretches)[i].end);
  }
  call += QStringLiteral("])");
  RunScript(call, [this, stretches, to, job](const QVariant&) { SendMarks(stretches, to, job); });
}

void PageView::SelectAll() {
  if (textPending_) {
    // With the text, so that the selection we keep covers it.
    WhenTextReady([this] { SelectAll(); });
    return;
  }
  page_->triggerAction(QWebEnginePage::SelectAll);
  selection_ = TextBookmark{0, static_cast<int>(text_.size())};
}

void PageView::CopySelection() {
  if (textPending_) {
    WhenTextReady([this] { CopySelection(); });  // after a select all that waits
    return;
  }
  page_->triggerAction(QWebEnginePage::Copy);
}

void PageView::ClearSelection() {
  selection_.clear();
  RunScript(QStringLiteral("window.__spr.clearSelection()"));
}

bool PageView::SetUIHandler(std::shared_ptr<DocHostUIHandler> handler) {
  if (!HasDocument()) return false;
  uiHandler_ = std::move(handler);
  return true;
}

void PageView::ShowContextMenuAt(const QPoint& pos, DocHostUIHandler::MenuKind kind) {
  const QPoint global = mapToGlobal(pos);
  const std::shared_ptr<DocHostUIHandler> handler = uiHandler_;  // the host may be replaced meanwhile
  if (handler && handler->ShowContextMenu(kind, global)) return;
  if (popupMenu_) popupMenu_->popup(global);
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  using Kind = DocHostUIHandler::MenuKind;
  Kind kind = Kind::Default;
  if (QWebEngineContextMenuRequest* request = lastContextMenuRequest()) {
    if (request->linkUrl().isValid() && !request->linkUrl().isEmpty())
      kind = Kind::Anchor;
    else if (request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage)
      kind = Kind::Image;
    else if (!request->selectedText().isEmpty())
      kind = Kind::TextSelection;
  }
  ShowContextMenuAt(event->pos(), kind);
}

bool PageView::event(QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    contextMenuEvent(static_cast<QContextMenuEvent*>(event));
    return true;
  }
  // The engine draws into a child of its own that takes the focus and the keys.
  if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded) {
    auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
    if (child && child != proxy_) {
      child->installEventFilter(this);
      proxy_ = child;
    }
  }
  return QWebEngineView::event(event);
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == proxy_) {
    gestures_.Note(*event);
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool menuKey =
          key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
      if (menuKey) {
        const QPoint cursor = mapFromGlobal(QCursor::pos());
        ShowContextMenuAt(
            rect().contains(cursor) ? cursor : rect().center(),
            page_->hasSelection() ? DocHostUIHandler::MenuKind::TextSelection : DocHostUIHandler::MenuKind::Default);
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      // The reader selects anew: the stretch we selected is no longer it.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) selection_.clear();
    } else if (event->type() == QEvent::Wheel) {
      // Ctrl would resize the page past the view's levels: the wheel only scrolls.
      if (static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier) return true;
    }
  }
  return QWebEngineView::eventFilter(watched, event);
}

void PageView::OpenOutside(const QUrl& url) {
  if (!externalHandler_) return;
  if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
    externalHandler_(QUrl(QString::fromStdString(SafeMailto(url.toString(QUrl::FullyEncoded).toStdString()))));
  } else {
    externalHandler_(url);
  }
}

qint64 PageView::RendererPid() const { return page_->renderProcessPid(); }

}  // namespace spravka
