/*
 * Keeps the table of registered books and sets up the engine profile that page views share.
 * Registering a book enters its pointer under a new host, and the request filter and the scheme
 * handler, which both refer to that table, accept the host from then on until it is unregistered.
 * The constructor sets the engine switches before it makes the profile, then installs the handler,
 * the filter and the settings.
 */
#include "ui/page/book_web_profile.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "ui/page/book_scheme.h"

namespace spravka {

// Hosts run b1, b2 and so on, and a number is not used again, so a URL left from an unregistered
// book cannot open a later one. They are lower case because QUrl lower-cases hosts and the lookup
// is exact. The table does not own the book, which has to live until Unregister.
QString BookHosts::Register(const BookDir* book) {
  QString host = QStringLiteral("b%1").arg(++next_);
  books_.insert(host, book);
  return host;
}

void BookHosts::Unregister(const QString& host) { books_.remove(host); }

// The filter and the handler take a reference to hosts_, which is declared first and so exists
// before them.
BookWebProfile::BookWebProfile(QObject* parent)
    : QObject(parent),
      interceptor_(std::make_unique<BookRequestInterceptor>(hosts_)),
      handler_(std::make_unique<BookSchemeHandler>(hosts_)) {
  AddEngineFlags();  // before the first profile starts the engine
  // No storage name: nothing is kept on disk.
  profile_ = std::make_unique<QWebEngineProfile>();
  QWebEngineProfile* made = profile_.get();
  made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  made->setSpellCheckEnabled(false);
  made->installUrlSchemeHandler(kBookScheme, handler_.get());
  made->setUrlRequestInterceptor(interceptor_.get());
  // These are the defaults for pages made from the profile; a value set on a page's own settings
  // overrides them.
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
  // A link such as mailto: is not handed to the system to open.
  settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

// Defined here, where the types the unique_ptrs delete are complete; the header only declares
// them.
BookWebProfile::~BookWebProfile() = default;

bool BookWebProfile::Allowed(const QUrl& url) const { return interceptor_->Allowed(url); }

}  // namespace spravka
