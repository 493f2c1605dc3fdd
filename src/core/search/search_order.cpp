#include "core/search/search_order.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/book/codepage.h"

namespace spravka {

SearchSortMode NextModeForTitleButton(std::int32_t mode) {
  // Coming from a count mode or an unknown one, the first click gives ascending titles; a second
  // click turns them round.
  return mode == SortByTitleAscending ? SortByTitleDescending : SortByTitleAscending;
}

SearchSortMode NextModeForCountButton(std::int32_t mode) {
  return mode == SortByCountDescending ? SortByCountAscending : SortByCountDescending;
}

void SortSearchHits(std::span<SearchHit> hits, std::int32_t mode, const TitleCompare& compareTitles) {
  // The last comparison's bool becomes 0 or 1: counts 3 and 5 give -1, 5 and 5 give 0, 5 and 3
  // give 1.
  auto byCount = [](const SearchHit& a, const SearchHit& b) { return a.count < b.count ? -1 : a.count > b.count; };
  auto less = [&](const SearchHit& a, const SearchHit& b) {
    int order = 0;
    switch (mode) {
      case SortByCountAscending:
        order = byCount(a, b);
        if (order == 0 && a.topic != b.topic) order = compareTitles(a.topic, b.topic);
        break;
      case SortByTitleAscending:
        order = a.topic == b.topic ? 0 : compareTitles(a.topic, b.topic);
        if (order == 0) order = -byCount(a, b);
        break;
      case SortByTitleDescending:
        order = a.topic == b.topic ? 0 : -compareTitles(a.topic, b.topic);
        if (order == 0) order = -byCount(a, b);
        break;
      default:  // SortByCountDescending, and any unknown mode
        order = -byCount(a, b);
        if (order == 0 && a.topic != b.topic) order = compareTitles(a.topic, b.topic);
        break;
    }
    return order != 0 ? order < 0 : a.topic < b.topic;
  };
  std::sort(hits.begin(), hits.end(), less);
}

void SortSearchHitsByPlace(std::span<SearchHit> hits, std::int32_t mode, std::span<const std::int32_t> placeOfTopic) {
  // Counts and places are at least 0 and below 2^31: the two keys of a mode
  // in one 64-bit number, larger first where the mode wants it.
  struct Keyed {
    std::uint64_t key;
    SearchHit hit;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(hits.size());
  for (const SearchHit& hit : hits) {
    const auto count = static_cast<std::uint64_t>(static_cast<std::uint32_t>(hit.count));
    const auto place =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(placeOfTopic[static_cast<std::size_t>(hit.topic)]));
    const std::uint64_t fewer = 0xFFFFFFFFu - count;  // more first
    std::uint64_t key = 0;
    switch (mode) {
      case SortByCountAscending:
        key = count << 32 | place;
        break;
      case SortByTitleAscending:
        key = place << 32 | fewer;
        break;
      case SortByTitleDescending:
        key = (0xFFFFFFFFu - place) << 32 | fewer;
        break;
      default:  // SortByCountDescending, and any unknown mode
        key = fewer << 32 | place;
        break;
    }
    keyed.push_back({key, hit});
  }
  const bool inTopicOrder = std::is_sorted(hits.begin(), hits.end(),
                                           [](const SearchHit& a, const SearchHit& b) { return a.topic < b.topic; });
  if (inTopicOrder) {
    // As a search gives them: a stable sort by the key alone keeps the topic
    // order among equal keys. A byte at a time from the lowest, each a pass
    // over the hits; a byte that every key shares (the high ones of counts
    // and places, mostly) takes none.
    std::vector<Keyed> sorted(keyed.size());
    for (int shift = 0; shift < 64; shift += 8) {
      std::array<std::size_t, 256> starts{};
      for (const Keyed& k : keyed) ++starts[(k.key >> shift) & 0xFF];
      if (std::find(starts.begin(), starts.end(), keyed.size()) != starts.end()) continue;
      std::size_t sum = 0;
      for (std::size_t& start : starts) sum += std::exchange(start, sum);
      for (const Keyed& k : keyed) sorted[starts[(k.key >> shift) & 0xFF]++] = k;
      keyed.swap(sorted);
    }
  } else {
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      return a.key != b.key ? a.key < b.key : a.hit.topic < b.hit.topic;
    });
  }
  for (std::size_t i = 0; i < keyed.size(); ++i) hits[i] = keyed[i].hit;
}

namespace {

// Collation weights of 1251 bytes: primary (the letter) and secondary (ё
// after е and the like). Bytes that are not letters or digits keep their
// code order, before the digits.
struct TitleWeights {
  std::array<std::uint16_t, 256> primary{};
  std::array<std::uint8_t, 256> secondary{};
  TitleWeights() {
    // Starts at 1, so a letter that no step below places keeps weight 0 and sorts first.
    std::uint16_t next = 1;
    for (int b = 0; b < 256; ++b) {
      if (!IsLetterOrDigit1251(static_cast<unsigned char>(b))) primary[b] = next++;
    }
    auto place = [&](std::u16string_view letters) {
      for (const char16_t small : letters) {
        const auto byte = UnicodeToCp1251(small);
        if (!byte) continue;
        primary[*byte] = next++;
      }
    };
    place(u"0123456789abcdefghijklmnopqrstuvwxyz");
    // Russian order, each further letter of 1251 right after its nearest one.
    place(u"абвгґдђѓеєжзѕиіїйјклљмнњопрстћќуўфхцчџшщъыьэюя");
    // Must run after the base letter has its place, since it copies that weight; both letters must
    // exist in 1251.
    auto variant = [&](char16_t letter, char16_t base) {
      const auto l = UnicodeToCp1251(letter);
      const auto b = UnicodeToCp1251(base);
      primary[*l] = primary[*b];
      secondary[*l] = 1;
    };
    variant(u'ё', u'е');
    // Capitals weigh as their small letters.
    for (int b = 0; b < 256; ++b) {
      // Comes last because it copies finished weights, the secondary one included, so Ё stands to
      // Е as ё does to е.
      const unsigned char small = FoldCase1251(static_cast<unsigned char>(b));
      if (small != b) {
        primary[b] = primary[small];
        secondary[b] = secondary[small];
      }
    }
  }
};

const TitleWeights& Weights() {
  static const TitleWeights weights;
  return weights;
}

}  // namespace

int CompareTitles1251(std::string_view a, std::string_view b) {
  const TitleWeights& w = Weights();
  const std::size_t n = std::min(a.size(), b.size());
  int secondary = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (w.primary[ca] != w.primary[cb]) return w.primary[ca] < w.primary[cb] ? -1 : 1;
    // Only the first secondary difference is remembered, and a later primary one overrides it:
    // "ёж" sorts before "ел", because ж against л decides.
    if (secondary == 0 && w.secondary[ca] != w.secondary[cb]) secondary = w.secondary[ca] < w.secondary[cb] ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return secondary;
}

}  // namespace spravka
