#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "core/search/search_run.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::TempBook;

std::vector<std::int32_t> RunAll(const BookDir& book, const std::vector<std::string>& files, const char* query,
                                 CountOptions options, PageTextCache* cache, unsigned threads) {
  SearchRun run(book, files, PreparedQuery(Cp1251(query), options), cache, threads);
  std::vector<std::int32_t> counts;
  for (std::int32_t i = 0; i < run.topicCount(); ++i) counts.push_back(run.CountOf(i));
  return counts;
}

// A book whose topics cover the cases of finding a page.
struct SearchBook {
  TempBook book;
  std::vector<std::string> files;
  std::vector<std::int32_t> wordCounts;  // of "слово", substring, any case

  SearchBook() {
    book.Write("Data/Information/p1.htm", Cp1251("<p>Слово и слово</p>"));
    book.Write("Data/Information/P2.HTM", Cp1251("СЛОВО"));  // listed in lower case
    book.Write("Data/Information/sub/p3.htm", Cp1251("словослово"));
    book.Write("Data/Information/dir/keep", "x");
    book.Write("Data/outside.htm", Cp1251("слово"));
    files = {"p1.htm", "", "p2.htm", "sub\\p3.htm", "missing.htm", "dir", "..\\outside.htm", "..\\..\\..\\p1.htm",
             "p1.htm"};
    wordCounts = {2, 0, 1, 2, 0, 0, 1, 0, 2};
  }
};

TEST(SearchRun, FindsEveryKindOfTopicPage) {
  SearchBook s;
  const BookDir book(s.book.root());
  for (const unsigned threads : {1u, 3u}) {
    EXPECT_EQ(RunAll(book, s.files, "слово", {}, nullptr, threads), s.wordCounts) << threads;
  }
}

TEST(SearchRun, SameCountsWithAnyThreadsAndFromTheCache) {
  TempBook t;
  std::vector<std::string> files;
  for (int i = 0; i < 300; ++i) {
    const std::string name = "p" + std::to_string(i) + ".htm";
    std::string page;
    for (int k = 0; k < i % 7; ++k) page += Cp1251("<b>Сад</b>, сад-огород; ");
    if (i % 5 == 0) page += Cp1251("САД");
    t.Write("Data/Information/" + name, page);
    files.push_back(i % 11 == 0 ? std::string() : name);
  }
  const BookDir book(t.root());
  const CountOptions modes[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  const char* queries[] = {"сад", "сад огород", "огород; сад", "сад-огород"};
  std::vector<std::vector<std::int32_t>> expected;
  for (const char* query : queries) {
    for (const CountOptions& mode : modes) expected.push_back(RunAll(book, files, query, mode, nullptr, 1));
  }
  EXPECT_EQ(expected[0][5], 11);         // five times "Сад" and "сад", then "САД"
  EXPECT_EQ(expected[3][5], 5);          // whole word, match case: "сад" before "-огород"
  EXPECT_EQ(expected[4][5], 5);          // "сад огород" matches "сад-огород"
  EXPECT_EQ(expected[8][6], 5);          // "огород; сад" across the tags
  EXPECT_EQ(expected[12], expected[4]);  // "сад-огород" is "сад огород", as in the page

  PageTextCache cache;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t q = 0; q < std::size(queries); ++q) {
      for (std::size_t m = 0; m < 4; ++m) {
        for (const unsigned threads : {1u, 4u, 16u}) {
          EXPECT_EQ(RunAll(book, files, queries[q], modes[m], &cache, threads), expected[q * 4 + m])
              << "round " << round << " query " << q << " mode " << m << " threads " << threads;
        }
      }
    }
  }
  EXPECT_GT(cache.used(), 0u);
  EXPECT_LE(cache.used(), cache.budget());
}

