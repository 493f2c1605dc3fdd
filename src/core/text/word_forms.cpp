/*
 * Finds the lemmas and forms of a Russian word by running the suffix rules of a dictionary in both
 * directions. Build reads the rules, then the word list into one buffer, then hashes the entries
 * and pairs flagless forms with their lemmas; each step uses what the one before it left. A query
 * goes backwards through LemmasOf, which undoes each rule and checks the result against the
 * entries, then forwards through AddForms. Given words in advance, Build keeps just the entries
 * those two passes could read. Comparison is byte by byte, so rules, entries and queries must all
 * pass the same folding first.
 */
#include "core/text/word_forms.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include "core/book/codepage.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace spravka {
namespace {

constexpr unsigned char kYo = 0xB8;  // ё (Ё folds to it)
constexpr unsigned char kYe = 0xE5;  // е

// The fields are views into line, so they last only as long as its text. A run of blanks counts as
// one separator, and an empty or blank line gives no fields.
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
  // Anything from a slash on is cut off, so "ами/X" is read as "ами". Without a slash find gives
  // npos and substr takes the whole field.
  const std::size_t slash = utf8.find('/');
  auto bytes = Utf8ToCp1251(utf8.substr(0, slash));
  if (!bytes) return std::nullopt;
  return NormalizeWord(*bytes);
}

// The condition in 1251, normalized, when it is well formed.
std::optional<std::string> Condition(std::string_view utf8) {
  auto bytes = Utf8ToCp1251(utf8);
  if (!bytes) return std::nullopt;
  // Brackets must pair up without nesting. EndFits relies on this: when it meets a ']' it searches
  // back for the '[' without checking that there is one.
  int depth = 0;
  for (const char c : *bytes) {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (depth < 0 || depth > 1) return std::nullopt;
  }
  if (depth != 0) return std::nullopt;
  // A lone "." becomes the empty condition, for which EndFits returns true at once, whatever the
  // word.
  if (*bytes == ".") bytes->clear();
  return NormalizeWord(*bytes);
}

// Whether the end of word fits the condition: one character per class.
bool EndFits(std::string_view word, std::string_view condition) {
  // The classes from the last to the first, against the word's last characters.
  std::size_t w = word.size();
  // Both indexes stand one past the next character to compare. With "кнопка" and "[^ь]а", the last
  // "а" matches "а", then "к" is tested against the class "[^ь]" and passes as it is not in the
  // set; c reaches 0 and the word fits.
  std::size_t c = condition.size();
  while (c > 0) {
    // Classes are left but no letters, so a word shorter than its condition does not fit.
    if (w == 0) return false;
    const char letter = word[--w];
    if (condition[c - 1] != ']') {
      if (condition[c - 1] != '.' && condition[c - 1] != letter) return false;
      --c;
      continue;
    }
    const std::size_t open = condition.rfind('[', c - 1);
    const bool negated = open + 1 < c - 1 && condition[open + 1] == '^';
    // The set is what lies between the brackets, less the '^'. For "[^ь]" open is 0 and c is 4, so
    // it starts at 2 and has 4 - 1 - 0 - 2 = 1 byte.
    const std::string_view set = condition.substr(open + (negated ? 2 : 1), c - 1 - open - (negated ? 2 : 1));
    // A letter fails when it is in a negated set or missing from a plain one; both cases are the
    // equality of "found" and "negated".
    if ((set.find(letter) != std::string_view::npos) == negated) return false;
    c = open;
  }
  return true;
}

bool ReadWhole(const std::filesystem::path& path, std::string& out) {
  // Opening at the end makes tellg give the file's size, so the buffer is sized once before the
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(out.data(), size);
  // Cuts the buffer to the bytes that really arrived, in case the file became shorter after its
  // size was taken.
  out.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

// A file's bytes, mapped where the system can: the word list is megabytes,
// and a fresh buffer for it costs a fault per page and a copy.
class FileBytes final {
 public:
  FileBytes() = default;
  // The destructor unmaps map_, so a copy would unmap the same range a second time.
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() {
#if defined(__unix__) || defined(__APPLE__)
    if (map_) ::munmap(map_, size_);
#endif
  }
  bool Open(const std::filesystem::path& path) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Only regular files with content are mapped, since mmap refuses a length of zero. An empty
    // file, or one that cannot be mapped, goes on to ReadWhole.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) {
        map_ = map;
        // The mapping outlives the descriptor, which can be closed here; the destructor needs just
        // the address and this size.
        size_ = static_cast<std::size_t>(info.st_size);
        ::close(fd);
        return true;
      }
    }
    ::close(fd);
