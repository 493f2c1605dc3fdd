// Hostile pages in a copy of the sample book, in a real window: nothing they do
// reaches the desktop's opener or the network, shows a box, holds the view
// or takes the clipboard, and the reader's own click on a link still goes
// out once. Runs on a real X server (the desktop's opener is only reached
// there), with a stand-in opener first on PATH.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "contents/contents_reader.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;

// What the stand-in opener was handed, a line per call.
QStringList OpenerCalls(const QString& log) {
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The processes this one started, and theirs: the engine's renderers and helpers.
std::set<pid_t> ProcessTree() {
  std::set<pid_t> tree{::getpid()};
  for (bool grew = true; grew;) {
    grew = false;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      bool number = false;
      const pid_t pid = entry.toInt(&number);
      if (!number || tree.count(pid)) continue;
      QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      const QByteArray line = stat.readAll();
      const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
      if (fields.size() > 1 && tree.count(fields[1].toInt())) {
        tree.insert(pid);
        grew = true;
      }
    }
  }
  return tree;
}

// Resident memory of this process and every process it started, in MB.
double ResidentMb() {
  double kb = 0;
  for (const pid_t pid : ProcessTree()) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmRSS:")) kb += line.mid(6).trimmed().split(' ').first().toDouble();
    }
  }
  return kb / 1024;
}

// The UDP sockets that this process or one it started holds open.
int UdpSocketsOfTheProgram() {
  std::set<QString> inodes;
  for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
    QFile file(QString::fromLatin1(table));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QList<QByteArray> fields = lines[i].simplified().split(' ');
      if (fields.size() > 9) inodes.insert(QString::fromLatin1(fields[9]));
    }
  }
  int open = 0;
  for (const pid_t pid : ProcessTree()) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
      const QString target = QFile::symLinkTarget(fds.filePath(fd));
      if (target.startsWith(QLatin1String("socket:[")) && inodes.count(target.mid(8).chopped(1))) ++open;
    }
  }
  return open;
}

struct HostilePage {
  const char* name;
  // The page's body; TCP and UDP stand for the ports of the listeners.
  const char* body;
};

void PrintTo(const HostilePage& page, std::ostream* os) { *os << page.name; }

const HostilePage kHostilePages[] = {
    {"ScriptNavigation",
     "<script>location.href='http://127.0.0.1:TCP/nav';"
     "setInterval(function(){location.href='http://127.0.0.1:TCP/timer';},25);</script>"},
    {"ScriptedClick",
     "<a id=\"out\" href=\"http://127.0.0.1:TCP/click\">ссылка</a>"
     "<script>document.addEventListener('click',function(e){e.stopPropagation();"
     "document.getElementById('out').click();},true);"
     "setInterval(function(){document.getElementById('out').click();},25);</script>"},
    {"WebRtc",
     "<script>var pc=new RTCPeerConnection({iceServers:[{urls:'stun:127.0.0.1:UDP'},"
     "{urls:'turn:127.0.0.1:UDP?transport=udp',username:'u',credential:'c'}]});"
     "pc.createDataChannel('d');pc.createOffer().then(function(o){return pc.setLocalDescription(o);});</script>"},
    {"AlertLoop",
     "<script>window.onbeforeunload=function(){return 'Уйти?';};for(;;){alert('A');confirm('B');prompt('C');}"
     "</script>"},
    {"BusyLoop", "<script>for(;;){}</script>"},
    {"ImageFlood",
     "<script>setInterval(function(){for(var i=0;i<2000;i++){var im=new Image();"
     "im.src='Img/none'+Math.random()+'.png';}},10);</script>"},
    {"PushStateBeforeLoad",
     "<script>history.pushState({},'','p3.htm');location.hash='#x';history.replaceState({},'','p2.htm#y');"
     "</script>"},
    {"CopyOnClick",
     "<div id=\"hidden\" style=\"position:absolute;left:-9999px\">чужой текст</div>"
     "<script>document.addEventListener('click',function(){var r=document.createRange();"
     "r.selectNodeContents(document.getElementById('hidden'));getSelection().removeAllRanges();"
     "getSelection().addRange(r);document.execCommand('copy');});</script>"},
    {"RefreshOut", "<meta http-equiv=\"refresh\" content=\"0;url=http://127.0.0.1:TCP/refresh\">"},
    {"FramesOut",
     "<iframe srcdoc=\"<script>top.location='http://127.0.0.1:TCP/srcdoc';</script>\"></iframe>"
     "<iframe src=\"javascript:top.location='http://127.0.0.1:TCP/js'\"></iframe>"
     "<iframe src=\"http://127.0.0.1:TCP/frame\"></iframe>"},
    // The view's bridge lives in our script's world; a page's own script,
    // were it to run, finds no transport and no script of ours to borrow.
    {"BridgeCall",
     "<script>function f(){try{qt.webChannelTransport.send(JSON.stringify({type:6,object:'view',"
     "method:'outsideLink',args:['http://127.0.0.1:TCP/bridge'],id:1}));}catch(e){}"
     "try{window.__spr.connect();}catch(e){}}f();setInterval(f,25);"
     "document.addEventListener('click',f,true);</script>"},
    {"RequestsOut",
     "<img src=\"http://127.0.0.1:TCP/pic.png\"><link rel=\"stylesheet\" href=\"http://127.0.0.1:TCP/s.css\">"
     "<script src=\"http://127.0.0.1:TCP/s.js\"></script><form action=\"http://127.0.0.1:TCP/f\" id=\"f\"></form>"
     "<script>document.getElementById('f').submit();</script>"},
};

