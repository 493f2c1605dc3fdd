#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QWebEnginePage;

namespace spravka {

// What our script in the page tells the view. The object is on the page's
// web channel in our script's own world only: the book's pages, whose own
// scripts are off and would run in another world, cannot reach it.
class PageBridge final : public QObject {
  Q_OBJECT

 public:
  // Puts the bridge on the page's channel in our script's world.
  explicit PageBridge(QWebEnginePage* page);
  Q_DISABLE_COPY_MOVE(PageBridge)

  // The channel's side in the page: made in our world before our script.
  static const QString& ChannelScript();

  // Called from the page; each names the address the document was loaded
  // from, which a change of the page's own history does not alter. Its load
  // event:
  Q_INVOKABLE void loaded(const QString& address);
  // Its visible text read, right after the load: the length and the first part.
  Q_INVOKABLE void textRead(const QString& address, int length, const QString& start);
  // The reader's own click on a link out of the book.
  Q_INVOKABLE void outsideLink(const QString& address);

 Q_SIGNALS:
  void Loaded(const QUrl& from);
  void TextRead(const QUrl& from, int length, const QString& start);
  void OutsideLinkClicked(const QUrl& url);
};

}  // namespace spravka
