#include "core/search/search_run.h"

#include <algorithm>
#include <exception>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__linux__) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include "core/book/codepage.h"
#include "core/book/data_paths.h"
#include "core/search/own_fd_table.h"

namespace spravka {
namespace {

constexpr std::int32_t kChunk = 8;  // pages a worker claims at a time
// A helper costs about as much to start as reading 32 pages, but each one
// more also contends for the file table and the memory map with the rest:
// on a book of 681 pages 11 threads ended sooner than 15.
constexpr std::int32_t kPagesPerHelper = 64;
constexpr std::size_t kBytesPerHelper = std::size_t{2} << 20;

// The name as a path below the pages' folder, '/' between its parts, or
// nothing when only the resolver may take it: a ".." part or a zero byte.
std::optional<std::string> RelativeName(std::string_view name1251) {
  std::string path;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name1251.size(); ++i) {
    if (i < name1251.size() && name1251[i] != '\\' && name1251[i] != '/') continue;
    const std::string_view part = name1251.substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." || part.find('\0') != std::string_view::npos) return std::nullopt;
    if (!path.empty()) path.push_back('/');
    path += Cp1251ToUtf8(part);
  }
  if (path.empty()) return std::nullopt;
  return path;
}

// The stamp of a page's file now: below the held folder as spelled, else
// through the resolver.
PageStamp StampNow(int informationFd, std::string_view file, BookDir& book) {
#if defined(__unix__) || defined(__APPLE__)
  if (informationFd >= 0) {
    if (auto name = RelativeName(file)) {
      PageStamp stamp = StampAt(informationFd, name->c_str());
      if (stamp.size >= 0) return stamp;
    }
  }
  const auto path = book.Resolve(std::string(DataPaths::Information) + std::string(file));
  return path ? StampAt(AT_FDCWD, path->c_str()) : PageStamp{};
#else
  (void)informationFd;
  (void)file;
  (void)book;
  return {};
#endif
}

}  // namespace

unsigned SearchRun::DefaultThreads() {
  unsigned cores = std::thread::hardware_concurrency();
#if defined(__linux__)
  // The cores this process may run on (taskset, a container's share), not all
  // the machine has: helpers beyond them only take turns on the same cores.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) cores = std::min(cores == 0 ? 16u : cores, static_cast<unsigned>(count));
  }
#endif
  return std::clamp(cores, 1u, 16u);
}