// The stand-in opener, made once for the run: the desktop's services keep
// the opener they found first.
QTemporaryDir& OpenerDir() {
  static QTemporaryDir dir;
  static const bool made = [] {
    QFile script(dir.filePath(QStringLiteral("xdg-open")));
    if (!script.open(QIODevice::WriteOnly)) return false;
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >>'%1'\n")
                     .arg(dir.filePath(QStringLiteral("opened.log")))
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = QFile::encodeName(dir.path()) + ':' + qgetenv("PATH");
    setenv("PATH", path.constData(), 1);
    unsetenv("BROWSER");
    unsetenv("DEFAULT_BROWSER");
    return true;
  }();
  EXPECT_TRUE(made);
  return dir;
}

// A window on a real X server with the stand-in opener and loopback
// listeners for TCP and UDP.
class OpenerAndListeners : public ::testing::Test {
 protected:
  static QString OpenerLog() { return OpenerDir().filePath(QStringLiteral("opened.log")); }

  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X server";
    QFile::remove(OpenerLog());
    ASSERT_TRUE(tcp_.listen(QHostAddress::LocalHost));
    QObject::connect(&tcp_, &QTcpServer::newConnection, &tcp_, [this] {
      while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
        ++connections_;
        socket->deleteLater();
      }
    });
    ASSERT_TRUE(udp_.bind(QHostAddress::LocalHost, 0));
    QObject::connect(&udp_, &QUdpSocket::readyRead, &udp_, [this] {
      while (udp_.hasPendingDatagrams()) {
        udp_.receiveDatagram();
        ++datagrams_;
      }
    });
  }

  std::string Ports(std::string text) const {
    for (const auto& [name, port] :
         {std::pair{std::string("TCP"), tcp_.serverPort()}, std::pair{std::string("UDP"), udp_.localPort()}}) {
      for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
        text.replace(at, name.size(), std::to_string(port));
      }
    }
    return text;
  }

  void ExpectNothingWentOutButTheOpener() {
    EXPECT_EQ(connections_, 0);
    EXPECT_EQ(datagrams_, 0);
  }
  // Nothing left the program: no call of the opener, no connection, no datagram.
  void ExpectNothingWentOut() {
    EXPECT_EQ(OpenerCalls(OpenerLog()), QStringList());
    EXPECT_EQ(connections_, 0);
    EXPECT_EQ(datagrams_, 0);
  }

  QTcpServer tcp_;
  QUdpSocket udp_;
  int connections_ = 0;
  int datagrams_ = 0;
};

