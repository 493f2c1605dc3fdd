// The tooltip of a results line with its passages, as the reader waits for
// it: the ms from the pointer resting on the line (the help event) to the
// tooltip showing the passages, for a line asked for the first time (its
// 250 KB page read and searched on a thread of the pool) and for the same
// line again (made already). Offscreen unless QT_QPA_PLATFORM says otherwise.
//   tips-probe DIR [ROUNDS]   writes a book of 2 pages of 250 KB under DIR
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "engine_env.h"
#include "ui/common/skin.h"
#include "ui/common/text_convert.h"
#include "ui/search/result_list_view.h"
#include "ui/search/search_tab.h"

namespace {
namespace fs = std::filesystem;

void Write(const fs::path& file, const QString& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << spravka::ToCp1251(text).value_or(std::string());
}

QString Page(int n) {
  QString html = QStringLiteral("<html><body>");
  for (int i = 0; html.size() < 250 * 1024; ++i) {
    html += QStringLiteral("<p><a href=\"#e%1\">Статья %1</a>: уход за садом, полив и подкормка.</p>").arg(i);
  }
  return html + QStringLiteral("<p>Страница %1, в конце крыжовник.</p></body></html>").arg(n);
}

template <class Done>
bool WaitUntil(Done done, int timeoutMs = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 1);
  }
  return true;
}

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tips-probe DIR [ROUNDS]\n");
    return 2;
  }
  spravka::bench::UseOffscreenEngine();
  QApplication app(argc, argv);
  const fs::path root = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const spravka::BookDir book(root);
  spravka::StringList titles, files;
  // Each round asks for a page not asked for before: as many pages as rounds.
  for (int i = 0; i < rounds; ++i) {
    Write(root / "Data/Information" / ("p" + std::to_string(i) + ".htm"), Page(i));
    titles.push_back(spravka::ToCp1251(QStringLiteral("Тема %1").arg(i)).value_or(std::string()));
    files.push_back("p" + std::to_string(i) + ".htm");
  }
  const std::optional<spravka::SkinItemColours> skin;
  spravka::SearchTab tab(book, titles, files, skin);
  tab.resize(260, 600);
  tab.show();
  tab.findChild<QLineEdit*>(QStringLiteral("EditGlobalSearch"))->setText(QStringLiteral("крыжовник"));
  tab.Search();
  auto* list = tab.findChild<spravka::ResultListView*>(QStringLiteral("LBGlobalSearch"));
  if (!list || list->count() != rounds) return 1;

  auto rest = [&](int line) {
    QToolTip::hideText();
    WaitUntil([] { return !QToolTip::isVisible(); });
    list->scrollTo(list->model()->index(line, 0));
    const QPoint at = list->visualRect(list->model()->index(line, 0)).center();
    QElapsedTimer clock;
    clock.start();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    WaitUntil([] { return QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("<b>")); });
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
  };
  std::vector<double> first, again;
  for (int line = 0; line < rounds; ++line) first.push_back(rest(line));
  for (int line = 0; line < rounds; ++line) again.push_back(rest(line));
  std::printf("first time: median %.2f ms, longest %.2f ms\n", Median(first),
              *std::max_element(first.begin(), first.end()));
  std::printf("again:      median %.2f ms, longest %.2f ms\n", Median(again),
              *std::max_element(again.begin(), again.end()));
  std::fflush(stdout);
  std::_Exit(0);
}
