#include "core/text/word_forms.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "core/book/codepage.h"

namespace spravka {
namespace {

constexpr unsigned char kYo = 0xB8;  // ё (Ё folds to it)
constexpr unsigned char kYe = 0xE5;  // е

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    const std::size_t start = p;
    while (p < line.size() && line[p] != ' ' && line[p] != '\t') ++p;
    if (p > start) fields.push_back(line.substr(start, p - start));
  }
  return fields;
}

// A field of a rule in 1251, normalized; "0" is empty; nothing when 1251 cannot hold it.
std::optional<std::string> RulePart(std::string_view utf8) {
  if (utf8 == "0") return std::string();
  const std::size_t slash = utf8.find('/');
  auto bytes = Utf8ToCp1251(utf8.substr(0, slash));
  if (!bytes) return std::nullopt;
  return NormalizeWord(*bytes);
}

// "[^ая]б." as one mask per character of the word's end.
std::optional<std::vector<std::string>> Condition(std::string_view utf8) {
  std::vector<std::string> masks;
  if (utf8 == ".") return masks;
  auto bytes = Utf8ToCp1251(utf8);
  if (!bytes) return std::nullopt;
  const std::string& c = *bytes;
  std::size_t i = 0;
  while (i < c.size()) {
    std::string mask(256, '0');
    if (c[i] == '.') {
      mask.assign(256, '1');
      ++i;
    } else if (c[i] == '[') {
      const std::size_t close = c.find(']', i + 1);
      if (close == std::string::npos) return std::nullopt;
      const bool negated = i + 1 < close && c[i + 1] == '^';
      const std::string set = NormalizeWord(std::string_view(c).substr(i + (negated ? 2 : 1), close - i - (negated ? 2 : 1)));
      for (int b = 0; b < 256; ++b) {
        const bool in = set.find(static_cast<char>(b)) != std::string::npos;
        mask[static_cast<std::size_t>(b)] = in != negated ? '1' : '0';
      }
      i = close + 1;
    } else {
      mask[static_cast<unsigned char>(NormalizeWord(std::string_view(c).substr(i, 1))[0])] = '1';
      ++i;
    }
    masks.push_back(std::move(mask));
  }
  return masks;
}

bool ReadWhole(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = std::move(text).str();
  return !in.bad();
}

}  // namespace

void NormalizeWordInto(std::string_view word1251, std::string& out) {
  out.resize(word1251.size());
  const unsigned char* fold = FoldCaseTable1251();
  for (std::size_t i = 0; i < word1251.size(); ++i) {
    const unsigned char b = fold[static_cast<unsigned char>(word1251[i])];
    out[i] = static_cast<char>(b == kYo ? kYe : b);
  }
}

std::string NormalizeWord(std::string_view word1251) {
  std::string out;
  NormalizeWordInto(word1251, out);
  return out;
}

std::vector<std::filesystem::path> WordForms::DefaultLocations() {
  if (const char* chosen = std::getenv("SPRAVKA_FORMS_DICTIONARY")) {
    if (*chosen == '\0') return {};
    return {std::filesystem::path(chosen)};
  }
  return {"/usr/share/hunspell/ru_RU", "/usr/share/myspell/ru_RU", "/usr/local/share/hunspell/ru_RU"};
}

std::filesystem::path WordForms::DefaultDictionary() {
  for (const std::filesystem::path& base : DefaultLocations()) {
    std::filesystem::path aff = base, dic = base;
    aff += ".aff";
    dic += ".dic";
    std::error_code error;
    if (std::filesystem::is_regular_file(aff, error) && std::filesystem::is_regular_file(dic, error)) return dic;
  }
  return {};
}

std::shared_ptr<const WordForms> WordForms::LoadDefault() {
  const std::filesystem::path dic = DefaultDictionary();
  if (dic.empty()) return nullptr;
  std::filesystem::path aff = dic;
  aff.replace_extension(".aff");
  return Load(aff, dic);
}

std::shared_ptr<const WordForms> WordForms::Load(const std::filesystem::path& affPath,
                                                 const std::filesystem::path& dicPath) {
  std::string aff, dic;
  if (!ReadWhole(affPath, aff) || !ReadWhole(dicPath, dic)) return nullptr;
  auto forms = Build(aff, dic);
  if (forms) forms->source_ = dicPath.string();
  return forms;
}

std::shared_ptr<const WordForms> WordForms::FromText(std::string_view aff, std::string_view dic) {
  return Build(aff, dic);
}