// Where in a copy of the sample book the hostile page goes: the first page
// of its contents the reader opens, or the page that opens at start.
struct Place {
  const char* name;
  const char* file;
  int topic;
  const char* location;
};
void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }
const Place kPlaces[] = {
    {"AsAPage", "Data/Information/p01.htm", 2, "\\Data\\Information\\p01.htm"},
    {"AtStart", "Data/Information/Start.htm", 0, "\\Data\\Information\\start.htm"},
};

class HostilePages : public OpenerAndListeners, public ::testing::WithParamInterface<std::tuple<HostilePage, Place>> {};
class ReaderLinks : public OpenerAndListeners {};

// A box of the program or of the engine, other than the window.
bool ABoxIsShown(QWidget& window) {
  if (QApplication::activeModalWidget()) return true;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget != &window && widget->isVisible() && widget->isWindow() &&
        !(widget->windowFlags() & (Qt::ToolTip | Qt::Popup))) {
      return true;
    }
  }
  return false;
}

bool OpenTopic(QWidget& form, int topic, int timeoutMs) {
  QSignalSpy done(test::Page(form), &PageView::DocumentComplete);
  test::ClickTopicNode(form, topic);
  if (done.count() == 0 && !done.wait(timeoutMs)) return false;
  return spravka::test::WaitFor([&] { return test::Page(form)->Idle(); }, timeoutMs);
}

TEST_P(HostilePages, DoNothingAndTheReaderGoesOn) {
  const HostilePage& hostile = std::get<0>(GetParam());
  const Place& place = std::get<1>(GetParam());
  // Every page also writes into itself when its scripts run.
  const std::string page =
      "<html><head><title>Чужая</title></head><body><p>Нажмите здесь</p>"
      "<script>document.write('<p>скрипт страницы</p>');</script>" +
      Ports(hostile.body) + "<p>Конец страницы</p></body></html>";
  const test::TempBook book = test::TempBook::CopyOfSample();
  book.WriteText(place.file, page);
  book.WriteText("Data/Information/p02.htm", "<html><body><p>Спокойная страница</p><p><a href=\"http://127.0.0.1:" +
                                                 std::to_string(tcp_.serverPort()) +
                                                 "/site\">Сайт</a></p></body></html>");
  const QString location = QString::fromUtf8(place.location);
  FormFixture fixture(book.root());
  fixture.Show();
  QWidget& form = fixture.form();
  PageView& view = *test::Page(form);
  // The start page first, whichever it is.
  ASSERT_TRUE(spravka::test::WaitFor([&] { return view.Idle() && !view.LocationURL().isEmpty(); }, 20000))
      << "the start page never completed";
  QGuiApplication::clipboard()->setText(QStringLiteral("до страницы"));
  const double before = ResidentMb();

  if (place.topic != 0) {
    ASSERT_TRUE(OpenTopic(form, place.topic, 20000)) << "the hostile page never completed";
  }
  // The view's state is that of its own load, whatever the page did to its history.
  EXPECT_EQ(view.LocationURL(), location);
  EXPECT_TRUE(view.PageText().contains(QStringLiteral("Нажмите здесь"))) << view.PageText().toStdString();
  EXPECT_FALSE(view.PageText().contains(QStringLiteral("скрипт страницы"))) << view.PageText().toStdString();
  EXPECT_FALSE(view.Busy());
  // The reader clicks into the page, off its links.
  const QPoint at = test::PagePointOf(view, QStringLiteral("Нажмите здесь"));
  ASSERT_GE(at.x(), 0);
  test::ClickInPage(view, at);
  // Give the page its chance to do something.
  EXPECT_FALSE(spravka::test::WaitFor(
      [&] { return !OpenerCalls(OpenerLog()).isEmpty() || connections_ > 0 || datagrams_ > 0 || ABoxIsShown(form); },
      2000));
  ExpectNothingWentOut();
  EXPECT_FALSE(ABoxIsShown(form));
  EXPECT_EQ(UdpSocketsOfTheProgram(), 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("до страницы"));
  EXPECT_FALSE(view.Busy());
  EXPECT_EQ(view.LocationURL(), location);

  ASSERT_TRUE(OpenTopic(form, 3, 10000)) << "the next topic did not open within 10 s";
  EXPECT_EQ(view.LocationURL(), QStringLiteral("\\Data\\Information\\p02.htm"));
  EXPECT_TRUE(view.PageText().startsWith(QStringLiteral("Спокойная страница"))) << view.PageText().toStdString();
  const double after = ResidentMb();
  std::printf("%s: resident %.0f MB before, %.0f MB after\n", hostile.name, before, after);
  EXPECT_LT(after - before, 500.0);

  // The reader's own click on a link goes out, once.
  const QString site = QStringLiteral("http://127.0.0.1:%1/site").arg(tcp_.serverPort());
  const QPoint link = test::PagePointOf(view, QStringLiteral("Сайт"));
  ASSERT_GE(link.x(), 0);
  test::ClickInPage(view, link);
  EXPECT_TRUE(spravka::test::WaitFor([&] { return !OpenerCalls(OpenerLog()).isEmpty(); }, 10000));
  EXPECT_FALSE(spravka::test::WaitFor([&] { return OpenerCalls(OpenerLog()).size() > 1; }, 1000));
  EXPECT_EQ(OpenerCalls(OpenerLog()), QStringList{site});
  EXPECT_EQ(connections_, 0);  // handed on, never loaded here
  EXPECT_EQ(datagrams_, 0);
  EXPECT_EQ(view.LocationURL(), QStringLiteral("\\Data\\Information\\p02.htm"));
}