#endif
    return ReadWhole(path, read_);
  }
  // The view is valid while this object lives. Build copies what it keeps into the WordForms, so
  // its callers can drop the file when it returns.
  std::string_view view() const { return map_ ? std::string_view(static_cast<const char*>(map_), size_) : read_; }

 private:
  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

bool AppendAs1251(std::string_view utf8, std::string& out);

// Vowels, and ь ъ й, in 1251 (normalized): what the fleeting vowel's rule
// wants around it.
bool IsVowelOrSign(unsigned char b) {
  return std::string_view("\xE0\xE5\xE8\xEE\xF3\xFB\xFD\xFE\xFF\xFC\xFA\xE9").find(static_cast<char>(b)) !=
         std::string_view::npos;  // а е и о у ы э ю я, and ь ъ й
}

// The endings a lemma with a fleeting vowel may have: о а я е.
constexpr std::string_view kFleetingLemmaEnds = "\xEE\xE0\xFF\xE5";

// The first character of a dictionary word (UTF-8) as a normalized 1251
// byte, or -1 when it is not read here (such a word is looked at whole).
int FirstByte(std::string_view utf8) {
  // A result of -1 means "undecided", not "no match": Build then converts and looks up the whole
  // word instead of skipping it.
  if (utf8.empty()) return -1;
  const auto b = static_cast<unsigned char>(utf8[0]);
  unsigned char byte = 0;
  if (b < 0x80) {
    byte = b;
  } else if ((b == 0xD0 || b == 0xD1) && utf8.size() > 1) {
    // Joins the payload bits of a two-byte UTF-8 sequence. For "о", D0 BE gives 0x43E, and 0xC0 +
    // (0x43E - 0x410) is 0xEE, its 1251 byte before folding.
    const char32_t u = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
    // Ё and ё lie outside the run А to я, and the fold table alone would not turn them into е, so
    // they are answered here.
    if (u == 0x401 || u == 0x451) return kYe;  // Ё ё
    if (u < 0x410 || u > 0x44F) return -1;
    byte = static_cast<unsigned char>(0xC0 + (u - 0x410));
  } else {
    return -1;
  }
  return FoldCaseTable1251()[byte];
}

}  // namespace

void NormalizeWordInto(std::string_view word1251, std::string& out) {
  out.resize(word1251.size());
  const unsigned char* fold = FoldCaseTable1251();
  for (std::size_t i = 0; i < word1251.size(); ++i) {
    const unsigned char b = fold[static_cast<unsigned char>(word1251[i])];
    // The test comes after the fold, so one comparison catches both Ё and ё. The length does not
    // change: one byte in, one byte out.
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
    // A variable that is set but empty yields no places, which turns the dictionary off rather
    // than falling back to the system's.
    if (*chosen == '\0') return {};
    return {std::filesystem::path(chosen)};
  }
  return {"/usr/share/hunspell/ru_RU", "/usr/share/myspell/ru_RU", "/usr/local/share/hunspell/ru_RU"};
}

std::filesystem::path WordForms::DefaultDictionary() {
  for (const std::filesystem::path& base : DefaultLocations()) {
    std::filesystem::path aff = base;
    std::filesystem::path dic = base;
    // += on a path appends to the last name without a separator: ".../ru_RU" becomes
    // ".../ru_RU.aff".
    aff += ".aff";
    dic += ".dic";
    // With an error code, a place that cannot be examined counts as having no file instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(aff, error) && std::filesystem::is_regular_file(dic, error)) return dic;
  }
  return {};
}

std::shared_ptr<const WordForms> WordForms::LoadDefault() {
  const std::filesystem::path dic = DefaultDictionary();
  if (dic.empty()) return nullptr;
  // The search tab and the find dialog each ask; while one holds the
  // dictionary (6 MB, tens of milliseconds to read) the other gets it too.
  static std::mutex mutex;
  static std::filesystem::path keptPath;
  static std::weak_ptr<const WordForms> kept;
  // Held during the load as well, so a second caller waits for the first one's dictionary instead
  // of reading the files again.
  const std::lock_guard lock(mutex);
  // The weak pointer does not keep the dictionary in memory; once the last holder lets go, the
  // next call reads it again. The path is compared because the environment may name another
  // dictionary by then. After a failed load kept is empty, so the next call tries anew.
  if (auto forms = kept.lock(); forms && keptPath == dic) return forms;
  std::filesystem::path aff = dic;
  aff.replace_extension(".aff");
  auto forms = Load(aff, dic);
  keptPath = dic;
  kept = forms;
  return forms;
}