TEST(SearchRun, LaterSearchesUseWhatWasRead) {
  SearchBook s;
  const BookDir book(s.book.root());
  PageTextCache cache;
  PageTextCache none(0);  // no budget: every search reads the pages
  EXPECT_EQ(RunAll(book, s.files, "слово", {}, &cache, 2), s.wordCounts);
  EXPECT_EQ(RunAll(book, s.files, "слово", {}, &none, 2), s.wordCounts);
  EXPECT_EQ(none.used(), 0u);

  // From what was kept, in both case modes.
  EXPECT_EQ(RunAll(book, s.files, "СЛОВО", {false, true}, &cache, 1),
            (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RunAll(book, s.files, "слово", {true, false}, &cache, 2),
            (std::vector<std::int32_t>{2, 0, 1, 0, 0, 0, 1, 0, 2}));
  // The pages go away: the cache does not answer for them.
  s.book.Remove("Data");
  const std::vector<std::int32_t> none0(s.files.size(), 0);
  EXPECT_EQ(RunAll(book, s.files, "слово", {}, &cache, 2), none0);
  EXPECT_EQ(RunAll(book, s.files, "слово", {}, &none, 2), none0);
}

// A page changed on disk while the program runs is searched as it now is:
// another size, the same size with another time, a page that comes, one that
// goes.
TEST(SearchRun, PagesChangedOnDiskAreReadAgain) {
  TempBook t;
  const std::vector<std::string> files = {"a.htm", "b.htm", "c.htm", "new.htm"};
  t.Write("Data/Information/a.htm", Cp1251("слово"));
  t.Write("Data/Information/b.htm", Cp1251("слово и слово"));
  t.Write("Data/Information/c.htm", Cp1251("слово"));
  const BookDir book(t.root());
  PageTextCache cache;
  for (const unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(RunAll(book, files, "слово", {}, &cache, threads), (std::vector<std::int32_t>{1, 2, 1, 0}));
    t.Write("Data/Information/a.htm", Cp1251("слово слово слово"));  // longer
    const auto b = t.root() / "Data/Information/b.htm";
    const auto when = std::filesystem::last_write_time(b);
    t.Write("Data/Information/b.htm", Cp1251("слава и слово"));  // as long
    std::filesystem::last_write_time(b, when + std::chrono::seconds(1));
    t.Write("Data/Information/new.htm", Cp1251("слово"));
    t.Remove("Data/Information/c.htm");
    EXPECT_EQ(RunAll(book, files, "слово", {}, &cache, threads), (std::vector<std::int32_t>{3, 1, 0, 1}));
    EXPECT_EQ(cache.KnownCount(), 4);
    // Back as it was, for the other round.
    t.Write("Data/Information/a.htm", Cp1251("слово"));
    t.Write("Data/Information/b.htm", Cp1251("слово и слово"));
    t.Write("Data/Information/c.htm", Cp1251("слово"));
    t.Remove("Data/Information/new.htm");
    std::filesystem::last_write_time(t.root() / "Data/Information/a.htm", when + std::chrono::seconds(2));
    std::filesystem::last_write_time(t.root() / "Data/Information/c.htm", when + std::chrono::seconds(3));
    EXPECT_EQ(RunAll(book, files, "слово", {}, &cache, threads), (std::vector<std::int32_t>{1, 2, 1, 0}));
  }
}

TEST(SearchRun, BudgetKeepsSomePagesAndReadsTheRest) {
  TempBook t;
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    files.push_back("p" + std::to_string(i) + ".htm");
    t.Write("Data/Information/" + files.back(), Cp1251("слово слово слово слово слово слово слово"));
  }
  const BookDir book(t.root());
  PageTextCache cache(200);  // room for a few pages only
  const std::vector<std::int32_t> sevens(files.size(), 7);
  EXPECT_EQ(RunAll(book, files, "слово", {}, &cache, 4), sevens);
  EXPECT_GT(cache.used(), 0u);
  EXPECT_LE(cache.used(), 200u);
  EXPECT_EQ(RunAll(book, files, "слово", {true, true}, &cache, 4), sevens);
  EXPECT_LE(cache.used(), 200u);
}

