#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"

namespace spravka {

// Where the users of a list set wait while another thread reads it. Open
// until Close(); Wait() returns once Open() has run (at once when open).
class ListsGate final {
 public:
  void Close();
  void Open();
  bool IsOpen() const;
  void Wait() const;
  // Returns true once some thread waits in Wait() (or the gate is open),
  // false when none did within `limit`.
  bool WaitForAWaiter(std::chrono::milliseconds limit) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool open_ = true;
  mutable int waiters_ = 0;
};

// Whoever reads dic or cross waits for their gate first; a set that was
// loaded in the calling thread has none.
inline void WaitForLists(const DicLists& dic) {
  if (dic.Loading) dic.Loading->Wait();
}
inline void WaitForLists(const CrossLists& cross) {
  if (cross.Loading) cross.Loading->Wait();
}

// The first unreadable list of both sets, in loading order, with the message
// LoadDicLists or LoadCrossLists would give for it; "" when all can be read.
// Opens each file, reads nothing.
std::string FirstUnreadableList(const BookDir& book);

// Reads the dictionary's and the crossword's lists on a thread of its own,
// so that the first page does not wait for them. Both sets get one gate,
// closed until both are in; nothing else may touch them meanwhile except
// through WaitForLists.
class BackgroundListsLoad final {
 public:
  // `hold` (tests) runs on the loading thread before it reads, with the
  // gate; `done` runs there at the end with the message of the first list
  // that could not be read, or "".
  BackgroundListsLoad(BookDir book, DicLists& dic, CrossLists& cross, std::function<void(const std::string&)> done,
                      std::function<void(const ListsGate&)> hold = {});
  ~BackgroundListsLoad();  // waits for the thread
  BackgroundListsLoad(const BackgroundListsLoad&) = delete;
  BackgroundListsLoad& operator=(const BackgroundListsLoad&) = delete;

  void Wait() const { gate_->Wait(); }

 private:
  std::shared_ptr<ListsGate> gate_;
  std::thread thread_;
};

}  // namespace spravka
