// The page view on the browser engine, against a bare QWebEngineView that
// loads the same page through the same scheme handler (engine_bench.sh runs
// the modes side by side and prints the ratios):
//   engine-probe make DIR          a generated book whose start page and page 1
//                                  are 250 KB real-style pages (HTML 4, CSS,
//                                  background images, pictures, a long index)
//   engine-probe open BOOK PATH1 PATH2 ROUNDS
//                                  opens the two pages in turn in PageView and in
//                                  the bare view, alternately; per open: the ms from
//                                  Navigate (load) to DocumentComplete (loadFinished),
//                                  the longest and the median gap of a 5 ms timer
//                                  until the page's text is in, and (PageView) the
//                                  ms from Navigate to the text in
//   engine-probe bare BOOK PATH    start-up of the bare view to its first paint
//                                  after the page has loaded (ms since main())
//   engine-probe memory BOOK       the viewer's window: ten pages opened and ten
//                                  searches, then the resident memory of the
//                                  process tree (own process, renderer, helpers)
//   engine-probe marks DIR COUNT   a page of one paragraph of COUNT pairs "аб":
//                                  the ms from Mark() of every "а" to all painted
//   engine-probe opened-marks BOOK PATH1 PATH2 WORD ROUNDS
//                                  opens the two pages in turn and marks WORD as
//                                  a search result's page is marked: the ms from
//                                  Navigate to DocumentComplete, to the engine's
//                                  own load end and to the marks painted, and
//                                  the ratios of the marks to the other two
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "book_generator.h"
#include "core/book/book_dir.h"
#include "engine_env.h"
#include "process_memory.h"
#include "ui/common/text_convert.h"
#include "ui/contents/contents_tab.h"
#include "ui/page/book_scheme.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"
#include "ui/search/result_list_view.h"
#include "ui/search/search_tab.h"
#include "web_profile.h"