TEST(SearchRun, UnmatchableQueryAndNoTopics) {
  SearchBook s;
  const BookDir book(s.book.root());
  SearchRun run(book, s.files, PreparedQuery::Unmatchable(), nullptr);
  for (std::int32_t i = 0; i < run.topicCount(); ++i) EXPECT_EQ(run.CountOf(i), 0);
  const std::vector<std::string> noFiles;
  SearchRun empty(book, noFiles, PreparedQuery(Cp1251("слово"), {}), nullptr);
  EXPECT_EQ(empty.topicCount(), 0);
  EXPECT_EQ(empty.CountOf(0), 0);
}

TEST(SearchRun, StoppingEarlyIsSafe) {
  TempBook t;
  std::vector<std::string> files(500, "p.htm");
  t.Write("Data/Information/p.htm", Cp1251("слово"));
  const BookDir book(t.root());
  PageTextCache cache;
  {
    SearchRun run(book, files, PreparedQuery(Cp1251("слово"), {}), &cache, 8);
    EXPECT_EQ(run.CountOf(0), 1);
  }
  EXPECT_EQ(RunAll(book, files, "слово", {}, &cache, 8), std::vector<std::int32_t>(files.size(), 1));
}

TEST(TopicPages, TopicsNamingOneFileShareItsPage) {
  TopicPages pages;
  const std::vector<std::string> files = {"a.htm", "", "b.htm", "a.htm", "A.htm", "b.htm"};
  pages.Build(files);
  EXPECT_EQ(pages.pageOf, (std::vector<std::int32_t>{0, -1, 1, 0, 2, 1}));
  ASSERT_EQ(pages.pageCount(), 3);
  EXPECT_EQ(pages.names[2], "A.htm");
}

// Thousands of names, each named again now and then, numbered in order of
// first naming: the table's probing and its hash halves against a plain map.
TEST(TopicPages, ManyNamesNumberedInOrderOfFirstNaming) {
  std::vector<std::string> files;
  for (int i = 0; i < 6000; ++i) {
    files.push_back(i % 7 == 3 ? std::string() : "p" + std::to_string(i % 4000 * 37 % 4001) + ".htm");
  }
  TopicPages pages;
  pages.Build(files);
  std::map<std::string, std::int32_t> model;
  std::vector<std::int32_t> expected;
  for (const std::string& file : files) {
    if (file.empty()) {
      expected.push_back(-1);
      continue;
    }
    const auto [it, added] = model.emplace(file, static_cast<std::int32_t>(model.size()));
    expected.push_back(it->second);
  }
  EXPECT_EQ(pages.pageOf, expected);
  ASSERT_EQ(pages.pageCount(), static_cast<std::int32_t>(model.size()));
  for (const auto& [name, page] : model) EXPECT_EQ(pages.names[static_cast<std::size_t>(page)], name);
}

TEST(SearchRun, ReadsEachSharedFileOnce) {
  SearchBook s;
  const BookDir book(s.book.root());
  SearchRun run(book, s.files, PreparedQuery(Cp1251("слово"), {}), nullptr, 1);
  EXPECT_EQ(run.pageCount(), 7);  // nine topics, p1.htm twice and one folder
  std::vector<std::int32_t> counts;
  for (std::int32_t i = 0; i < run.topicCount(); ++i) counts.push_back(run.CountOf(i));
  EXPECT_EQ(counts, s.wordCounts);
}

