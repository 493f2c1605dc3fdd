// spravka-cli search: the full-text search of the viewer's "Общий поиск" tab.
#include <charconv>
#include <ostream>

#include "app/book_dir.h"
#include "app/codepage.h"
#include "app/grow_array.h"
#include "app/is_non_blank.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "contents/contents_parser.h"
#include "search/search_order.h"
#include "search/search_run.h"

namespace spravka::cli {
namespace {

constexpr const char* kUsage = "usage: spravka-cli search [--book DIR] [--word] [--case] [--sort M] QUERY\n";

std::optional<std::int32_t> ParseSortMode(const std::optional<std::string>& value) {
  if (!value) return SortByCountDescending;
  std::int32_t mode = -1;
  const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), mode);
  if (ec != std::errc() || end != value->data() + value->size() || mode < 0 || mode > 3) return std::nullopt;
  return mode;
}

}  // namespace

int RunSearch(const CliContext& context, const std::vector<std::string>& argv) {
  std::string error;
  const auto args = ParseCliArgs(argv, {{"--word", "--case"}, {"--sort"}}, context.defaultBook, error);
  if (!args) {
    context.err << "spravka-cli search: " << error << '\n' << kUsage;
    return kBadUsage;
  }
  const auto mode = ParseSortMode(args->Value("--sort"));
  if (!mode) {
    context.err << "spravka-cli search: --sort takes 0, 1, 2 or 3\n" << kUsage;
    return kBadUsage;
  }
  if (args->positional.size() != 1 || !IsNonBlank(args->positional.front())) {
    context.err << "spravka-cli search: "
                << (args->positional.size() > 1 ? "give the query as one argument" : "the query is blank") << '\n'
                << kUsage;
    return kBadUsage;
  }

  const BookDir book(args->book);
  Contents topics;
  if (!LoadContentsFile(book, topics, error)) {
    context.err << "spravka-cli search: " << error << '\n';
    return kBookUnusable;
  }

  // A character that 1251 cannot hold matches nothing.
  const auto query1251 = Utf8ToCp1251(args->positional.front());
  const CountOptions options{args->Has("--word"), args->Has("--case")};
  SearchRun run(book, topics.TopicFiles, query1251 ? PreparedQuery(*query1251, options) : PreparedQuery::Unmatchable(),
                nullptr);
  GrowList<SearchHit> hits(1000);
  for (std::int32_t i = 0; i < run.topicCount(); ++i) {
    if (const std::int32_t k = run.CountOf(i)) hits.Append({i, k});
  }

  SortSearchHits(std::span<SearchHit>(hits.begin(), hits.end()), *mode, [&](std::int32_t a, std::int32_t b) {
    return CompareTitles1251(topics.TopicTitles[static_cast<std::size_t>(a)],
                             topics.TopicTitles[static_cast<std::size_t>(b)]);
  });
  for (const SearchHit& hit : hits) {
    context.out << hit.topic << '\t' << hit.count << '\t'
                << Cp1251ToUtf8(topics.TopicTitles[static_cast<std::size_t>(hit.topic)]) << '\n';
  }
  return kOk;
}

}  // namespace spravka::cli
