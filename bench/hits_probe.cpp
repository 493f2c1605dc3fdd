// F3 on a large page: the page view on a 250 KB page whose 5,000 words are
// marked red; per step, the ms from HitStepper::Step to the view's next paint
// after the page has shown the hit, against a bare scroll of the same page
// (window.scrollBy of most of a screen, to the next paint after it).
//   hits-probe DIR [ROUNDS]   writes DIR/Data/Information/hits.htm and prints
//                             "step" (F3 to the next word, mostly on screen
//                             already), "jump" (between the first and the last
//                             word, a scroll over the whole page) and "scroll":
//                             median and longest ms of ROUNDS each
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/book/book_dir.h"
#include "engine_env.h"
#include "ui/common/text_convert.h"
#include "ui/page/book_scheme.h"
#include "ui/page/hit_stepper.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"
#include "web_profile.h"

namespace {
namespace fs = std::filesystem;

// Counts the paints of the view and of the engine's widget inside it.
class Paints final : public QObject {
 public:
  explicit Paints(const QWidget* view) : view_(view) {}
  int count = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(object);
      if (widget == view_ || view_->isAncestorOf(widget)) ++count;
    }
    return false;
  }

 private:
  const QWidget* view_;
};

void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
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

// About 250 KB of 1251: an index of 5,000 entries, each with the word once.
std::string IndexPage() {
  std::string html = "<html><head><meta charset=\"windows-1251\"></head><body>";
  for (int i = 0; i < 5000; ++i) {
    html += "<p><a href=\"#e" + std::to_string(i) + "\">Статья " + std::to_string(i) + "</a>: крыжовник, сорт</p>";
  }
  html += "</body></html>";
  return spravka::ToCp1251(QString::fromUtf8(html)).value_or(std::string());
}

struct Figures {
  double median = 0;
  double longest = 0;
};

Figures Of(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hits-probe DIR [ROUNDS]\n");
    return 2;
  }
  spravka::bench::UseOffscreenEngine();
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);
  const fs::path root = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  fs::create_directories(root / "Data/Information");
  std::ofstream(root / "Data/Information/hits.htm", std::ios::binary) << IndexPage();

  const spravka::BookDir book(root);
  QWidget window;
  window.resize(800, 560);
  auto* view = new spravka::PageView(spravka::bench::WebProfile(), &window);
  view->resize(535, 486);
  view->SetBook(&book);
  spravka::HitStepper stepper(*view, window);
  window.show();
  Paints paints(view);
  qApp->installEventFilter(&paints);
  view->Navigate(QStringLiteral("\\Data\\Information\\hits.htm"));
  if (!WaitUntil([&] { return view->Idle() && view->TextReady(); }, 30000)) return 1;
  view->Mark(spravka::FindEach(spravka::TextRange::OverPage(view), QStringLiteral("крыжовник"), {}));
  if (!WaitUntil([&] { return view->Idle(); }, 30000)) return 1;
  std::printf("page %lld bytes, %zu red words\n",
              static_cast<long long>(fs::file_size(root / "Data/Information/hits.htm")), view->Marks().size());
  Spin(200);

  // From the call to the first paint after the page has answered.
  auto measure = [&](auto start, auto answered) {
    QElapsedTimer clock;
    clock.start();
    start();
    int before = -1;
    WaitUntil([&] {
      if (before < 0 && answered()) before = paints.count;
      return before >= 0 && paints.count > before;
    });
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    Spin(30);  // the frame settles before the next one
    return ms;
  };
  std::vector<double> steps, jumps, scrolls;
  for (int r = 0; r < rounds; ++r) {
    steps.push_back(measure([&] { stepper.Step(false); }, [&] { return stepper.CurrentTop() >= 0; }));
    bool scrolled = false;
    scrolls.push_back(measure(
        [&] {
          view->page()->runJavaScript(QStringLiteral("window.scrollBy(0, Math.round(innerHeight * 0.8)); 1"),
                                      QWebEngineScript::MainWorld, [&](const QVariant&) { scrolled = true; });
        },
        [&] { return scrolled; }));
  }
  // New marks start before the first: Shift+F3 goes to the last, F3 then
  // back to the first, each a scroll over the whole page.
  view->Mark(std::vector<spravka::TextBookmark>(view->Marks()));
  if (!WaitUntil([&] { return view->Idle(); }, 30000)) return 1;
  Spin(200);
  for (int r = 0; r < rounds; ++r) {
    jumps.push_back(measure([&] { stepper.Step(true); }, [&] { return stepper.CurrentTop() >= 0; }));
    jumps.push_back(measure([&] { stepper.Step(false); }, [&] { return stepper.CurrentTop() >= 0; }));
  }
  const Figures step = Of(steps), jump = Of(jumps), scroll = Of(scrolls);
  std::printf("step   median %.1f ms, longest %.1f ms\n", step.median, step.longest);
  std::printf("jump   median %.1f ms, longest %.1f ms\n", jump.median, jump.longest);
  std::printf("scroll median %.1f ms, longest %.1f ms\n", scroll.median, scroll.longest);
  std::printf("step/scroll %.2f, jump/scroll %.2f (medians)\n", step.median / scroll.median,
              jump.median / scroll.median);
  std::fflush(stdout);
  std::_Exit(0);
}