namespace {
namespace fs = std::filesystem;

QElapsedTimer sinceMain;

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A page as large reference books have them: a table layout with CSS
// backgrounds and padding, pictures, a long index of links with anchors,
// then running text; 1251, at least `bytes` long.
std::string RealStylePage(std::size_t bytes, int seed) {
  QString html = QStringLiteral(
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
      "<title>Плодовый сад</title>\n<style type=\"text/css\">\n"
      "body { background: #fffbe8 url(Img/bg.png) repeat; margin: 0; font: 10pt Verdana, Arial, sans-serif; }\n"
      "td.head { background: url(Img/head.png) repeat-x; height: 48px; padding: 6px 12px; color: #602000; }\n"
      "td.side { background: #eef4e0 url(Img/side.png) repeat-y; width: 180px; padding: 8px; vertical-align: top; }\n"
      "td.text { padding: 10px 16px; vertical-align: top; }\n"
      "h1 { font-size: 16pt; color: #804000; } h2 { font-size: 12pt; border-bottom: 1px solid #c0a060; }\n"
      "p { text-indent: 1.5em; margin: 0 0 6px 0; text-align: justify; }\n"
      "a { color: #205080; } a:hover { color: #c04000; }\n"
      "ul.index { list-style: square; columns: 2; padding-left: 20px; }\n"
      "img.pic { float: right; margin: 4px 0 8px 12px; border: 1px solid #806040; }\n"
      "</style></head>\n<body>\n"
      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">\n"
      "<tr><td class=\"head\" colspan=\"2\"><h1>Плодовый сад. Яблоня (Malus domestica)</h1></td></tr>\n"
      "<tr><td class=\"side\"><img src=\"Img/logo.png\" width=\"160\" height=\"120\" alt=\"\"><br>"
      "<a href=\"start.htm\">Начало</a><br><a href=\"p000002.htm\">Дальше</a></td>\n<td class=\"text\">\n"
      "<h2>Указатель</h2>\n<ul class=\"index\">\n");
  constexpr int kIndex = 1200;
  for (int i = 1; i <= kIndex; ++i)
    html += QStringLiteral("<li><a href=\"#s%1\">Раздел %1: сорта и уход, &laquo;посадка&raquo;</a></li>\n").arg(i);
  html += QStringLiteral("</ul>\n");
  const QString words[] = {QStringLiteral("яблоня"),   QStringLiteral("груша"),   QStringLiteral("крыжовник"),
                           QStringLiteral("прививка"), QStringLiteral("обрезка"), QStringLiteral("почва"),
                           QStringLiteral("сорт"),     QStringLiteral("урожай"),  QStringLiteral("malus"),
                           QStringLiteral("весной"),   QStringLiteral("осенью"),  QStringLiteral("дерево")};
  unsigned state = 2654435761u * static_cast<unsigned>(seed + 1);
  int section = 1;
  while (static_cast<std::size_t>(html.size()) < bytes) {
    if (section <= kIndex) {
      html += QStringLiteral("<h2><a name=\"s%1\">Раздел %1</a></h2>\n").arg(section);
      if (section % 20 == 1)
        html +=
            QStringLiteral("<img class=\"pic\" src=\"Img/pic%1.png\" width=\"120\" height=\"90\" alt=\"Рисунок\">\n")
                .arg(section / 20 % 8);
      ++section;
    }
    html += QStringLiteral("<p>");
    for (int w = 0; w < 60; ++w) {
      state = state * 1103515245u + 12345u;
      html += words[(state >> 16) % std::size(words)];
      html += (w % 13 == 12) ? QStringLiteral(". ") : QStringLiteral(" ");
      if (w == 30) html += QStringLiteral("<b>важно</b> ");
    }
    html += QStringLiteral("</p>\n");
  }
  html += QStringLiteral("</td></tr></table></body></html>\n");
  return spravka::ToCp1251(html).value_or(std::string());
}

void WritePicture(const fs::path& file, int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.setPen(colour.darker(150));
  for (int x = 0; x < w; x += 6) painter.drawLine(x, 0, w - x, h);
  painter.end();
  fs::create_directories(file.parent_path());
  image.save(QString::fromStdString(file.string()), "PNG");
}

int Make(const fs::path& dir) {
  spravka::bench::BookShape shape;
  shape.pages = 40;
  shape.pageBytes = 10240;
  shape.foldersEvery = 10;
  shape.startPage = true;
  spravka::bench::GenerateBook(shape, dir);
  const fs::path info = dir / "Data/Information";
  WriteBytes(info / "start.htm", RealStylePage(250 * 1024, 0));
  WriteBytes(info / "p000001.htm", RealStylePage(250 * 1024, 1));
  WritePicture(info / "Img/bg.png", 64, 64, QColor(255, 250, 230));
  WritePicture(info / "Img/head.png", 8, 48, QColor(230, 200, 140));
  WritePicture(info / "Img/side.png", 180, 8, QColor(220, 235, 200));
  WritePicture(info / "Img/logo.png", 160, 120, QColor(120, 160, 80));
  for (int i = 0; i < 8; ++i)
    WritePicture(info / ("Img/pic" + std::to_string(i) + ".png"), 120, 90, QColor(100 + 15 * i, 140, 90));
  std::printf("%s\n", dir.string().c_str());
  return 0;
}

// The gaps between the ticks of a 5 ms timer while something runs.
class GapWatch {
 public:
  GapWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    gaps_.clear();
    clock_.start();
    last_ = 0;
    timer_.start();
  }
  void Stop() {
    timer_.stop();
    Tick();  // the stretch up to the end counts too
  }
  double Longest() const { return gaps_.empty() ? 0 : *std::max_element(gaps_.begin(), gaps_.end()); }
  double Median() const {
    if (gaps_.empty()) return 0;
    std::vector<double> sorted = gaps_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
  }
  double Elapsed() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

