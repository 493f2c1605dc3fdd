/*
 * Makes sort keys for titles, so that comparing two keys as plain bytes puts the titles in the
 * order of the user's locale. The constructor picks the locale from the environment and opens an
 * ICU collator for it. Without ICU, with a C locale or when the collator cannot be opened, keys
 * are made from the code points of the folded characters instead. Keys of the two kinds do not
 * compare with each other, but one object makes only one kind.
 */
#include "cli/title_collation.h"

#include <cstdlib>
#include <vector>

#if defined(SPRAVKA_HAVE_ICU)
#include <unicode/ucol.h>
#endif

#include "core/book/codepage.h"

namespace spravka::cli {
namespace {

// An unset variable and an empty one are the same to the callers.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("C@");
}

// "ru_RU.UTF-8@euro" -> "ru_RU"
std::string WithoutCodeset(std::string name) {
  const auto cut = name.find_first_of(".@");
  if (cut != std::string::npos) name.resize(cut);
  return name;
}

// Each CP1251 byte becomes one UTF-16 unit, so the length is known beforehand.
std::u16string Utf16(std::string_view text1251) {
  std::u16string text(text1251.size(), u'\0');
  for (std::size_t i = 0; i < text1251.size(); ++i) text[i] = Cp1251ToUnicode(static_cast<unsigned char>(text1251[i]));
  return text;
}

}  // namespace

// The first of LC_ALL, LC_MESSAGES and LANG that is not empty decides. LANGUAGE is looked at only
// when that is not a C locale, and its first entry then wins: LANG=ru_RU.UTF-8 with LANGUAGE=en:ru
// gives "en".
std::string TitleCollation::LocaleFromEnvironment() {
  std::string name = Env("LC_ALL");
  if (name.empty()) name = Env("LC_MESSAGES");
  if (name.empty()) name = Env("LANG");
  if (IsCLocale(name)) return {};
  const std::string languages = Env("LANGUAGE");
  const std::string first = languages.substr(0, languages.find(':'));
  if (!first.empty()) name = first;
  return WithoutCodeset(name);
}

TitleCollation::TitleCollation() : locale_(LocaleFromEnvironment()) {
#if defined(SPRAVKA_HAVE_ICU)
  if (locale_.empty()) return;
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(locale_.c_str(), &status);
  if (U_FAILURE(status) || !collator) {
    if (collator) ucol_close(collator);
    // An empty locale_ goes with the code point order, so it is cleared whenever no collator is
    // kept.
    locale_.clear();
    return;
  }
  // The attributes the viewer's case-insensitive QCollator sets.
  ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  // Secondary strength ignores case but still tells accents apart.
  ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
  ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
  ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  collator_ = collator;
#else
  locale_.clear();
#endif
}

TitleCollation::~TitleCollation() {
#if defined(SPRAVKA_HAVE_ICU)
  if (collator_) ucol_close(static_cast<UCollator*>(collator_));
#endif
}

std::string TitleCollation::SortKey(std::string_view title1251) const {
  std::string key;
  AppendSortKey(key, title1251);
  return key;
}

void TitleCollation::AppendSortKey(std::string& out, std::string_view title1251) const {
  // Text already in `out` is kept and the key goes after it, which lets a caller gather many keys
  // in one buffer.
  const std::size_t at = out.size();
#if defined(SPRAVKA_HAVE_ICU)
  if (collator_) {
    const std::u16string text = Utf16(title1251);
    const auto* collator = static_cast<const UCollator*>(collator_);
    // A first guess at the key's size, meant to make one call enough.
    out.resize(at + 64 + text.size() * 4);
    for (;;) {
      // ICU returns the full length needed, closing zero included, even when the buffer is too
      // small. The address is taken anew in each round, because resizing may move the buffer.
      const std::int32_t need =
          ucol_getSortKey(collator, text.data(), static_cast<std::int32_t>(text.size()),
                          reinterpret_cast<std::uint8_t*>(out.data() + at), static_cast<std::int32_t>(out.size() - at));
      if (need <= 0) {
        out.resize(at);
        return;
      }
      if (static_cast<std::size_t>(need) <= out.size() - at) {
        // Cuts off the unused space as well: a need of 21 leaves 20 bytes of key.
        out.resize(at + static_cast<std::size_t>(need) - 1);  // without the closing zero
        return;
      }
      // Now exactly as large as ICU asked for, so the next round fits.
      out.resize(at + static_cast<std::size_t>(need));
    }
  }
#endif
  // Code points of the folded characters, two bytes each, high byte first.
  out.resize(at + title1251.size() * 2);
  char* key = out.data() + at;
  for (const char c : title1251) {
    // std::string compares its characters as unsigned bytes, so with the high byte first the keys
    // sort by code point: U+0431 is stored as 04 31 and comes after U+0430.
    const char16_t u = Cp1251ToUnicode(FoldCase1251(static_cast<unsigned char>(c)));
    *key++ = static_cast<char>(u >> 8);
    *key++ = static_cast<char>(u & 0xFF);
  }
}

}  // namespace spravka::cli
