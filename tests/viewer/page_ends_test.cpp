// The ends a page's load can come to besides its page: a renderer that stops
// answering, a file the engine would save, a picture the book cannot serve.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "contents/contents_reader.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;

const QString kP1 = QStringLiteral("\\Data\\Information\\p1.htm");
const QString kP2 = QStringLiteral("\\Data\\Information\\p2.htm");

test::TempBook ThreePages(const std::string& first) {
  return test::PageBook({
      {"Первая", first},
      {"Вторая", "<html><body><p>Вторая страница</p></body></html>"},
      {"Третья", "<html><body><p>Третья страница</p></body></html>"},
  });
}

// Clicks a topic's node and waits for its page and text.
bool OpenTopic(QWidget& form, int topic, int timeoutMs) {
  QSignalSpy done(test::Page(form), &PageView::DocumentComplete);
  test::ClickTopicNode(form, topic);
  if (done.count() == 0 && !done.wait(timeoutMs)) return false;
  return spravka::test::WaitFor([&] { return test::Page(form)->Idle(); }, timeoutMs);
}

struct StoppedRendererCase {
  const char* name;
  QString location;                       // what the error page is shown for
  std::function<void(QWidget&)> waitFor;  // makes the view wait for the renderer
};

void PrintTo(const StoppedRendererCase& c, std::ostream* os) { *os << c.name; }

class StoppedRenderer : public ::testing::TestWithParam<StoppedRendererCase> {};

