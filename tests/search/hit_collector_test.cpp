// The thread that makes a search's run and takes its counts: the hits come in
// topic order, and what stops a run is handed to the window instead of ending
// the program.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "support/temp_book.h"
#include "ui/search/hit_collector.h"

namespace spravka {
namespace {

using test::Cp1251;

TEST(HitCollector, TakesTheCountsOfTheRunInTopicOrder) {
  test::TempBook t;
  t.Write("Data/Information/a.htm", Cp1251("<p>слово</p>"));
  t.Write("Data/Information/b.htm", Cp1251("<p>ничего</p>"));
  t.Write("Data/Information/c.htm", Cp1251("<p>слово и слово</p>"));
  const std::vector<std::string> files{"a.htm", "b.htm", "c.htm"};
  // Atomic, as the callback that raises it may run on the collector's thread while the test's own
  // thread goes on.
  std::atomic<int> finished{0};
  HitCollector collector(
      [&] {
        const BookDir book(t.root());
        // No cache is handed in, so the counts come from the files written above.
        return std::make_unique<SearchRun>(book, files, PreparedQuery(Cp1251("слово"), {}), nullptr);
      },
      [&] { ++finished; });
  // Join comes before the checks: the factory and the callback have run by then, so what is read
  // below is final.
  collector.Join();
  std::vector<SearchHit> hits;
  // Take returns how many topics were counted, while hits gets only those that hold the word: 3
  // topics, but 2 hits, as topic 1 counts 0.
  EXPECT_EQ(collector.Take(hits), 3);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].topic, 0);
  EXPECT_EQ(hits[0].count, 1);
  EXPECT_EQ(hits[1].topic, 2);
  EXPECT_EQ(hits[1].count, 2);
  EXPECT_EQ(finished.load(), 1);
  EXPECT_FALSE(collector.Failure());
}

struct FailedRunRow {
  const char* name;
  void (*fail)();  // throws as making the run did
  // Tells whether the failure handed over is of the type that fail threw.
  bool (*isIt)(const std::exception_ptr&);
};

// An exception_ptr can be looked into only by throwing it again. It must not be null here, and a
// type derived from E matches too.
template <class E>
bool Holds(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const E&) {
    return true;
  } catch (...) {
  }
  return false;
}

class HitCollectorFailedRun : public testing::TestWithParam<FailedRunRow> {};

TEST_P(HitCollectorFailedRun, FinishesAndHandsTheFailureToTheWindow) {
  const FailedRunRow& row = GetParam();
  std::atomic<int> finished{0};
  HitCollector collector(
      [&]() -> std::unique_ptr<SearchRun> {
        row.fail();
        // Not reached, as fail throws; the declared return type lets the lambda serve as a factory
        // of runs.
        return nullptr;
      },
      [&] { ++finished; });
  collector.Join();
  std::vector<SearchHit> hits;
  // No run was made, so no topic was counted.
  EXPECT_EQ(collector.Take(hits), 0);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(finished.load(), 1);  // the window's wait ends
  // Asserted, since isIt rethrows the pointer and a null one must not be rethrown.
  ASSERT_TRUE(collector.Failure());
  EXPECT_TRUE(row.isIt(collector.Failure()));
}

// The names become part of the test names, so they are single words without spaces. The lambdas
// capture nothing, which lets them convert to the row's plain function pointers.
INSTANTIATE_TEST_SUITE_P(Rows, HitCollectorFailedRun,
                         testing::Values(FailedRunRow{"OutOfMemory", [] { throw std::bad_alloc(); },
                                                      Holds<std::bad_alloc>},
                                         FailedRunRow{"NoThreadToBeHad",
                                                      [] {
                                                        throw std::system_error(std::make_error_code(
                                                            std::errc::resource_unavailable_try_again));
                                                      },
                                                      Holds<std::system_error>}),
                         [](const testing::TestParamInfo<FailedRunRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spravka
