// spravka-cli search: the full-text search of the viewer's "Общий поиск" tab.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_query.h"
#include "cli/cli_text.h"
#include "cli/search_context.h"
#include "cli/title_collation.h"
#include "core/book/book_dir.h"
#include "core/book/codepage.h"
#include "core/book/grow_array.h"
#include "core/contents/contents_parser.h"
#include "core/search/forms_query.h"
#include "core/search/search_order.h"
#include "core/search/search_run.h"
#include "core/text/word_forms.h"

namespace spravka::cli {
namespace {

// Tries the value as a name, then as a number, and gives nullopt when it is neither. Without
// --sort the topics with the most hits come first.
std::optional<std::int32_t> ParseSortMode(const std::optional<std::string>& value) {
  if (!value) return SortByCountDescending;
  // The names read as the column buttons do; the digits are the modes' numbers.
  const std::pair<std::string_view, std::int32_t> names[] = {{"count", SortByCountDescending},
                                                             {"count-up", SortByCountAscending},
                                                             {"title", SortByTitleAscending},
                                                             {"title-down", SortByTitleDescending}};
  for (const auto& [name, sortMode] : names) {
    if (*value == name) return sortMode;
  }
  std::int32_t mode = -1;
  const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), mode);
  // from_chars stops at the first character it cannot use, so end has to be the end of the value:
  // "2x" parses as 2 but is refused. "-1" parses in full and fails the range test, and an empty
  // value sets ec.
  if (ec != std::errc() || end != value->data() + value->size() || mode < 0 || mode > 3) return std::nullopt;
  return mode;
}

// Each listed topic's place in the title order of the user's locale, as the
// viewer sorts them (titles the same for the reader share one), from one sort
// of those titles' keys: the hits then sort by integers alone. Topics not
// asked for get place 0.
std::vector<std::int32_t> TitlePlaces(const std::vector<std::string>& titles, std::span<const std::int32_t> topics) {
  const TitleCollation collation;
  // The keys end to end in one buffer; a key's first sixteen bytes as two
  // numbers, most significant first, decide most comparisons on their own.
  std::string keys;
  struct Keyed {
    std::uint64_t head[2];
    std::uint32_t at;
    std::uint32_t length;
    std::int32_t topic;
  };
  std::vector<Keyed> order;
  order.reserve(topics.size());
  for (const std::int32_t topic : topics) {
    const std::size_t at = keys.size();
    collation.AppendSortKey(keys, titles[static_cast<std::size_t>(topic)]);
    Keyed k{{0, 0}, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(keys.size() - at), topic};
    for (std::size_t i = 0; i < 16; ++i) {
      const unsigned byte = i < k.length ? static_cast<unsigned char>(keys[at + i]) : 0u;
      k.head[i / 8] = k.head[i / 8] << 8 | byte;
    }
    order.push_back(k);
  }
  auto rest = [&](const Keyed& k) { return std::string_view(keys).substr(k.at, k.length); };
  auto less = [&](const Keyed& a, const Keyed& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    return rest(a) < rest(b);
  };
  std::sort(order.begin(), order.end(), less);
  std::vector<std::int32_t> places(titles.size(), 0);
  std::int32_t place = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && less(order[i - 1], order[i])) ++place;
    places[static_cast<std::size_t>(order[i].topic)] = place;
  }
  return places;
}

// "topic<TAB>count<TAB>title" and a line break.
void AppendHitLine(std::string& out, const SearchHit& hit, std::string_view title1251) {
  char digits[24];
  auto number = [&](std::int32_t value) {
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    out.push_back('\t');
  };
  number(hit.topic);
  number(hit.count);
  AppendCp1251Field(out, title1251);
  out.push_back('\n');
}

}  // namespace

int RunSearch(const CliContext& context, const CliArgs& args) {
  const CommandMessages messages(context, "search");
  std::string error;
  const auto mode = ParseSortMode(args.Value("--sort"));
  if (!mode) return messages.BadUsage("--sort takes count, count-up, title or title-down (or 0, 1, 2, 3)");
  const auto query = ReadQuery(args, "query", "the query is blank", error);
  if (!query) return messages.BadUsage(error);

  if (!BookFolderUsable(messages, args.book)) return kBookUnusable;
  const BookDir book(args.book);
  Contents topics;
  if (!LoadContentsFile(book, topics, error)) return messages.BookUnusable(error);

  PreparedQuery prepared = PreparedQuery::Unmatchable();
  if (args.Has("--forms")) {
    // Only the dictionary's entries that this query's forms need: most of its
    // load is passed over.
    const auto forms = WordForms::LoadDefaultFor(FormsQuery::WordsOf(query->cp1251));
    if (!forms) return messages.BadUsage("--forms needs the Russian dictionary (hunspell-ru), which is not installed");
    if (query->matchable) prepared = PreparedQuery(FormsQuery::Make(query->cp1251, *forms));
  } else if (query->matchable) {
    prepared = PreparedQuery(query->cp1251, CountOptions{args.Has("--word"), args.Has("--case")});
  }
  // With cores to spare the title order of every topic is worked out while
  // the pages are read; on one, only the found topics' order, after.
  std::vector<std::int32_t> places;
  std::jthread ordering;  // joined before the hits are sorted, or on the way out
  if (SearchRun::DefaultThreads() > 1 && prepared.matchable()) {
    ordering = std::jthread([&] {
      try {
        std::vector<std::int32_t> all(topics.TopicTitles.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i);
        places = TitlePlaces(topics.TopicTitles, all);
      } catch (...) {
        places.clear();  // out of memory: worked out after the search, as on one core
      }
    });
  }
  GrowList<SearchHit> hits(1000);
  {
    SearchRun run(book, topics.TopicFiles, PreparedQuery(prepared), nullptr);
    for (std::int32_t i = 0; i < run.topicCount(); ++i) {
      if (const std::int32_t k = run.CountOf(i)) hits.Append({i, k});
    }
  }
  if (ordering.joinable()) ordering.join();
  const std::span<SearchHit> found(hits.begin(), hits.end());
  if (places.size() != topics.TopicTitles.size()) {
    std::vector<std::int32_t> listed;
    listed.reserve(found.size());
    for (const SearchHit& hit : found) listed.push_back(hit.topic);
    places = TitlePlaces(topics.TopicTitles, listed);
  }
  SortSearchHitsByPlace(found, *mode, places);
  const bool passages = args.Has("--context");
  // The lines made in one buffer and handed over in pieces of a few hundred
  // kilobytes: five insertions a line cost more than making the line.
  std::string lines;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const SearchHit& hit = found[i];
#if defined(__GNUC__)
    // The titles are read in the order of the counts, all over memory: the
    // one a few lines on is asked for now, so that it is in when its turn comes.
    if (i + 8 < found.size()) __builtin_prefetch(&topics.TopicTitles[static_cast<std::size_t>(found[i + 8].topic)]);
#endif
    AppendHitLine(lines, hit, topics.TopicTitles[static_cast<std::size_t>(hit.topic)]);
    if (passages) {
      context.out << lines;
      lines.clear();
      WriteSearchContext(context.out, book, topics.TopicFiles[static_cast<std::size_t>(hit.topic)], prepared);
    } else if (lines.size() >= (std::size_t{1} << 18)) {
      context.out << lines;
      lines.clear();
    }
  }
  context.out << lines;
  return kOk;
}

}  // namespace spravka::cli
