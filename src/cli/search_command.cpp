// spravka-cli search: the full-text search of the viewer's "Общий поиск" tab.
#include <charconv>
#include <ostream>

#include "app/book_dir.h"
#include "app/codepage.h"
#include "app/data_paths.h"
#include "app/grow_array.h"
#include "app/is_non_blank.h"
#include "app/list_file.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "search/search_order.h"
#include "search/search_run.h"

namespace spravka::cli {
namespace {

constexpr const char* kUsage = "usage: spravka-cli search [--book DIR] [--word] [--case] [--sort M] QUERY\n";

struct Topics {
  std::vector<std::string> titles;  // 1251
  std::vector<std::string> files;   // 1251, "" for folders and empty lines
};

// The title and page file name of each contents line, as the tree reads them:
// leading tabs dropped; "title<file=name>" names a page, anything else is a
// folder; malformed markers leave the ranges they describe.
bool ReadTopics(const BookDir& book, Topics& topics, std::string& error) {
  const auto path = book.Resolve(DataPaths::Contents);
  const auto text = path ? ReadWholeFile(*path) : std::nullopt;
  if (!text) {
    error = "Cannot open file " + book.DisplayPath(DataPaths::Contents);
    return false;
  }
  for (const std::string& line : SplitListLines(*text)) {
    std::string_view rest = line;
    rest.remove_prefix(std::min(rest.find_first_not_of('\t'), rest.size()));
    const auto lt = rest.find('<');
    const auto fp = rest.find("<file=");
    const auto gt = rest.find('>');
    if (lt == rest.npos && fp == rest.npos && gt == rest.npos) {
      topics.titles.emplace_back(rest);
      topics.files.emplace_back();
      continue;
    }
    topics.titles.emplace_back(fp == rest.npos ? std::string_view() : rest.substr(0, fp));
    const std::size_t start = fp == rest.npos ? 5 : fp + 6;
    const std::size_t end = gt == rest.npos ? 0 : gt;
    topics.files.emplace_back(start < end && start < rest.size() ? rest.substr(start, end - start) : std::string_view());
  }
  return true;
}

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
  Topics topics;
  if (!ReadTopics(book, topics, error)) {
    context.err << "spravka-cli search: " << error << '\n';
    return kBookUnusable;
  }

  // A character that 1251 cannot hold matches nothing.
  const auto query1251 = Utf8ToCp1251(args->positional.front());
  const CountOptions options{args->Has("--word"), args->Has("--case")};
  SearchRun run(book, topics.files, query1251 ? PreparedQuery(*query1251, options) : PreparedQuery::Unmatchable(),
                nullptr);
  GrowList<SearchHit> hits(1000);
  for (std::int32_t i = 0; i < run.topicCount(); ++i) {
    if (const std::int32_t k = run.CountOf(i)) hits.Append({i, k});
  }

  SortSearchHits(std::span<SearchHit>(hits.begin(), hits.end()), *mode, [&](std::int32_t a, std::int32_t b) {
    return CompareTitles1251(topics.titles[static_cast<std::size_t>(a)], topics.titles[static_cast<std::size_t>(b)]);
  });
  for (const SearchHit& hit : hits) {
    context.out << hit.topic << '\t' << hit.count << '\t'
                << Cp1251ToUtf8(topics.titles[static_cast<std::size_t>(hit.topic)]) << '\n';
  }
  return kOk;
}

}  // namespace spravka::cli
