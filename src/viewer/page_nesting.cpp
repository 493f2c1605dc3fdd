#include "viewer/page_nesting.h"

#include <array>
#include <cstddef>
#include <vector>

namespace spravka {
namespace {

enum class Kind { Table, Block, Inline };

struct Tracked {
  std::string_view name;
  Kind kind;
};

constexpr std::array<Tracked, 33> kTracked = {{
    {"table", Kind::Table},      {"div", Kind::Block},      {"ul", Kind::Block},     {"ol", Kind::Block},
    {"dl", Kind::Block},         {"menu", Kind::Block},     {"dir", Kind::Block},    {"blockquote", Kind::Block},
    {"center", Kind::Block},     {"pre", Kind::Block},      {"form", Kind::Block},   {"fieldset", Kind::Block},
    {"font", Kind::Inline},      {"span", Kind::Inline},    {"b", Kind::Inline},     {"i", Kind::Inline},
    {"u", Kind::Inline},         {"s", Kind::Inline},       {"strike", Kind::Inline}, {"em", Kind::Inline},
    {"strong", Kind::Inline},    {"small", Kind::Inline},   {"big", Kind::Inline},   {"sub", Kind::Inline},
    {"sup", Kind::Inline},       {"a", Kind::Inline},       {"code", Kind::Inline},  {"tt", Kind::Inline},
    {"q", Kind::Inline},         {"cite", Kind::Inline},    {"nobr", Kind::Inline},  {"kbd", Kind::Inline},
    {"var", Kind::Inline},
}};

constexpr std::string_view kDisabledPrefix = "x-";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Blanks as the document sees them in a 1251 page: the ASCII ones and the no-break space.
bool IsBlank(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b == ' ' || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}

bool EndsName(std::string_view html, std::size_t at) {
  const char c = html[at];
  return c == '>' || c == '<' || c == '=' || IsBlank(c) || (c == '/' && at + 1 < html.size() && html[at + 1] == '>');
}

int TrackedIndex(std::string_view html, std::size_t from, std::size_t to) {
  const std::size_t length = to - from;
  for (std::size_t k = 0; k < kTracked.size(); ++k) {
    const std::string_view name = kTracked[k].name;
    if (name.size() != length) continue;
    std::size_t i = 0;
    while (i < length && Lower(html[from + i]) == name[i]) ++i;
    if (i == length) return static_cast<int>(k);
  }
  return -1;
}

bool IsList(std::string_view name) { return name == "ul" || name == "ol" || name == "menu" || name == "dir"; }

bool NameIs(std::string_view html, std::size_t from, std::size_t to, std::string_view name) {
  if (to - from != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Lower(html[from + i]) != name[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> LimitNesting(std::string_view html, const NestingLimits& limits) {
  std::array<int, kTracked.size()> open{};
  std::array<int, kTracked.size()> disabled{};
  int depth[3] = {0, 0, 0};  // tables, blocks (tables included), inlines
  struct OpenList {
    std::size_t index;  // in kTracked
    int items = 0;      // in the current piece
    int number = 0;     // items so far, for the start of the next piece
  };
  std::vector<OpenList> lists;  // the kept lists, innermost last
  std::optional<std::string> out;
  std::size_t copied = 0;  // html[copied, i) is still to be copied when something changes
  // Replaces html[from, to) by the given text.
  auto splice = [&](std::size_t from, std::size_t to, std::string_view text) {
    if (!out) out.emplace().reserve(html.size() + html.size() / 16);
    out->append(html.substr(copied, from - copied));
    out->append(text);
    copied = to;
  };
  // A tag beyond the limits keeps its place and its text, under a name the
  // document does not know: removing it could join the text around it into
  // a new tag.
  auto disable = [&](std::size_t nameStart) { splice(nameStart, nameStart, kDisabledPrefix); };

  // Tags are read as the document's parser reads them: any '<' opens one,
  // blanks may follow it, the name ends at a blank, '<', '>', '=' or "/>",
  // and the tag runs to the next '>'.
  const std::size_t n = html.size();
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    const std::size_t lt = i;
    std::size_t j = lt + 1;
    while (j < n && IsBlank(html[j])) ++j;
    if (j < n && html[j] == '!') {
      const bool comment = html.compare(j, 3, "!--") == 0;
      const std::size_t end = comment ? html.find("-->", j + 3) : html.find('>', j);
      if (end == std::string_view::npos) break;
      i = end + (comment ? 3 : 1);
      continue;
    }
    const bool closing = j < n && html[j] == '/';
    if (closing) ++j;
    const std::size_t nameStart = j;
    // A quoted name or one with a character reference may spell any element:
    // it counts as a block of no known kind.
    const bool quoted = j < n && (html[j] == '"' || html[j] == '\'');
    bool opaque = quoted;
    if (quoted) {
      const std::size_t quote = html.find(html[j], j + 1);
      j = quote == std::string_view::npos ? n : quote + 1;
    }
    while (!opaque && j < n && !EndsName(html, j)) {
      if (html[j] == '&') opaque = true;
      ++j;
    }
    const std::size_t nameEnd = j;
    const std::size_t gt = html.find('>', j);
    if (gt == std::string_view::npos) break;  // the rest is inside this tag
    i = gt + 1;
    if (nameEnd == nameStart) continue;
    // No element's name starts so, however it goes on: a tag disabled already.
    // In a quoted name the prefix goes inside the quotes, where it leaves the
    // tag read as it was.
    const std::size_t spelling = quoted ? nameStart + 1 : nameStart;
    if (nameEnd >= spelling + kDisabledPrefix.size() && Lower(html[spelling]) == 'x' && html[spelling + 1] == '-') {
      continue;
    }
    if (!closing && !opaque && !lists.empty() && NameIs(html, nameStart, nameEnd, "li")) {
      OpenList& list = lists.back();
      ++list.number;
      if (++list.items > limits.listItems) {
        const std::string name(kTracked[list.index].name);
        std::string cut = "</" + name + "><" + name;
        if (name == "ol") cut += " start=" + std::to_string(list.number);
        splice(lt, lt, cut + ">");
        list.items = 1;
      }
      continue;
    }
    if (html[gt - 1] == '/') continue;  // closes itself
    if (opaque) {
      if (closing) continue;  // closes nothing that is counted
      if (depth[1] >= limits.blocks) disable(spelling);
      else ++depth[1];  // never closed: it counts to the end
      continue;
    }
    const int k = TrackedIndex(html, nameStart, nameEnd);
    if (k < 0) continue;
    const auto index = static_cast<std::size_t>(k);
    const Kind kind = kTracked[index].kind;
    if (closing) {
      // The deepest ones were disabled, so a closing tag closes those first.
      if (disabled[index] > 0) {
        --disabled[index];
        disable(nameStart);
      } else if (open[index] > 0) {
        --open[index];
        if (!lists.empty() && lists.back().index == index) lists.pop_back();
        if (kind == Kind::Table) --depth[0];
        --depth[kind == Kind::Inline ? 2 : 1];
      }
      continue;
    }
    const bool over = kind == Kind::Inline ? depth[2] >= limits.inlines
                                           : depth[1] >= limits.blocks || (kind == Kind::Table && depth[0] >= limits.tables);
    if (over) {
      ++disabled[index];
      disable(nameStart);
      continue;
    }
    ++open[index];
    if (IsList(kTracked[index].name)) lists.push_back({index});
    if (kind == Kind::Table) ++depth[0];
    ++depth[kind == Kind::Inline ? 2 : 1];
  }
  if (out) out->append(html.substr(copied));
  return out;
}

}  // namespace spravka
