#include "core/search/page_text_cache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace spravka {

void TopicPages::Build(std::span<const std::string> files) {
  pageOf.assign(files.size(), -1);
  names.clear();
  names.reserve(files.size());
  // Each page's number in an open-addressed table by its name's hash: no
  // allocation per name (a book has tens of thousands). A slot keeps the
  // hash's high half beside the number, so that a name is compared (a read
  // elsewhere in memory) only where the halves agree.
  std::size_t size = 16;
  while (size < files.size() * 2) size <<= 1;
  const std::size_t mask = size - 1;
  std::vector<std::uint64_t> slots(size, 0);  // 0: empty; else hash half << 32 | page + 1
  const std::hash<std::string_view> hash;
  for (std::size_t t = 0; t < files.size(); ++t) {
    const std::string_view file = files[t];
    if (file.empty()) continue;  // a folder: the path names the directory
    const std::uint64_t h = hash(file);
    const std::uint64_t tag = h & 0xFFFFFFFF00000000u;
    std::size_t slot = h & mask;
    for (;; slot = (slot + 1) & mask) {
      const std::uint64_t held = slots[slot];
      if (held == 0) {
        names.push_back(file);
        slots[slot] = tag | names.size();
        break;
      }
      if ((held & 0xFFFFFFFF00000000u) == tag && names[(held & 0xFFFFFFFFu) - 1] == file) break;
    }
    pageOf[t] = static_cast<std::int32_t>((slots[slot] & 0xFFFFFFFFu) - 1);
  }
}

const TopicPages& PageTextCache::PrepareFor(std::span<const std::string> topicFiles) {
  if (files_.size() == topicFiles.size() && std::equal(files_.begin(), files_.end(), topicFiles.begin())) {
    return pages_;
  }
  files_.assign(topicFiles.begin(), topicFiles.end());
  pages_.Build(files_);
  slots_.assign(pages_.names.size(), Slot{});
  used_.store(0, std::memory_order_relaxed);
  read_.store(0, std::memory_order_relaxed);
  known_.store(0, std::memory_order_relaxed);
  strippedBytes_.store(0, std::memory_order_relaxed);
  blocks_.clear();
  for (Lane& lane : lanes_) lane = Lane{};
  reserved_ = 0;
  return pages_;
}

void PageTextCache::MarkUnreadable(std::int32_t page) {
  Slot& slot = slots_[Index(page)];
  slot.state = State::Unreadable;
  slot.stamp = {};
  known_.fetch_add(1, std::memory_order_relaxed);
}

void PageTextCache::Forget(std::int32_t page) {
  Slot& slot = slots_[Index(page)];
  if (slot.state != State::Kept && slot.state != State::Unreadable) return;
  if (slot.state == State::Kept) strippedBytes_.fetch_sub(slot.length, std::memory_order_relaxed);
  known_.fetch_sub(1, std::memory_order_relaxed);
  slot = Slot{};
}

void PageTextCache::FreeBlock::operator()(char* block) const { std::free(block); }

namespace {

// A block on huge pages where the system has them: a few faults for the
// whole block instead of one every 4 KB, which cost the first search most.
char* NewBlock(std::size_t size) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  const std::size_t rounded = (size + kHuge - 1) / kHuge * kHuge;
  auto* block = static_cast<char*>(std::aligned_alloc(kHuge, rounded));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (block) ::madvise(block, rounded, MADV_HUGEPAGE);
#endif
  return block;
}

}  // namespace

char* PageTextCache::Reserve(std::size_t bytes, Lane& lane) {
  if (bytes > lane.left) {
    // A page larger than a block gets one of its own; the rest of the
    // lane's block stays for the pages after it.
    const std::size_t size = std::max(bytes, kBlockBytes);
    std::unique_ptr<char, FreeBlock> block(NewBlock(size));
    if (!block) return nullptr;
    char* start = block.get();
    {
      std::lock_guard lock(blocksMutex_);
      blocks_.push_back(std::move(block));
      reserved_ += size;
    }
    if (size > kBlockBytes) return start;
    lane.next = start;
    lane.left = size;
  }
  return lane.next;
}

