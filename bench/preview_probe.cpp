// One print command of a page, timed, with the resident memory of the whole
// process tree (this process, the engine's renderer and helpers) sampled
// while it runs and after it ends.
//
//   preview-probe BOOK TOPIC pdf|sheets [landscape]
//
// pdf     the page into a PDF file by the engine, the path of --print-pdf
// sheets  the preview painted from one PDF of the page (the viewer's preview)
//
// Prints one line: mode=… ms=… pages=… base_kb=… peak_kb=… after_kb=…
// (ms: from the command to the file written or the preview shown with its
// pages; base before it, peak while it runs, after once the preview closed;
// self_…: this process alone).
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/book/book_dir.h"
#include "core/book/data_paths.h"
#include "core/contents/contents_parser.h"
#include "engine_env.h"
#include "process_memory.h"
#include "ui/common/text_convert.h"
#include "ui/page/book_scheme.h"
#include "ui/page/page_view.h"
#include "ui/page/print_commands.h"
#include "web_profile.h"

namespace {

// The tree's largest resident size while it runs.
class PeakSampler {
 public:
  PeakSampler()
      : thread_([this] {
          while (!stop_) {
            const long now = spravka::bench::TreeRssKb(::getpid());
            if (now > peak_) peak_ = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~PeakSampler() { Stop(); }
  long Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return peak_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<long> peak_{0};
  std::thread thread_;
};

void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "preview-probe: %s\n", what);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: preview-probe BOOK TOPIC pdf|sheets [landscape]\n");
    return 2;
  }
  const std::string mode = argv[3];
  const bool landscape = argc > 4 && std::strcmp(argv[4], "landscape") == 0;
  spravka::bench::UseOffscreenEngine();
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);

  const spravka::BookDir book(argv[1]);
  spravka::Contents contents;
  std::string error;
  if (!spravka::LoadContentsFile(book, contents, error)) Fail(error.c_str());
  const auto topic = static_cast<std::size_t>(std::atoi(argv[2]));
  if (topic >= contents.TopicFiles.size() || contents.TopicFiles[topic].empty()) Fail("no such page topic");

  spravka::PageView view(spravka::bench::WebProfile());
  view.SetBook(&book);
  view.resize(800, 600);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &spravka::PageView::DocumentComplete, &view, [&] { loaded = true; });
  view.Navigate(spravka::FromCp1251(std::string(spravka::DataPaths::Information) + contents.TopicFiles[topic]));
  while (!loaded || !view.Idle()) Spin(20);
  Spin(300);

  const QPageLayout layout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  view.Printer()->setPageLayout(layout);
  const long base = spravka::bench::TreeRssKb(::getpid());
  const long baseSelfKb = spravka::bench::RssKb(::getpid());
  QElapsedTimer clock;
  qint64 ms = -1;
  int pages = 0;
  // The preview is up as the reader sees it: shown, its pages painted.
  auto runner = [&](QDialog& dialog) {
    auto* poll = new QTimer(&dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll, &ms, &pages, &clock] {
      auto* preview = dialog.findChild<QPrintPreviewWidget*>();
      if (!dialog.isVisible() || !preview || preview->pageCount() == 0) return;
      ms = clock.elapsed();
      pages = preview->pageCount();
      poll->stop();
      dialog.reject();
    });
    poll->start();
    return dialog.exec();
  };

  long peak = 0;
  {
    PeakSampler sampler;
    clock.start();
    if (mode == "pdf") {
      QTemporaryDir out;
      if (!view.PrintToPdfFile(QDir(out.path()).filePath(QStringLiteral("page.pdf")), layout)) Fail("no PDF");
      ms = clock.elapsed();
    } else if (mode == "sheets") {
      spravka::PrintCommands commands(view);
      commands.SetDialogRunner(runner);
      commands.Preview();
    } else {
      Fail("the mode is pdf or sheets");
    }
    peak = sampler.Stop();
  }
  Spin(500);
  const long after = spravka::bench::TreeRssKb(::getpid());
  const long baseSelf = baseSelfKb;
  const long afterSelf = spravka::bench::RssKb(::getpid());
  std::printf(
      "mode=%s orientation=%s ms=%lld pages=%d base_kb=%ld peak_kb=%ld after_kb=%ld self_base_kb=%ld "
      "self_after_kb=%ld\n",
      mode.c_str(), landscape ? "landscape" : "portrait", static_cast<long long>(ms), pages, base, std::max(peak, base),
      after, baseSelf, afterSelf);
  std::fflush(stdout);
  std::_Exit(ms < 0 ? 1 : 0);
}
