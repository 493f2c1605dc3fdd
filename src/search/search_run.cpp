/*
 * Counts one query in every topic, sharing the work between helper threads and the thread that
 * asks for results. Workers claim chunks of topics from a shared counter, so no topic is counted
 * twice. Each count is written first and then published through its ready flag; CountOf counts
 * chunks itself until its topic is ready or no work is left to claim, and then waits. With a
 * cache, a topic's text comes from memory where possible, and newly made forms are offered to it.
 */
#include "search/search_run.h"

#include <algorithm>

#include "app/codepage.h"
#include "app/data_paths.h"

namespace spravka {
namespace {

constexpr std::int32_t kChunk = 8;  // topics a worker claims at a time
constexpr std::size_t kBytesPerHelper = std::size_t{2} << 20;

// A file name the fast path may open directly: no ".." component, which
// only the book's resolver may follow.
bool IsPlainRelativeName(std::string_view name) {
  std::size_t start = 0;
  // Runs one step past the end so that the last component is checked too. Only a whole component
  // counts: "a/.." is refused, "a..b" is not.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '\\' || name[i] == '/') {
      if (name.substr(start, i - start) == "..") return false;
      start = i + 1;
    }
  }
  return true;
}

}  // namespace

unsigned SearchRun::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the number is unknown; the lower bound turns that into
  // 1.
  return std::clamp(cores, 1u, 16u);
}

SearchRun::SearchRun(const BookDir& book, std::span<const std::string> topicFiles, PreparedQuery query,
                     PageTextCache* cache, unsigned threads)
    : files_(topicFiles), query_(std::move(query)), cache_(cache), root_(book.root()) {
  const auto n = static_cast<std::size_t>(files_.size());
  counts_.assign(n, 0);
  ready_ = std::make_unique<std::atomic<bool>[]>(n);
  for (std::size_t i = 0; i < n; ++i) ready_[i].store(false, std::memory_order_relaxed);
  if (cache_) cache_->PrepareFor(topicCount());
  if (auto dir = book.Resolve(DataPaths::Information)) informationDir_ = dir->string();

  callerWorker_ = std::make_unique<Worker>(root_);
  if (!query_.matchable()) return;
  // A search from what the cache holds only scans memory: a few threads do
  // it, and starting many would cost more than they save.
  std::size_t helpers = threads > 1 ? threads - 1 : 0;
  if (cache_ && cache_->KnownCount() == topicCount()) {
    // One helper per full 2 MiB of text: 5 MiB allows two, and less than 2 MiB leaves the work to
    // the caller.
    helpers = std::min(helpers, cache_->StrippedBytes() / kBytesPerHelper);
  }
  const std::size_t chunks = (n + kChunk - 1) / kChunk;
  // The caller takes a chunk as well, so one helper fewer than there are chunks is enough: 20
  // topics make 3 chunks and at most 2 helpers.
  helpers = std::min(helpers, chunks > 0 ? chunks - 1 : 0);
  for (std::size_t w = 0; w < helpers; ++w) workers_.push_back(std::make_unique<Worker>(root_));
  // Started last, because the threads use the counts, flags, cache and paths set up above.
  for (auto& worker : workers_) threads_.emplace_back([this, w = worker.get()] { Work(*w); });
}

SearchRun::~SearchRun() {
  // The flag is read between chunks, so the joins wait for chunks already begun.
  stop_.store(true, std::memory_order_relaxed);
  for (std::thread& thread : threads_) thread.join();
}

// Call from one thread at a time: callerWorker_ and its buffer have no lock. With no helpers,
// asking first for topic 20 counts topics 0 to 23, three chunks.
std::int32_t SearchRun::CountOf(std::int32_t topic) {
  if (topic < 0 || topic >= topicCount()) return 0;
  const auto i = static_cast<std::size_t>(topic);
  // The reader counts too while there is work left, then waits for the rest.
  while (!ready_[i].load(std::memory_order_acquire)) {
    if (CountNextChunk(*callerWorker_)) continue;
    std::unique_lock lock(mutex_);
    readyChanged_.wait(lock, [&] { return ready_[i].load(std::memory_order_acquire); });
  }
  return counts_[i];
}