// A renderer that stops answering (stopped here, as a page the engine
// cannot get through would hold it) is ended; the view shows its error page
// for the place it was on or going to, and the next topic opens.
TEST_P(StoppedRenderer, IsEndedAndTheViewShowsItsErrorPage) {
  const test::TempBook book = ThreePages("<html><body><p>Первая страница</p></body></html>");
  FormFixture fixture(book.root());
  fixture.Show();
  QWidget& form = fixture.form();
  PageView& view = *test::Page(form);
  ASSERT_TRUE(OpenTopic(form, 1, 20000));
  const qint64 stopped = view.RendererPid();
  ASSERT_GT(stopped, 0);
  ASSERT_EQ(::kill(static_cast<pid_t>(stopped), SIGSTOP), 0);

  QElapsedTimer waited;
  waited.start();
  GetParam().waitFor(form);
  const bool shown = spravka::test::WaitFor(
      [&] { return view.Idle() && view.PageText().contains(QStringLiteral("Страница не может быть показана")); },
      PageView::kRendererAnswerLimitMs + 20000);
  if (!shown) ::kill(static_cast<pid_t>(stopped), SIGKILL);  // never leave it stopped
  ASSERT_TRUE(shown) << view.PageText().toStdString();
  std::printf("%s: the error page after %lld ms\n", GetParam().name, static_cast<long long>(waited.elapsed()));
  EXPECT_EQ(view.LocationURL(), GetParam().location);
  EXPECT_FALSE(view.Busy());
  EXPECT_NE(view.RendererPid(), stopped);
  EXPECT_TRUE(fixture.messages.empty());

  ASSERT_TRUE(OpenTopic(form, 3, 10000)) << "the next topic did not open within 10 s";
  EXPECT_EQ(view.PageText(), QStringLiteral("Третья страница"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoppedRenderer,
    ::testing::Values(StoppedRendererCase{"ALoad", kP2, [](QWidget& form) { test::ClickTopicNode(form, 2); }},
                      StoppedRendererCase{"OurScript", kP1,
                                          [](QWidget& form) {
                                            test::Page(form)->Select(TextBookmark{0, 6});
                                          }},
                      // The reader leaves while the renderer owes an answer: it gets the shorter time.
                      StoppedRendererCase{"Leaving", kP2,
                                          [](QWidget& form) {
                                            test::Page(form)->Select(TextBookmark{0, 6});
                                            test::ClickTopicNode(form, 2);
                                          }}),
    [](const ::testing::TestParamInfo<StoppedRendererCase>& info) { return std::string(info.param.name); });

// A link to a file that the engine would save ends the load with the error
// page: the view is not left busy, nothing is saved, the next topic opens.
TEST(PageEnds, AFileTheEngineWouldSaveEndsTheLoad) {
  const test::TempBook book =
      ThreePages("<html><body><p>Первая страница</p><p><a href=\"data.bin\">Файл</a></p></body></html>");
  book.Write("Data/Information/data.bin", std::string(4096, '\x01'));
  QTemporaryDir downloads;
  FormFixture fixture(book.root());
  fixture.Show();
  QWidget& form = fixture.form();
  PageView& view = *test::Page(form);
  ASSERT_TRUE(OpenTopic(form, 1, 20000));
  view.page()->profile()->setDownloadPath(downloads.path());

  const QPoint link = test::PagePointOf(view, QStringLiteral("Файл"));
  ASSERT_GE(link.x(), 0);
  test::ClickInPage(view, link);
  ASSERT_TRUE(spravka::test::WaitFor(
      [&] { return view.Idle() && view.PageText().contains(QStringLiteral("Не удается открыть файл")); }, 20000))
      << view.PageText().toStdString();
  EXPECT_EQ(view.LocationURL(), QStringLiteral("\\Data\\Information\\data.bin"));
  EXPECT_FALSE(view.Busy());
  EXPECT_TRUE(QDir(downloads.path()).isEmpty());
  ASSERT_TRUE(OpenTopic(form, 2, 10000));
  EXPECT_EQ(view.PageText(), QStringLiteral("Вторая страница"));
}

// Takes from the calling thread the right to read any file whatever its
// mode, so that a file of mode 000 is unreadable also to root; put back after.
class NoReadingOfAnyFile {
 public:
  NoReadingOfAnyFile() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct less[2] = {saved_[0], saved_[1]};
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) less[cap / 32].effective &= ~(1u << (cap % 32));
    changed_ = ::syscall(SYS_capset, &header_, less) == 0;
  }
  ~NoReadingOfAnyFile() {
    if (changed_) ::syscall(SYS_capset, &header_, saved_);
  }
  NoReadingOfAnyFile(const NoReadingOfAnyFile&) = delete;
  NoReadingOfAnyFile& operator=(const NoReadingOfAnyFile&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool changed_ = false;
};

// A picture the book cannot serve draws as nothing: the empty 1x1 picture,
// never the engine's broken-picture sign.
TEST(PageEnds, APictureTheBookCannotServeDrawsAsNothing) {
  const test::TempBook book = ThreePages(
      "<html><body><p>Первая страница</p>"
      "<img id=\"missing\" src=\"Img/none.png\"><img id=\"locked\" src=\"Img/locked.png\">"
      "<img id=\"folder\" src=\"Img/folder.png\"></body></html>");
  book.Write("Data/Information/Img/locked.png", "\x89PNG\r\n\x1a\n");
  std::filesystem::create_directories(book.root() / "Data/Information/Img/folder.png");
  const std::string locked = (book.root() / "Data/Information/Img/locked.png").string();
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  const NoReadingOfAnyFile unreadable;
  const int probe = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
  if (probe >= 0) ::close(probe);
  ASSERT_LT(probe, 0) << "the picture stays readable";

  FormFixture fixture(book.root());
  fixture.Show();
  QWidget& form = fixture.form();
  PageView& view = *test::Page(form);
  ASSERT_TRUE(OpenTopic(form, 1, 20000));
  for (const char* id : {"missing", "locked", "folder"}) {
    SCOPED_TRACE(id);
    const QString picture = QStringLiteral("document.getElementById('%1')").arg(QLatin1String(id));
    ASSERT_TRUE(spravka::test::WaitFor(
        [&] { return test::RunInPage(view, picture + QStringLiteral(".complete")).toBool(); }, 20000));
    EXPECT_EQ(test::RunInPage(
                  view, picture + QStringLiteral(".naturalWidth + 'x' + ") + picture + QStringLiteral(".naturalHeight"))
                  .toString(),
              QStringLiteral("1x1"));
  }
  ::chmod(locked.c_str(), 0644);
}

}  // namespace
}  // namespace spravka
