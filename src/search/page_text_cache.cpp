/*
 * Maps topics to distinct pages and keeps the stripped text of those pages in memory between
 * searches. PrepareFor comes first and sets up one slot per page; each page is then either marked
 * unreadable or offered to Keep, once, as both raise the count of known pages. Texts are packed
 * into large blocks that are freed together, so a slot's pointer lasts until PrepareFor meets a
 * different file list.
 */
#include "search/page_text_cache.h"

#include <cstring>
#include <new>
#include <unordered_map>

namespace spravka {

void TopicPages::Build(std::span<const std::string> files) {
  pageOf.assign(files.size(), -1);
  names.clear();
  std::unordered_map<std::string_view, std::int32_t> seen;
  seen.reserve(files.size());
  for (std::size_t t = 0; t < files.size(); ++t) {
    if (files[t].empty()) continue;  // a folder: the path names the directory
    // The size before the push is the new page's number. Files "a", "", "a", "b" give pages 0, -1,
    // 0, 1.
    const auto [it, inserted] = seen.try_emplace(files[t], static_cast<std::int32_t>(names.size()));
    if (inserted) names.push_back(files[t]);
    pageOf[t] = it->second;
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
  blockNext_ = nullptr;
  blockLeft_ = 0;
  reserved_ = 0;
  return pages_;
}

void PageTextCache::MarkUnreadable(std::int32_t page) {
  slots_[Index(page)].state = State::Unreadable;
  known_.fetch_add(1, std::memory_order_relaxed);
}

char* PageTextCache::Place(std::size_t bytes) {
  std::lock_guard lock(blocksMutex_);
  if (bytes > blockLeft_) {
    // A page larger than a block gets one of its own; the rest of the
    // current block stays for the pages after it.
    const std::size_t size = std::max(bytes, kBlockBytes);
    std::unique_ptr<char[]> block(new (std::nothrow) char[size]);
    if (!block) return nullptr;
    char* start = block.get();
    blocks_.push_back(std::move(block));
    reserved_ += size;
    // An oversized page fills its block, so blockNext_ and blockLeft_ go on describing the earlier
    // one.
    if (size > kBlockBytes) return start;
    blockNext_ = start;
    blockLeft_ = size;
  }
  char* start = blockNext_;
  blockNext_ += bytes;
  blockLeft_ -= bytes;
  return start;
}

bool PageTextCache::Keep(std::int32_t page, std::string_view text, std::size_t rawBytes) {
  const std::size_t read = read_.fetch_add(rawBytes, std::memory_order_relaxed) + rawBytes;
  const auto share = static_cast<std::size_t>(static_cast<double>(read) * kShareOfRead);
  const std::size_t allowed = std::min(budget_, std::max(kFreeBytes, share));
  const std::size_t cost = text.size();
  std::size_t used = used_.load(std::memory_order_relaxed);
  do {
    // The first test keeps the unsigned subtraction from wrapping, as another thread may have seen
    // a larger limit and reserved past this one. With 100 allowed and 90 used, 10 bytes fit and 11
    // do not.
    if (used > allowed || cost > allowed - used) return false;
  } while (!used_.compare_exchange_weak(used, used + cost, std::memory_order_relaxed));
  Slot& slot = slots_[Index(page)];
  if (cost > 0) {
    char* copy = Place(cost);
    if (!copy) {
      // Gives back the reservation made above, since no text was stored.
      used_.fetch_sub(cost, std::memory_order_relaxed);
      return false;
    }
    std::memcpy(copy, text.data(), cost);
    slot.text = copy;
  }
  slot.length = cost;
  slot.state = State::Kept;
  known_.fetch_add(1, std::memory_order_relaxed);
  strippedBytes_.fetch_add(cost, std::memory_order_relaxed);
  return true;
}

}  // namespace spravka
