/*
 * Lets the reader type a word, search the headwords and open an article from the matches, leaving
 * the searching and the article window to DictionaryWindows. Text in the field enables "Искать",
 * which has windows_ refill its hits before the list shows them. Choosing a row opens its article
 * and sets articleFocusPending_, and the mouse-up that follows brings the article window forward.
 * Escape and "Закрыть" both end in close(), after which hideEvent reports the hiding to
 * DictionaryWindows.
 */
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

  findEdit_ = new QLineEdit(this);
  findEdit_->setObjectName(QStringLiteral("EditFind"));
  findEdit_->setAccessibleName(QStringLiteral("Слово для поиска в словаре"));
  SetSkinObject(findEdit_, "Edit");

  atStartBox_ = new QCheckBox(QStringLiteral("Только в начале слова"), this);
  atStartBox_->setObjectName(QStringLiteral("CheckInBegWord"));
  atStartBox_->setAccessibleName(atStartBox_->text());
  atStartBox_->setChecked(true);

  headwordList_ = new DicListBox(this);
  headwordList_->setObjectName(QStringLiteral("SeSkinListBox1"));
  headwordList_->setAccessibleName(QStringLiteral("Найденные слова"));
  SetSkinObject(headwordList_, "ListBox");
  headwordList_->setEnabled(false);
  // DictionaryWindows is still running its constructor here and passes itself in: its dic_ and
  // hits_ are already set up, but article_ is null, so nothing in this constructor may call
  // Article(). The rows are handed over only this once; later searches just call ShowHits().
  headwordList_->SetRows(windows_.Headwords(), windows_.Hits());

  findButton_ = new QPushButton(QStringLiteral("Искать"), this);
  findButton_->setObjectName(QStringLiteral("BtnFind"));
  findButton_->setAccessibleName(findButton_->text());
  findButton_->setDefault(true);
  findButton_->setEnabled(false);

  closeButton_ = new QPushButton(QStringLiteral("Закрыть"), this);
  closeButton_->setObjectName(QStringLiteral("SeSkinBtnCancel"));
  closeButton_->setAccessibleName(closeButton_->text());

  // The field, the check box and the list above two buttons of equal width;
  // the list takes what height is left.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addWidget(findButton_, 1);
  buttons->addWidget(closeButton_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 5);
  layout->setSpacing(4);
  layout->addWidget(findEdit_);
  layout->addWidget(atStartBox_);
  layout->addWidget(headwordList_, 1);
  layout->addLayout(buttons);
  FitToContents();

  // Tab order: the list, "Искать", the check box, "Закрыть", the edit field.
  setTabOrder(headwordList_, findButton_);
  setTabOrder(findButton_, atStartBox_);
  setTabOrder(atStartBox_, closeButton_);
  setTabOrder(closeButton_, findEdit_);

  // The dialog previews every key of its controls.
  for (QWidget* control :
       {static_cast<QWidget*>(findEdit_), static_cast<QWidget*>(atStartBox_), static_cast<QWidget*>(headwordList_),
        static_cast<QWidget*>(findButton_), static_cast<QWidget*>(closeButton_)}) {
    control->installEventFilter(this);
  }
  // Installed after the preview, so the edit's own keys come first; Escape passes on to it.
  BindEditKeysAndClicks(
      findEdit_, [this](int key) { return FindKeyDown(key); }, [this] { RepaintFindEdit(); });

  connect(findEdit_, &QLineEdit::textChanged, this, &DictionaryDialog::FindTextChanged);
  connect(findButton_, &QPushButton::clicked, this, &DictionaryDialog::Search);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(headwordList_, &DicListBox::Click, this, &DictionaryDialog::ShowChosenArticle);
  connect(headwordList_, &DicListBox::DblClick, this, &DictionaryDialog::ShowChosenArticle);
  connect(headwordList_, &DicListBox::MouseUp, this, &DictionaryDialog::RaiseArticleAfterClick);
}

// The larger value wins in each direction: controls needing 210 by 150 give 210 by 190. It reads
// layout(), so the constructor calls it only after installing the layout.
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

void DictionaryDialog::FindTextChanged(const QString& text) { findButton_->setEnabled(IsNonBlankText(text)); }

// Uses up Enter even while "Искать" is disabled, so a blank field starts no search and the key
// does not go on to the default button for a second press.
bool DictionaryDialog::FindKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (findButton_->isEnabled()) findButton_->click();
  return true;
}

void DictionaryDialog::RepaintFindEdit() { findEdit_->update(); }

void DictionaryDialog::PassFocusToFindEdit() { findEdit_->setFocus(Qt::OtherFocusReason); }

// SearchDictionary gives -1 for a blank query and leaves the hits untouched, so the rows are not
// shown anew. With 0 the list shows the empty hits and is disabled; with 3 it shows three rows and
// can be clicked.
void DictionaryDialog::Search() {
  const int n = windows_.SearchDictionary(findEdit_->text(), atStartBox_->isChecked());
  if (n >= 0) headwordList_->ShowHits();
  headwordList_->setEnabled(n != 0);
}

// Without a selected row it does nothing. The row is an index into the latest hits, not a
// dictionary entry; OpenDicArticle translates it.
void DictionaryDialog::ShowChosenArticle() {
  const int row = headwordList_->SelectedRow();
  if (row < 0) return;
  windows_.OpenDicArticle(row);
  articleFocusPending_ = true;
}

// Clears the flag whether or not the article was raised, so a later mouse-up that chose nothing
// does not pull the article window forward.
void DictionaryDialog::RaiseArticleAfterClick() {
  ArticleWindow& article = windows_.Article();
  if (article.isVisible() && articleFocusPending_) {
    article.raise();
    article.activateWindow();
  }
  articleFocusPending_ = false;
}

bool DictionaryDialog::CloseOnEscape(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

void DictionaryDialog::ReportHidden() { windows_.DialogHidden(); }

bool DictionaryDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      // Once Escape has closed the dialog, true keeps the key from reaching the control as well.
      if (CloseOnEscape(key)) return true;
      break;
    }
    case QEvent::FocusIn:
      // The check box does not keep the focus: clicked or reached by Tab, it hands it to the edit,
      // so the reader can go on typing.
      if (watched == atStartBox_) PassFocusToFindEdit();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// Catches Escape when no control's filter has seen it, as when the dialog itself has the focus;
// other keys, Enter among them, get QDialog's own handling.
void DictionaryDialog::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(*event)) QDialog::keyPressEvent(event);
}

void DictionaryDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Minimising is not hiding.
  if (!event->spontaneous()) ReportHidden();
}

}  // namespace spravka
