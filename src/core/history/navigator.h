#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/book/book_lists.h"
#include "core/book/working_arrays.h"
#include "core/crossword/cross_page.h"
#include "core/history/nav_history.h"

namespace spravka {

// How a page was opened, as the history records it.
enum class Origin : std::int32_t {
  Contents = OriginContents,
  Search = OriginSearch,
  Crossword = OriginCross,
};

// A recorded origin, or nothing for a value no opening writes.
std::optional<Origin> OriginOf(std::int32_t recorded);
// The left tab a page opened from the origin belongs to: 0 contents, 1 search, 2 crossword.
int TabOf(Origin origin);

// A page to show and what comes after it. `load` is false when the page is
// already on screen: then nothing is loaded and the follow-up runs at once.
struct Opening {
  Origin origin = Origin::Contents;
  std::int32_t item = 0;  // topic index, or crossword word
  std::string path;       // book path, 1251
  bool load = true;
  std::string locate;  // a crossword page: the text to select, 1251
};

// The openings of pages and the one history they are recorded in. The
// window shows what it returns; this decides what to show and records it.
//   OpenTopic(5, Contents) -> {path "\Data\Information\p5.htm", load}, history [5]
//   OpenTopic(5, Search)   -> {same path, load false}, history unchanged
class Navigator final {
 public:
  // True when the book path is the page on screen.
  using OnScreen = std::function<bool(std::string_view path)>;

  // topicFiles and cross outlive the navigator.
  Navigator(const StringList& topicFiles, const CrossLists& cross, OnScreen onScreen);
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  // A topic from the contents or the search results; nothing for a folder,
  // an empty line or an index out of range. Recorded when it loads.
  std::optional<Opening> OpenTopic(std::int32_t topic, Origin origin);
  // The page of a crossword word, recorded whether or not it loads.
  Opening OpenCrossword(std::int32_t word, const CrossTarget& target);

  // One step back or forward and the entry reached, replayed without
  // recording; nothing at either end or when the entry names no page now.
  std::optional<Opening> Back();
  std::optional<Opening> Forward();

  const NavigationHistory& History() const { return history_; }

 private:
  std::optional<Opening> Replay() const;
  std::optional<Opening> TopicPage(std::int32_t topic, Origin origin) const;
  Opening PageOf(Origin origin, std::int32_t item, std::string path, std::string locate) const;

  const StringList& topicFiles_;
  const CrossLists& cross_;
  OnScreen onScreen_;
  WorkingArrays arrays_;
  NavigationHistory history_{arrays_.NavHistory};
};

}  // namespace spravka