 private:
  void Tick() {
    const qint64 now = clock_.nsecsElapsed();
    gaps_.push_back(static_cast<double>(now - last_) / 1e6);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  std::vector<double> gaps_;
};

int Open(const fs::path& root, const QString& first, const QString& second, int rounds) {
  const spravka::BookDir book(root);
  spravka::PageView view(spravka::bench::WebProfile());
  view.resize(535, 486);
  view.SetBook(&book);
  view.show();

  const QString host = spravka::bench::WebProfile().RegisterBook(&book);
  QWebEngineView bare;
  auto* barePage = new QWebEnginePage(spravka::bench::WebProfile().Profile(), &bare);
  bare.setPage(barePage);
  bare.resize(535, 486);
  bare.show();

  const QString pages[2] = {first, second};
  GapWatch watch;
  // A first open of each, not counted: the renderers start.
  for (int warm = 0; warm < 2; ++warm) {
    QEventLoop loop;
    QObject::connect(&view, &spravka::PageView::DocumentComplete, &loop, &QEventLoop::quit);
    view.Navigate(pages[warm]);
    loop.exec();
    QEventLoop bareLoop;
    QObject::connect(&bare, &QWebEngineView::loadFinished, &bareLoop, &QEventLoop::quit);
    bare.load(spravka::BookUrl(host, pages[warm]));
    bareLoop.exec();
  }
  std::printf("# view ms longest_gap_ms median_gap_ms [text_ms: Navigate to the page's text in]\n");
  for (int i = 0; i < 2 * rounds; ++i) {
    const QString& path = pages[i % 2];
    {
      QEventLoop loop;
      QObject::connect(&view, &spravka::PageView::DocumentComplete, &loop, &QEventLoop::quit);
      watch.Start();
      view.Navigate(path);
      loop.exec();
      const double open = watch.Elapsed();
      // The page's text comes in after DocumentComplete: the gaps count until
      // then, and the bare view starts only once it is in.
      if (!view.Idle()) {
        QEventLoop settled;
        QObject::connect(&view, &spravka::PageView::Settled, &settled, [&] {
          if (view.Idle()) settled.quit();
        });
        settled.exec();
      }
      watch.Stop();
      std::printf("pageview %.1f %.1f %.1f %.1f\n", open, watch.Longest(), watch.Median(), watch.Elapsed());
    }
    {
      QEventLoop loop;
      bool ok = false;
      QObject::connect(&bare, &QWebEngineView::loadFinished, &loop, [&](bool done) {
        ok = done;
        loop.quit();
      });
      watch.Start();
      bare.load(spravka::BookUrl(host, path));
      loop.exec();
      watch.Stop();
      if (!ok) {
        std::fprintf(stderr, "engine-probe: the bare view did not load %s\n", qPrintable(path));
        return 1;
      }
      std::printf("bare %.1f %.1f %.1f\n", watch.Elapsed(), watch.Longest(), watch.Median());
    }
    std::fflush(stdout);
  }
  spravka::bench::WebProfile().UnregisterBook(host);
  return 0;
}

[[noreturn]] void Done() {
  std::printf("%lld\n", static_cast<long long>(sinceMain.nsecsElapsed() / 1000000));
  std::fflush(stdout);
  std::_Exit(0);  // tearing down is not part of the start-up
}

// Ends the process at the first paint of the watched widget or of a widget
// inside it (the engine paints in a child of the view) once armed.
class FirstPaint final : public QObject {
 public:
  FirstPaint(const QWidget* watched, const bool* armed) : watched_(watched), armed_(armed) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && *armed_ && !done_ && object->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(object);
      if (widget == watched_ || watched_->isAncestorOf(widget)) {
        done_ = true;
        QMetaObject::invokeMethod(
            qApp, [] { Done(); }, Qt::QueuedConnection);  // after this paint
      }
    }
    return false;
  }

 private:
  const QWidget* watched_;
  const bool* armed_;
  bool done_ = false;
};

int Bare(const fs::path& root, const QString& path) {
  const spravka::BookDir book(root);
  const QString host = spravka::bench::WebProfile().RegisterBook(&book);
  QWebEngineView view;
  view.setPage(new QWebEnginePage(spravka::bench::WebProfile().Profile(), &view));
  view.resize(792, 524);
  bool loaded = false;
  FirstPaint watcher(&view, &loaded);
  qApp->installEventFilter(&watcher);
  // The same moment as the viewer's probe: the paint after the page has loaded.
  QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&](bool ok) {
    if (!ok) {
      std::fprintf(stderr, "engine-probe: the page did not load\n");
      std::_Exit(1);
    }
    loaded = true;
    view.update();
    if (QWidget* surface = view.focusProxy()) surface->update();
  });
  view.show();
  view.load(spravka::BookUrl(host, path));
  return QApplication::exec();
}

