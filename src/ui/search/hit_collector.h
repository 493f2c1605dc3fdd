#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/book/working_arrays.h"
#include "core/search/search_run.h"

namespace spravka {

// Takes a search's counts in topic order on a thread of its own, so that
// neither preparing the run (its list of pages, tens of milliseconds on a
// large book) nor waiting for the helpers ever holds the window's thread;
// the window takes the hits found so far whenever it likes. The run is made
// by makeRun and ended on that thread; finished is called there once the
// last topic is counted.
class HitCollector final {
 public:
  using MakeRun = std::function<std::unique_ptr<SearchRun>()>;

  HitCollector(MakeRun makeRun, std::function<void()> finished);
  ~HitCollector();  // waits for the thread
  HitCollector(const HitCollector&) = delete;
  HitCollector& operator=(const HitCollector&) = delete;

  // Moves the hits found since the last call to the end of into; returns
  // how many topics are counted so far.
  std::int32_t Take(std::vector<SearchHit>& into);
  // Waits for the thread; every hit is then left for Take.
  void Join();

 private:
  void Collect(const MakeRun& makeRun, const std::function<void()>& finished);

  std::mutex mutex_;
  std::vector<SearchHit> fresh_;       // found, not yet taken
  std::atomic<std::int32_t> done_{0};  // topics counted
  std::thread thread_;
};

}  // namespace spravka
