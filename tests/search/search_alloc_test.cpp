// A search whose threads cannot allocate: the pages they were counting count
// 0, every other page its own count, and the process goes on. This test
// replaces the global operator new, so it has an executable of its own.
#include <gtest/gtest.h>

// The replacements below pair malloc with free; the compiler sees only the
// new-expressions they serve.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/search/search_run.h"
#include "support/temp_book.h"

namespace {
std::atomic<bool> g_failing{false};
std::atomic<unsigned> g_allocations{0};
std::atomic<unsigned> g_failed{0};
thread_local bool t_spared = false;  // the thread that starts the run, while it does
}  // namespace

// While failing, every fifth allocation on any thread but a spared one throws.
void* operator new(std::size_t size) {
  if (g_failing.load(std::memory_order_relaxed) && !t_spared && g_allocations.fetch_add(1) % 5 == 4) {
    g_failed.fetch_add(1);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace spravka {
namespace {

TEST(SearchRunOutOfMemory, PagesThatCannotBeCountedCountZero) {
  test::TempBook t;
  std::vector<std::string> files;
  for (int i = 0; i < 400; ++i) {
    const std::string name = "page" + std::to_string(i) + ".htm";
    std::string page;
    for (int k = 0; k <= i % 3; ++k) page += test::Cp1251("<p>слово</p> ");
    page += std::string(static_cast<std::size_t>(i % 4) * 20000, 'x');  // some need a larger buffer
    t.Write("Data/Information/" + name, page);
    // Every other name in capitals: the resolver, which allocates, finds those.
    files.push_back(i % 2 ? "PAGE" + std::to_string(i) + ".HTM" : name);
  }
  const BookDir book(t.root());
  std::vector<std::int32_t> counts;
  counts.reserve(files.size());
  {
    // Failing from before the helpers start: on a loaded machine they may count every page before the run returns.
    g_failing = true;
    t_spared = true;
    SearchRun run(book, files, PreparedQuery(test::Cp1251("слово"), {}), nullptr, 4);
    t_spared = false;
    for (std::int32_t i = 0; i < run.topicCount(); ++i) counts.push_back(run.CountOf(i));
    g_failing = false;
  }
  ASSERT_GT(g_failed.load(), 0u);
  int zeros = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto own = static_cast<std::int32_t>(i % 3 + 1);
    EXPECT_TRUE(counts[i] == 0 || counts[i] == own) << i << ": " << counts[i];
    zeros += counts[i] == 0 ? 1 : 0;
  }
  EXPECT_GT(zeros, 0);
  EXPECT_LT(zeros, static_cast<int>(counts.size()));

  // Memory back: the same search counts every page.
  SearchRun again(book, files, PreparedQuery(test::Cp1251("слово"), {}), nullptr, 4);
  for (std::int32_t i = 0; i < again.topicCount(); ++i) EXPECT_EQ(again.CountOf(i), i % 3 + 1) << i;
}

}  // namespace
}  // namespace spravka
