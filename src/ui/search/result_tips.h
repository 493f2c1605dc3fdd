#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "core/book/grow_array.h"
#include "core/book/working_arrays.h"
#include "core/search/count_in_page.h"

class QWidget;

namespace spravka {

class ResultListView;

// The tooltip of a results line: the whole title when the line shows it
// cut, and up to three passages of the topic's page around its first hits,
// each hit in bold, found by the rules of the search that listed it. Shown
// when the pointer rests on a line, or by Space on the selected line.
// Passages are made only for the line asked for, from the page read on a
// thread of the pool; a line asked for again shows at once.
class ResultTips final : public QObject {
  Q_OBJECT

 public:
  // hits and files outlive this; the list's viewport gets the tooltips.
  ResultTips(ResultListView& list, const GrowList<SearchHit>& hits, const BookDir& book, const StringList& files);
  ~ResultTips() override;
  Q_DISABLE_COPY_MOVE(ResultTips)

  // The query and options of the search that fills the list: passages made
  // for an earlier one are dropped.
  void SetQuery(const PreparedQuery& query);

  // The passages of a topic's line as the tooltip shows them (rich text),
  // once they are made; nothing before.
  std::optional<QString> PassagesOf(int topic) const;

 Q_SIGNALS:
  // A topic's passages are made (an empty text when its page has none).
  void passagesReady(int topic);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Channel;
  void Ask(int line, const QPoint& global);
  void Made(quint64 generation, int topic, const QString& passages);
  void Show(int line, const QPoint& global);

  ResultListView& list_;
  QWidget* viewport_ = nullptr;  // the list's, whose tooltips these are
  const GrowList<SearchHit>& hits_;
  const BookDir& book_;
  const StringList& files_;
  std::optional<PreparedQuery> query_;
  quint64 generation_ = 0;
  std::unordered_map<int, QString> made_;  // topic -> passages, for this query
  std::unordered_set<int> asked_;          // topics whose passages are being made
  struct Pending {
    int line = -1;
    int topic = -1;
    QPoint global;
  } pending_;  // the line whose tooltip waits for its passages
  std::shared_ptr<Channel> channel_;
};

}  // namespace spravka