std::shared_ptr<const WordForms> WordForms::Load(const std::filesystem::path& affPath,
                                                 const std::filesystem::path& dicPath) {
  FileBytes aff;
  FileBytes dic;
  if (!aff.Open(affPath) || !dic.Open(dicPath)) return nullptr;
  auto forms = Build(aff.view(), dic.view());
  if (forms) forms->source_ = dicPath.string();
  return forms;
}

std::shared_ptr<const WordForms> WordForms::FromText(std::string_view aff, std::string_view dic) {
  return Build(aff, dic);
}

std::shared_ptr<const WordForms> WordForms::LoadFor(const std::filesystem::path& affPath,
                                                    const std::filesystem::path& dicPath,
                                                    std::span<const std::string> words1251) {
  FileBytes aff;
  FileBytes dic;
  if (!aff.Open(affPath) || !dic.Open(dicPath)) return nullptr;
  auto forms = Build(aff.view(), dic.view(), &words1251);
  if (forms) forms->source_ = dicPath.string();
  return forms;
}

std::shared_ptr<const WordForms> WordForms::LoadDefaultFor(std::span<const std::string> words1251) {
  const std::filesystem::path dic = DefaultDictionary();
  if (dic.empty()) return nullptr;
  std::filesystem::path aff = dic;
  aff.replace_extension(".aff");
  return LoadFor(aff, dic, words1251);
}

std::shared_ptr<const WordForms> WordForms::FromTextFor(std::string_view aff, std::string_view dic,
                                                        std::span<const std::string> words1251) {
  return Build(aff, dic, &words1251);
}

std::shared_ptr<WordForms> WordForms::Build(std::string_view aff, std::string_view dic,
                                            const std::span<const std::string>* words) {
  auto forms = std::make_shared<WordForms>();
  // Calls each for every line without its "\n" or "\r\n". A last line with no line end is still
  // delivered.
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
    // Only suffix rules are read. A flag must be a single byte, because it is the index into
    // rules_ and is later compared with single bytes of an entry's flags.
    if (f.size() < 5 || f[0] != "SFX" || f[1].size() != 1) return;  // a header has four fields
    auto strip = RulePart(f[2]);
    auto add = RulePart(f[3]);
    auto condition = Condition(f[4]);
    // A rule with a part that 1251 cannot hold, or with a malformed condition, is dropped alone;
    // the other rules stay in use.
    if (!strip || !add || !condition) return;
    forms->rules_[static_cast<unsigned char>(f[1][0])].push_back(
        {std::move(*strip), std::move(*add), std::move(*condition)});
  });
  // With words given, only the entries their forms need; the others are
  // passed over by their first letter, most without a look at the rest.
  std::unordered_set<std::string> needed;
  std::array<bool, 256> firstBytes{};
  if (words) {
    // Works by undoing the rules, so it must come after the affix text has been read.
    needed = forms->EntriesNeededBy(*words);
    for (const std::string& entry : needed) {
      if (!entry.empty()) firstBytes[static_cast<unsigned char>(entry[0])] = true;
    }
  }
  std::string scratch;
  bool anyEntry = false;  // a word list without entries is no dictionary, read whole or not
  // Normalizes as AddEntry does, since needed holds normalized words. The scratch buffer is shared
  // between calls to save an allocation per line.
  auto wanted = [&](std::string_view word) {
    scratch.clear();
    if (!AppendAs1251(word, scratch)) return false;
    const unsigned char* fold = FoldCaseTable1251();
    for (char& c : scratch) {
      const unsigned char b = fold[static_cast<unsigned char>(c)];
      c = static_cast<char>(b == kYo ? kYe : b);
    }
    return needed.count(scratch) != 0;
  };
  // Room for every entry at once: 1251 takes at most the bytes of UTF-8, and
  // the first line is the number of entries.
  if (!words) forms->text_.reserve(dic.size());
  // The number is only a hint for reserve, so a wrong one costs memory or regrowth but loses no
  // entry. The loop stops once count reaches 1 << 24, which bounds what a huge number can ask for.
  if (!words) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < dic.size() && dic[i] >= '0' && dic[i] <= '9' && count < (1u << 24); ++i)
      count = count * 10 + static_cast<std::size_t>(dic[i] - '0');
    forms->entries_.reserve(count);
  }
  bool first = true;
  lines(dic, [&](std::string_view line) {
    // The first line is skipped only when it is all digits; a list without a count has its first
    // entry read like the others.
    if (first) {  // the number of entries
      first = false;
      if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    }
    if (words) {  // passed over by its first letter: no need to find where the word ends
      // Noted before the filter, so that a list whose entries were all passed over can be told
      // from an empty one.
      anyEntry = anyEntry || !line.empty();
      const int firstByte = FirstByte(line);
      if (firstByte >= 0 && !firstBytes[static_cast<std::size_t>(firstByte)]) return;
    }
    // The word and its flags end at the first blank (a tab starts the morphology).
    std::size_t end = 0;
    std::size_t slash = std::string_view::npos;
    for (; end < line.size() && line[end] != ' ' && line[end] != '\t'; ++end) {
      // Only the first slash parts the word from its flags; later ones belong to the flags.
      if (line[end] == '/' && slash == std::string_view::npos) slash = end;
    }
    line = line.substr(0, end);
    const std::string_view flags = slash == std::string_view::npos ? std::string_view() : line.substr(slash + 1);
    if (words && !wanted(line.substr(0, slash))) return;
    forms->AddEntry(line.substr(0, slash), flags);
  });
  // Read whole, a list with no usable entries gives nothing. With words given, having no entries
  // just means the words are unknown, so an object is still returned if the list had any lines.
  if (forms->entries_.empty() && (!words || !anyEntry)) return nullptr;
  forms->IndexEntries();
  forms->LinkFleetingVowels();
  return forms;
}

