#include "ui/search/hit_collector.h"

#include <utility>

namespace spravka {

HitCollector::HitCollector(MakeRun makeRun, std::function<void()> finished)
    : thread_([this, makeRun = std::move(makeRun), finished = std::move(finished)] { Collect(makeRun, finished); }) {}

HitCollector::~HitCollector() { Join(); }

void HitCollector::Join() {
  if (thread_.joinable()) thread_.join();
}

void HitCollector::Collect(const MakeRun& makeRun, const std::function<void()>& finished) {
  // An exception leaving the thread would end the program, and the window
  // would wait for finished for ever: it is kept for the window to report.
  try {
    const std::unique_ptr<SearchRun> run = makeRun();
    for (std::int32_t i = 0; i < run->topicCount(); ++i) {
      if (const std::int32_t k = run->CountOf(i)) {
        std::lock_guard lock(mutex_);
        fresh_.push_back({i, k});
      }
      done_.store(i + 1, std::memory_order_release);
    }
  } catch (...) {
    failure_ = std::current_exception();
  }  // the run's helpers joined and its buffers freed by here, not on the window's thread
  finished();
}

std::int32_t HitCollector::Take(std::vector<SearchHit>& into) {
  const std::int32_t done = done_.load(std::memory_order_acquire);
  std::lock_guard lock(mutex_);
  into.insert(into.end(), fresh_.begin(), fresh_.end());
  fresh_.clear();
  return done;
}

}  // namespace spravka