bool SearchRun::CountNextChunk(Worker& worker) {
  const std::int32_t n = topicCount();
  const std::int32_t first = next_.fetch_add(kChunk, std::memory_order_relaxed);
  if (first >= n) return false;
  const std::int32_t last = std::min(n, first + kChunk);
  for (std::int32_t t = first; t < last; ++t) {
    counts_[static_cast<std::size_t>(t)] = CountTopic(t, worker);
    // The release pairs with the acquire in CountOf, so a reader that sees the flag also sees the
    // count.
    ready_[static_cast<std::size_t>(t)].store(true, std::memory_order_release);
  }
  { std::lock_guard lock(mutex_); }
  // Passing through the mutex first means a reader that found its topic not ready is already
  // asleep by now; otherwise this wake-up could fall between its test and its wait and be lost.
  readyChanged_.notify_all();
  return true;
}

void SearchRun::Work(Worker& worker) {
  while (!stop_.load(std::memory_order_relaxed) && CountNextChunk(worker)) {
  }
}

bool SearchRun::ReadTopicPage(std::int32_t topic, Worker& worker) {
  const std::string& file = files_[static_cast<std::size_t>(topic)];
  if (file.empty()) return false;  // a folder: the path names the directory
  if (informationDir_ && IsPlainRelativeName(file)) {
    std::string name = Cp1251ToUtf8(file);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (worker.buffer.ReadFile(*informationDir_ + '/' + name)) return true;
  }
  // Not there as spelled: the resolver matches each part case-insensitively.
  const auto path = worker.book.Resolve(std::string(DataPaths::Information) + file);
  return path && worker.buffer.ReadFile(*path);
}

std::int32_t SearchRun::CountTopic(std::int32_t topic, Worker& worker) {
  if (!query_.matchable()) return 0;
  const bool fold = !query_.options().matchCase;
  const bool collapse = query_.needs() == PreparedQuery::Needs::Collapsed;
  const bool wholeWord = query_.options().wholeWord;
  using Form = PageTextCache::Form;
  const Form form =
      collapse ? (fold ? Form::CollapsedFolded : Form::Collapsed) : (fold ? Form::StrippedFolded : Form::Stripped);
  auto count = [&](std::string_view text) {
    return collapse ? CountOccurrences(text, query_.bytes(), wholeWord)
                    : CountOccurrencesInStripped(text, query_.bytes(), wholeWord);
  };

  if (cache_ && cache_->Known(topic)) {
    if (cache_->Unreadable(topic)) return 0;
    // Tests the pointer, not the length: a page whose text is empty can still be kept.
    if (const auto kept = cache_->Text(topic, form); kept.data()) return count(kept);
    // Works on a copy, since the steps below rewrite the text in place and the kept stripped text
    // must stay as the source of other forms.
    worker.buffer.Assign(cache_->Text(topic, Form::Stripped));
  } else {
    if (!ReadTopicPage(topic, worker)) {
      if (cache_) cache_->MarkUnreadable(topic);
      return 0;
    }
    worker.buffer.Resize(StripPageText(worker.buffer.data(), worker.buffer.size()));
    // Offered before folding or collapsing, while the buffer still holds the form from which the
    // others can be made.
    if (cache_) cache_->Keep(topic, Form::Stripped, worker.buffer.view());
  }
  if (form == Form::Stripped) return count(worker.buffer.view());

  char* text = worker.buffer.data();
  std::size_t length = worker.buffer.size();
  if (collapse) {
    length = fold ? CollapseAndFoldInPlace(text, length) : CollapseDelimitersInPlace(text, length);
  } else {
    FoldInPlace(text, length);
  }
  const std::string_view made(text, length);
  // Kept only for a topic the cache knows, as later searches look for forms only behind the Known
  // test above. The count does not depend on whether it was kept.
  if (cache_ && cache_->Known(topic)) cache_->Keep(topic, form, made);
  return count(made);
}

}  // namespace spravka
