#include "search/page_text_cache.h"

#include <cstring>
#include <new>

namespace spravka {

void PageTextCache::PrepareFor(std::int32_t topicCount) {
  const auto count = static_cast<std::size_t>(topicCount < 0 ? 0 : topicCount);
  if (slots_.size() == count) return;
  slots_.clear();
  slots_.resize(count);
  used_.store(0, std::memory_order_relaxed);
  known_.store(0, std::memory_order_relaxed);
  strippedBytes_.store(0, std::memory_order_relaxed);
}

std::string_view PageTextCache::Text(std::int32_t topic, Form form) const {
  const Slot& slot = slots_[Index(topic)];
  const auto f = static_cast<std::size_t>(form);
  if (!slot.text[f]) return {};
  return {slot.text[f].get(), slot.length[f]};
}

void PageTextCache::MarkUnreadable(std::int32_t topic) {
  Slot& slot = slots_[Index(topic)];
  slot.known = true;
  slot.unreadable = true;
  known_.fetch_add(1, std::memory_order_relaxed);
}

bool PageTextCache::Keep(std::int32_t topic, Form form, std::string_view text) {
  // One byte more than the text, so that an empty page is kept too.
  const std::size_t cost = text.size() + 1;
  std::size_t used = used_.load(std::memory_order_relaxed);
  do {
    if (cost > budget_ - used || used > budget_) return false;
  } while (!used_.compare_exchange_weak(used, used + cost, std::memory_order_relaxed));
  Slot& slot = slots_[Index(topic)];
  const auto f = static_cast<std::size_t>(form);
  std::unique_ptr<char[]> copy(new (std::nothrow) char[cost]);
  if (!copy) {
    used_.fetch_sub(cost, std::memory_order_relaxed);
    return false;
  }
  if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
  slot.text[f] = std::move(copy);
  slot.length[f] = text.size();
  if (form == Form::Stripped) {
    slot.known = true;
    known_.fetch_add(1, std::memory_order_relaxed);
    strippedBytes_.fetch_add(text.size(), std::memory_order_relaxed);
  }
  return true;
}

}  // namespace spravka
