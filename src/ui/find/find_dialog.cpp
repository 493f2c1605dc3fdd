#include "ui/find/find_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "app/main_window.h"
#include "ui/common/text_convert.h"

namespace spravka {
namespace {

constexpr int kEscape = 27;
constexpr int kEnter = 13;

const char* const kGroupBoxSkinObject = "GroupBox";

// The character a key gives, as the dialog's key handlers see it.
char16_t KeyChar(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return kEscape;
  const QString text = event->text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

// The key code of the handlers: Enter and Return are both 13.
int KeyCode(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? kEnter : event->key();
}

template <typename Widget>
Widget* Make(QWidget* parent, const char* name, const QString& text, QRect at) {
  auto* widget = new Widget(text, parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(at);
  return widget;
}

}  // namespace

FindDialog::FindDialog(MainWindow& owner)
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      owner_(owner) {
  setObjectName(QStringLiteral("FormFind"));
  setWindowTitle(QStringLiteral("Поиск текста"));
  setProperty("skinObject", QStringLiteral("Form"));
  setModal(false);
  QFont base = font();
  base.setPixelSize(11);
  setFont(base);
  setFixedSize(290, 123);

  SeSkinLabel1 = Make<QLabel>(this, "SeSkinLabel1", QStringLiteral("Найти:"), {8, 12, 40, 15});
  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  EditFind->setProperty("skinObject", QStringLiteral("Edit"));
  EditFind->setGeometry(52, 8, 230, 21);
  SeSkinLabel1->setBuddy(EditFind);

  SeSkinCheckBoxWord = Make<QCheckBox>(this, "SeSkinCheckBoxWord", QStringLiteral("Слово целиком"), {8, 40, 134, 18});
  SeSkinCheckBoxRegister =
      Make<QCheckBox>(this, "SeSkinCheckBoxRegister", QStringLiteral("С учетом регистра"), {8, 62, 134, 18});

  // Drawn plainly until a double click on the dialog gives it the skin.
  SeSkinGroupBox1 = Make<QGroupBox>(this, "SeSkinGroupBox1", QStringLiteral("Направление"), {146, 34, 136, 48});
  RadioUp = Make<QRadioButton>(SeSkinGroupBox1, "RadioUp", QStringLiteral("Вверх"), {8, 22, 60, 18});
  RadioDown = Make<QRadioButton>(SeSkinGroupBox1, "RadioDown", QStringLiteral("Вниз"), {70, 22, 60, 18});
  RadioDown->setChecked(true);

  BtnFind = Make<QPushButton>(this, "BtnFind", QStringLiteral("Найти"), {118, 90, 80, 25});
  BtnFind->setDefault(true);
  BtnFind->setEnabled(false);
  SeSkinBtnCancel = Make<QPushButton>(this, "SeSkinBtnCancel", QStringLiteral("Закрыть"), {202, 90, 80, 25});

  connect(BtnFind, &QPushButton::clicked, this, &FindDialog::BtnFindClick);
  connect(SeSkinBtnCancel, &QPushButton::clicked, this, &FindDialog::SeSkinBtnCancelClick);
  connect(EditFind, &QLineEdit::textChanged, this, &FindDialog::EditFindChange);

  // Key preview: the dialog sees every key before its controls.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void FindDialog::BtnFindClick() {
  owner_.FindInPage(EditFind->text(), SeSkinCheckBoxRegister->isChecked(), SeSkinCheckBoxWord->isChecked(),
                    RadioUp->isChecked(), true);
}

void FindDialog::SeSkinBtnCancelClick() { close(); }

void FindDialog::FormKeyPress(char16_t key) {
  if (key == kEscape) SeSkinBtnCancelClick();
}

void FindDialog::FormShow() { EditFind->selectAll(); }

void FindDialog::FormActivate() { EditFind->setFocus(Qt::ActiveWindowFocusReason); }

void FindDialog::FormHide() { owner_.FindDialogHidden(); }

void FindDialog::FormDblClick() {
  if (GroupBoxSkinned())
    SeSkinGroupBox1->setProperty("skinObject", QVariant());
  else
    SeSkinGroupBox1->setProperty("skinObject", QString::fromLatin1(kGroupBoxSkinObject));
  // Style sheets select by the property: look at the box afresh.
  SeSkinGroupBox1->style()->unpolish(SeSkinGroupBox1);
  SeSkinGroupBox1->style()->polish(SeSkinGroupBox1);
  SeSkinGroupBox1->update();
}

bool FindDialog::GroupBoxSkinned() const { return SeSkinGroupBox1->property("skinObject").isValid(); }

void FindDialog::EditFindChange(const QString& text) { BtnFind->setEnabled(IsNonBlankText(text)); }

void FindDialog::EditFindEnter() { EditFind->selectAll(); }

void FindDialog::EditFindClick() { EditFind->update(); }

bool FindDialog::EditFindKeyDown(int key) {
  if (key != kEnter) return false;
  if (BtnFind->isEnabled()) BtnFind->click();
  return true;  // one find per Enter: the default button does not press again
}

void FindDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void FindDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Minimising the window is no hiding of the dialog.
  if (!event->spontaneous()) FormHide();
}

void FindDialog::keyPressEvent(QKeyEvent* event) {
  if (KeyChar(event) == kEscape) {
    FormKeyPress(kEscape);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FindDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  QDialog::mouseDoubleClickEvent(event);
  if (!childAt(event->position().toPoint())) FormDblClick();
}

bool FindDialog::event(QEvent* event) {
  const bool result = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return result;
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (KeyChar(key) == kEscape) {
        FormKeyPress(kEscape);
        return true;
      }
      if (watched == EditFind && EditFindKeyDown(KeyCode(key))) return true;
      break;
    }
    case QEvent::FocusIn:
      if (watched == EditFind) EditFindEnter();
      break;
    case QEvent::MouseButtonRelease:
      if (watched == EditFind) EditFindClick();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace spravka
