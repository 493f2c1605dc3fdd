#include "ui/dictionary/dictionary_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/edit_events.h"
#include "ui/common/skin.h"
#include "ui/common/text_convert.h"
#include "ui/dictionary/article_window.h"
#include "ui/dictionary/dic_list_box.h"
#include "ui/dictionary/dictionary_windows.h"

namespace spravka {
namespace {

// The dialog's size at the default font; it grows when the controls need more.
constexpr QSize kStartSize(193, 190);

}  // namespace

DictionaryDialog::DictionaryDialog(QWidget* parent, DictionaryWindows& windows)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      windows_(windows) {
  setObjectName(QStringLiteral("FormDic"));
  setWindowTitle(QStringLiteral("Словарь"));
  SetSkinObject(this, "Form");
  setModal(false);

  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  EditFind->setAccessibleName(QStringLiteral("Слово для поиска в словаре"));
  SetSkinObject(EditFind, "Edit");

  CheckInBegWord = new QCheckBox(QStringLiteral("Только в начале слова"), this);
  CheckInBegWord->setObjectName(QStringLiteral("CheckInBegWord"));
  CheckInBegWord->setAccessibleName(CheckInBegWord->text());
  CheckInBegWord->setChecked(true);

  SeSkinListBox1 = new DicListBox(this);
  SeSkinListBox1->setObjectName(QStringLiteral("SeSkinListBox1"));
  SeSkinListBox1->setAccessibleName(QStringLiteral("Найденные слова"));
  SetSkinObject(SeSkinListBox1, "ListBox");
  SeSkinListBox1->setEnabled(false);
  SeSkinListBox1->SetRows(windows_.Headwords(), windows_.Hits());

  BtnFind = new QPushButton(QStringLiteral("Искать"), this);
  BtnFind->setObjectName(QStringLiteral("BtnFind"));
  BtnFind->setAccessibleName(BtnFind->text());
  BtnFind->setDefault(true);
  BtnFind->setEnabled(false);

  SeSkinBtnCancel = new QPushButton(QStringLiteral("Закрыть"), this);
  SeSkinBtnCancel->setObjectName(QStringLiteral("SeSkinBtnCancel"));
  SeSkinBtnCancel->setAccessibleName(SeSkinBtnCancel->text());

  // The field, the check box and the list above two buttons of equal width;
  // the list takes what height is left.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addWidget(BtnFind, 1);
  buttons->addWidget(SeSkinBtnCancel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 5);
  layout->setSpacing(4);
  layout->addWidget(EditFind);
  layout->addWidget(CheckInBegWord);
  layout->addWidget(SeSkinListBox1, 1);
  layout->addLayout(buttons);
  FitToContents();

  // Tab order: the list, "Искать", the check box, "Закрыть", the edit field.
  setTabOrder(SeSkinListBox1, BtnFind);
  setTabOrder(BtnFind, CheckInBegWord);
  setTabOrder(CheckInBegWord, SeSkinBtnCancel);
  setTabOrder(SeSkinBtnCancel, EditFind);

  // The dialog previews every key of its controls.
  for (QWidget* control :
       {static_cast<QWidget*>(EditFind), static_cast<QWidget*>(CheckInBegWord), static_cast<QWidget*>(SeSkinListBox1),
        static_cast<QWidget*>(BtnFind), static_cast<QWidget*>(SeSkinBtnCancel)}) {
    control->installEventFilter(this);
  }
  // Installed after the preview, so the edit's own keys come first; Escape passes on to it.
  BindEditKeysAndClicks(
      EditFind, [this](int key) { return EditFindKeyDown(key); }, [this] { EditFindClick(); });

  connect(EditFind, &QLineEdit::textChanged, this, &DictionaryDialog::EditFindChange);
  connect(BtnFind, &QPushButton::clicked, this, &DictionaryDialog::BtnFindClick);
  connect(SeSkinBtnCancel, &QPushButton::clicked, this, &DictionaryDialog::SeSkinBtnCancelClick);
  connect(SeSkinListBox1, &DicListBox::Click, this, &DictionaryDialog::SeSkinListBox1Click);
  connect(SeSkinListBox1, &DicListBox::DblClick, this, &DictionaryDialog::SeSkinListBox1DblClick);
  connect(SeSkinListBox1, &DicListBox::MouseUp, this, &DictionaryDialog::SeSkinListBox1MouseUp);
}

void DictionaryDialog::FitToContents() {
  // The reader cannot resize the dialog; a larger font or a skin's style
  // makes it as large as its controls need.
  setFixedSize(kStartSize.expandedTo(layout()->totalMinimumSize()));
}

bool DictionaryDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutRequest:
      FitToContents();
      break;
    default:
      break;
  }
  return handled;
}

void DictionaryDialog::EditFindChange(const QString& text) { BtnFind->setEnabled(IsNonBlankText(text)); }

bool DictionaryDialog::EditFindKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (BtnFind->isEnabled()) BtnFind->click();
  return true;
}

void DictionaryDialog::EditFindClick() { EditFind->update(); }

void DictionaryDialog::CheckInBegWordEnter() { EditFind->setFocus(Qt::OtherFocusReason); }

void DictionaryDialog::BtnFindClick() {
  const int n = windows_.SearchDictionary(EditFind->text(), CheckInBegWord->isChecked());
  if (n >= 0) SeSkinListBox1->ShowHits();
  SeSkinListBox1->setEnabled(n != 0);
}

void DictionaryDialog::SeSkinListBox1Click() {
  const int row = SeSkinListBox1->SelectedRow();
  if (row < 0) return;
  windows_.OpenDicArticle(row);
  articleFocusPending_ = true;
}

void DictionaryDialog::SeSkinListBox1DblClick() { SeSkinListBox1Click(); }

void DictionaryDialog::SeSkinListBox1MouseUp() {
  ArticleWindow& article = windows_.Article();
  if (article.isVisible() && articleFocusPending_) {
    article.raise();
    article.activateWindow();
  }
  articleFocusPending_ = false;
}

void DictionaryDialog::SeSkinBtnCancelClick() { close(); }

bool DictionaryDialog::FormKeyPress(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

void DictionaryDialog::FormHide() { windows_.DialogHidden(); }

bool DictionaryDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (FormKeyPress(key)) return true;
      break;
    }
    case QEvent::FocusIn:
      if (watched == CheckInBegWord) CheckInBegWordEnter();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void DictionaryDialog::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyPress(*event)) QDialog::keyPressEvent(event);
}

void DictionaryDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Minimising is not hiding.
  if (!event->spontaneous()) FormHide();
}

}  // namespace spravka