// Resident kB of a process and of all its descendants.
struct TreeRss {
  long self = 0;
  long others = 0;
  int processes = 0;
};

TreeRss MeasureTree(pid_t root) {
  TreeRss out;
  out.self = spravka::bench::RssKb(root);
  out.processes = 1;
  for (const pid_t pid : spravka::bench::Descendants(root)) {
    out.others += spravka::bench::RssKb(pid);
    ++out.processes;
  }
  return out;
}

void PrintTree(const char* when, const TreeRss& rss) {
  std::printf("%s self_kb=%ld others_kb=%ld total_kb=%ld processes=%d\n", when, rss.self, rss.others,
              rss.self + rss.others, rss.processes);
  std::fflush(stdout);
}

void WaitIdle(spravka::PageView* view) {
  while (!view->Idle()) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

int Memory(const fs::path& root) {
  spravka::MainWindow::Options options;
  options.webProfile = &spravka::bench::WebProfile();
  options.appDir = root;
  options.exitProcess = [](int code) { std::_Exit(code == 0 ? 3 : code); };
  spravka::MainWindow form(std::move(options));
  form.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  auto* page = form.findChild<spravka::PageView*>(QStringLiteral("CppWebBrowser1"));
  auto* contents = form.findChild<spravka::ContentsTab*>(QStringLiteral("TabMain"));
  auto* search = form.findChild<spravka::SearchTab*>(QStringLiteral("TabGlobSearch"));
  WaitIdle(page);
  PrintTree("start", MeasureTree(::getpid()));
  // Ten pages: the topics as the contents tree opens them.
  int opened = 0;
  for (int topic = 1; opened < 10 && topic < 200; ++topic) {
    if (!contents->TopicNode(topic)) continue;
    const QString before = page->LocationURL();
    contents->SelectTopicNode(topic);
    QCoreApplication::processEvents();
    WaitIdle(page);
    if (page->LocationURL() != before) ++opened;  // a folder opens no page
  }
  PrintTree("pages", MeasureTree(::getpid()));
  std::printf("opened=%d location=%s\n", opened, qPrintable(page->LocationURL()));
  form.findChild<QTabWidget*>(QStringLiteral("SeSkinPageControl1"))->setCurrentIndex(1);
  const char* queries[10] = {"яблоня", "крыжовник", "malus",  "груша",  "сорт",
                             "почва",  "прививка",  "урожай", "дерево", "осенью"};
  auto* edit = search->findChild<QLineEdit*>(QStringLiteral("EditGlobalSearch"));
  auto* results = search->findChild<spravka::ResultListView*>(QStringLiteral("LBGlobalSearch"));
  for (const char* q : queries) {
    edit->setText(QString::fromUtf8(q));
    search->Search();
    results->repaint();
    QCoreApplication::processEvents();
  }
  WaitIdle(page);
  std::printf("results=%d\n", results->count());
  PrintTree("searches", MeasureTree(::getpid()));
  std::_Exit(0);
}

// Marks every other character of one paragraph of `count` pairs "аб" (the
// worst case of the marking: each mark a piece of one text node); prints the
// ms from Mark() to the page having painted them all.
int Marks(const fs::path& root, int count) {
  std::string html = "<html><body><p>";
  const std::string pair = spravka::ToCp1251(QStringLiteral("аб")).value_or(std::string());
  html.reserve(pair.size() * static_cast<std::size_t>(count) + 32);
  for (int i = 0; i < count; ++i) html += pair;
  WriteBytes(root / "Data/Information/marks.htm", html + "</p></body></html>");
  const spravka::BookDir book(root);
  spravka::PageView view(spravka::bench::WebProfile());
  view.resize(535, 486);
  view.SetBook(&book);
  view.show();
  view.Navigate(QStringLiteral("\\Data\\Information\\marks.htm"));
  WaitIdle(&view);
  std::vector<spravka::TextBookmark> stretches;
  stretches.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) stretches.push_back({2 * i, 2 * i + 1});
  QElapsedTimer clock;
  clock.start();
  view.Mark(stretches);
  WaitIdle(&view);
  std::printf("marks %d %lld\n", count, static_cast<long long>(clock.elapsed()));
  return 0;
}

