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

  // Called from the page. The document's load event: the address it was
  // loaded from (which a change of the page's own history does not alter),
  // the length of its visible text and that text's first part.
  Q_INVOKABLE void loaded(const QString& address, int textLength, const QString& textStart);
  // The reader's own click on a link out of the book.
  Q_INVOKABLE void outsideLink(const QString& address);

 Q_SIGNALS:
  void Loaded(const QUrl& from, int textLength, const QString& textStart);
  void OutsideLinkClicked(const QUrl& url);
};

}  // namespace spravka
