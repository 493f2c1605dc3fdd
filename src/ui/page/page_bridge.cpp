/*
 * Puts an object named "view" on the page's web channel and turns each call the page makes on it
 * into a signal, with the address text parsed into a QUrl.
 */
#include "ui/page/page_bridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace spravka {

PageBridge::PageBridge(QWebEnginePage* page) : QObject(page) {
  auto* channel = new QWebChannel(this);
  channel->registerObject(QStringLiteral("view"), this);
  page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
}

const QString& PageBridge::ChannelScript() {
  // The channel library's own script, from the library's resources.
  static const QString source = [] {
    // Read once, on the first call, and kept; a resource that cannot be opened leaves an empty
    // string for good.
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return source;
}

void PageBridge::loaded(const QString& address) { Q_EMIT Loaded(QUrl(address)); }

void PageBridge::textRead(const QString& address, int length, const QString& start) {
  Q_EMIT TextRead(QUrl(address), length, start);
}

void PageBridge::outsideLink(const QString& address) { Q_EMIT OutsideLinkClicked(QUrl(address)); }

}  // namespace spravka
