#include "ui/page/book_scheme.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <filesystem>
#include <fstream>

#include "core/book/book_dir.h"
#include "core/page/book_link.h"
#include "ui/common/text_convert.h"

namespace spravka {
namespace {

QHash<QString, const BookDir*>& Books() {
  static QHash<QString, const BookDir*> books;
  return books;
}

// The smallest transparent GIF: a missing picture draws nothing.
const QByteArray& EmptyGif() {
  static const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
  return gif;
}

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

bool IsPage(const QString& ext) {
  return ext.isEmpty() || ext == QLatin1String("htm") || ext == QLatin1String("html") ||
         ext == QLatin1String("shtml") || ext == QLatin1String("txt");
}

QByteArray PictureType(const QString& ext) {
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "image/jpeg";
  if (ext == QLatin1String("svg")) return "image/svg+xml";
  if (ext == QLatin1String("ico")) return "image/x-icon";
  return "image/" + ext.toLatin1();
}

std::string ReadHead(const std::filesystem::path& file, std::size_t limit) {
  std::ifstream in(file, std::ios::binary);
  std::string head(limit, '\0');
  in.read(head.data(), static_cast<std::streamsize>(limit));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return head;
}

// "@charset "utf-8";" at the very start of a style sheet.
std::string StyleSheetCharset(std::string_view head) {
  constexpr std::string_view kRule = "@charset \"";
  if (!head.starts_with(kRule)) return {};
  const std::size_t end = head.find('"', kRule.size());
  if (end == std::string_view::npos) return {};
  std::string name(head.substr(kRule.size(), end - kRule.size()));
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

QByteArray KnownCharset(const std::string& declared) {
  if (IsCp1251Charset(declared)) return "windows-1251";
  if (declared == "utf-8" || declared == "utf8") return "utf-8";
  QStringDecoder decoder(declared.c_str());
  return decoder.isValid() ? QByteArray::fromStdString(declared) : QByteArray("windows-1251");
}

void ReplyWith(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes) {
  auto* buffer = new QBuffer(job);
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  job->reply(type, buffer);
}

// Switches of the engine that no setting reaches: WebRTC sends no UDP of
// its own past a proxy (there is none, so none at all), and the engine makes
// no background requests or discovery of its own.
void AddEngineFlags() {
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

}  // namespace

void RegisterBookScheme() {
  QWebEngineUrlScheme scheme(kBookScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Secure, so that a page of the book is no mixed content. Not "local": a
  // local scheme may not load its own pictures without also being allowed
  // file:, which the book's pages never get.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

BookRequestInterceptor* BookInterceptor() {
  static BookRequestInterceptor* interceptor = new BookRequestInterceptor(QCoreApplication::instance());
  return interceptor;
}

QWebEngineProfile* BookProfile() {
  static QWebEngineProfile* profile = [] {
    AddEngineFlags();  // before the first profile starts the engine
    // No storage name: nothing is kept on disk.
    auto* made = new QWebEngineProfile(QCoreApplication::instance());
    made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    made->setSpellCheckEnabled(false);
    made->installUrlSchemeHandler(kBookScheme, new BookSchemeHandler(made));
    made->setUrlRequestInterceptor(BookInterceptor());
    QWebEngineSettings* settings = made->settings();
    // The book's pages are documents, not programs: their scripts never run.
    // Our own script runs in a world of its own, which this does not stop.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    return made;
  }();
  return profile;
}

QString RegisterBookHost(const BookDir* book) {
  static int next = 0;
  QString host = QStringLiteral("b%1").arg(++next);
  Books().insert(host, book);
  return host;
}

void UnregisterBookHost(const QString& host) { Books().remove(host); }

QUrl BookUrl(const QString& host, const QString& bookPath) {
  const qsizetype hash = bookPath.indexOf(QLatin1Char('#'));
  QString path = hash < 0 ? bookPath : bookPath.left(hash);
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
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

QByteArray MissingPageHtml(const QString& fullPath) {
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница не найдена</title></head>"
             "<body><h3>Страница не найдена</h3><p>Не удается открыть файл</p><p><b>%1</b></p>"
             "</body></html>")
      .arg(fullPath.toHtmlEscaped())
      .toUtf8();
}

QByteArray TooLargePageHtml(const QString& fullPath) {
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница слишком велика</title></head>"
             "<body><h3>Страница слишком велика</h3><p>Файл больше %1 МБ и не будет показан</p>"
             "<p><b>%2</b></p></body></html>")
      .arg(ReadLimit(BookFileKind::Page) >> 20)
      .arg(fullPath.toHtmlEscaped())
      .toUtf8();
}

QByteArray PageCharset(std::string_view head) { return KnownCharset(DeclaredCharset(head)); }

void BookSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  const BookDir* book = Books().value(url.host(), nullptr);
  if (!book || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QString path = url.path(QUrl::FullyDecoded);
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const QString ext = Extension(path);
  const std::optional<std::string> bookPath = ToCp1251(path);
  std::optional<std::filesystem::path> file = bookPath ? book->Resolve(*bookPath) : std::nullopt;
  std::error_code ec;
  // Only a regular file: a directory, a pipe or a device is no page.
  if (file && !std::filesystem::is_regular_file(*file, ec)) file.reset();

  if (!file) {
    if (IsPicture(ext)) {
      ReplyWith(job, "image/gif", EmptyGif());
    } else if (IsPage(ext)) {
      const QString shown =
          bookPath ? QString::fromStdString(book->DisplayPath(*bookPath))
                   : QString::fromStdString(book->root().string()) + path.replace(QLatin1Char('\\'), QLatin1Char('/'));
      ReplyWith(job, "text/html; charset=utf-8", MissingPageHtml(shown));
    } else if (ext == QLatin1String("css") || ext == QLatin1String("js")) {
      ReplyWith(job, ext == QLatin1String("css") ? "text/css" : "text/javascript", QByteArray());
    } else {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }
    return;
  }

  // Past its limit a file is not served: a huge (or sparse) file would keep
  // the renderer reading for minutes.
  const std::uintmax_t size = std::filesystem::file_size(*file, ec);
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
    const std::string declared = StyleSheetCharset(ReadHead(*file, 256));
    type = "text/css; charset=" + KnownCharset(declared);
  } else if (ext == QLatin1String("js")) {
    type = "text/javascript; charset=windows-1251";
  } else if (ext == QLatin1String("txt")) {
    type = "text/plain; charset=windows-1251";
  } else if (IsPage(ext)) {
    // The engine would take the type's charset over the page's own <meta>:
    // the type names what the page declares.
    type = "text/html; charset=" + PageCharset(ReadHead(*file, std::size_t{16} * 1024));
  } else {
    type = "application/octet-stream";
  }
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

bool BookRequestInterceptor::Allowed(const QUrl& url) {
  const QString scheme = url.scheme();
  if (scheme == QLatin1String(kBookScheme)) return Books().contains(url.host());
  // The engine's own in-memory documents reach neither the disk nor the network.
  return scheme == QLatin1String("data") || scheme == QLatin1String("blob") || scheme == QLatin1String("about");
}

void BookRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (Allowed(url)) return;
  info.block(true);
  QMetaObject::invokeMethod(
      this, [this, url] { Q_EMIT Refused(url); }, Qt::QueuedConnection);
}

}  // namespace spravka
