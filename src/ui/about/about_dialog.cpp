#include "ui/about/about_dialog.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

// The logo lives in a resource of this static library: pull it in explicitly.
static void InitAboutResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(about);
    return true;
  }();
  (void)done;
}

namespace spravka {
namespace {

// The book's publisher, as its own sample book gives it.
constexpr const char* kRightsLine = "© 2026 Издательство «Зелёный лист», © 2026 А. В. Садовникова (тексты)";
constexpr const char* kStatementLine1 = "Видає та розповсюджує ТОВ «Видавництво „Зелений лист“».";
constexpr const char* kStatementLine2 = "Усі права захищено.";
constexpr const char* kPhoneLine = "Оптові замовлення за телефоном +7 (495) 000-00-00";
constexpr const char* kEmail = "info@example.ru";
constexpr const char* kWebLabel = "example.ru";
constexpr const char* kWebUrl = "https://example.ru";

// What the label reads until the configuration gives the title.
constexpr const char* kTitlePlaceholder = "SeSkinLabel1";

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Never rich text: the title comes from the book's configuration.
  label->setTextFormat(Qt::PlainText);
  label->move(at);
  label->adjustSize();
  return label;
}

// The character a key gives, as the dialog's key handler sees it.
char16_t KeyChar(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return 27;
  const QString text = event->text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

void MakeLink(QLabel* label) {
  // The widget's own sheet wins over the skin's, so the link look survives any skin.
  label->setStyleSheet(QStringLiteral("color: navy;"));
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  label->setCursor(Qt::PointingHandCursor);
  label->adjustSize();
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      runModal_([](QDialog& dialog) { return dialog.exec(); }) {
  InitAboutResources();
  setObjectName(QStringLiteral("FormAbout"));
  // The program's version, where the reader looks for it.
  const QString version = QCoreApplication::applicationVersion();
  setWindowTitle(version.isEmpty() ? QStringLiteral("О программе")
                                   : QStringLiteral("О программе — версия %1").arg(version));
  setProperty("skinObject", QStringLiteral("Form"));
  QFont base = font();
  base.setPixelSize(11);
  base.setBold(false);  // stated, so that children of a bold parent stay plain
  setFont(base);
  setFixedSize(502, 225);

  imLogo = new QLabel(this);
  imLogo->setObjectName(QStringLiteral("imLogo"));
  imLogo->setPixmap(LogoPixmap(1.0));
  imLogo->setGeometry(8, 10, 89, 89);

  laVersion = MakeLabel(this, "laVersion", QString::fromUtf8(kTitlePlaceholder), {112, 8});
  QFont bold = laVersion->font();
  bold.setBold(true);
  laVersion->setFont(bold);
  laVersion->setWordWrap(true);  // a long title wraps within the label's width
  laVersion->adjustSize();

  Label4 = MakeLabel(this, "Label4", QString::fromUtf8(kRightsLine), {112, 28});
  Label4->setWordWrap(true);

  Memo1 = MakeLabel(this, "Memo1", QString(), {112, 52});
  Memo1->setWordWrap(true);
  Memo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Memo1->setGeometry(112, 52, 385, 61);

  SeSkinGroupBox1 = new QGroupBox(QStringLiteral("Контактная информация"), this);
  SeSkinGroupBox1->setObjectName(QStringLiteral("SeSkinGroupBox1"));
  SeSkinGroupBox1->setGeometry(112, 112, 385, 73);
  SeSkinGroupBox1->setFont(bold);
  SeSkinLabel1 = MakeLabel(SeSkinGroupBox1, "SeSkinLabel1", QString::fromUtf8(kPhoneLine), {16, 22});
  SeSkinLabel2 = MakeLabel(SeSkinGroupBox1, "SeSkinLabel2", QStringLiteral("E-mail:"), {16, 44});
  SeSkinLabel3 = MakeLabel(SeSkinGroupBox1, "SeSkinLabel3", QString::fromUtf8(kEmail), {60, 44});
  SeSkinLabel4 = MakeLabel(SeSkinGroupBox1, "SeSkinLabel4", QString::fromUtf8(kWebLabel), {196, 44});
  // Only the group's caption is bold.
  for (QLabel* label : {SeSkinLabel1, SeSkinLabel2, SeSkinLabel3, SeSkinLabel4}) {
    label->setFont(base);
    label->adjustSize();
  }
  MakeLink(SeSkinLabel3);
  MakeLink(SeSkinLabel4);

  BtnOk = new QPushButton(QStringLiteral("OK"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnOk->setGeometry(421, 193, 75, 25);
  BtnOk->setDefault(true);
  connect(BtnOk, &QPushButton::clicked, this, [this] { done(kModalOk); });

  // The dialog sees every key before its controls, and the clicks on its links.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

int AboutDialog::ShowModal() { return runModal_(*this); }

QPixmap AboutDialog::LogoPixmap(qreal devicePixelRatio) {
  InitAboutResources();
  if (devicePixelRatio <= 1.0) return QPixmap(QStringLiteral(":/about/logo.png"));
  // Denser screens get the large drawing, brought to their exact size.
  QPixmap logo(QStringLiteral(":/about/logo@2x.png"));
  const QSize pixels = (QSizeF(89, 89) * devicePixelRatio).toSize();
  if (logo.size() != pixels) logo = logo.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  logo.setDevicePixelRatio(devicePixelRatio);
  return logo;
}

QUrl AboutDialog::EmailUrl() { return QUrl(QStringLiteral("mailto:") + QString::fromUtf8(kEmail)); }

QUrl AboutDialog::WebUrl() { return QUrl(QString::fromUtf8(kWebUrl)); }

void AboutDialog::FormShow() {
  Memo1->setText(QString::fromUtf8(kStatementLine1) + QLatin1Char('\n') + QString::fromUtf8(kStatementLine2));
  if (laVersion->text() == QString::fromUtf8(kTitlePlaceholder)) laVersion->clear();
  LayOutTexts();
}

void AboutDialog::LayOutTexts() {
  // Each text on one line where the font allows. A longer title or a wider
  // font wraps it; the texts below move down by the extra lines, and the
  // dialog grows when the statement no longer fits above the contacts.
  constexpr int kLeft = 112, kWidth = 385, kTitleTop = 8, kRightsTop = 28, kStatementTop = 52,
                kStatementHeight = 61, kContactsTop = 112, kOkTop = 193, kHeight = 225;
  const auto extraLines = [](const QLabel* label) {
    return std::max(0, label->height() - label->fontMetrics().height());
  };
  laVersion->setGeometry(kLeft, kTitleTop, kWidth, laVersion->heightForWidth(kWidth));
  const int titleExtra = laVersion->text().isEmpty() ? 0 : extraLines(laVersion);
  Label4->setGeometry(kLeft, kRightsTop + titleExtra, kWidth, Label4->heightForWidth(kWidth));
  const int statementTop = kStatementTop + titleExtra + extraLines(Label4);
  const int statementNeeds = std::max(Memo1->heightForWidth(kWidth), Memo1->fontMetrics().height());
  const int grow = std::max(0, statementTop + statementNeeds - kContactsTop);
  const int contactsTop = kContactsTop + grow;
  Memo1->setGeometry(kLeft, statementTop, kWidth, std::min(kStatementHeight, contactsTop - statementTop));
  SeSkinGroupBox1->move(kLeft, contactsTop);
  BtnOk->move(BtnOk->x(), kOkTop + grow);
  setFixedSize(width(), kHeight + grow);
}

void AboutDialog::FormKeyPress(char16_t key) {
  if (key == 27) reject();
}

void AboutDialog::FormDblClick() {}

void AboutDialog::SeSkinLabel3Click() { openUrl_(EmailUrl()); }

void AboutDialog::SeSkinLabel4Click() { openUrl_(WebUrl()); }

void AboutDialog::reject() { done(kModalCancel); }

void AboutDialog::CentreOnScreen() {
  const QWidget* owner = parentWidget();
  const QScreen* where = owner ? owner->screen() : screen();
  if (!where) where = QGuiApplication::primaryScreen();
  if (!where) return;
  QRect frame = frameGeometry();
  frame.moveCenter(where->availableGeometry().center());
  move(frame.topLeft());
}

void AboutDialog::showEvent(QShowEvent* event) {
  imLogo->setPixmap(LogoPixmap(devicePixelRatio()));  // the screen is known now
  FormShow();
  CentreOnScreen();  // at the size the texts gave it
  BtnOk->setFocus();
  QDialog::showEvent(event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
  if (KeyChar(event) == 27) {
    FormKeyPress(27);
    return;
  }
  QDialog::keyPressEvent(event);
}

void AboutDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  FormDblClick();
  QDialog::mouseDoubleClickEvent(event);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (KeyChar(static_cast<QKeyEvent*>(event)) == 27) {
      FormKeyPress(27);
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonRelease && (watched == SeSkinLabel3 || watched == SeSkinLabel4)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = static_cast<QLabel*>(watched);
    if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      if (watched == SeSkinLabel3) {
        SeSkinLabel3Click();
      } else {
        SeSkinLabel4Click();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace spravka