namespace {

// Xor and multiply per byte, in the manner of FNV-1a. The final shift mixes high bits into the low
// ones, because the table's mask uses only the low bits.
std::size_t HashWord(std::string_view word) {
  std::uint64_t h = 1469598103934665603u;
  for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The 1251 byte of each character of a dictionary word, the Russian letters
// without the table's lookup; false for a character 1251 has not.
bool AppendAs1251(std::string_view utf8, std::string& out) {
  // On failure out may already hold part of the word, so the caller has to discard it: AddEntry
  // cuts its buffer back, and Build's filter clears scratch before each use.
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    if ((b == 0xD0 || b == 0xD1) && i + 1 < utf8.size()) {
      const char32_t u = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      if (u >= 0x410 && u <= 0x44F) {
        out.push_back(static_cast<char>(0xC0 + (u - 0x410)));
        i += 2;
        continue;
      }
    }
    std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    // A sequence broken off at the end of the word is cut to the bytes that are there, so substr
    // and i stay within the text.
    n = std::min(n, utf8.size() - i);
    const auto one = Utf8ToCp1251(utf8.substr(i, n));
    if (!one || one->size() != 1) return false;
    out += *one;
    i += n;
  }
  return true;
}

}  // namespace

void WordForms::AddEntry(std::string_view word, std::string_view flags) {
  const std::size_t at = text_.size();
  // Entry keeps lengths in one byte and the offset in 32 bits. The margin of 512 covers the
  // longest entry, 255 bytes of word and 255 of flags.
  if (flags.size() > 255 || at > UINT32_MAX - 512) return;
  if (!AppendAs1251(word, text_) || text_.size() == at || text_.size() - at > 255) {
    // Takes back the partly written word, so a rejected entry leaves no stray bytes in the shared
    // buffer.
    text_.resize(at);
    return;
  }
  const std::size_t length = text_.size() - at;
  const unsigned char* fold = FoldCaseTable1251();
  for (std::size_t i = at; i < text_.size(); ++i) {
    const unsigned char c = fold[static_cast<unsigned char>(text_[i])];
    text_[i] = static_cast<char>(c == 0xB8 ? 0xE5 : c);  // ё as е
  }
  // Flags are appended unfolded: they are compared byte for byte with the rules' flags, where "I"
  // and "i" differ.
  text_.append(flags);
  entries_.push_back(
      {static_cast<std::uint32_t>(at), static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(flags.size())});
}

