// Find in page and the marking of searched words on a page of 100 000
// characters (about 100 KB of 1251, 200 KB of UTF-8). The
// baselines are what Qt offers on the same document: QTextDocument::find for
// one find from the top, and a QTextDocument::find loop with
// mergeCharFormat for marking every occurrence.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>
#include <string>

#include "engine_env.h"
#include "ui/page/text_range.h"

namespace {

// "грядка" occurs once in every paragraph, "крыжовник" once, at the end.
QString MakePage() {
  QString html = QStringLiteral("<html><body>");
  int i = 0;
  for (; html.size() < 100 * 1024; ++i) {
    html += QStringLiteral("<p>Абзац %1: грядка у забора, полив под корень и мульча из скошенной травы.</p>").arg(i);
  }
  html += QStringLiteral("<p>Последний абзац про крыжовник.</p>");
  return html + QStringLiteral("</body></html>");
}

const QString& Page() {
  static const QString page = MakePage();
  return page;
}

void BM_FindOnce(benchmark::State& state) {
  QTextDocument document;
  document.setHtml(Page());
  const QString word = QStringLiteral("КРЫЖОВНИК");
  for (auto _ : state) {
    // The whole of one find: read the page's text, then search it.
    const QString text = document.toPlainText();
    benchmark::DoNotOptimize(spravka::FindInText(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())},
        {reinterpret_cast<const char16_t*>(word.utf16()), static_cast<std::size_t>(word.size())}, 0,
        static_cast<std::size_t>(text.size()), spravka::TextFindOptions{.wholeWord = true}, spravka::PageMatchRules()));
  }
}
BENCHMARK(BM_FindOnce)->Unit(benchmark::kMicrosecond);

void BM_FindOnceQtBaseline(benchmark::State& state) {
  QTextDocument document;
  document.setHtml(Page());
  const QString word = QStringLiteral("КРЫЖОВНИК");
  for (auto _ : state) benchmark::DoNotOptimize(document.find(word, 0, QTextDocument::FindWholeWords));
}
BENCHMARK(BM_FindOnceQtBaseline)->Unit(benchmark::kMicrosecond);

void BM_MarkEvery(benchmark::State& state) {
  const QString word = QStringLiteral("грядка");
  std::size_t hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTextDocument document;
    document.setHtml(Page());
    state.ResumeTiming();
    // Every occurrence, as the marking finds them before the page paints them.
    const QString text = document.toPlainText();
    const std::u16string_view all(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size()));
    const std::u16string_view needle(reinterpret_cast<const char16_t*>(word.utf16()),
                                     static_cast<std::size_t>(word.size()));
    hits = 0;
    for (auto at = spravka::FindInText(all, needle, 0, all.size(), {}, spravka::PageMatchRules()); at;
         at = spravka::FindInText(all, needle, *at + 1, all.size(), {}, spravka::PageMatchRules())) {
      ++hits;
    }
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_MarkEvery)->Unit(benchmark::kMillisecond);

void BM_MarkEveryQtBaseline(benchmark::State& state) {
  const QString word = QStringLiteral("грядка");
  std::size_t hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTextDocument document;
    document.setHtml(Page());
    state.ResumeTiming();
    QTextCharFormat red;
    red.setBackground(QColor(0xFF, 0, 0));
    QTextCursor edit(&document);
    edit.beginEditBlock();
    hits = 0;
    for (QTextCursor at = document.find(word); !at.isNull(); at = document.find(word, at.selectionStart() + 1)) {
      at.mergeCharFormat(red);
      ++hits;
    }
    edit.endEditBlock();
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_MarkEveryQtBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  spravka::bench::UseOffscreenEngine();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
