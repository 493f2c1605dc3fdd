/*
 * Makes the tooltips of the results list: the whole title when it is drawn cut, then the passages
 * where the query matches. The event filter turns a hover or the space key into Ask, which shows
 * what is known at once and leaves missing passages to a pool thread. The thread queues its result
 * back to Made, which caches it and refreshes the tooltip if it is still wanted. The cache and the
 * pending request stay on the window's thread; a job works on its own copies and reaches the tips
 * only through the locked channel.
 */
#include "ui/search/result_tips.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThreadPool>
#include <QToolTip>
#include <mutex>
#include <string>
#include <vector>

#include "core/book/data_paths.h"
#include "core/search/snippet.h"
#include "ui/common/text_convert.h"
#include "ui/common/title_tip.h"
#include "ui/search/result_list_view.h"

namespace spravka {
namespace {

// Passages kept per query; a line asked for past them is made again.
constexpr std::size_t kKeptTopics = 256;

// Each piece is escaped by itself, so characters such as < in the page's text show as text while
// the tags around them work. No snippets give an empty string.
QString PassagesHtml(const std::vector<Snippet>& snippets) {
  QString html;
  for (const Snippet& s : snippets) {
    html += QStringLiteral("<p style=\"white-space:pre-wrap\">") + FromCp1251(s.before).toHtmlEscaped() +
            QStringLiteral("<b>") + FromCp1251(s.hit).toHtmlEscaped() + QStringLiteral("</b>") +
            FromCp1251(s.after).toHtmlEscaped() + QStringLiteral("</p>");
  }
  return html;
}

}  // namespace

// What a pool thread hands its passages to: nothing once the tips are gone.
struct ResultTips::Channel {
  // Held while a job checks tips and posts to it, and while the destructor clears it. Each job
  // shares ownership of the channel, so the mutex outlives the tips.
  std::mutex mutex;
  ResultTips* tips = nullptr;
};

ResultTips::ResultTips(ResultListView& list, const GrowList<SearchHit>& hits, const BookDir& book,
                       const StringList& files)
    : QObject(&list), list_(list), hits_(hits), book_(book), files_(files), channel_(std::make_shared<Channel>()) {
  channel_->tips = this;
  viewport_ = list_.viewport();
  viewport_->installEventFilter(this);
  // Moves without a button come only so: they tell that the pointer has left a line.
  viewport_->setMouseTracking(true);
  list_.installEventFilter(this);
}

ResultTips::~ResultTips() {
  const std::lock_guard<std::mutex> lock(channel_->mutex);
  channel_->tips = nullptr;
}

void ResultTips::SetQuery(const PreparedQuery& query) {
  // Jobs still running for the earlier query carry the old number, and Made drops their results.
  ++generation_;
  query_ = query;
  made_.clear();
  asked_.clear();
  pending_ = {};
}

// No value means the passages are not made yet; an empty string means they were made and there are
// none.
std::optional<QString> ResultTips::PassagesOf(int topic) const {
  const auto it = made_.find(topic);
  if (it == made_.end()) return std::nullopt;
  return it->second;
}

void ResultTips::Show(int line, const QPoint& global) {
  // The row of a point below the last line is -1, which ends here and hides the tooltip.
  if (line < 0 || line >= hits_.count()) {
    QToolTip::hideText();
    return;
  }
  const int topic = hits_[line].topic;
  QString tip;
  if (list_.TitleCut(line)) tip = WholeTitleTip(list_.LineTitle(line));
  if (const auto passages = PassagesOf(topic)) tip += *passages;
  const QRect rect = list_.visualRect(list_.model()->index(line, 0));
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(global, tip, list_.viewport(), rect);
}

void ResultTips::Ask(int line, const QPoint& global) {
  if (line < 0 || line >= hits_.count() || !query_ || !query_->matchable()) {
    pending_ = {};
    Show(line, global);
    return;
  }
  const int topic = hits_[line].topic;
  if (made_.count(topic) != 0) {
    pending_ = {};
    Show(line, global);
    return;
  }
  // Set before the passages are made, as Made shows them only for the topic that is pending.
  pending_ = {line, topic, global};
  Show(line, global);  // the whole title meanwhile, when it is cut
  // A job for this topic is already under way; its result will serve the request just stored.
  if (!asked_.insert(topic).second) return;
  const auto file =
      static_cast<std::size_t>(topic) < files_.size() ? files_[static_cast<std::size_t>(topic)] : std::string();
  std::optional<std::filesystem::path> page;
  if (!file.empty()) page = book_.Resolve(std::string(DataPaths::Information) + file);
  const quint64 generation = generation_;
  if (!page) {
    // An empty result is cached too, so the next request for this topic stops at made_.
    Made(generation, topic, QString());
    return;
  }
  // The page is read and searched away from the window.
  QThreadPool::globalInstance()->start([channel = channel_, path = *page, query = *query_, generation, topic] {
    QString html;
    try {
      html = PassagesHtml(PageFileSnippets(path, query));
    } catch (...) {
      html.clear();  // out of memory: the line shows no passages
    }
    // The lock covers both the check and the posting, so the tips cannot go away in between. The
    // call itself runs later on their own thread, where the cache may be touched.
    const std::lock_guard<std::mutex> lock(channel->mutex);
    if (!channel->tips) return;
    QMetaObject::invokeMethod(
        channel->tips, [tips = channel->tips, generation, topic, html] { tips->Made(generation, topic, html); },
        Qt::QueuedConnection);
  });
}

void ResultTips::Made(quint64 generation, int topic, const QString& passages) {
  if (generation != generation_) return;
  asked_.erase(topic);
  // The whole cache goes at once: with 256 topics kept, the next new one empties it and is then
  // the only entry.
  if (made_.size() >= kKeptTopics) made_.clear();
  // Stored before the signal, so a slot can already read it through PassagesOf.
  made_[topic] = passages;
  Q_EMIT passagesReady(topic);
  // The hits may have changed while the job ran, so the line must still exist and still hold this
  // topic.
  if (pending_.topic == topic && pending_.line < hits_.count() && hits_[pending_.line].topic == topic) {
    const Pending shown = pending_;
    pending_ = {};
    Show(shown.line, shown.global);
  }
}

bool ResultTips::eventFilter(QObject* watched, QEvent* event) {
  // Only the pointers are compared: the list may be going away.
  if (watched == viewport_) {
    switch (event->type()) {
      case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        Ask(list_.indexAt(help->pos()).row(), help->globalPos());
        return true;
      }
      case QEvent::MouseMove: {
        // The pointer has gone to another line: a tooltip still on its way is not wanted.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Off the lines indexAt gives row -1, so moving onto empty space cancels the request as
        // well.
        if (pending_.line >= 0 && list_.indexAt(at).row() != pending_.line) pending_ = {};
        break;
      }
      case QEvent::Leave:
        pending_ = {};
        break;
      default:
        break;
    }
  } else if (watched == &list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Space is the keyboard's way to the tooltip, placed at the bottom left corner of the selected
    // line. The key is consumed even with no line selected, so the list does not act on it.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      const int line = list_.SelectedLine();
      if (line >= 0) {
        const QRect rect = list_.visualRect(list_.model()->index(line, 0));
        Ask(line, list_.viewport()->mapToGlobal(rect.bottomLeft()));
      }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace spravka
