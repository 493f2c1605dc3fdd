/*
 * Reads the book's lists on a background thread and holds their users at a gate until the reading
 * ends. The constructor closes the gate and hands it to both sets before the thread starts, so a
 * user cannot find a set without its gate. The gate opens once, after both reads.
 */
#include "core/book/lists_loading.h"

#include "core/book/data_paths.h"

namespace spravka {

void ListsGate::Close() {
  const std::lock_guard lock(mutex_);
  open_ = false;
}

void ListsGate::Open() {
  {
    const std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

bool ListsGate::IsOpen() const {
  const std::lock_guard lock(mutex_);
  return open_;
}

void ListsGate::Wait() const {
  std::unique_lock lock(mutex_);
  if (open_) return;
  ++waiters_;
  // WaitForAWaiter sleeps on the same condition variable and must learn that waiters_ has grown.
  changed_.notify_all();
  changed_.wait(lock, [this] { return open_; });
  --waiters_;
}

bool ListsGate::WaitForAWaiter(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [this] { return open_ || waiters_ > 0; });
}

std::string FirstUnreadableList(const BookDir& book) {
  for (const std::string_view path : {DataPaths::DicWords, DataPaths::DicFiles, DataPaths::CrossWords,
                                      DataPaths::CrossTexts, DataPaths::CrossPages}) {
    if (book.Probe(path, BookFileKind::List) != ReadProblem::None) return CannotOpenFileMessage(book, path);
  }
  return {};
}

BackgroundListsLoad::BackgroundListsLoad(BookDir book, DicLists& dic, CrossLists& cross,
                                         std::function<void(const std::string&)> done,
                                         std::function<void(const ListsGate&)> hold)
    : gate_(std::make_shared<ListsGate>()) {
  gate_->Close();
  dic.Loading = gate_;
  cross.Loading = gate_;
  // dic and cross are captured by reference, so they must outlive the thread, which the destructor
  // joins.
  thread_ = std::thread([this, book = std::move(book), &dic, &cross, done = std::move(done), hold = std::move(hold)] {
    if (hold) hold(*gate_);
    std::string error;
    // The crossword's set is not read after a dictionary list failed, as at a load in the window's thread.
    if (LoadDicLists(book, dic, error)) LoadCrossLists(book, cross, error);
    // Opens after a failed load too, or waiting threads would never wake; it precedes done, so the
    // callback may itself call WaitForLists.
    gate_->Open();
    if (done) done(error);
  });
}

BackgroundListsLoad::~BackgroundListsLoad() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace spravka
