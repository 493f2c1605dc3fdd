#include "ui/search/title_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "core/book/codepage.h"
#include "ui/common/text_convert.h"

namespace spravka {

void TitleOrder::Build() {
  const QLocale locale = QLocale::system();
  QCollator collator{locale};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The C locale's keys are the characters' code points with their case: fold first.
  const bool foldFirst = locale.language() == QLocale::C;
  std::vector<QCollatorSortKey> keys;
  keys.reserve(titles_.size());
  for (const std::string& title : titles_)
    keys.push_back(collator.sortKey(FromCp1251(foldFirst ? FoldCase(title) : title)));

  std::vector<std::int32_t> byTitle(titles_.size());
  std::iota(byTitle.begin(), byTitle.end(), 0);
  std::stable_sort(byTitle.begin(), byTitle.end(), [&keys](std::int32_t a, std::int32_t b) {
    return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
  });
  place_.assign(titles_.size(), 0);
  std::int32_t place = 0;
  for (std::size_t i = 0; i < byTitle.size(); ++i) {
    if (i > 0 &&
        keys[static_cast<std::size_t>(byTitle[i - 1])].compare(keys[static_cast<std::size_t>(byTitle[i])]) != 0) {
      ++place;
    }
    place_[static_cast<std::size_t>(byTitle[i])] = place;
  }
}

}  // namespace spravka
