#pragma once

#include <string>
#include <string_view>

namespace spravka::cli {

// The order of titles in `search --sort 2/3`: the collation of the user's
// locale, case-insensitive, as the viewer's QCollator on the system locale
// orders them, so that both list the same way on one machine. The locale is
// the one the viewer takes: LC_ALL, else LC_MESSAGES, else LANG, with the
// first language of LANGUAGE taking over from a named locale. In the C or
// POSIX locale, and where no collator can be opened, titles are ordered by
// their case-folded characters' code points.
//   ru_RU: "Яблоко" < "apple";  en_US and C: "apple" < "Яблоко"
class TitleCollation final {
 public:
  TitleCollation();
  ~TitleCollation();
  TitleCollation(const TitleCollation&) = delete;
  TitleCollation& operator=(const TitleCollation&) = delete;

  // Bytes that compare (as unsigned bytes) as the titles collate; equal for
  // titles that differ only in letter case.
  std::string SortKey(std::string_view title1251) const;
  // The same key appended to out.
  void AppendSortKey(std::string& out, std::string_view title1251) const;
  // "ru_RU", or "" for the code-point order.
  const std::string& localeName() const { return locale_; }

  static std::string LocaleFromEnvironment();

 private:
  std::string locale_;
  void* collator_ = nullptr;  // UCollator*, kept out of this header
};

}  // namespace spravka::cli
