// How long a dictionary or crossword search with a huge number of hits holds
// the window's thread: the real main window (offscreen) on a book with large
// lists, a 1 ms timer ticking from pressing "Искать" until 300 ms after it
// returned (the list's first paint included). The longest stretch without a
// tick is the longest a state query would wait; the answer to one ("json",
// the list on screen) is timed after each search. Each round runs the
// dictionary's "а" anywhere and the crossword's "+++++".
//
//   list-gaps-probe BOOK [ROUNDS]   (BOOK: lists_startup.sh's spravka-lists-1000000)
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/state_snapshot.h"
#include "engine_env.h"
#include "ui/page/book_scheme.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Run {
  double longest = 0;  // ms without a tick
  double click = 0;    // ms inside the click
  double answer = 0;   // ms to answer a state query afterwards
  int rows = 0;
};

template <class T>
T& Named(QObject& scope, const char* name) {
  T* found = scope.findChild<T*>(QString::fromLatin1(name));
  if (!found) {
    std::fprintf(stderr, "list-gaps-probe: no %s\n", name);
    std::exit(1);
  }
  return *found;
}

Run ClickWithTicks(spravka::MainWindow& window, QPushButton& button, const QAbstractItemView& list) {
  std::vector<Clock::time_point> marks;
  marks.reserve(4096);
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&marks] { marks.push_back(Clock::now()); });
  timer.setTimerType(Qt::PreciseTimer);
  timer.start(1);
  const auto start = Clock::now();
  marks.push_back(start);
  button.click();
  Run run;
  run.click = Ms(Clock::now() - start);
  QEventLoop loop;
  QTimer::singleShot(300, &loop, &QEventLoop::quit);
  loop.exec();
  marks.push_back(Clock::now());
  timer.stop();
  for (std::size_t i = 1; i < marks.size(); ++i) run.longest = std::max(run.longest, Ms(marks[i] - marks[i - 1]));
  run.rows = list.model() ? list.model()->rowCount() : 0;
  const auto asked = Clock::now();
  const QString answer = spravka::StateSnapshotLine(window);
  run.answer = Ms(Clock::now() - asked);
  if (answer.isEmpty()) std::exit(1);
  return run;
}

void Print(const char* name, std::vector<Run> runs) {
  auto line = [&](const char* what, const std::function<double(const Run&)>& value) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(value(r));
    std::sort(v.begin(), v.end());
    std::printf("  %-14s min %6.1f median %6.1f max %6.1f ms\n", what, v.front(), v[v.size() / 2], v.back());
  };
  std::printf("%s (%d rows)\n", name, runs.front().rows);
  line("longest gap", [](const Run& r) { return r.longest; });
  line("in the click", [](const Run& r) { return r.click; });
  line("state answer", [](const Run& r) { return r.answer; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: list-gaps-probe BOOK [ROUNDS]\n");
    return 2;
  }
  spravka::bench::UseOffscreenEngine();
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  spravka::MainWindow::Options options;
  options.appDir = argv[1];
  options.exitProcess = [](int) {};
  spravka::MainWindow window(std::move(options));
  window.show();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  auto& dialog = Named<QDialog>(window, "FormDic");
  dialog.show();
  auto& dicEdit = Named<QLineEdit>(dialog, "EditFind");
  auto& dicButton = Named<QPushButton>(dialog, "BtnFind");
  auto& dicList = Named<QAbstractItemView>(dialog, "SeSkinListBox1");
  Named<QCheckBox>(dialog, "CheckInBegWord").setChecked(false);
  dicEdit.setText(QStringLiteral("а"));

  Named<QTabWidget>(window, "SeSkinPageControl1").setCurrentIndex(2);
  auto& sheet = Named<QWidget>(window, "KrswrdTabSheet");
  auto& crossEdit = Named<QLineEdit>(sheet, "EditFind");
  auto& crossButton = Named<QPushButton>(sheet, "BtnFind");
  auto& crossList = Named<QAbstractItemView>(sheet, "LBKrswrd");
  crossEdit.setText(QStringLiteral("+++++"));

  std::vector<Run> dic;
  std::vector<Run> cross;
  for (int i = 0; i < rounds; ++i) {
    dic.push_back(ClickWithTicks(window, dicButton, dicList));
    cross.push_back(ClickWithTicks(window, crossButton, crossList));
  }
  // Type-ahead in the full list: a letter no line starts with looks at every line.
  {
    dicList.setFocus();
    const auto start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ъ"));
    QCoreApplication::sendEvent(&dicList, &press);
    std::printf("type-ahead over %d rows: %.1f ms\n", dicList.model()->rowCount(), Ms(Clock::now() - start));
  }
  Print("dictionary \"а\" anywhere", dic);
  Print("crossword \"+++++\"", cross);
  return 0;
}
