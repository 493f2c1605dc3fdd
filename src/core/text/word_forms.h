#pragma once
// The forms of Russian words, from a morphological dictionary in the affix
// format of spelling dictionaries: a word list whose entries carry flags
// ("кнопка/I") and suffix rules per flag ("SFX I а ок [^ь]а"). A lexeme is
// one entry; its forms are the entry and what each rule of its flags makes.
// Words are 1251 bytes, compared folded and with ё as е.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace spravka {

// Case folded and ё as е: how this mode compares words.
std::string NormalizeWord(std::string_view word1251);
void NormalizeWordInto(std::string_view word1251, std::string& out);

class WordForms final {
 public:
  // The dictionary of a system that has one: ".aff" and ".dic" beside each
  // other at the first of these places that has both. SPRAVKA_FORMS_DICTIONARY,
  // when set, is the only place (empty: none).
  static std::vector<std::filesystem::path> DefaultLocations();
  // The ".dic" of the first place that has both files; empty when none has.
  static std::filesystem::path DefaultDictionary();
  // Nothing when the files are missing or unreadable; the dictionary found
  // tells where it was read from.
  static std::shared_ptr<const WordForms> Load(const std::filesystem::path& affPath,
                                               const std::filesystem::path& dicPath);
  // The same object to every caller while someone still holds it.
  static std::shared_ptr<const WordForms> LoadDefault();
  // From the texts of the two files (UTF-8), for tests and fuzzing.
  static std::shared_ptr<const WordForms> FromText(std::string_view aff, std::string_view dic);

  // Only the entries that the forms of these words (1251) need: FormsOf and
  // LemmasOf of each of them give what the whole dictionary gives, and the
  // rest of the word list is passed over by a look at each entry's first
  // letter (a tenth of the time of reading it all, for one query).
  static std::shared_ptr<const WordForms> LoadFor(const std::filesystem::path& affPath,
                                                  const std::filesystem::path& dicPath,
                                                  std::span<const std::string> words1251);
  static std::shared_ptr<const WordForms> LoadDefaultFor(std::span<const std::string> words1251);
  static std::shared_ptr<const WordForms> FromTextFor(std::string_view aff, std::string_view dic,
                                                      std::span<const std::string> words1251);

  // Every form (normalized) of every lexeme the word is a form of, the word
  // itself included; only the word when the dictionary does not know it.
  //   FormsOf("слоями") -> {"слоями", "слой", "слоя", "слою", "слоем", ...}
  std::vector<std::string> FormsOf(std::string_view word1251) const;
  // The lexemes the word is a form of, as their entries (normalized).
  std::vector<std::string> LemmasOf(std::string_view word1251) const;

  std::size_t entryCount() const { return entries_.size(); }
  // Memory the dictionary keeps, roughly.
  std::size_t bytes() const;
  const std::string& source() const { return source_; }

 private:
  // With words, only the entries their forms need (see LoadFor).
  static std::shared_ptr<WordForms> Build(std::string_view aff, std::string_view dic,
                                          const std::span<const std::string>* words = nullptr);
  // The entries (normalized words) that FormsOf of each word reads.
  std::unordered_set<std::string> EntriesNeededBy(std::span<const std::string> words1251) const;
  struct Rule {
    std::string strip;  // normalized 1251
    std::string add;
    // The condition on the word's end, one class per character: the bytes it admits.
    // The condition on the word's end as written ("[^ая]б", "." for any),
    // in 1251 and normalized; read when a rule is tried, which is seldom.
    std::string condition;
  };
  bool Applies(const Rule& rule, std::string_view word) const;
  void AddForms(std::string_view entry, std::string_view flags, std::vector<std::string>& out) const;
  // Calls each(flags) for every entry of the (normalized) word.
  template <typename Each>
  void ForEachEntry(std::string_view word, Each&& each) const;
  void AddEntry(std::string_view word, std::string_view flags);
  void IndexEntries();

  std::vector<std::vector<Rule>> rules_ = std::vector<std::vector<Rule>>(256);  // by flag byte
  void LinkFleetingVowels();

  // The entries end to end in one buffer (normalized word, then its flags),
  // found by an open-addressed table of their numbers: no allocation per entry.
  struct Entry {
    std::uint32_t at;
    std::uint8_t wordLength;
    std::uint8_t flagsLength;
  };
  std::string text_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> table_;  // entry number + 1, 0 for free
  // The dictionary lists some forms on their own, without flags: a plural
  // genitive with a fleeting vowel ("окон" for "окно", "сосен" for "сосна").
  std::unordered_multimap<std::string, std::string> linkedForms_;   // lemma -> such a form
  std::unordered_multimap<std::string, std::string> linkedLemmas_;  // the form -> its lemma
  std::string source_;
};

}  // namespace spravka