// The size is a power of two, so a mask replaces the remainder, and at least twice the number of
// entries: 3 entries get 8 slots. The free slots this leaves are what ends a probe, here and in
// ForEachEntry. With no entries there is one slot, and it is free.
void WordForms::IndexEntries() {
  std::size_t size = 1;
  while (size < entries_.size() * 2) size <<= 1;
  table_.assign(size, 0);
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    const Entry& e = entries_[k];
    std::size_t slot = HashWord(std::string_view(text_).substr(e.at, e.wordLength)) & (size - 1);
    while (table_[slot] != 0) slot = (slot + 1) & (size - 1);
    // The number is stored plus one because 0 marks a free slot. Entries with the same word take a
    // slot each, so none replaces another.
    table_[slot] = static_cast<std::uint32_t>(k + 1);
  }
}

// Walks the slots from the word's hash to the first free one, without stopping at a match, since a
// word may have several entries with different flags. Other words can share the run, hence the
// comparison. The flags passed on are a view into text_.
template <typename Each>
void WordForms::ForEachEntry(std::string_view word, Each&& each) const {
  if (table_.empty()) return;
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = HashWord(word) & mask; table_[slot] != 0; slot = (slot + 1) & mask) {
    const Entry& e = entries_[table_[slot] - 1];
    const std::string_view text(text_);
    if (text.substr(e.at, e.wordLength) == word) each(text.substr(e.at + e.wordLength, e.flagsLength));
  }
}

// Counts capacity rather than size, as that is what is allocated. The rules and the linked forms
// are not included.
std::size_t WordForms::bytes() const {
  return text_.capacity() + entries_.capacity() * sizeof(Entry) + table_.capacity() * sizeof(std::uint32_t);
}

// Needs the finished table, because it looks up lemmas with ForEachEntry. For "окон" it drops the
// "о" before the last letter and tries "окно", "окна", "окня" and "окне"; those that have an entry
// with flags are linked both ways.
void WordForms::LinkFleetingVowels() {
  const auto vowel = IsVowelOrSign;
  std::string lemma;
  for (const Entry& e : entries_) {
    const std::size_t n = e.wordLength;
    // An entry with flags is a lexeme of its own. A bare one needs four letters, so that something
    // is left before the three that are tested.
    if (e.flagsLength != 0 || n < 4) continue;
    const std::string_view word = std::string_view(text_).substr(e.at, n);
    const auto last = static_cast<unsigned char>(word[n - 1]);
    const auto fleeting = static_cast<unsigned char>(word[n - 2]);
    const auto before = static_cast<unsigned char>(word[n - 3]);
    // The pattern is a consonant, then о or е, then a final consonant, as in "сосен".
    if (vowel(last) || vowel(before) || (fleeting != 0xEE && fleeting != 0xE5)) continue;  // о, е
    for (const char end : kFleetingLemmaEnds) {
      lemma.assign(word.substr(0, n - 2));
      lemma += word[n - 1];
      lemma += end;
      bool flagged = false;
      // The lemma must carry flags, otherwise two bare forms could be linked to each other.
      ForEachEntry(lemma, [&](std::string_view flags) { flagged = flagged || !flags.empty(); });
      if (flagged) {
        linkedForms_.emplace(lemma, std::string(word));
        linkedLemmas_.emplace(std::string(word), lemma);
      }
    }
  }
}

// Strip and condition are both tested on the word before anything is removed, so the condition may
// cover letters that the rule then strips.
bool WordForms::Applies(const Rule& rule, std::string_view word) const {
  if (word.size() < rule.strip.size() || word.substr(word.size() - rule.strip.size()) != rule.strip) return false;
  return EndFits(word, rule.condition);
}

void WordForms::AddForms(std::string_view entry, std::string_view flags, std::vector<std::string>& out) const {
  out.emplace_back(entry);
  for (const char flag : flags) {
    for (const Rule& rule : rules_[static_cast<unsigned char>(flag)]) {
      if (!Applies(rule, entry)) continue;
      // Strip "а" and add "ы" turn "сосна" into "сосн" and then "сосны". Applies has already shown
      // that the entry ends in strip, so the subtraction cannot wrap.
      out.push_back(std::string(entry.substr(0, entry.size() - rule.strip.size())) + rule.add);
    }
  }
}