// A search result's page: marked on DocumentComplete, once its text is in,
// as the window marks it.
int OpenedMarks(const fs::path& root, const QString& first, const QString& second, const QString& word, int rounds) {
  const spravka::BookDir book(root);
  spravka::PageView view(spravka::bench::WebProfile());
  view.resize(535, 486);
  view.SetBook(&book);
  view.show();
  QElapsedTimer clock;
  double complete = 0;
  double engineLoaded = 0;
  double textIn = 0;
  std::size_t marked = 0;
  QObject::connect(view.page(), &QWebEnginePage::loadFinished, &view, [&](bool) {
    if (engineLoaded == 0) engineLoaded = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  });
  QObject::connect(&view, &spravka::PageView::DocumentComplete, &view, [&] {
    complete = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    spravka::PageView* shown = &view;
    auto find = [shown, word, &marked, &textIn, &clock] {
      textIn = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      auto found = spravka::SearchMarks(spravka::TextRange::OverPage(shown), word, spravka::CountOptions{true, false});
      marked = found.size();
      return found;
    };
    if (view.TextReady()) {
      view.Mark(find());
    } else {
      view.MarkWhenTextReady(find);
    }
  });
  const QString pages[2] = {first, second};
  std::printf(
      "# opened-marks complete_ms marks_ms marks/complete marks text_ms engine_loaded_ms marks/engine_loaded\n");
  for (int i = -2; i < 2 * rounds; ++i) {  // two first opens, not counted: the renderers start
    marked = 0;
    complete = 0;
    engineLoaded = 0;
    clock.start();
    view.Navigate(pages[(i + 2) % 2]);
    while (complete == 0 || engineLoaded == 0 || !view.Idle()) {
      QEventLoop loop;
      QObject::connect(&view, &spravka::PageView::Settled, &loop, &QEventLoop::quit);
      QObject::connect(&view, &spravka::PageView::DocumentComplete, &loop, &QEventLoop::quit);
      QTimer::singleShot(50, &loop, &QEventLoop::quit);
      loop.exec();
    }
    const double painted = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (i < 0) continue;
    if (marked == 0) {
      std::fprintf(stderr, "engine-probe: nothing marked in %s\n", qPrintable(pages[(i + 2) % 2]));
      return 1;
    }
    std::printf("opened-marks %.1f %.1f %.2f %zu %.1f %.1f %.2f\n", complete, painted, painted / complete, marked,
                textIn, engineLoaded, painted / engineLoaded);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  sinceMain.start();
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: engine-probe make DIR | open BOOK PATH1 PATH2 ROUNDS | bare BOOK PATH | memory BOOK | "
                 "marks DIR COUNT | opened-marks BOOK PATH1 PATH2 WORD ROUNDS\n");
    return 2;
  }
  spravka::bench::UseOffscreenEngine();
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);
  const std::string mode = argv[1];
  const fs::path dir = argv[2];
  if (mode == "make") return Make(dir);
  if (mode == "open" && argc == 6)
    return Open(dir, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]), std::max(1, std::atoi(argv[5])));
  if (mode == "bare" && argc == 4) return Bare(dir, QString::fromUtf8(argv[3]));
  if (mode == "memory") return Memory(dir);
  if (mode == "marks" && argc == 4) return Marks(dir, std::max(1, std::atoi(argv[3])));
  if (mode == "opened-marks" && argc == 7) {
    return OpenedMarks(dir, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]), QString::fromUtf8(argv[5]),
                       std::max(1, std::atoi(argv[6])));
  }
  std::fprintf(stderr, "engine-probe: unknown mode or arguments\n");
  return 2;
}
