#include "ui/page/book_scheme.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <filesystem>
#include <fstream>

#include "core/book/book_dir.h"
#include "core/page/book_link.h"
#include "ui/common/text_convert.h"
#include "ui/page/book_web_profile.h"

namespace spravka {
namespace {

// The smallest transparent GIF: a missing picture draws nothing.
const QByteArray& EmptyGif() {
  static const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
  return gif;
}

// Gives the lower-cased extension without its dot. A dot counts only after the last backslash:
// "\Data\P01.HTM" gives "htm", "\Data.v1\page" gives an empty string. The caller has to turn
// slashes into backslashes first.
QString Extension(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
  return dot > slash ? path.mid(dot + 1).toLower() : QString();
}

bool IsPicture(const QString& ext) {
  static const QStringList kinds{QStringLiteral("gif"),  QStringLiteral("png"), QStringLiteral("jpg"),
                                 QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("ico"),
                                 QStringLiteral("svg"),  QStringLiteral("webp")};
  return kinds.contains(ext);
}

// A path without an extension counts as a page too, which decides its size limit, its content type
// and the answer when it is missing.
bool IsPage(const QString& ext) {
  return ext.isEmpty() || ext == QLatin1String("htm") || ext == QLatin1String("html") ||
         ext == QLatin1String("shtml") || ext == QLatin1String("txt");
}

// Meant for an extension IsPicture has accepted: what has no case of its own is appended as it
// stands, so "png" gives "image/png".
QByteArray PictureType(const QString& ext) {
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "image/jpeg";
  if (ext == QLatin1String("svg")) return "image/svg+xml";
  if (ext == QLatin1String("ico")) return "image/x-icon";
  return "image/" + ext.toLatin1();
}

// A file shorter than the limit puts the stream in a failed state, but gcount still tells how much
// arrived: 100 bytes read with a limit of 256 give a string of 100. A file that does not open
// gives an empty string.
std::string ReadHead(const std::filesystem::path& file, std::size_t limit) {
  std::ifstream in(file, std::ios::binary);
  std::string head(limit, '\0');
  in.read(head.data(), static_cast<std::streamsize>(limit));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return head;
}

// "@charset "utf-8";" at the very start of a style sheet.
std::string StyleSheetCharset(std::string_view head) {
  // The match is exact and starts at byte 0, so a byte order mark, other spacing or single quotes
  // before the name mean that no charset is declared.
  constexpr std::string_view kRule = "@charset \"";
  if (!head.starts_with(kRule)) return {};
  const std::size_t end = head.find('"', kRule.size());
  if (end == std::string_view::npos) return {};
  std::string name(head.substr(kRule.size(), end - kRule.size()));
  // Lower-cased because KnownCharset compares names exactly; only ASCII letters change, whatever
  // the locale.
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

// The result goes straight into a Content-Type header, so it has to be a usable name: one that
// QStringDecoder cannot build a decoder for becomes windows-1251.
QByteArray KnownCharset(const std::string& declared) {
  if (IsCp1251Charset(declared)) return "windows-1251";
  if (declared == "utf-8" || declared == "utf8") return "utf-8";
  QStringDecoder decoder(declared.c_str());
  return decoder.isValid() ? QByteArray::fromStdString(declared) : QByteArray("windows-1251");
}

// The engine reads the buffer after this returns, so the buffer belongs to the job and goes with
// it. The data is set before opening, since an open QBuffer does not accept setData.
void ReplyWith(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes) {
  auto* buffer = new QBuffer(job);
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  job->reply(type, buffer);
}

}  // namespace

void RegisterBookScheme() {
  QWebEngineUrlScheme scheme(kBookScheme);
  // Host syntax gives the URL a host but no port or user part; the host is what tells one book
  // from another.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Secure, so that a page of the book is no mixed content. Not "local": a
  // local scheme may not load its own pictures without also being allowed
  // file:, which the book's pages never get.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

// Switches of the engine that no setting reaches: WebRTC sends no UDP of
// its own past a proxy (there is none, so none at all), and the engine makes
// no background requests or discovery of its own.
void AddEngineFlags() {
  // Flags already in the environment are kept and these are appended after a space. The contains
  // test makes a second call add nothing.
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  for (const char* flag : {"--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
                           "--webrtc-ip-handling-policy=disable_non_proxied_udp",
                           "--disable-features=WebRtcHideLocalIpsWithMdns,MediaRouter,DialMediaRouteProvider",
                           "--disable-background-networking", "--no-pings"}) {
    if (flags.contains(flag)) continue;
    if (!flags.isEmpty()) flags += ' ';
    flags += flag;
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// Splits at the first '#', so "Data\p01.htm#a" under b1 gives the path "/Data/p01.htm" and the
// fragment "a". DecodedMode takes both parts literally: a percent sign in a file name is encoded,
// not read as the start of an escape.
QUrl BookUrl(const QString& host, const QString& bookPath) {
  const qsizetype hash = bookPath.indexOf(QLatin1Char('#'));
  QString path = hash < 0 ? bookPath : bookPath.left(hash);
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // A URL with a host is valid only with an absolute path.
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  QUrl url;
  url.setScheme(QString::fromLatin1(kBookScheme));
  url.setHost(host);
  url.setPath(path, QUrl::DecodedMode);
  if (hash >= 0) url.setFragment(bookPath.mid(hash + 1), QUrl::DecodedMode);
  return url;
}

std::optional<QString> BookPathOf(const QUrl& url, const QString& host) {
  if (url.scheme() != QLatin1String(kBookScheme) || url.host() != host.toLower()) return std::nullopt;
  QString path = url.path(QUrl::FullyDecoded);
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return path;
}

// All three values go in through one arg call, so a "%1" inside a file name is not taken for a
// placeholder. Each is escaped, as titles and paths may hold markup characters.
QString ErrorPageHtml(const QString& title, const QString& why, const QString& fullPath) {
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
             "<body><h3>%1</h3><p>%2</p><p><b>%3</b></p></body></html>")
      .arg(title.toHtmlEscaped(), why.toHtmlEscaped(), fullPath.toHtmlEscaped());
}

QByteArray MissingPageHtml(const QString& fullPath) {
  return ErrorPageHtml(QStringLiteral("Страница не найдена"), QStringLiteral("Не удается открыть файл"), fullPath)
      .toUtf8();
}

QByteArray TooLargePageHtml(const QString& fullPath) {
  // The shift turns bytes into whole megabytes: a limit of 33554432 would show as 32.
  return ErrorPageHtml(QStringLiteral("Страница слишком велика"),
                       QStringLiteral("Файл больше %1 МБ и не будет показан").arg(ReadLimit(BookFileKind::Page) >> 20),
                       fullPath)
      .toUtf8();
}

QByteArray PageCharset(std::string_view head) { return KnownCharset(DeclaredCharset(head)); }

// Each way through ends in exactly one reply or fail. The checks go from cheap to costly: host and
// method, path, size, and only then the reading of the file.
void BookSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  const BookDir* book = hosts_.Find(url.host());
  if (!book || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QString path = url.path(QUrl::FullyDecoded);
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const QString ext = Extension(path);
  // A path that Windows-1251 cannot hold has no book path; it is answered like a missing file.
  const std::optional<std::string> bookPath = ToCp1251(path);
  std::optional<std::filesystem::path> file = bookPath ? book->Resolve(*bookPath) : std::nullopt;
  // With an error code the filesystem calls report failure instead of throwing; a file whose
  // status cannot be read counts as missing.
  std::error_code ec;
  // Only a regular file: a directory, a pipe or a device is no page.
  if (file && !std::filesystem::is_regular_file(*file, ec)) file.reset();

  if (!file) {
    if (IsPicture(ext)) {
      ReplyWith(job, "image/gif", EmptyGif());
    } else if (IsPage(ext)) {
      // The path shown comes from the book when it could be converted; otherwise it is put
      // together from the root and the requested path.
      const QString shown =
          bookPath ? QString::fromStdString(book->DisplayPath(*bookPath))
                   : QString::fromStdString(book->root().string()) + path.replace(QLatin1Char('\\'), QLatin1Char('/'));
      ReplyWith(job, "text/html; charset=utf-8", MissingPageHtml(shown));
    } else if (ext == QLatin1String("css") || ext == QLatin1String("js")) {
      // An empty style sheet or script lets the page finish loading without a failed request.
      ReplyWith(job, ext == QLatin1String("css") ? "text/css" : "text/javascript", QByteArray());
    } else {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }
    return;
  }

  // Past its limit a file is not served: a huge (or sparse) file would keep
  // the renderer reading for minutes.
  const std::uintmax_t size = std::filesystem::file_size(*file, ec);
  // Style sheets, scripts and unknown kinds share the picture limit; txt falls under the page
  // limit.
  const BookFileKind kind = IsPage(ext) ? BookFileKind::Page : BookFileKind::Picture;
  if (ec || size > ReadLimit(kind)) {
    if (IsPage(ext)) {
      ReplyWith(job, "text/html; charset=utf-8", TooLargePageHtml(QString::fromStdString(file->string())));
    } else if (IsPicture(ext)) {
      ReplyWith(job, "image/gif", EmptyGif());
    } else {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
    return;
  }

  QByteArray type;
  if (IsPicture(ext)) {
    type = PictureType(ext);
  } else if (ext == QLatin1String("css")) {
    // The rule counts only at the very start, so 256 bytes are enough to find it.
    const std::string declared = StyleSheetCharset(ReadHead(*file, 256));
    type = "text/css; charset=" + KnownCharset(declared);
  } else if (ext == QLatin1String("js")) {
    type = "text/javascript; charset=windows-1251";
  } else if (ext == QLatin1String("txt")) {
    // Tested before IsPage, which accepts txt as well and would send it out as HTML.
    type = "text/plain; charset=windows-1251";
  } else if (IsPage(ext)) {
    // The engine would take the type's charset over the page's own <meta>:
    // the type names what the page declares.
    type = "text/html; charset=" + PageCharset(ReadHead(*file, std::size_t{16} * 1024));
  } else {
    type = "application/octet-stream";
  }
  // The engine goes on reading after this method returns, so the file is a child of the job and
  // closes with it.
  auto* device = new QFile(QString::fromStdString(file->string()), job);
  if (!device->open(QIODevice::ReadOnly)) {
    // An unreadable picture draws as nothing, as a missing one does.
    if (IsPicture(ext)) {
      ReplyWith(job, "image/gif", EmptyGif());
      return;
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  job->reply(type, device);
}

bool BookRequestInterceptor::Allowed(const QUrl& url) const {
  const QString scheme = url.scheme();
  if (scheme == QLatin1String(kBookScheme)) return hosts_.Contains(url.host());
  // The engine's own in-memory documents reach neither the disk nor the network.
  return scheme == QLatin1String("data") || scheme == QLatin1String("blob") || scheme == QLatin1String("about");
}

// The block has to be set before this returns. The signal is queued so that its receivers run
// later from the event loop, outside the engine's call; the URL is copied because info does not
// outlive the call. Queued on this object, the call is dropped if the object goes first.
void BookRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (Allowed(url)) return;
  info.block(true);
  QMetaObject::invokeMethod(
      this, [this, url] { Q_EMIT Refused(url); }, Qt::QueuedConnection);
}

}  // namespace spravka
