#include "viewer/page_view.h"

#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QTextDocument>
#include <filesystem>

#include "app/book_dir.h"
#include "app/text_convert.h"
#include "viewer/book_link.h"
#include "viewer/mail_link.h"
#include "viewer/page_nesting.h"

namespace spravka {
namespace {

bool IsExternalScheme(const QString& scheme) {
  return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
         scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
         scheme.compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
}

// The largest page or resource the view reads: the document takes some forty
// times a page's size in memory and a second per few megabytes to lay out.
constexpr std::uintmax_t kMaxPageBytes = std::uintmax_t{8} << 20;

bool TooLarge(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return !ec && size > kMaxPageBytes;
}

QString TooLargePage(const QString& shown) {
  return QStringLiteral("<html><body><h3>Страница слишком велика</h3><p>Файл больше %1 МБ и не будет показан</p>"
                        "<p><b>%2</b></p></body></html>")
      .arg(kMaxPageBytes >> 20)
      .arg(shown.toHtmlEscaped());
}

QString DecodePage(const std::string& bytes) {
  const std::string charset = DeclaredCharset(bytes);
  if (IsCp1251Charset(charset)) return FromCp1251(bytes);
  if (charset == "utf-8" || charset == "utf8") return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder decoder(charset.c_str());
  if (!decoder.isValid()) return FromCp1251(bytes);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// What a missing image shows. It is never null: for a null image the document
// would read the file named by the page straight from the file system.
const QImage& MissingImage() {
  static const QImage image = [] {
    QImage drawn(16, 16, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    for (int i = 0; i < 16; ++i) {
      for (const QPoint p : {QPoint(i, 0), QPoint(i, 15), QPoint(0, i), QPoint(15, i), QPoint(i, i), QPoint(15 - i, i)}) {
        drawn.setPixelColor(p, QColor(0x80, 0x80, 0x80));
      }
    }
    return drawn;
  }();
  return image;
}

}  // namespace

PageView::PageView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
  externalHandler_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  connect(this, &QTextBrowser::anchorClicked, this, &PageView::FollowLink);
}

PageView::~PageView() = default;

void PageView::Navigate(const QString& path, int flags) {
  (void)flags;
  const qsizetype hash = path.indexOf(QLatin1Char('#'));
  const QString page = hash < 0 ? path : path.left(hash);
  const QString anchor = hash < 0 ? QString() : path.mid(hash + 1);
  const quint64 ticket = ++lastTicket_;
  pending_ = ticket;
  QMetaObject::invokeMethod(
      this, [this, ticket, page, anchor] { RunNavigation(ticket, page, anchor); }, Qt::QueuedConnection);
}

void PageView::RunNavigation(quint64 ticket, const QString& path, const QString& anchor) {
  if (ticket != pending_) return;  // superseded by a later Navigate
  QPointer<PageView> self(this);
  // Progress handlers may run the event loop, and with it a newer navigation.
  auto superseded = [&] { return !self || ticket != pending_; };

  Q_EMIT BeforeNavigate2(path);
  if (superseded()) return;
  Q_EMIT ProgressChange(0, 100);
  if (superseded()) return;

  const std::optional<QString> text = ReadPage(path);
  Q_EMIT ProgressChange(50, 100);
  if (superseded()) return;

  documentPath_ = path;
  setHtml(text ? *text : ErrorPage(path));
  DocumentReplaced();
  location_ = path;
  if (!anchor.isEmpty()) scrollToAnchor(anchor);
  pending_ = 0;

  Q_EMIT NavigateComplete2(path);
  if (!self || lastTicket_ != ticket) return;
  Q_EMIT ProgressChange(100, 100);
  if (!self || lastTicket_ != ticket) return;
  Q_EMIT DocumentComplete(path);
}

std::optional<QString> PageView::ReadPage(const QString& path) const {
  if (!book_) return std::nullopt;
  const auto bookPath = ToCp1251(path);
  if (!bookPath) return std::nullopt;
  const auto file = book_->Resolve(*bookPath);
  if (!file) return std::nullopt;
  if (TooLarge(*file)) return TooLargePage(QString::fromStdString(book_->DisplayPath(*bookPath)));
  auto bytes = ReadWholeFile(*file);
  if (!bytes) return std::nullopt;
  if (auto limited = LimitNesting(*bytes)) *bytes = std::move(*limited);
  return DecodePage(*bytes);
}

QString PageView::ErrorPage(const QString& path) const {
  const auto bookPath = ToCp1251(path);
  const QString shown = book_ && bookPath ? QString::fromStdString(book_->DisplayPath(*bookPath)) : path;
  return QStringLiteral("<html><body><h3>Страница не найдена</h3><p>Не удается открыть файл</p><p><b>%1</b></p>"
                        "</body></html>")
      .arg(shown.toHtmlEscaped());
}

void PageView::FollowLink(const QUrl& link) {
  if (IsExternalScheme(link.scheme())) {
    if (!externalHandler_) return;
    if (link.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
      // Only the address and the message fields reach the mail program.
      externalHandler_(QUrl(QString::fromStdString(SafeMailto(link.toString(QUrl::FullyEncoded).toStdString()))));
    } else {
      externalHandler_(link);
    }
    return;
  }
  if (!link.scheme().isEmpty()) return;  // other schemes are neither loaded nor handed on
  const QString path = link.path(QUrl::FullyDecoded);
  const QString anchor = link.fragment(QUrl::FullyDecoded);
  if (path.isEmpty()) {
    if (!anchor.isEmpty()) scrollToAnchor(anchor);
    return;
  }
  const auto current = ToCp1251(location_);
  const auto relative = ToCp1251(path);
  if (!current || !relative) {
    Navigate(path);  // shows the error page naming what the link asked for
    return;
  }
  QString target = FromCp1251(JoinBookPath(*current, *relative));
  if (!anchor.isEmpty()) target += QLatin1Char('#') + anchor;
  Navigate(target);
}

QVariant PageView::loadResource(int type, const QUrl& name) {
  // A null answer would let the document read the file system on its own:
  // every resource we cannot give is answered with a stand-in.
  const QVariant nothing = type == QTextDocument::ImageResource ? QVariant(MissingImage()) : QVariant(QString());
  if (!name.scheme().isEmpty() || !book_) return nothing;
  const auto current = ToCp1251(documentPath_);
  const auto relative = ToCp1251(name.path(QUrl::FullyDecoded));
  if (!current || !relative) return nothing;
  const auto file = book_->Resolve(JoinBookPath(*current, *relative));
  const auto bytes = file && !TooLarge(*file) ? ReadWholeFile(*file) : std::nullopt;
  if (!bytes) return nothing;
  if (type == QTextDocument::ImageResource) {
    QImage image;
    image.loadFromData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    return image.isNull() ? nothing : QVariant(image);
  }
  if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource) return DecodePage(*bytes);
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

void PageView::keyPressEvent(QKeyEvent* event) {
  // Alt+Left, Alt+Right and Alt+Up are QTextBrowser's history keys; the window serves them.
  if ((event->modifiers() & Qt::AltModifier) &&
      (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)) {
    event->ignore();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

}  // namespace spravka