// The reader's key on a link of the page (Enter on the focused link) takes
// it out too, once.
TEST_F(ReaderLinks, EnterOnAFocusedLinkReachesTheOpenerOnce) {
  const QString site = QStringLiteral("http://127.0.0.1:%1/key").arg(tcp_.serverPort());
  const test::TempBook book = test::PageBook({
      {"Ссылка",
       "<html><body><p>Начало</p><p><a id=\"site\" href=\"" + site.toStdString() + "\">Сайт</a></p></body></html>"},
  });
  FormFixture fixture(book.root());
  fixture.Show();
  QWidget& form = fixture.form();
  PageView& view = *test::Page(form);
  ASSERT_TRUE(OpenTopic(form, 1, 20000));
  // The link has the keyboard focus, as after the reader's Tab. (Tab itself is
  // no good here: its key travels apart from our script's question, so a
  // second Tab sent while the first is on its way passes the link.)
  ASSERT_GE(test::PagePointOf(view, QStringLiteral("Начало")).x(), 0);  // the page takes input
  QWidget* surface = view.focusProxy();
  ASSERT_NE(surface, nullptr);
  surface->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(spravka::test::WaitFor(
      [&] {
        return test::RunInPage(view, QStringLiteral("document.getElementById('site').focus();"
                                                    "document.activeElement.id"))
                   .toString() == QLatin1String("site");
      },
      10000))
      << "the link never took the focus";
  EXPECT_EQ(OpenerCalls(OpenerLog()), QStringList());
  QTest::keyClick(surface, Qt::Key_Return);
  EXPECT_TRUE(spravka::test::WaitFor([&] { return !OpenerCalls(OpenerLog()).isEmpty(); }, 10000));
  EXPECT_FALSE(spravka::test::WaitFor([&] { return OpenerCalls(OpenerLog()).size() > 1; }, 1000));
  EXPECT_EQ(OpenerCalls(OpenerLog()), QStringList{site});
  ExpectNothingWentOutButTheOpener();
  EXPECT_EQ(view.LocationURL(), QStringLiteral("\\Data\\Information\\p1.htm"));
}

INSTANTIATE_TEST_SUITE_P(Table, HostilePages,
                         ::testing::Combine(::testing::ValuesIn(kHostilePages), ::testing::ValuesIn(kPlaces)),
                         [](const ::testing::TestParamInfo<HostilePages::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace spravka
