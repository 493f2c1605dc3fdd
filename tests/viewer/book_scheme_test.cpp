/*
 * Checks how book pages reach the web engine: BookUrl and BookPathOf map between book paths and
 * spravka: addresses, PageCharset picks a page's encoding, and the shared profile serves
 * registered books and refuses other addresses. The fixture registers a book, loads pages by book
 * path and reads the result out of the document by script. The registration must last as long as
 * pages are being loaded, since the host in an address is what ties a request to its book.
 */
#include "ui/page/book_scheme.h"
#include "gui/wait_for.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <filesystem>

#include "core/book/book_dir.h"
#include "gui/gui_support.h"
#include "gui/web_profile.h"
#include "support/temp_book.h"
#include "ui/page/book_web_profile.h"

namespace spravka {
namespace {

using test::TempBook;

// The size is what matters to the tests: naturalWidth in the page tells which file was drawn, 7
// for the book's picture and 9 for the one outside.
std::string PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A bare engine view on the shared profile, over one book.
class BookScheme : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = test::WebProfile().RegisterBook(&dir_);
    page_ = new QWebEnginePage(test::WebProfile().Profile(), &view_);
    view_.setPage(page_);
    view_.resize(600, 400);
    view_.show();
  }
  // The profile was given a pointer to dir_, so the host is taken back before dir_ is destroyed.
  void TearDown() override { test::WebProfile().UnregisterBook(host_); }

  // True means that loading ended within 30 s, not that it succeeded: the signal's own success
  // flag is not looked at.
  bool Load(const QString& bookPath) {
    QSignalSpy done(page_, &QWebEnginePage::loadFinished);
    page_->load(BookUrl(host_, bookPath));
    return done.wait(30000);
  }

  // runJavaScript answers later through the callback, so the result can be read only once done is
  // set. ApplicationWorld shares the document with the page but not its script variables. After a
  // timeout the test is marked failed and the result is an invalid QVariant.
  QVariant Eval(const QString& script) {
    QVariant result;
    bool done = false;
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
      result = value;
      done = true;
    });
    EXPECT_TRUE(spravka::test::WaitFor([&] { return done; }, 30000));
    return result;
  }

  TempBook book_;
  BookDir dir_{book_.root()};
  QString host_;
  QWebEngineView view_;
  QWebEnginePage* page_ = nullptr;
};

// The part after # becomes the fragment and is absent from the path handed back, so an anchor does
// not disturb the file lookup. The reverse mapping gives nothing when either the host or the
// scheme differs.
TEST_F(BookScheme, BookUrlsCarryTheBookPathAndItsAnchor) {
  const QUrl url = BookUrl(QStringLiteral("b7"), QStringLiteral("\\Data\\Information\\Сад 1.htm#низ"));
  EXPECT_EQ(url.scheme(), QStringLiteral("spravka"));
  EXPECT_EQ(url.host(), QStringLiteral("b7"));
  EXPECT_EQ(url.fragment(), QStringLiteral("низ"));
  EXPECT_EQ(BookPathOf(url, QStringLiteral("b7")), QStringLiteral("\\Data\\Information\\Сад 1.htm"));
  EXPECT_FALSE(BookPathOf(url, QStringLiteral("b8")).has_value());
  EXPECT_FALSE(BookPathOf(QUrl(QStringLiteral("file:///Data/Information/p.htm")), QStringLiteral("b7")).has_value());
}

// The answer is a normalized name, not the text found in the page: UTF-8 gives utf-8, and the
// alias cp1251 gives windows-1251.
TEST(PageCharset, IsTheDeclaredOneWhenKnownElseWindows1251) {
  const struct {
    const char* head;
    const char* charset;
  } cases[] = {
      {"<p>нет объявления</p>", "windows-1251"},
      {"<meta http-equiv=Content-Type content='text/html; charset=UTF-8'>", "utf-8"},
      {"<meta charset=\"koi8-r\">", "koi8-r"},
      {"<meta charset=cp1251>", "windows-1251"},
      {"<meta charset=no-such-charset>", "windows-1251"},
  };
  for (const auto& c : cases) EXPECT_EQ(PageCharset(c.head), QByteArray(c.charset)) << c.head;
}

TEST(BookRequestInterceptor, LetsThroughOnlyTheBookAndInMemoryDocuments) {
  // The directory need not exist, as Allowed is expected to judge by the address alone.
  BookDir dir("/nonexistent");
  BookWebProfile& profile = test::WebProfile();
  const QString host = profile.RegisterBook(&dir);
  EXPECT_TRUE(profile.Allowed(BookUrl(host, QStringLiteral("\\a.htm"))));
  EXPECT_TRUE(profile.Allowed(QUrl(QStringLiteral("data:text/html,x"))));
  // The first address has the right scheme but names no registered book, so the scheme alone must
  // not be enough.
  for (const char* refused :
       {"spravka://nobody/a.htm", "http://127.0.0.1/", "https://example.org/", "file:///etc/passwd",
        "ftp://example.org/x", "chrome://crash", "qrc:/x", "ws://127.0.0.1/"}) {
    EXPECT_FALSE(profile.Allowed(QUrl(QString::fromLatin1(refused)))) << refused;
  }
  profile.UnregisterBook(host);
  EXPECT_FALSE(profile.Allowed(BookUrl(host, QStringLiteral("\\a.htm"))));
}