char* PageTextCache::Place(std::size_t bytes, Lane& lane) {
  char* start = Reserve(bytes, lane);
  if (start == lane.next && start != nullptr) {
    lane.next += bytes;
    lane.left -= bytes;
  }
  return start;
}

void PageTextCache::ReleaseUnusedTails() {
#if defined(__linux__) && defined(MADV_DONTNEED)
  constexpr std::uintptr_t kPage = 4096;
  for (const Lane& lane : lanes_) {
    if (lane.next == nullptr || lane.left == 0) continue;
    const auto start = reinterpret_cast<std::uintptr_t>(lane.next);
    const std::uintptr_t from = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = (start + lane.left) & ~(kPage - 1);  // the block's end: its own pages only
    if (to > from) ::madvise(lane.next + (from - start), to - from, MADV_DONTNEED);
  }
#endif
}

std::size_t PageTextCache::Allowed(std::size_t read) const {
  const auto share = static_cast<std::size_t>(static_cast<double>(read) * kShareOfRead);
  return std::min(budget_, std::max(kFreeBytes, share));
}

bool PageTextCache::Charge(Slot& slot, std::size_t cost, std::size_t rawBytes) {
  const std::size_t read = read_.fetch_add(rawBytes, std::memory_order_relaxed) + rawBytes;
  const std::size_t allowed = Allowed(read);
  std::size_t used = used_.load(std::memory_order_relaxed);
  do {
    if (used > allowed || cost > allowed - used) {
      slot.state = State::Refused;
      return false;
    }
  } while (!used_.compare_exchange_weak(used, used + cost, std::memory_order_relaxed));
  return true;
}

void PageTextCache::MarkKept(Slot& slot, const char* text, std::size_t length) {
  slot.text = text;
  slot.length = length;
  slot.state = State::Kept;
  known_.fetch_add(1, std::memory_order_relaxed);
  strippedBytes_.fetch_add(length, std::memory_order_relaxed);
}

bool PageTextCache::Keep(std::int32_t page, std::string_view text, std::size_t rawBytes, std::size_t lane) {
  Slot& slot = slots_[Index(page)];
  if (slot.state != State::Unknown) return false;
  const std::size_t cost = text.size();
  if (!Charge(slot, cost, rawBytes)) return false;
  char* copy = nullptr;
  if (cost > 0) {
    copy = Place(cost, lanes_[lane]);
    if (!copy) {
      used_.fetch_sub(cost, std::memory_order_relaxed);
      return false;
    }
    std::memcpy(copy, text.data(), cost);
  }
  MarkKept(slot, copy, cost);
  return true;
}

char* PageTextCache::Room(std::int32_t page, std::size_t rawBytes, std::size_t lane) {
  if (slots_[Index(page)].state != State::Unknown) return nullptr;
  // As the budget will stand once this page is read: a text as large as
  // the page would not fit, so it goes the way of Keep (which may still take a smaller one).
  const std::size_t read = read_.load(std::memory_order_relaxed) + rawBytes;
  const std::size_t used = used_.load(std::memory_order_relaxed);
  const std::size_t allowed = Allowed(read);
  if (rawBytes == 0 || used > allowed || rawBytes > allowed - used) return nullptr;
  Lane& own = lanes_[lane];
  own.room = Reserve(rawBytes, own);
  return own.room;
}

bool PageTextCache::KeepInRoom(std::int32_t page, std::size_t length, std::size_t rawBytes, std::size_t lane) {
  Slot& slot = slots_[Index(page)];
  if (slot.state != State::Unknown || !Charge(slot, length, rawBytes)) return false;
  Lane& own = lanes_[lane];
  char* text = own.room;
  if (text == own.next) {  // else a block of its own: a page larger than a block
    own.next += length;
    own.left -= length;
  }
  own.room = nullptr;
  MarkKept(slot, text, length);
  return true;
}

}  // namespace spravka
