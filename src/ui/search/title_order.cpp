/*
 * Turns titles into integer ranks by sorting collation keys, so that comparing two ranks orders
 * two titles. The ranks come from a background thread or, if none was begun, from the first call
 * that needs them. A valid pending_ means a result not yet collected; collecting it moves the
 * ranks into place_.
 */
#include "ui/search/title_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "core/book/codepage.h"
#include "ui/common/text_convert.h"

namespace spravka {

TitleOrder::~TitleOrder() {
  if (pending_.valid()) pending_.wait();  // the thread reads the titles
}

void TitleOrder::PrepareInBackground() {
  // Equal sizes mean the ranks are already held; with no titles this is true from the start.
  if (pending_.valid() || place_.size() == titles_.size()) return;
  // The thread gets only the titles and returns its vector, so place_ is never written from there.
  pending_ = std::async(std::launch::async, [&titles = titles_] { return Build(titles); });
}

bool TitleOrder::WaitFor(std::chrono::milliseconds timeout) {
  if (!pending_.valid()) return true;
  if (pending_.wait_for(timeout) != std::future_status::ready) return false;
  // get() leaves pending_ invalid, so later calls return at once.
  place_ = pending_.get();
  return true;
}

std::span<const std::int32_t> TitleOrder::Places() {
  if (pending_.valid()) place_ = pending_.get();
  if (place_.size() != titles_.size()) place_ = Build(titles_);
  return place_;
}

std::vector<std::int32_t> TitleOrder::Build(const StringList& titles) {
  const QLocale locale = QLocale::system();
  QCollator collator{locale};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The C locale's keys are the characters' code points with their case: fold first.
  const bool foldFirst = locale.language() == QLocale::C;
  std::vector<QCollatorSortKey> keys;
  keys.reserve(titles.size());
  for (const std::string& title : titles)
    keys.push_back(collator.sortKey(FromCp1251(foldFirst ? FoldCase(title) : title)));

  std::vector<std::int32_t> byTitle(titles.size());
  std::iota(byTitle.begin(), byTitle.end(), 0);
  std::stable_sort(byTitle.begin(), byTitle.end(), [&keys](std::int32_t a, std::int32_t b) {
    return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
  });
  std::vector<std::int32_t> places(titles.size(), 0);
  std::int32_t place = 0;
  // Titles "b", "A", "a" sort to topics 1, 2, 0 and give places {1, 0, 0}.
  for (std::size_t i = 0; i < byTitle.size(); ++i) {
    if (i > 0 &&
        keys[static_cast<std::size_t>(byTitle[i - 1])].compare(keys[static_cast<std::size_t>(byTitle[i])]) != 0) {
      ++place;
    }
    places[static_cast<std::size_t>(byTitle[i])] = place;
  }
  return places;
}

}  // namespace spravka