TEST_F(BookScheme, ServesTheBookInItsCharsetAndNothingFromOutside) {
  // No port is named, so the system picks a free one. Connections are not accepted here, so one
  // that got through would stay pending and show up in the last check.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  const QString port = QString::number(server.serverPort());
  std::filesystem::create_directories(book_.root().parent_path() / "outside-of-book");
  const auto outside = book_.root().parent_path() / "outside-of-book" / "secret.png";
  std::FILE* out = std::fopen(outside.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const std::string secret = PngBytes(9, 9);
  std::fwrite(secret.data(), 1, secret.size(), out);
  std::fclose(out);
  book_.Write("Data/Information/Img/Pic.png", PngBytes(7, 5));
  // The link's name lies inside the book but its target does not; a lookup that compared names
  // alone would serve it.
  std::filesystem::create_symlink(outside, book_.root() / "Data" / "Information" / "out.png");
  book_.WriteText("Data/Information/s.css", "h1 { padding-top: 30px; }");
  const std::string page =
      "<html><head><link rel=stylesheet href=\"S.CSS\"></head><body><h1>Яблоня</h1>"
      "<img id=pic src=\"img/pic.PNG\"><img id=missing src=\"nothing.png\"><img id=out src=\"out.png\">"
      "<img id=up src=\"../../../../outside-of-book/secret.png\">"
      "<img id=http src=\"http://127.0.0.1:" +
      port.toStdString() +
      "/a.png\">"
      "<img id=https src=\"https://127.0.0.1:" +
      port.toStdString() +
      "/b.png\">"
      "<img id=file src=\"file://" +
      outside.string() +
      "\">"
      "<iframe src=\"http://127.0.0.1:" +
      port.toStdString() + "/frame\"></iframe></body></html>";
  book_.WriteText("Data/Information/p.htm", page);

  QSignalSpy refused(test::WebProfile().Interceptor(), &BookRequestInterceptor::Refused);
  // The address, the stylesheet and the picture are all named in another case than on disk, so
  // each depends on the case-insensitive lookup. The 30px padding checked below comes from s.css
  // and proves that it was applied.
  ASSERT_TRUE(Load(QStringLiteral("\\data\\information\\P.HTM")));
  EXPECT_EQ(Eval(QStringLiteral("document.querySelector('h1').textContent")).toString(), QStringLiteral("Яблоня"));
  EXPECT_EQ(Eval(QStringLiteral("getComputedStyle(document.querySelector('h1')).paddingTop")).toString(),
            QStringLiteral("30px"));
  EXPECT_EQ(Eval(QStringLiteral("document.getElementById('pic').naturalWidth")).toInt(), 7);
  // A missing picture and every one from outside the book draw nothing.
  for (const char* id : {"missing", "out", "up", "http", "https", "file"}) {
    // The outside picture is 9 wide, so a width of at most 1 shows that it was not drawn.
    EXPECT_LE(Eval(QStringLiteral("document.getElementById('%1').naturalWidth").arg(QLatin1String(id))).toInt(), 1)
        << id;
  }
  // The network is refused by our filter; file: the engine never asks for
  // from a page that is not itself a file.
  ASSERT_TRUE(spravka::test::WaitFor([&] { return refused.count() >= 3; }, 30000));
  // The order in which the two pictures and the frame are refused is not fixed, so the addresses
  // are collected and searched.
  QStringList refusedUrls;
  for (const QList<QVariant>& call : refused) refusedUrls << call.at(0).toUrl().toString();
  EXPECT_TRUE(refusedUrls.contains(QStringLiteral("http://127.0.0.1:%1/a.png").arg(port)));
  EXPECT_TRUE(refusedUrls.contains(QStringLiteral("https://127.0.0.1:%1/b.png").arg(port)));
  EXPECT_TRUE(refusedUrls.contains(QStringLiteral("http://127.0.0.1:%1/frame").arg(port)));
  // A second page served after them: had any request gone out, it would be waiting by now.
  book_.WriteText("Data/Information/q.htm", "<p>дальше</p>");
  ASSERT_TRUE(Load(QStringLiteral("\\Data\\Information\\q.htm")));
  EXPECT_FALSE(server.hasPendingConnections());
}

TEST_F(BookScheme, DecodesWindows1251UnlessThePageDeclaresItsCharset) {
  book_.WriteText("Data/Information/a.htm", "<p>Ёлка и груша</p>");
  ASSERT_TRUE(Load(QStringLiteral("\\Data\\Information\\a.htm")));
  EXPECT_EQ(Eval(QStringLiteral("document.body.innerText")).toString(), QStringLiteral("Ёлка и груша"));
  // UTF-8 bytes under a <meta> that says so.
  book_.Write("Data/Information/u.htm", "<meta charset=\"utf-8\"><p>\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0</p>");
  ASSERT_TRUE(Load(QStringLiteral("\\Data\\Information\\u.htm")));
  // Each letter takes two bytes in this page; read as 1251, the four letters would come out as
  // eight.
  EXPECT_EQ(Eval(QStringLiteral("document.body.innerText")).toString(), QStringLiteral("Ёлка"));
}

TEST_F(BookScheme, AMissingPageOrADirectoryIsAnsweredByAPageNamingItsFullPath) {
  // The directory bears a page's name, so finding that the path exists is not enough to serve it.
  std::filesystem::create_directories(book_.root() / "Data" / "Information" / "dir.htm");
  for (const char* path : {"\\Data\\Information\\nothing.htm", "\\Data\\Information\\dir.htm"}) {
    ASSERT_TRUE(Load(QString::fromLatin1(path)));
    const QString text = Eval(QStringLiteral("document.body.innerText")).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("Страница не найдена"))) << path;
    EXPECT_TRUE(text.contains(QString::fromStdString(dir_.DisplayPath(path)))) << path;
  }
}

}  // namespace
}  // namespace spravka
