/*
 * Decides which page to show and keeps the history in step with it. OpenTopic and OpenCrossword
 * build an Opening and record it; Back and Forward move the history position, and Replay then
 * rebuilds the Opening without recording it. Replay works from the entry's index and origin, so
 * the path is looked up in the lists again each time. The on-screen callback decides whether the
 * page has to load.
 */
#include "core/history/navigator.h"

#include <utility>

#include "core/book/data_paths.h"

namespace spravka {

std::optional<Origin> OriginOf(std::int32_t recorded) {
  switch (recorded) {
    case OriginContents:
      return Origin::Contents;
    case OriginSearch:
      return Origin::Search;
    case OriginCross:
      return Origin::Crossword;
    default:
      return std::nullopt;
  }
}

int TabOf(Origin origin) {
  switch (origin) {
    case Origin::Contents:
      return 0;
    case Origin::Search:
      return 1;
    case Origin::Crossword:
      return 2;
  }
  // Reached only by a value outside the enum, which falls back to the contents tab.
  return 0;
}

// Both lists are kept by reference, so a later change to them shows in the next opening or replay.
Navigator::Navigator(const StringList& topicFiles, const CrossLists& cross, OnScreen onScreen)
    : topicFiles_(topicFiles), cross_(cross), onScreen_(std::move(onScreen)) {}

std::optional<Opening> Navigator::TopicPage(std::int32_t topic, Origin origin) const {
  if (topic < 0 || static_cast<std::size_t>(topic) >= topicFiles_.size()) return std::nullopt;
  const std::string& file = topicFiles_[static_cast<std::size_t>(topic)];
  if (file.empty()) return std::nullopt;  // a folder or an empty line
  // Shown only when the page on screen is the topic's page: the current
  // history entry may name it while a followed link shows another page.
  return PageOf(origin, topic, std::string(DataPaths::Information) + file, {});
}

Opening Navigator::PageOf(Origin origin, std::int32_t item, std::string path, std::string locate) const {
  // Asked before path is moved into the result.
  const bool load = !onScreen_(path);
  return Opening{origin, item, std::move(path), load, std::move(locate)};
}

std::optional<Opening> Navigator::OpenTopic(std::int32_t topic, Origin origin) {
  auto opening = TopicPage(topic, origin);
  // A topic whose page is already on screen adds no entry, and so leaves the forward entries in
  // place.
  if (opening && opening->load) history_.Push(topic, static_cast<std::int32_t>(origin));
  return opening;
}

Opening Navigator::OpenCrossword(std::int32_t word, const CrossTarget& target) {
  Opening opening = PageOf(Origin::Crossword, word, target.pagePath, target.text);
  // Recorded even without a load, as two words may share a page and differ in the text to locate.
  history_.Push(word, OriginCross);
  return opening;
}

// The position moves before Replay runs and stays moved when the entry reached yields no page.
std::optional<Opening> Navigator::Back() { return history_.Back() ? Replay() : std::nullopt; }

std::optional<Opening> Navigator::Forward() { return history_.Forward() ? Replay() : std::nullopt; }

std::optional<Opening> Navigator::Replay() const {
  const auto entry = history_.Current();
  if (!entry) return std::nullopt;
  const auto origin = OriginOf(entry->origin);
  if (!origin) return std::nullopt;
  if (*origin != Origin::Crossword) return TopicPage(entry->index, *origin);
  // Both parallel lists must hold the entry: a short page list names no page.
  const auto target = CrossTargetOf(cross_, entry->index);
  if (!target) return std::nullopt;
  return PageOf(Origin::Crossword, entry->index, target->pagePath, target->text);
}

}  // namespace spravka