#if defined(__unix__)
// Nothing outside the book is read, whatever link leads there; a link that
// stays inside the book is a page like any other.
TEST(SearchRun, ReadsNothingOutsideTheBook) {
  TempBook outside;
  outside.Write("secret.htm", Cp1251("слово слово"));
  TempBook t;
  namespace fs = std::filesystem;
  t.Write("Data/Information/plain.htm", Cp1251("слово"));
  t.Write("Data/Other/inside.htm", Cp1251("слово слово слово"));
  fs::create_directories(t.root() / "Data/Information/sub");
  fs::create_symlink(outside.root() / "secret.htm", t.root() / "Data/Information/out.htm");
  fs::create_symlink("/proc/self/environ", t.root() / "Data/Information/environ.htm");
  fs::create_symlink(outside.root(), t.root() / "Data/Information/outdir");
  fs::create_symlink(t.root() / "Data/Other/inside.htm", t.root() / "Data/Information/in.htm");
  fs::create_symlink(t.root() / "Data/Other", t.root() / "Data/Information/sub/other");
  const std::vector<std::string> files = {"plain.htm",   "out.htm",
                                          "environ.htm", "outdir\\secret.htm",
                                          "in.htm",      "sub\\other\\inside.htm",
                                          "\\plain.htm", "..\\Other\\inside.htm"};
  const std::vector<std::int32_t> expected = {1, 0, 0, 0, 3, 3, 1, 3};
  const BookDir book(t.root());
  ::setenv("SPRAVKA_SEARCH_TEST_WORD", "environ-probe", 1);
  for (const unsigned threads : {1u, 3u}) {
    EXPECT_EQ(RunAll(book, files, "слово", {}, nullptr, threads), expected);
    EXPECT_EQ(RunAll(book, files, "environ-probe", {}, nullptr, threads), std::vector<std::int32_t>(files.size(), 0));
  }
}
#endif

// A page over the size limit counts 0 and costs nothing to skip (a sparse
// file takes no room); one at the limit is read.
TEST(SearchRun, PagesOverTheSizeLimitCountZero) {
  TempBook t;
  namespace fs = std::filesystem;
  t.Write("Data/Information/at.htm", Cp1251("слово"));
  fs::resize_file(t.root() / "Data/Information/at.htm", kMaxSearchPageBytes);
  t.Write("Data/Information/over.htm", Cp1251("слово"));
  fs::resize_file(t.root() / "Data/Information/over.htm", kMaxSearchPageBytes + 1);
  t.Write("Data/Information/huge.htm", Cp1251("слово"));
  fs::resize_file(t.root() / "Data/Information/huge.htm", std::uintmax_t{100} << 30);
  t.Write("Data/Information/small.htm", Cp1251("слово"));
  const std::vector<std::string> files = {"at.htm", "over.htm", "HUGE.HTM", "huge.htm", "small.htm"};
  const BookDir book(t.root());
  PageTextCache cache;
  EXPECT_EQ(RunAll(book, files, "слово", {}, &cache, 2), (std::vector<std::int32_t>{1, 0, 0, 0, 1}));
  EXPECT_EQ(RunAll(book, files, "слово", {}, &cache, 2), (std::vector<std::int32_t>{1, 0, 0, 0, 1}));
}

#if defined(__linux__)
// Run on one core (taskset, a container's share), the search starts no
// helpers to take turns on it; back on all, as many as there are cores.
TEST(SearchRun, ThreadsAreTheCoresTheProcessMayUse) {
  cpu_set_t all;
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  const unsigned allowed = std::min(16u, static_cast<unsigned>(CPU_COUNT(&all)));
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned onOne = SearchRun::DefaultThreads();
  ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(onOne, 1u);
  EXPECT_EQ(SearchRun::DefaultThreads(), allowed);
}
#endif

