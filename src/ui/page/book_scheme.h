#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>
#include <optional>

class QWebEngineProfile;

namespace spravka {

class BookDir;
class BookHosts;

// Book files reach the page engine only as "spravka://<host>/<book path>",
// served by our handler through the book's path resolver; every other
// request is refused before it leaves the engine.
inline constexpr char kBookScheme[] = "spravka";

// Makes the scheme known to the engine; must run before the QApplication exists.
void RegisterBookScheme();

// Switches of the engine that no setting reaches; before the engine starts.
void AddEngineFlags();

// "\Data\Information\p01.htm#a" under host h -> spravka://h/Data/Information/p01.htm#a
QUrl BookUrl(const QString& host, const QString& bookPath);
// The book path ('\' separators, no anchor) a URL of the host names; nothing for another URL.
std::optional<QString> BookPathOf(const QUrl& url, const QString& host);

// Serves the files of the registered books: regular files inside the book
// only. Pages go out in Windows-1251 unless they declare their charset; a
// missing page is answered by a page naming the file's full path, a missing
// picture by an empty transparent one.
class BookSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  explicit BookSchemeHandler(const BookHosts& hosts) : hosts_(hosts) {}
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  const BookHosts& hosts_;
};

// Lets through only our scheme (for a registered host) and the engine's
// own in-memory data; refuses the network, file: and every other scheme.
class BookRequestInterceptor final : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  explicit BookRequestInterceptor(const BookHosts& hosts) : hosts_(hosts) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
  bool Allowed(const QUrl& url) const;

 Q_SIGNALS:
  void Refused(const QUrl& url);

 private:
  const BookHosts& hosts_;
};

// The view's own page in place of one it cannot show: a title, why, and the
// file's full path.
QString ErrorPageHtml(const QString& title, const QString& why, const QString& fullPath);
// The answer for a missing page: names the file's full path.
QByteArray MissingPageHtml(const QString& fullPath);
// The page shown instead of one over the page size limit.
QByteArray TooLargePageHtml(const QString& fullPath);

// The charset a page goes out in: the one it declares when the engine knows
// it, else Windows-1251.
QByteArray PageCharset(std::string_view head);

}  // namespace spravka
