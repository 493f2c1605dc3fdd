/*
 * Writes a whole synthetic book to disk from a BookShape, its text drawn from fixed word lists by
 * a seeded generator and stored as 1251 bytes. GenerateBook clears the old Data directory, then
 * for each page adds a contents line and writes the page file in the same step, saving the
 * contents after the last page. One Random runs through all titles and pages, so an added or
 * dropped draw shifts the text that follows. ContentsLines counts by the same grouping rules and
 * NestedShape searches with it, so the three must change together.
 */
#include "book_generator.h"

#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/book/codepage.h"

namespace spravka::bench {
namespace fs = std::filesystem;
namespace {

// A small deterministic generator, the same on every platform.
class Random final {
 public:
  // The + 1 gives seed 0 a nonzero state; from a zero state the shifts and xors would yield zeros
  // forever.
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Returns a value from 0 to bound - 1. The bound must not be 0, since it is the divisor.
  std::uint32_t Next(std::uint32_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>((state_ >> 11) % bound);
  }

 private:
  std::uint64_t state_;
};

std::string To1251(std::string_view utf8) {
  auto bytes = Utf8ToCp1251(utf8);
  if (!bytes) throw std::invalid_argument("not 1251: " + std::string(utf8));
  return *bytes;
}

std::vector<std::string> Words1251(std::initializer_list<const char*> words) {
  std::vector<std::string> out;
  for (const char* w : words) out.push_back(To1251(w));
  return out;
}

// Converted to 1251 once and then shared. Words are picked by position, so reordering or extending
// the list changes the generated text.
const std::vector<std::string>& Vocabulary() {
  static const std::vector<std::string> words = Words1251({
      "сад",     "огород", "почва",    "полив",     "урожай",   "дерево",    "куст",     "ветка",   "лист",
      "корень",  "цветок", "семена",   "рассада",   "грядка",   "удобрение", "перегной", "весной",  "осенью",
      "летом",   "зимой",  "обрезка",  "посадка",   "прививка", "сорт",      "плоды",    "ягоды",   "вишня",
      "слива",   "груша",  "малина",   "смородина", "роза",     "пион",      "флокс",    "тюльпан", "морковь",
      "капуста", "огурец", "томат",    "картофель", "нужно",    "следует",   "можно",    "очень",   "хорошо",
      "обычно",  "рано",   "поздно",   "в",         "на",       "и",         "с",        "под",     "для",
      "после",   "перед",  "растение", "влага",     "солнце",   "тень",      "мульча",   "компост", "теплица",
      "ёмкость", "ещё",    "всё",      "зелёный",   "жёлтый",   "тёплый",    "молодой",  "старый",  "крупный",
  });
  return words;
}

const std::vector<std::string>& TitleWords() {
  static const std::vector<std::string> words = Words1251({
      "Яблоня",
      "груша",
      "Вишня",
      "слива",
      "Абрикос",
      "Малина",
      "смородина",
      "Роза",
      "Пион",
      "Флокс",
      "Ёлка",
      "ель",
      "Томат",
      "огурец",
      "Капуста",
      "морковь",
      "Грядка",
      "Полив",
  });
  return words;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  // Creating the parents here lets GenerateBook write its files in any order. Binary mode keeps
  // the CR LF pairs in the bytes as they are.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

char Capital(char small) {
  const auto b = static_cast<unsigned char>(small);
  // In 1251 the small letters а to я fill 0xE0 to 0xFF, exactly 0x20 above their capitals, as in
  // ASCII. The letter ё lies outside that range and needs its own case.
  if (b >= 0xE0 || (b >= 'a' && b <= 'z')) return static_cast<char>(b - 0x20);
  if (b == 0xB8) return static_cast<char>(0xA8);  // ё
  return small;
}

std::string PageName(std::int32_t page) {
  std::string digits = std::to_string(page);
  // Pads to six digits: page 12 gives p000012.htm. The min keeps the unsigned subtraction from
  // wrapping when a number has more than six digits, which then stays whole. GetBenchBook builds
  // the same names, so the two must agree.
  return "p" + std::string(6 - std::min<std::size_t>(6, digits.size()), '0') + digits + ".htm";
}

// Forms of some of the words, so that the word-forms search has forms to find:
// each entry's first word is the one of the vocabulary (or the common word).
const std::vector<std::vector<std::string>>& Inflections() {
  // Each list needs at least two forms, because Inflected draws from those after the first. The
  // first must match the vocabulary's spelling exactly, in small letters, or the list is never
  // used.
  static const std::vector<std::vector<std::string>> forms = [] {
    std::vector<std::vector<std::string>> all;
    for (auto list : {std::initializer_list<const char*>{"яблоня", "яблони", "яблоне", "яблоню", "яблоней", "яблонь",
                                                         "яблонями", "яблонях"},
                      {"сад", "сада", "саду", "садом", "саде", "сады", "садов", "садами"},
                      {"грядка", "грядки", "грядке", "грядку", "грядкой", "грядок", "грядками"},
                      {"дерево", "дерева", "дереву", "деревом", "деревья", "деревьев"},
                      {"цветок", "цветка", "цветку", "цветком", "цветки", "цветков"},
                      {"куст", "куста", "кусту", "кустом", "кусты", "кустов", "кустами"},
                      {"почва", "почвы", "почве", "почву", "почвой"}}) {
      all.push_back(Words1251(list));
    }
    return all;
  }();
  return forms;
}

// The word, or half the time one of its other forms when it has some.
const std::string& Inflected(const std::string& word, Random& random) {
  for (const auto& forms : Inflections()) {
    if (forms[0] != word) continue;
    if (random.Next(2) == 0) return word;
    return forms[1 + random.Next(static_cast<std::uint32_t>(forms.size() - 1))];
  }
  return word;
}

// The length is checked only between paragraphs, so a page ends at the first paragraph that
// reaches pageBytes and then gets its closing tags. The title must already be in 1251.
std::string MakePage(const BookShape& shape, const std::string& title, Random& random) {
  const auto& words = Vocabulary();
  const std::string common = To1251(kCommonWord);
  const std::string rare = To1251(kRareWord);
  std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n<title>" +
      title + "</title>\r\n</head>\r\n<body>\r\n<h1>" + title + "</h1>\r\n";
  const auto target = static_cast<std::size_t>(shape.pageBytes);
  while (page.size() < target) {
    page += "<p>";
    const std::uint32_t sentences = 2 + random.Next(4);
    for (std::uint32_t s = 0; s < sentences; ++s) {
      const std::uint32_t length = 5 + random.Next(10);
      for (std::uint32_t w = 0; w < length; ++w) {
        const std::uint32_t pick = random.Next(1000);
        // Of 1000 picks, 0 to 11 give the common word or one of its forms, 12 gives the rare word,
        // and the rest draw from the vocabulary. The rare word therefore comes up about once in a
        // thousand words.
        std::string word = pick < 12 ? Inflected(common, random)
                           : pick < 13
                               ? rare
                               : Inflected(words[random.Next(static_cast<std::uint32_t>(words.size()))], random);
        // Reusing pick capitalizes a few words inside sentences too (0, 97, 194 and so on),
        // without another draw. It must follow Inflected, which compares small-letter spellings.
        if (w == 0 || pick % 97 == 0) word[0] = Capital(word[0]);
        if (w > 0) page += random.Next(9) == 0 ? ", " : " ";
        const std::uint32_t mark = random.Next(40);
        // Marks 0 to 3 of 40 wrap or extend the word, so about one word in ten carries markup or
        // character references. Link targets stay within 1 to shape.pages, the pages GenerateBook
        // writes.
        if (mark == 0)
          page += "<b>" + word + "</b>";
        else if (mark == 1)
          page += "<a href=\"" +
                  PageName(1 + static_cast<std::int32_t>(random.Next(static_cast<std::uint32_t>(shape.pages)))) +
                  "\">" + word + "</a>";
        else if (mark == 2)
          page += word + "&nbsp;(Malus domestica)";
        else if (mark == 3)
          page += "&laquo;" + word + "&raquo;";
        else
          page += word;
      }
      page += random.Next(5) == 0 ? "!\r\n" : ".\r\n";
    }
    page += "</p>\r\n";
  }
  page += "</body>\r\n</html>\r\n";
  return page;
}

}  // namespace

std::int32_t ContentsLines(const BookShape& shape) {
  // Division rounded up, since a last, partly filled group still has its own line: 101 pages at
  // 100 per folder make 2 folders. A group size of 0 means no such level.
  const auto up = [](std::int32_t n, std::int32_t per) { return per > 0 ? (n + per - 1) / per : 0; };
  const std::int32_t folders = up(shape.pages, shape.foldersEvery);
  const std::int32_t sections = shape.foldersEvery > 0 ? up(folders, shape.foldersPerSection) : 0;
  return (shape.startPage ? 1 : 0) + shape.pages + folders + sections;
}

BookShape NestedShape(std::int32_t topics, std::int32_t pageBytes) {
  BookShape shape;
  shape.pageBytes = pageBytes;
  shape.foldersEvery = 20;
  shape.foldersPerSection = 10;
  shape.startPage = true;
  // Counts pages up until the lines suffice. A page that opens a folder or a section adds two or
  // three lines at once, so the total can pass topics. For 2000 topics it stops at 1894 pages:
  // with 95 folders, 10 sections and the start page that is exactly 2000.
  shape.pages = 0;
  while (ContentsLines(shape) < topics) ++shape.pages;
  return shape;
}

void GenerateBook(const BookShape& shape, const fs::path& dir) {
  // Removes pages a larger earlier book would leave behind. Only Data goes, so other files in dir
  // stay.
  fs::remove_all(dir / "Data");
  Random random(shape.seed);
  WriteFile(dir / "Data/Shared/config.ini", To1251("[Information]\r\nvalue=Большой справочник садовода\r\nid=BENCH-") +
                                                std::to_string(shape.pages) + "\r\n");

  std::string contents;
  const auto& titles = TitleWords();
  if (shape.startPage) {
    const std::string title = To1251("О книге");
    contents += title + "<file=start.htm>\r\n";
    WriteFile(dir / "Data/Information/start.htm", MakePage(shape, title, random));
  }
  const bool folders = shape.foldersEvery > 0;
  const bool sections = folders && shape.foldersPerSection > 0;
  // Leading tabs give a contents line its depth, so pages sit one level below their folder, and
  // two levels deep when sections are used.
  const std::string pageIndent = folders ? (sections ? "\t\t" : "\t") : "";
  for (std::int32_t page = 1; page <= shape.pages; ++page) {
    if (folders && (page - 1) % shape.foldersEvery == 0) {
      // Counted from 0 across the whole book. With 20 pages to a folder and 10 folders to a
      // section, page 201 opens folder 10, which first writes the line for section 2 and then the
      // one for folder 11.
      const std::int32_t folder = (page - 1) / shape.foldersEvery;
      if (sections && folder % shape.foldersPerSection == 0) {
        contents += To1251("Часть ") + std::to_string(1 + folder / shape.foldersPerSection) + "\r\n";
      }
      contents += (sections ? "\t" : "") + To1251("Раздел ") + std::to_string(1 + folder) + "\r\n";
    }
    // Titles can repeat: 18 words and 100 numbers allow at most 1800 different ones. The file name
    // is what tells pages apart.
    const std::string title =
        titles[random.Next(static_cast<std::uint32_t>(titles.size()))] + " " + std::to_string(random.Next(100));
    contents += pageIndent + title + "<file=" + PageName(page) + ">\r\n";
    WriteFile(dir / "Data/Information" / PageName(page), MakePage(shape, title, random));
  }
  WriteFile(dir / "Data/Shared/index.cfg", contents);

  // Small lists, so that the viewer's start-up finds what it reads.
  WriteFile(dir / "Data/Cfg/cross.cd", To1251("ЯБЛОНЯ\r\nГРУША\r\n"));
  WriteFile(dir / "Data/Cfg/text.cd", To1251("яблоня\r\nгруша\r\n"));
  // The entries are the names of the files in Data/page without their extension, in the same order
  // as the words in text.cd: kr01 is the page for the first word.
  WriteFile(dir / "Data/Cfg/page.cd", "kr01\r\nkr02\r\n");
  WriteFile(dir / "Data/page/kr01.htm", To1251("<html><body><p>яблоня</p></body></html>"));
  WriteFile(dir / "Data/page/kr02.htm", To1251("<html><body><p>груша</p></body></html>"));
  WriteFile(dir / "Data/Cfg/Lb.bs", To1251("Яблоня\r\nГруша\r\n"));
  // Line by line parallel to Lb.bs, each entry naming the file in Data/Term that holds that
  // headword's text.
  WriteFile(dir / "Data/Cfg/LB_1.BS", "yablonya\r\ngrusha\r\n");  // the viewer adds ".txt"
  WriteFile(dir / "Data/Term/yablonya.txt", To1251("Яблоня - плодовое дерево.\r\n"));
  WriteFile(dir / "Data/Term/grusha.txt", To1251("Груша - плодовое дерево.\r\n"));
}

}  // namespace spravka::bench
