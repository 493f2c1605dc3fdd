#include "ui/about/about_dialog.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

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

// The texts' column is as wide as this many average characters of the font.
constexpr int kTextColumnChars = 64;
// The logo's size on screen, in device-independent pixels.
constexpr int kLogoSide = 89;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Never rich text: the title comes from the book's configuration.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A text that wraps within the column and takes its whole width.
void MakeWrapping(QLabel* label) {
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  label->setSizePolicy(policy);
}

// The character a key gives, as the dialog's key handler sees it.
char16_t KeyChar(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return 27;
  const QString text = event->text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

void MakeLink(QLabel* label, const QString& name) {
  // In the palette's colour of links: the skin sets it through the label's colour.
  label->setForegroundRole(QPalette::Link);
  QFont font;
  font.setBold(false);
  font.setUnderline(true);
  label->setFont(font);
  label->setCursor(Qt::PointingHandCursor);
  label->setAccessibleName(name);
  label->setAccessibleDescription(QStringLiteral("Ссылка"));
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
  QFont plain;
  plain.setBold(false);  // stated, so that the texts stay plain whatever the owner's font
  setFont(plain);
  QFont bold;
  bold.setBold(true);

  logo_ = new QLabel(this);
  logo_->setObjectName(QStringLiteral("imLogo"));
  logo_->setPixmap(LogoPixmap(1.0));
  logo_->setAccessibleName(QStringLiteral("Логотип издательства"));

  titleLabel_ = MakeLabel(this, "laVersion", QString::fromUtf8(kTitlePlaceholder));
  titleLabel_->setFont(bold);
  MakeWrapping(titleLabel_);
  rightsLabel_ = MakeLabel(this, "Label4", QString::fromUtf8(kRightsLine));
  MakeWrapping(rightsLabel_);
  statementLabel_ = MakeLabel(this, "Memo1", QString());
  MakeWrapping(statementLabel_);

  // Only the group's caption is bold.
  contactsBox_ = new QGroupBox(QStringLiteral("Контактная информация"), this);
  contactsBox_->setObjectName(QStringLiteral("SeSkinGroupBox1"));
  contactsBox_->setFont(bold);
  phoneLabel_ = MakeLabel(contactsBox_, "SeSkinLabel1", QString::fromUtf8(kPhoneLine));
  mailCaption_ = MakeLabel(contactsBox_, "SeSkinLabel2", QStringLiteral("E-mail:"));
  mailLink_ = MakeLabel(contactsBox_, "SeSkinLabel3", QString::fromUtf8(kEmail));
  webLink_ = MakeLabel(contactsBox_, "SeSkinLabel4", QString::fromUtf8(kWebLabel));
  for (QLabel* label : {phoneLabel_, mailCaption_}) label->setFont(plain);
  MakeLink(mailLink_, QStringLiteral("Написать письмо: %1").arg(QString::fromUtf8(kEmail)));
  MakeLink(webLink_, QStringLiteral("Сайт издательства: %1").arg(QString::fromUtf8(kWebLabel)));

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("BtnOk"));
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { done(kModalOk); });

  // The logo on the left; to its right the texts, each below the one before,
  // wrapping within their column; OK at the bottom right. The dialog takes
  // the size its contents need: a longer title makes it taller, never wider.
  auto* form = new QVBoxLayout(this);
  form->setSizeConstraint(QLayout::SetFixedSize);
  form->setContentsMargins(8, 8, 5, 7);
  form->setSpacing(8);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(15);
  auto* logo = new QVBoxLayout;
  logo->setSpacing(0);
  logo->addSpacing(2);
  logo->addWidget(logo_, 0, Qt::AlignLeft | Qt::AlignTop);
  logo->addStretch(1);
  columns->addLayout(logo);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  textWidth_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  texts->addSpacerItem(textWidth_);
  texts->addWidget(titleLabel_);
  texts->addSpacing(7);
  texts->addWidget(rightsLabel_);
  texts->addSpacing(11);
  texts->addWidget(statementLabel_);
  texts->addSpacing(6);
  texts->addWidget(contactsBox_);
  columns->addLayout(texts, 1);
  form->addLayout(columns);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  form->addLayout(buttons);

  auto* contacts = new QVBoxLayout(contactsBox_);
  contacts->setContentsMargins(13, 2, 13, 10);
  contacts->setSpacing(9);
  contacts->addWidget(phoneLabel_);
  auto* mail = new QHBoxLayout;
  mail->setSpacing(4);
  mail->addWidget(mailCaption_);
  mail->addWidget(mailLink_);
  mail->addSpacing(40);
  mail->addWidget(webLink_);
  mail->addStretch(1);
  contacts->addLayout(mail);
  FitTextColumn();

  // The dialog sees every key before its controls, and the clicks on its links.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void AboutDialog::SetBookTitle(const QString& title) { titleLabel_->setText(title); }

int AboutDialog::ShowModal() { return runModal_(*this); }

QPixmap AboutDialog::LogoPixmap(qreal devicePixelRatio) {
  InitAboutResources();
  if (devicePixelRatio <= 1.0) return QPixmap(QStringLiteral(":/about/logo.png"));
  // Denser screens get the large drawing, brought to their exact size.
  QPixmap logo(QStringLiteral(":/about/logo@2x.png"));
  const QSize pixels = (QSizeF(kLogoSide, kLogoSide) * devicePixelRatio).toSize();
  if (logo.size() != pixels) logo = logo.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  logo.setDevicePixelRatio(devicePixelRatio);
  return logo;
}

QUrl AboutDialog::EmailUrl() { return QUrl(QStringLiteral("mailto:") + QString::fromUtf8(kEmail)); }

QUrl AboutDialog::WebUrl() { return QUrl(QString::fromUtf8(kWebUrl)); }

void AboutDialog::PrepareToShow() {
  statementLabel_->setText(QString::fromUtf8(kStatementLine1) + QLatin1Char('\n') + QString::fromUtf8(kStatementLine2));
  if (titleLabel_->text() == QString::fromUtf8(kTitlePlaceholder)) titleLabel_->clear();
}

void AboutDialog::FitTextColumn() {
  textWidth_->changeSize(fontMetrics().averageCharWidth() * kTextColumnChars, 0, QSizePolicy::Fixed,
                         QSizePolicy::Fixed);
  layout()->invalidate();
}

void AboutDialog::OpenMailLink() { openUrl_(EmailUrl()); }

void AboutDialog::OpenWebLink() { openUrl_(WebUrl()); }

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

void AboutDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::FontChange && textWidth_) FitTextColumn();
}

void AboutDialog::showEvent(QShowEvent* event) {
  logo_->setPixmap(LogoPixmap(devicePixelRatio()));  // the screen is known now
  PrepareToShow();
  layout()->activate();  // the size the texts give
  CentreOnScreen();
  okButton_->setFocus();
  QDialog::showEvent(event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
  if (KeyChar(event) == 27) {
    reject();  // Escape
    return;
  }
  QDialog::keyPressEvent(event);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (KeyChar(static_cast<QKeyEvent*>(event)) == 27) {
      reject();  // Escape
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonRelease && (watched == mailLink_ || watched == webLink_)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = static_cast<QLabel*>(watched);
    if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      if (watched == mailLink_) {
        OpenMailLink();
      } else {
        OpenWebLink();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace spravka