std::shared_ptr<WordForms> WordForms::Build(std::string_view aff, std::string_view dic) {
  auto forms = std::make_shared<WordForms>();
  auto lines = [](std::string_view text, auto&& each) {
    std::size_t p = 0;
    while (p < text.size()) {
      std::size_t end = text.find('\n', p);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(p, end - p);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      each(line);
      p = end + 1;
    }
  };
  lines(aff, [&](std::string_view line) {
    const auto f = Fields(line);
    if (f.size() < 5 || f[0] != "SFX" || f[1].size() != 1) return;  // a header has four fields
    auto strip = RulePart(f[2]);
    auto add = RulePart(f[3]);
    auto condition = Condition(f[4]);
    if (!strip || !add || !condition) return;
    forms->rules_[static_cast<unsigned char>(f[1][0])].push_back({std::move(*strip), std::move(*add), std::move(*condition)});
  });
  bool first = true;
  lines(dic, [&](std::string_view line) {
    if (first) {  // the number of entries
      first = false;
      if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    }
    const std::size_t space = line.find_first_of(" \t");
    line = line.substr(0, space);
    const std::size_t slash = line.find('/');
    auto word = Utf8ToCp1251(line.substr(0, slash));
    if (!word || word->empty()) return;
    forms->entries_.emplace(NormalizeWord(*word),
                            slash == std::string_view::npos ? std::string() : std::string(line.substr(slash + 1)));
  });
  if (forms->entries_.empty()) return nullptr;
  forms->LinkFleetingVowels();
  return forms;
}

void WordForms::LinkFleetingVowels() {
  auto vowel = [](unsigned char b) {
    return std::string_view("\xE0\xE5\xE8\xEE\xF3\xFB\xFD\xFE\xFF\xFC\xFA\xE9").find(static_cast<char>(b)) !=
           std::string_view::npos;  // а е и о у ы э ю я, and ь ъ й
  };
  for (const auto& [word, flags] : entries_) {
    const std::size_t n = word.size();
    if (!flags.empty() || n < 4) continue;
    const auto last = static_cast<unsigned char>(word[n - 1]);
    const auto fleeting = static_cast<unsigned char>(word[n - 2]);
    const auto before = static_cast<unsigned char>(word[n - 3]);
    if (vowel(last) || vowel(before) || (fleeting != 0xEE && fleeting != 0xE5)) continue;  // о, е
    const std::string stem = word.substr(0, n - 2) + word[n - 1];
    for (const char* end : {"\xEE", "\xE0", "\xFF", "\xE5"}) {  // о а я е
      const std::string lemma = stem + end;
      const auto [from, to] = entries_.equal_range(lemma);
      if (std::any_of(from, to, [](const auto& e) { return !e.second.empty(); })) {
        linkedForms_.emplace(lemma, word);
        linkedLemmas_.emplace(word, lemma);
      }
    }
  }
}

bool WordForms::Applies(const Rule& rule, std::string_view word) const {
  if (word.size() < rule.strip.size() || word.substr(word.size() - rule.strip.size()) != rule.strip) return false;
  if (word.size() < rule.condition.size()) return false;
  const std::size_t from = word.size() - rule.condition.size();
  for (std::size_t k = 0; k < rule.condition.size(); ++k) {
    if (rule.condition[k][static_cast<unsigned char>(word[from + k])] != '1') return false;
  }
  return true;
}

void WordForms::AddForms(const std::string& entry, const std::string& flags, std::vector<std::string>& out) const {
  out.push_back(entry);
  for (const char flag : flags) {
    for (const Rule& rule : rules_[static_cast<unsigned char>(flag)]) {
      if (!Applies(rule, entry)) continue;
      out.push_back(entry.substr(0, entry.size() - rule.strip.size()) + rule.add);
    }
  }
}

std::vector<std::string> WordForms::LemmasOf(std::string_view word1251) const {
  const std::string word = NormalizeWord(word1251);
  std::vector<std::string> lemmas;
  if (word.empty()) return lemmas;
  if (entries_.count(word) > 0) lemmas.push_back(word);
  const auto [linkedFrom, linkedTo] = linkedLemmas_.equal_range(word);
  for (auto it = linkedFrom; it != linkedTo; ++it) lemmas.push_back(it->second);
  for (int flag = 0; flag < 256; ++flag) {
    for (const Rule& rule : rules_[static_cast<std::size_t>(flag)]) {
      if (word.size() <= rule.add.size() || word.compare(word.size() - rule.add.size(), rule.add.size(), rule.add) != 0) {
        continue;
      }
      const std::string base = word.substr(0, word.size() - rule.add.size()) + rule.strip;
      const auto [from, to] = entries_.equal_range(base);
      for (auto it = from; it != to; ++it) {
        if (it->second.find(static_cast<char>(flag)) != std::string::npos && Applies(rule, base)) {
          lemmas.push_back(base);
          break;
        }
      }
    }
  }
  std::sort(lemmas.begin(), lemmas.end());
  lemmas.erase(std::unique(lemmas.begin(), lemmas.end()), lemmas.end());
  return lemmas;
}

std::vector<std::string> WordForms::FormsOf(std::string_view word1251) const {
  std::vector<std::string> forms{NormalizeWord(word1251)};
  for (const std::string& lemma : LemmasOf(word1251)) {
    const auto [from, to] = entries_.equal_range(lemma);
    for (auto it = from; it != to; ++it) AddForms(it->first, it->second, forms);
    const auto [linkedFrom, linkedTo] = linkedForms_.equal_range(lemma);
    for (auto it = linkedFrom; it != linkedTo; ++it) forms.push_back(it->second);
  }
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  return forms;
}

}  // namespace spravka
