#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QWebEngineProfile;

namespace spravka {

class BookDir;
class BookRequestInterceptor;
class BookSchemeHandler;

// The books the engine may read, each under a host of its own while registered.
class BookHosts final {
 public:
  QString Register(const BookDir* book);
  void Unregister(const QString& host);
  const BookDir* Find(const QString& host) const { return books_.value(host, nullptr); }
  bool Contains(const QString& host) const { return books_.contains(host); }

 private:
  QHash<QString, const BookDir*> books_;
  int next_ = 0;
};

// The engine's profile that every page view of the program shares: kept in
// memory only, page scripts off, the book's scheme handler and the request
// filter installed. Made by the application once it has set the engine's
// switches (it starts the engine) and kept until every page view is gone.
class BookWebProfile final : public QObject {
  Q_OBJECT

 public:
  explicit BookWebProfile(QObject* parent = nullptr);
  ~BookWebProfile() override;
  Q_DISABLE_COPY_MOVE(BookWebProfile)

  QWebEngineProfile* Profile() const { return profile_.get(); }
  BookRequestInterceptor* Interceptor() const { return interceptor_.get(); }

  // Each book a view shows is served under a host of its own while registered.
  QString RegisterBook(const BookDir* book) { return hosts_.Register(book); }
  void UnregisterBook(const QString& host) { hosts_.Unregister(host); }
  // Only our scheme for a registered host and the engine's own in-memory documents.
  bool Allowed(const QUrl& url) const;

 private:
  BookHosts hosts_;
  // The profile holds the two by plain pointer: it goes first.
  std::unique_ptr<BookRequestInterceptor> interceptor_;
  std::unique_ptr<BookSchemeHandler> handler_;
  std::unique_ptr<QWebEngineProfile> profile_;
};

}  // namespace spravka