SearchRun::SearchRun(const BookDir& book, std::span<const std::string> topicFiles, PreparedQuery query,
                     PageTextCache* cache, unsigned threads)
    : files_(topicFiles), query_(std::move(query)), cache_(cache), root_(book.root()) {
  if (cache_) {
    pages_ = &cache_->PrepareFor(files_);
  } else {
    ownPages_.Build(files_);
  }
  const auto n = static_cast<std::size_t>(pages_->pageCount());
  counts_.assign(n, 0);
  ready_ = std::make_unique<std::atomic<bool>[]>(n);
  for (std::size_t i = 0; i < n; ++i) ready_[i].store(false, std::memory_order_relaxed);
  callerWorker_ = std::make_unique<Worker>(root_, 0);
  if (!query_.matchable()) return;

  const bool fromMemory = cache_ && cache_->KnownCount() == cache_->pageCount();
#if defined(__unix__) || defined(__APPLE__)
  // Pages are opened relative to their folder, held open: no walk of the
  // whole path for every page, nor for the stamp of every kept one.
  if (auto dir = book.Resolve(DataPaths::Information)) {
    informationFd_ = ::open(dir->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
#endif

  // As many helpers as the work pays for: reading pages pays per page, a
  // search from what the cache holds only scans memory.
  std::size_t helpers = threads > 1 ? threads - 1 : 0;
  helpers = std::min(
      helpers, fromMemory ? cache_->StrippedBytes() / kBytesPerHelper : static_cast<std::size_t>(n / kPagesPerHelper));
  const std::size_t chunks = (n + kChunk - 1) / kChunk;
  helpers = std::min(helpers, chunks > 0 ? chunks - 1 : 0);
  for (std::size_t w = 0; w < helpers; ++w) workers_.push_back(std::make_unique<Worker>(root_, w + 1));
  if (cache_) cache_->ReserveLanes(helpers + 1);
  if (workers_.empty()) return;
  // The first helper starts the others, so that the reader counts at once
  // instead of waiting for every thread to be made (milliseconds each on a
  // busy machine).
  threads_.emplace_back([this] {
    std::vector<std::thread> others;
    try {
      for (std::size_t w = 1; w < workers_.size() && !stop_.load(std::memory_order_relaxed); ++w) {
        others.emplace_back([this, w] {
          OwnDescriptorTable();
          Work(*workers_[w]);
        });
      }
    } catch (const std::exception&) {
      // No thread or no memory for one: the helpers started do the rest.
    }
    OwnDescriptorTable();
    Work(*workers_[0]);
    for (std::thread& other : others) other.join();
  });
}

SearchRun::~SearchRun() {
  stop_.store(true, std::memory_order_relaxed);
  for (std::thread& thread : threads_) thread.join();
#if defined(__unix__) || defined(__APPLE__)
  if (informationFd_ >= 0) ::close(informationFd_);
#endif
  if (cache_) cache_->ReleaseUnusedTails();
}

std::int32_t SearchRun::CountOf(std::int32_t topic) {
  if (topic < 0 || topic >= topicCount()) return 0;
  const std::int32_t page = pages_->pageOf[static_cast<std::size_t>(topic)];
  if (page < 0) return 0;
  const auto i = static_cast<std::size_t>(page);
  // The reader counts too while there is work left, then waits for the rest.
  while (!ready_[i].load(std::memory_order_acquire)) {
    if (CountNextChunk(*callerWorker_)) continue;
    std::unique_lock lock(mutex_);
    readyChanged_.wait(lock, [&] { return ready_[i].load(std::memory_order_acquire); });
  }
  return counts_[i];
}

bool SearchRun::CountNextChunk(Worker& worker) {
  const std::int32_t n = pageCount();
  const std::int32_t first = next_.fetch_add(kChunk, std::memory_order_relaxed);
  if (first >= n) return false;
  const std::int32_t last = std::min(n, first + kChunk);
  for (std::int32_t p = first; p < last; ++p) {
    counts_[static_cast<std::size_t>(p)] = CountPageOrZero(p, worker);
    ready_[static_cast<std::size_t>(p)].store(true, std::memory_order_release);
  }
  { std::lock_guard lock(mutex_); }
  readyChanged_.notify_all();
  return true;
}

void SearchRun::Work(Worker& worker) {
  while (!stop_.load(std::memory_order_relaxed) && CountNextChunk(worker)) {
  }
}

bool SearchRun::ReadPage(std::int32_t page, Worker& worker) {
  const std::string_view file = pages_->names[static_cast<std::size_t>(page)];
  if (informationFd_ >= 0) {
    if (auto name = RelativeName(file)) {
#if defined(__unix__) || defined(__APPLE__)
      const bool single = name->find('/') == std::string::npos;
      int fd = -1;
      if (single) {
        // A symbolic link is left to the resolver, which knows whether it stays in the book.
        fd = ::openat(informationFd_, name->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
      } else {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
        open_how how{};
        how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        fd = static_cast<int>(::syscall(SYS_openat2, informationFd_, name->c_str(), &how, sizeof how));
#endif
      }
      // Found as spelled: this is the page, whatever it holds.
      if (fd >= 0) return worker.buffer.ReadDescriptor(fd);
#endif
    }
  }
  // Not there as spelled, or through a link: the resolver matches each part
  // case-insensitively and follows no link out of the book.
  const auto path = worker.book.Resolve(std::string(DataPaths::Information) + std::string(file));
  return path && worker.buffer.ReadFile(*path);
}

std::int32_t SearchRun::CountPageOrZero(std::int32_t page, Worker& worker) noexcept {
  try {
    return CountPage(page, worker);
  } catch (...) {
    // Out of memory in a helper (the resolver's names, say): this page counts 0, the search goes on.
    return 0;
  }
}

std::int32_t SearchRun::CountPage(std::int32_t page, Worker& worker) {
  if (!query_.matchable()) return 0;
  // A page changed on disk since its text was kept is read again.
  if (cache_ && cache_->Known(page) &&
      cache_->Stamp(page) != StampNow(informationFd_, pages_->names[static_cast<std::size_t>(page)], worker.book)) {
    cache_->Forget(page);
  }
  if (cache_ && cache_->Known(page)) {
    if (cache_->Unreadable(page)) return 0;
    const std::string_view kept = cache_->Text(page);
    if (query_.needs() != PreparedQuery::Needs::Collapsed) return CountInKeptText(kept, query_);
    worker.buffer.Assign(kept);  // the collapse works in place
    return CountInStrippedText(worker.buffer.data(), worker.buffer.size(), query_);
  }
  if (!ReadPage(page, worker)) {
    if (cache_) cache_->MarkUnreadable(page);
    return 0;
  }
  if (cache_) cache_->SetStamp(page, worker.buffer.stamp());
  const std::size_t raw = worker.buffer.size();
  // A page that will not be kept need not be stripped when it cannot hold the query.
  if ((!cache_ || cache_->Refused(page)) && !StrippedTextMayHold(worker.buffer.view(), query_)) return 0;
  if (cache_ && query_.needs() != PreparedQuery::Needs::Collapsed) {
    // Stripped straight into the cache's block, and counted there: no copy.
    if (char* room = cache_->Room(page, raw, worker.lane)) {
      const std::size_t length = StripPageTextInto(worker.buffer.data(), raw, room);
      cache_->KeepInRoom(page, length, raw, worker.lane);
      return CountInKeptText(std::string_view(room, length), query_);
    }
  }
  worker.buffer.Resize(StripPageText(worker.buffer.data(), raw));
  if (cache_) cache_->Keep(page, worker.buffer.view(), raw, worker.lane);
  return CountInStrippedText(worker.buffer.data(), worker.buffer.size(), query_);
}

}  // namespace spravka
