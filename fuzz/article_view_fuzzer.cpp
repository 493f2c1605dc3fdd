// The article window's text view showing an article and locating its
// headword: long lines are broken into blocks, yet the headword is found
// exactly where a plain search of the article finds it, the selection holds
// exactly the headword, and the view gives back the article's own text.
// Runs on Qt's offscreen platform.
//
// Input: the headword, LF, then the article's bytes (1251).
#include <QApplication>
#include <QTextDocument>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "ui/common/text_convert.h"
#include "ui/dictionary/article_text.h"
#include "ui/dictionary/rich_edit_find.h"

namespace {

// Made once and never destroyed: Qt's own statics go first at exit.
QApplication* g_app = nullptr;
spravka::ArticleView* g_view = nullptr;

}  // namespace

// Qt's caches (fonts, glyphs) grow as texts need them; no leaks of one input.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "article_view_fuzzer";
  static char* argv[] = {name, nullptr};
  g_app = new QApplication(argc, argv);
  g_view = new spravka::ArticleView(nullptr);
  g_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  g_view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  g_view->resize(364, 313);
  g_view->show();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  std::string_view input = fuzz::AsText(data, size);
  const QString word = FromCp1251(fuzz::TakeLine(input));
  const QString article = FromCp1251(input);
  SetArticleText(*g_view, article);
  QApplication::processEvents();  // lays out what is on screen

  // The article as the view holds it: its lines joined by LF.
  QString lines = article;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const QTextDocument& document = *g_view->document();
  FUZZ_CHECK(ArticleTextBetween(document, 0, document.characterCount() - 1) == lines);

  const int found = FindExactInDocument(document, word, 0);
  const qsizetype expected = word.isEmpty() ? -1 : lines.indexOf(word);
  FUZZ_CHECK((found >= 0) == (expected >= 0));
  if (found >= 0) {
    const int end = AdvanceInDocument(document, found, static_cast<int>(word.size()));
    FUZZ_CHECK(ArticleTextBetween(document, found, end) == word);
    FUZZ_CHECK(ArticleTextBetween(document, 0, found).size() == expected);
    // The next occurrence starts after this one.
    const int next = FindExactInDocument(document, word, end);
    const qsizetype expectedNext = lines.indexOf(word, expected + word.size());
    FUZZ_CHECK((next >= 0) == (expectedNext >= 0));
  }
  return 0;
}
