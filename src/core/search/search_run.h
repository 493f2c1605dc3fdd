#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/book/book_dir.h"
#include "core/search/count_in_page.h"
#include "core/search/page_text_cache.h"

namespace spravka {

// One full-text search over every topic's page ("\Data\Information\" + the
// topic's file name). Each distinct page file is read and counted once and
// its count given to every topic that names it. Helper threads count the
// pages ahead of the reader, who takes the counts in topic order and counts
// too while pages are left; the counts are those of counting one page after
// the other. With one thread everything is counted on the caller's thread.
//
// Pages are read as every reader of the book reads them: nothing outside the
// book (no symbolic link out of it), regular files only, at most
// kMaxSearchPageBytes. A page that cannot be read, or whose counting runs out of
// memory, counts 0.
//
//   SearchRun run(book, topicFiles, PreparedQuery(q, options), &cache);
//   for (int i = 0; i < run.topicCount(); ++i) if (int k = run.CountOf(i)) ...
class SearchRun final {
 public:
  // topicFiles and cache must outlive the run; cache may be null.
  SearchRun(const BookDir& book, std::span<const std::string> topicFiles, PreparedQuery query, PageTextCache* cache,
            unsigned threads = DefaultThreads());
  ~SearchRun();
  SearchRun(const SearchRun&) = delete;
  SearchRun& operator=(const SearchRun&) = delete;

  std::int32_t topicCount() const { return static_cast<std::int32_t>(files_.size()); }
  // Distinct page files among the topics, and the helper threads asked for.
  std::int32_t pageCount() const { return pages_->pageCount(); }
  std::size_t helperCount() const { return workers_.size(); }

  // The count of topic i; waits for the workers when it is not ready yet.
  // Topics are asked for in increasing order, each once.
  std::int32_t CountOf(std::int32_t topic);

  static unsigned DefaultThreads();

 private:
  struct Worker {
    Worker(const std::filesystem::path& root, std::size_t laneOf) : book(root), lane(laneOf) {}
    BookDir book;  // its own, as the resolver keeps listings
    PageBuffer buffer;
    std::size_t lane;  // its lane in the cache
  };

  void Work(Worker& worker);
  bool CountNextChunk(Worker& worker);  // false when every chunk is taken
  std::int32_t CountPage(std::int32_t page, Worker& worker);
  std::int32_t CountPageOrZero(std::int32_t page, Worker& worker) noexcept;
  bool ReadPage(std::int32_t page, Worker& worker);

  std::span<const std::string> files_;
  PreparedQuery query_;
  PageTextCache* cache_;
  std::filesystem::path root_;
  TopicPages ownPages_;  // without a cache
  const TopicPages* pages_ = &ownPages_;
  int informationFd_ = -1;  // the resolved "\Data\Information\", held open

  std::vector<std::int32_t> counts_;  // per page
  std::unique_ptr<std::atomic<bool>[]> ready_;
  std::atomic<std::int32_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable readyChanged_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::thread> threads_;      // the first helper, which starts and joins the others
  std::unique_ptr<Worker> callerWorker_;  // the reader's own, as it counts too
};

}  // namespace spravka