// Texts stripped straight into the cache: a page larger than a block gets a
// block of its own, the small pages around it stay in their lanes' blocks,
// and each kept text is the page stripped, whatever the threads.
TEST(PageTextCache, KeepsPagesLargerThanABlockBesideSmallOnes) {
  TempBook t;
  std::string big;
  while (big.size() < PageTextCache::kBlockBytes + 100000) big += Cp1251("<p>сад</p> огород ");
  big += "<unclosed";
  t.Write("Data/Information/big.htm", big);
  std::vector<std::string> files;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "p" + std::to_string(i) + ".htm";
    t.Write("Data/Information/" + name, Cp1251("<b>Сад</b> ") + std::string(static_cast<std::size_t>(i) * 50, 'x'));
    files.push_back(i == 100 ? "big.htm" : name);
  }
  const BookDir book(t.root());
  for (const unsigned threads : {1u, 4u}) {
    PageTextCache cache;
    std::vector<std::int32_t> expected(200, 1);
    expected[100] = static_cast<std::int32_t>(big.size() / Cp1251("<p>сад</p> огород ").size());
    EXPECT_EQ(RunAll(book, files, "сад", {}, &cache, threads), expected) << threads;
    ASSERT_EQ(cache.KnownCount(), 200);
    const TopicPages& pages = cache.PrepareFor(files);
    const std::string_view kept = cache.Text(pages.pageOf[100]);
    // Each paragraph's tags are spaces.
    ASSERT_EQ(kept.size(), expected[100] * Cp1251(" сад  огород ").size() + std::string("<unclosed").size());
    EXPECT_EQ(kept.substr(0, 13), Cp1251(" сад  огород "));
    EXPECT_EQ(kept.substr(kept.size() - 9), "<unclosed");
    EXPECT_EQ(cache.Text(pages.pageOf[7]), Cp1251("Сад ") + std::string(350, 'x'));
    // From memory, and a query with a space, which counts in a copy.
    EXPECT_EQ(RunAll(book, files, "сад", {}, &cache, threads), expected) << threads;
    EXPECT_EQ(RunAll(book, files, "сад x", {}, &cache, threads)[7], 1) << threads;
    EXPECT_EQ(cache.Text(pages.pageOf[7]), Cp1251("Сад ") + std::string(350, 'x'));
    EXPECT_LE(cache.reserved(), cache.used() + (threads + 1) * PageTextCache::kBlockBytes);
  }
}

TEST(PageTextCache, KeepsTextsInFewBlocksWithinItsShareOfTheRead) {
  PageTextCache cache;
  std::vector<std::string> files;
  for (int i = 0; i < 3000; ++i) files.push_back("p" + std::to_string(i));
  ASSERT_EQ(cache.PrepareFor(files).pageCount(), 3000);
  const std::string text(5000, 'x');  // half of what is read: more than the share
  int kept = 0;
  for (std::int32_t page = 0; page < 3000; ++page) kept += cache.Keep(page, text, 10000) ? 1 : 0;
  // 30 MB read: the first 8 MB are free, then a share of what was read.
  EXPECT_EQ(cache.used(), static_cast<std::size_t>(kept) * text.size());
  EXPECT_GE(cache.used(), PageTextCache::kFreeBytes - text.size());
  EXPECT_LE(cache.used(),
            std::max(PageTextCache::kFreeBytes, static_cast<std::size_t>(30000000 * PageTextCache::kShareOfRead)));
  EXPECT_LE(cache.reserved(), cache.used() + PageTextCache::kBlockBytes);
  EXPECT_EQ(cache.KnownCount(), kept);
  EXPECT_EQ(cache.Text(0), text);
  // A page refused once is not offered again: its bytes counted already.
  ASSERT_LT(kept, 3000);
  std::int32_t refused = 0;
  while (cache.Known(refused)) ++refused;
  const std::size_t before = cache.used();
  EXPECT_FALSE(cache.Keep(refused, "x", 1u << 30));
  EXPECT_FALSE(cache.Known(refused));
  EXPECT_EQ(cache.used(), before);
  // Another book: everything is forgotten.
  files.pop_back();
  cache.PrepareFor(files);
  EXPECT_EQ(cache.used(), 0u);
  EXPECT_EQ(cache.KnownCount(), 0);
}

}  // namespace
}  // namespace spravka
