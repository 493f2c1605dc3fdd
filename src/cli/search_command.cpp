// spravka-cli search: the full-text search of the viewer's "Общий поиск" tab.
#include <charconv>
#include <ostream>

#include "cli/cli_query.h"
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
  if (ec != std::errc() || end != value->data() + value->size() || mode < 0 || mode > 3) return std::nullopt;
  return mode;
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
    const auto forms = WordForms::LoadDefault();
    if (!forms) return messages.BadUsage("--forms needs the Russian dictionary (hunspell-ru), which is not installed");
    if (query->matchable) prepared = PreparedQuery(FormsQuery::Make(query->cp1251, *forms));
  } else if (query->matchable) {
    prepared = PreparedQuery(query->cp1251, CountOptions{args.Has("--word"), args.Has("--case")});
  }
  SearchRun run(book, topics.TopicFiles, PreparedQuery(prepared), nullptr);
  GrowList<SearchHit> hits(1000);
  for (std::int32_t i = 0; i < run.topicCount(); ++i) {
    if (const std::int32_t k = run.CountOf(i)) hits.Append({i, k});
  }

  // Titles in the order of the user's locale, as the viewer sorts them; one key per listed topic.
  const TitleCollation collation;
  std::vector<std::string> keys(topics.TopicTitles.size());
  for (const SearchHit& hit : hits) {
    keys[static_cast<std::size_t>(hit.topic)] =
        collation.SortKey(topics.TopicTitles[static_cast<std::size_t>(hit.topic)]);
  }
  SortSearchHits(std::span<SearchHit>(hits.begin(), hits.end()), *mode, [&](std::int32_t a, std::int32_t b) {
    return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]);
  });
  const bool passages = args.Has("--context");
  for (const SearchHit& hit : hits) {
    context.out << hit.topic << '\t' << hit.count << '\t'
                << Cp1251Field(topics.TopicTitles[static_cast<std::size_t>(hit.topic)]) << '\n';
    if (passages)
      WriteSearchContext(context.out, book, topics.TopicFiles[static_cast<std::size_t>(hit.topic)], prepared);
  }
  return kOk;
}

}  // namespace spravka::cli
