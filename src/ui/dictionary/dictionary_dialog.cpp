#include "ui/dictionary/dictionary_dialog.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/dictionary/article_window.h"
#include "ui/common/skin.h"
#include "ui/dictionary/dic_list_box.h"

namespace spravka {
namespace {

constexpr int kRowHeight = 16;

}  // namespace

DictionaryDialog::DictionaryDialog(MainWindow& form1)
    : QDialog(&form1, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form1_(form1) {
  setObjectName(QStringLiteral("FormDic"));
  setWindowTitle(QStringLiteral("Словарь"));
  SetSkinObject(this, "Form");
  setModal(false);
  QFont font = this->font();
  font.setPointSize(8);
  setFont(font);
  setFixedSize(193, 190);

  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  SetSkinObject(EditFind, "Edit");
  EditFind->setGeometry(8, 8, 177, 21);

  CheckInBegWord = new QCheckBox(QStringLiteral("Только в начале слова"), this);
  CheckInBegWord->setObjectName(QStringLiteral("CheckInBegWord"));
  CheckInBegWord->setGeometry(8, 32, 177, 20);
  CheckInBegWord->setChecked(true);

  SeSkinListBox1 = new DicListBox(this);
  SeSkinListBox1->setObjectName(QStringLiteral("SeSkinListBox1"));
  SetSkinObject(SeSkinListBox1, "ListBox");
  SeSkinListBox1->setGeometry(8, 56, 177, 100);
  SeSkinListBox1->setEnabled(false);

  BtnFind = new QPushButton(QStringLiteral("Искать"), this);
  BtnFind->setObjectName(QStringLiteral("BtnFind"));
  BtnFind->setGeometry(8, 160, 85, 25);
  BtnFind->setDefault(true);
  BtnFind->setEnabled(false);

  SeSkinBtnCancel = new QPushButton(QStringLiteral("Закрыть"), this);
  SeSkinBtnCancel->setObjectName(QStringLiteral("SeSkinBtnCancel"));
  SeSkinBtnCancel->setGeometry(101, 160, 85, 25);

  // Tab order: the list, "Искать", the check box, "Закрыть", the edit field.
  setTabOrder(SeSkinListBox1, BtnFind);
  setTabOrder(BtnFind, CheckInBegWord);
  setTabOrder(CheckInBegWord, SeSkinBtnCancel);
  setTabOrder(SeSkinBtnCancel, EditFind);

  // The form previews every key of its controls.
  for (QWidget* control :
       {static_cast<QWidget*>(EditFind), static_cast<QWidget*>(CheckInBegWord), static_cast<QWidget*>(SeSkinListBox1),
        static_cast<QWidget*>(BtnFind), static_cast<QWidget*>(SeSkinBtnCancel)}) {
    control->installEventFilter(this);
  }

  connect(EditFind, &QLineEdit::textChanged, this, &DictionaryDialog::EditFindChange);
  connect(BtnFind, &QPushButton::clicked, this, &DictionaryDialog::BtnFindClick);
  connect(SeSkinBtnCancel, &QPushButton::clicked, this, &DictionaryDialog::SeSkinBtnCancelClick);
  connect(SeSkinListBox1, &DicListBox::Click, this, &DictionaryDialog::SeSkinListBox1Click);
  connect(SeSkinListBox1, &DicListBox::DblClick, this, &DictionaryDialog::SeSkinListBox1DblClick);
  connect(SeSkinListBox1, &DicListBox::MouseUp, this, &DictionaryDialog::SeSkinListBox1MouseUp);
}

void DictionaryDialog::EditFindChange(const QString& text) { BtnFind->setEnabled(IsNonBlankText(text)); }

bool DictionaryDialog::EditFindKeyDown(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  if (BtnFind->isEnabled()) BtnFind->click();
  return true;
}

void DictionaryDialog::EditFindClick() { EditFind->update(); }

void DictionaryDialog::CheckInBegWordEnter() { EditFind->setFocus(Qt::OtherFocusReason); }

void DictionaryDialog::BtnFindClick() {
  QStringList items;
  const int n = form1_.SearchDictionary(EditFind->text(), items, CheckInBegWord->isChecked());
  if (n >= 0) {
    SeSkinListBox1->clear();
    for (const QString& headword : items) {
      auto* item = new QListWidgetItem(headword);
      item->setSizeHint(QSize(0, kRowHeight));
      SeSkinListBox1->addItem(item);
    }
  }
  SeSkinListBox1->setEnabled(n != 0);
}

void DictionaryDialog::SeSkinListBox1Click() {
  const int row = SeSkinListBox1->SelectedRow();
  if (row < 0) return;
  form1_.OpenDicArticle(row);
  ArticleFocusPending = 1;
}

void DictionaryDialog::SeSkinListBox1DblClick() { SeSkinListBox1Click(); }

void DictionaryDialog::SeSkinListBox1MouseUp() {
  QWidget* article = form1_.DicWindows.FormDicShow;
  if (article && article->isVisible() && ArticleFocusPending) {
    article->raise();
    article->activateWindow();
  }
  ArticleFocusPending = 0;
}

void DictionaryDialog::SeSkinBtnCancelClick() { close(); }

bool DictionaryDialog::FormKeyPress(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

void DictionaryDialog::FormHide() { form1_.DicDialogHidden(); }

bool DictionaryDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (FormKeyPress(key)) return true;
      if (watched == EditFind && EditFindKeyDown(key)) return true;
      break;
    }
    case QEvent::MouseButtonRelease:
      if (watched == EditFind) EditFindClick();
      break;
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