// Returns candidates, not proven lemmas: conditions and flags are left unchecked, because the
// entries that carry the flags are not read yet. An extra candidate costs little, but a missing
// one would make LemmasOf or FormsOf differ from the whole dictionary.
std::unordered_set<std::string> WordForms::EntriesNeededBy(std::span<const std::string> words1251) const {
  std::unordered_set<std::string> needed;
  // The lemmas a word may have: itself, what each rule whose ending it has
  // would make it from, and the lemmas of a form with a fleeting vowel.
  std::vector<std::string> lemmas;
  for (const std::string& raw : words1251) {
    const std::string word = NormalizeWord(raw);
    if (word.empty()) continue;
    lemmas.push_back(word);
    for (const std::vector<Rule>& rules : rules_) {
      for (const Rule& rule : rules) {
        if (word.size() > rule.add.size() &&
            word.compare(word.size() - rule.add.size(), rule.add.size(), rule.add) == 0) {
          lemmas.push_back(word.substr(0, word.size() - rule.add.size()) + rule.strip);
        }
      }
    }
    const std::size_t n = word.size();
    if (n >= 4) {
      // The same exchange as in LinkFleetingVowels, from form to lemma: "окон" gives "ок" + "н" +
      // each ending, "окно" among them.
      for (const char end : kFleetingLemmaEnds) lemmas.push_back(word.substr(0, n - 2) + word[n - 1] + end);
    }
  }
  // Each lemma's entries, and its forms with a fleeting vowel (о or е
  // before its last consonant, its ending gone: окно -> окон).
  for (const std::string& lemma : lemmas) {
    needed.insert(lemma);
    const std::size_t n = lemma.size();
    if (n < 4 || kFleetingLemmaEnds.find(lemma[n - 1]) == std::string_view::npos) continue;
    // The other direction: "окно" gives "окон" and "окен". The bare form's entry has to be loaded
    // too, or LinkFleetingVowels would have nothing to link to the lemma.
    for (const char vowel : {'\xEE', '\xE5'}) needed.insert(lemma.substr(0, n - 2) + vowel + lemma[n - 2]);
  }
  return needed;
}

// Gathers lemmas from three sources: the word as an entry, its links as a form with a fleeting
// vowel, and each rule undone. Different rules can lead to the same lemma, so duplicates are
// removed at the end; the order is that of the bytes, not of likelihood.
std::vector<std::string> WordForms::LemmasOf(std::string_view word1251) const {
  const std::string word = NormalizeWord(word1251);
  std::vector<std::string> lemmas;
  if (word.empty()) return lemmas;
  bool known = false;
  ForEachEntry(word, [&](std::string_view) { known = true; });
  if (known) lemmas.push_back(word);
  const auto [linkedFrom, linkedTo] = linkedLemmas_.equal_range(word);
  for (auto it = linkedFrom; it != linkedTo; ++it) lemmas.push_back(it->second);
  for (int flag = 0; flag < 256; ++flag) {
    for (const Rule& rule : rules_[static_cast<std::size_t>(flag)]) {
      // The word must be longer than the ending, so at least one letter of stem remains.
      if (word.size() <= rule.add.size() ||
          word.compare(word.size() - rule.add.size(), rule.add.size(), rule.add) != 0) {
        continue;
      }
      // Undoes the rule. With an empty add and strip "а", "книг" becomes "книга".
      const std::string base = word.substr(0, word.size() - rule.add.size()) + rule.strip;
      bool made = false;
      ForEachEntry(base, [&](std::string_view flags) {
        // Having the ending is not enough: an entry of base must carry this flag, and base must
        // meet the rule's condition, so that AddForms would make the word from it.
        made = made || (flags.find(static_cast<char>(flag)) != std::string_view::npos && Applies(rule, base));
      });
      if (made) lemmas.push_back(base);
    }
  }
  std::sort(lemmas.begin(), lemmas.end());
  lemmas.erase(std::unique(lemmas.begin(), lemmas.end()), lemmas.end());
  return lemmas;
}

// Starts from the word itself, so an unknown word comes back alone, and an empty one as a single
// empty string. Each lemma then adds the forms of all its entries and its linked forms; sorting
// brings repeats together for unique.
std::vector<std::string> WordForms::FormsOf(std::string_view word1251) const {
  std::vector<std::string> forms{NormalizeWord(word1251)};
  for (const std::string& lemma : LemmasOf(word1251)) {
    ForEachEntry(lemma, [&](std::string_view flags) { AddForms(lemma, flags, forms); });
    const auto [linkedFrom, linkedTo] = linkedForms_.equal_range(lemma);
    for (auto it = linkedFrom; it != linkedTo; ++it) forms.push_back(it->second);
  }
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  return forms;
}

}  // namespace spravka
