#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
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
// last topic is counted, or once making or counting the run failed (out of
// memory, no thread to be had), which Failure() then holds for the window.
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
  // After Join: what stopped the run before its last topic, or null.
  std::exception_ptr Failure() const { return failure_; }

 private:
  void Collect(const MakeRun& makeRun, const std::function<void()>& finished);

  std::mutex mutex_;
  std::vector<SearchHit> fresh_;       // found, not yet taken
  std::atomic<std::int32_t> done_{0};  // topics counted
  std::exception_ptr failure_;         // written on the thread, read after Join
  std::thread thread_;
};

}  // namespace spravka
