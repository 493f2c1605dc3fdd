#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace spravka {

// The text of every page as the searches made it, kept per topic for the
// later searches of a run (the book never changes while the program runs):
// the stripped text, and the forms that later queries needed (folded,
// collapsed). Texts are kept while their total stays within the budget;
// forms beyond it are made again from the stripped text, and pages beyond it
// are read from disk every time.
//
// One search at a time uses the cache; during a search each topic's slot is
// written by the one worker that counts that topic.
class PageTextCache final {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{512} << 20;

  explicit PageTextCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
  PageTextCache(const PageTextCache&) = delete;
  PageTextCache& operator=(const PageTextCache&) = delete;

  std::size_t budget() const { return budget_; }
  std::size_t used() const { return used_.load(std::memory_order_relaxed); }

  // Forgets everything when the number of topics is not the one kept.
  void PrepareFor(std::int32_t topicCount);

  enum class Form { Stripped, StrippedFolded, Collapsed, CollapsedFolded };
  static constexpr std::size_t kForms = 4;

  // What is known of topic i: nothing, that its page cannot be read, or its
  // stripped text.
  bool Known(std::int32_t topic) const { return slots_[Index(topic)].known; }
  bool Unreadable(std::int32_t topic) const { return slots_[Index(topic)].unreadable; }
  // The kept text in that form, or nothing (data() == nullptr).
  std::string_view Text(std::int32_t topic, Form form) const;

  // Topics whose page need not be read again, and the size of their stripped texts.
  std::int32_t KnownCount() const { return known_.load(std::memory_order_relaxed); }
  std::size_t StrippedBytes() const { return strippedBytes_.load(std::memory_order_relaxed); }

  void MarkUnreadable(std::int32_t topic);
  // Keeps a copy of the text when the budget allows; false when it does not.
  bool Keep(std::int32_t topic, Form form, std::string_view text);

 private:
  struct Slot {
    std::unique_ptr<char[]> text[kForms];
    std::size_t length[kForms] = {};
    bool known = false;
    bool unreadable = false;
  };
  static std::size_t Index(std::int32_t topic) { return static_cast<std::size_t>(topic); }

  std::size_t budget_;
  std::atomic<std::size_t> used_{0};
  std::atomic<std::int32_t> known_{0};
  std::atomic<std::size_t> strippedBytes_{0};
  std::vector<Slot> slots_;
};

}  // namespace spravka
