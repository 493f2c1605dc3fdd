// One start-up of the viewer, or of a baseline window, ended as soon as the
// first page (or the baseline window) has been painted. It prints the
// milliseconds from main() to that paint; the whole-process time is taken by
// the caller (startup_bench). For a book it then prints, on the same line,
// the process's resident kilobytes once the lists are in (lists_startup.sh).
// Baselines: --empty, an empty Qt window; --plain,
// a Qt window with the same kinds of widgets (tabs, a tree of one node, a
// text browser showing one short page), the floor of any such window.
// usage: startup-probe BOOK | startup-probe --empty | startup-probe --plain
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/main_window.h"
#include "engine_env.h"
#include "ui/page/book_scheme.h"
#include "ui/page/page_view.h"
#include "web_profile.h"

namespace {

QElapsedTimer sinceMain;
const spravka::MainWindow* viewer = nullptr;

long ResidentKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes;
}

[[noreturn]] void Done() {
  const auto ms = static_cast<long long>(sinceMain.nsecsElapsed() / 1000000);
  if (viewer) {
    viewer->WaitForLists();
    std::printf("%lld %ld\n", ms, ResidentKilobytes());
  } else {
    std::printf("%lld\n", ms);
  }
  std::fflush(stdout);
  std::_Exit(0);  // tearing down is not part of the start-up
}

// Ends the process at the first paint of the watched widget once `armed` holds.
class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(const bool* armed) : armed_(armed) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && (!armed_ || *armed_) && !done_) {
      done_ = true;
      QObject::eventFilter(watched, event);
      static_cast<QWidget*>(watched)->removeEventFilter(this);
      QMetaObject::invokeMethod(
          qApp, [] { Done(); }, Qt::QueuedConnection);  // after this paint
    }
    return false;
  }

 private:
  const bool* armed_;
  bool done_ = false;
};

// The page engine paints in a child of the view: passes that child's paint
// events (and the view's own) on to the watcher.
class SurfacePaint final : public QObject {
 public:
  SurfacePaint(const QWidget* view, QObject* watcher) : view_(view), watcher_(watcher) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(object);
      if (widget == view_ || view_->isAncestorOf(widget)) watcher_->eventFilter(object, event);
    }
    return false;
  }

 private:
  const QWidget* view_;
  QObject* watcher_;
};

}  // namespace

int main(int argc, char** argv) {
  sinceMain.start();
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup-probe BOOK | startup-probe --empty | startup-probe --plain\n");
    return 2;
  }
  spravka::bench::UseOffscreenEngine();
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);

  if (std::strcmp(argv[1], "--empty") == 0) {
    QWidget window;
    window.resize(792, 524);
    FirstPaint watcher(nullptr);
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
  }

  if (std::strcmp(argv[1], "--plain") == 0) {
    QWidget window;
    window.resize(792, 524);
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QToolBar(&window);
    bar->addAction(QStringLiteral("Назад"));
    layout->addWidget(bar);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* tabs = new QTabWidget(&window);
    auto* tree = new QTreeWidget;
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Раздел"))));
    tabs->addTab(tree, QStringLiteral("Содержание"));
    row->addWidget(tabs);
    auto* page = new QTextBrowser(&window);
    row->addWidget(page, 1);
    FirstPaint watcher(nullptr);
    page->viewport()->installEventFilter(&watcher);
    window.show();
    page->setHtml(QStringLiteral("<html><body><h1>Страница</h1><p>Текст страницы.</p></body></html>"));
    return QApplication::exec();
  }

  spravka::MainWindow::Options options;

  options.webProfile = &spravka::bench::WebProfile();
  options.appDir = argv[1];
  options.exitProcess = [](int code) { std::_Exit(code == 0 ? 3 : code); };
  options.messagePresenter = [](spravka::SkinMessage::Kind, const QString& text) {
    std::fprintf(stderr, "startup-probe: %s\n", text.toUtf8().constData());
    std::_Exit(4);
  };
  spravka::MainWindow form(std::move(options));
  viewer = &form;
  auto* page = form.findChild<spravka::PageView*>(QStringLiteral("CppWebBrowser1"));
  bool pageShown = false;
  // The engine may paint the view before the page is in (NavigateComplete2
  // comes as the load commits): the first paint after DocumentComplete counts,
  // the same moment as the bare engine view's in engine-probe.
  QObject::connect(page, &spravka::PageView::DocumentComplete, &form, [&] {
    pageShown = true;
    page->update();
    if (QWidget* surface = page->focusProxy()) surface->update();
  });
  FirstPaint watcher(&pageShown);
  SurfacePaint surface(page, &watcher);
  qApp->installEventFilter(&surface);
  form.show();
  return QApplication::exec();
}
