#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/count_in_page.h"

namespace spravka {

// Which distinct page file each topic names: topics that name the same file
// (byte for byte) share one page, read and counted once per search.
//   files {"a.htm", "", "b.htm", "a.htm"} -> pageOf {0, -1, 1, 0}, names {"a.htm", "b.htm"}
struct TopicPages {
  std::vector<std::int32_t> pageOf;     // per topic; -1 for a folder (no file)
  std::vector<std::string_view> names;  // per page, in order of first naming; views into the files
  void Build(std::span<const std::string> files);
  std::int32_t pageCount() const { return static_cast<std::int32_t>(names.size()); }
};

// The stripped text of every page as the first search made it, kept for the
// later searches of a run, as long as the page's file keeps its stamp.
// Later queries fold or collapse on the fly, so one form serves every query.
// Texts sit end to end in large blocks, each worker of a search filling its
// own (its lane): workers neither wait for one another nor fault in the same
// fresh page of memory at once. They are kept while their total
// stays within the budget: at most budgetBytes, and past kFreeBytes at most
// kShareOfRead of the bytes of the pages read. Pages beyond it are read from
// disk at every search.
//
// One search at a time uses the cache; during a search each page's slot is
// written by the one worker that counts that page.
class PageTextCache final {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{256} << 20;
  static constexpr std::size_t kFreeBytes = std::size_t{8} << 20;
  static constexpr double kShareOfRead = 0.3;
  static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;  // one huge page

  explicit PageTextCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
  PageTextCache(const PageTextCache&) = delete;
  PageTextCache& operator=(const PageTextCache&) = delete;

  std::size_t budget() const { return budget_; }
  std::size_t used() const { return used_.load(std::memory_order_relaxed); }
  // Bytes of the blocks the texts sit in: at most a block per lane more than used().
  std::size_t reserved() const { return reserved_; }

  // Gives the system back the memory past what each lane's block holds so
  // far (the blocks are on huge pages, resident whole once touched); a later
  // search writes there on fresh pages. Call when no worker is running.
  void ReleaseUnusedTails();

  // Lanes 0..count-1 for the workers of a search; call before they start.
  void ReserveLanes(std::size_t count) {
    if (lanes_.size() < count) lanes_.resize(count);
  }

  // The pages of these topic files; forgets everything when they are not
  // the files kept (another book).
  const TopicPages& PrepareFor(std::span<const std::string> topicFiles);

  // What is known of a page: nothing, that it cannot be read, or its text.
  bool Known(std::int32_t page) const {
    const State state = slots_[Index(page)].state;
    return state == State::Kept || state == State::Unreadable;
  }
  bool Unreadable(std::int32_t page) const { return slots_[Index(page)].state == State::Unreadable; }
  // Read once and found beyond the budget: never kept, read at every search.
  bool Refused(std::int32_t page) const { return slots_[Index(page)].state == State::Refused; }
  std::string_view Text(std::int32_t page) const {
    const Slot& slot = slots_[Index(page)];
    return {slot.text, slot.length};
  }

  // Pages that need not be read again, and the size of their texts.
  std::int32_t KnownCount() const { return known_.load(std::memory_order_relaxed); }
  std::int32_t pageCount() const { return pages_.pageCount(); }
  std::size_t StrippedBytes() const { return strippedBytes_.load(std::memory_order_relaxed); }

  void MarkUnreadable(std::int32_t page);
  // The stamp of the file a page's text was made from (unknown for an
  // unreadable page): a later search that finds the file with another stamp
  // forgets the page and reads it again, so that a page changed on disk while
  // the program runs is searched as it now is.
  void SetStamp(std::int32_t page, const PageStamp& stamp) { slots_[Index(page)].stamp = stamp; }
  const PageStamp& Stamp(std::int32_t page) const { return slots_[Index(page)].stamp; }
  // Back to unknown; its text's room is not reused.
  void Forget(std::int32_t page);
  // Keeps a copy of a page's stripped text, read from rawBytes bytes of file,
  // when the budget allows; false when it does not (and for a page refused
  // before, whose bytes already counted).
  // lane: the worker's own, below what ReserveLanes made.
  bool Keep(std::int32_t page, std::string_view text, std::size_t rawBytes, std::size_t lane = 0);
  // The same without the copy: room in the lane for a text of at most
  // rawBytes, to be written there and then kept by KeepInRoom; null when the
  // page would not be kept (known, or the budget leaves no room for it).
  // The room stays the lane's own until its next Room or Keep.
  char* Room(std::int32_t page, std::size_t rawBytes, std::size_t lane = 0);
  bool KeepInRoom(std::int32_t page, std::size_t length, std::size_t rawBytes, std::size_t lane = 0);

 private:
  // Refused: read once and found beyond the budget; read at every search, never offered again.
  enum class State : std::uint8_t { Unknown, Unreadable, Kept, Refused };
  struct Slot {
    const char* text = nullptr;
    std::size_t length = 0;
    State state = State::Unknown;
    PageStamp stamp;
  };
  static std::size_t Index(std::int32_t page) { return static_cast<std::size_t>(page); }
  struct Lane {
    char* next = nullptr;
    std::size_t left = 0;
    char* room = nullptr;  // what Room gave last: next, or a block of its own
  };
  char* Place(std::size_t bytes, Lane& lane);    // room in the lane's block, or null
  char* Reserve(std::size_t bytes, Lane& lane);  // the same, the lane not moved on
  std::size_t Allowed(std::size_t read) const;
  // Counts rawBytes as read and takes cost from the budget; false (the page refused) when it is spent.
  bool Charge(Slot& slot, std::size_t cost, std::size_t rawBytes);
  void MarkKept(Slot& slot, const char* text, std::size_t length);

  std::size_t budget_;
  std::atomic<std::size_t> used_{0};
  std::atomic<std::size_t> read_{0};
  std::atomic<std::int32_t> known_{0};
  std::atomic<std::size_t> strippedBytes_{0};
  std::vector<std::string> files_;
  TopicPages pages_;
  std::vector<Slot> slots_;

  std::mutex blocksMutex_;
  struct FreeBlock {
    void operator()(char* block) const;
  };
  std::vector<std::unique_ptr<char, FreeBlock>> blocks_;
  std::vector<Lane> lanes_ = std::vector<Lane>(1);
  std::size_t reserved_ = 0;
};

}  // namespace spravka
