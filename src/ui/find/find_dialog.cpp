#include "ui/find/find_dialog.h"

#include <QBoxLayout>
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

#include "core/search/forms_query.h"
#include "core/text/word_forms.h"
#include "ui/common/edit_events.h"
#include "ui/common/forms_mode_boxes.h"
#include "ui/common/skin_message.h"
#include "ui/common/text_convert.h"
#include "ui/find/page_finder.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

constexpr int kEscape = 27;

const char* const kGroupBoxSkinObject = "GroupBox";

// The character a key gives, as the dialog's key handlers see it.
char16_t KeyChar(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return kEscape;
  const QString text = event->text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

template <typename Widget>
Widget* Make(QWidget* parent, const char* name, const QString& text) {
  auto* widget = new Widget(text, parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

FindDialog::FindDialog(PageView& page, const SkinMessage& messages, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      messages_(messages),
      page_(page),
      finder_(new PageFinder(page, this)) {
  setObjectName(QStringLiteral("FormFind"));
  setWindowTitle(QStringLiteral("Поиск текста"));
  setProperty("skinObject", QStringLiteral("Form"));
  setModal(false);
  // A find clicked while the page was still being read reports when it ends.
  connect(finder_, &PageFinder::finishedLate, this, &FindDialog::ReportFind);

  findLabel_ = Make<QLabel>(this, "SeSkinLabel1", QStringLiteral("Найти:"));
  findEdit_ = new QLineEdit(this);
  findEdit_->setObjectName(QStringLiteral("EditFind"));
  findEdit_->setProperty("skinObject", QStringLiteral("Edit"));
  findEdit_->setAccessibleName(QStringLiteral("Текст для поиска в документе"));
  findLabel_->setBuddy(findEdit_);

  wholeWordBox_ = Make<QCheckBox>(this, "SeSkinCheckBoxWord", QStringLiteral("Слово целиком"));
  matchCaseBox_ = Make<QCheckBox>(this, "SeSkinCheckBoxRegister", QStringLiteral("С учетом регистра"));
  formsBox_ = Make<QCheckBox>(this, "CheckBoxForms", QStringLiteral("Все формы слова"));

  // Drawn plainly until a double click on the dialog gives it the skin.
  directionBox_ = Make<QGroupBox>(this, "SeSkinGroupBox1", QStringLiteral("Направление"));
  upButton_ = Make<QRadioButton>(directionBox_, "RadioUp", QStringLiteral("Вверх"));
  downButton_ = Make<QRadioButton>(directionBox_, "RadioDown", QStringLiteral("Вниз"));
  downButton_->setChecked(true);

  findButton_ = Make<QPushButton>(this, "BtnFind", QStringLiteral("Найти"));
  findButton_->setDefault(true);
  findButton_->setEnabled(false);
  closeButton_ = Make<QPushButton>(this, "SeSkinBtnCancel", QStringLiteral("Закрыть"));
  foundLabel_ = Make<QLabel>(this, "LabelFound", QString());
  foundLabel_->setAccessibleName(QStringLiteral("Число совпадений на странице"));
  // Room for the count from the start, so that the dialog keeps its size.
  foundLabel_->setMinimumWidth(foundLabel_->fontMetrics().horizontalAdvance(QStringLiteral("Найдено: 00000")));
  foundLabel_->setMinimumHeight(foundLabel_->fontMetrics().height());

  // The text on top, the options below it, the buttons at the bottom right.
  // The dialog takes the size its contents need and keeps it.
  auto* form = new QVBoxLayout(this);
  form->setSizeConstraint(QLayout::SetFixedSize);
  form->setContentsMargins(8, 8, 8, 8);
  form->setSpacing(6);
  auto* text = new QHBoxLayout;
  text->setSpacing(4);
  text->addWidget(findLabel_);
  text->addWidget(findEdit_, 1);
  form->addLayout(text);
  auto* options = new QHBoxLayout;
  options->setSpacing(4);
  auto* checks = new QVBoxLayout;
  checks->setSpacing(4);
  checks->addWidget(wholeWordBox_);
  checks->addWidget(matchCaseBox_);
  checks->addWidget(formsBox_);
  checks->addStretch(1);
  options->addLayout(checks, 1);
  auto* direction = new QHBoxLayout(directionBox_);
  direction->setContentsMargins(4, 2, 4, 4);
  direction->setSpacing(4);
  direction->addWidget(upButton_);
  direction->addWidget(downButton_);
  options->addWidget(directionBox_, 1);
  form->addLayout(options);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(4);
  buttons->addWidget(foundLabel_);
  buttons->addStretch(1);
  buttons->addWidget(findButton_);
  buttons->addWidget(closeButton_);
  form->addLayout(buttons);

  connect(findButton_, &QPushButton::clicked, this, &FindDialog::Find);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(findEdit_, &QLineEdit::textChanged, this, &FindDialog::FindTextChanged);
  new FormsModeBoxes(formsBox_, wholeWordBox_, matchCaseBox_);
  connect(formsBox_, &QCheckBox::toggled, this, &FindDialog::PrepareForms);
  connect(wholeWordBox_, &QCheckBox::toggled, this, &FindDialog::ShowFoundCount);
  connect(matchCaseBox_, &QCheckBox::toggled, this, &FindDialog::ShowFoundCount);
  connect(formsBox_, &QCheckBox::toggled, this, &FindDialog::ShowFoundCount);
  // A new page is counted once its text is in.
  connect(&page_, &PageView::NavigateComplete2, this, [this] {
    foundLabel_->clear();
    if (isVisible()) page_.WhenTextReady([this] { ShowFoundCount(); });
  });

  // Key preview: the dialog sees every key before its controls.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // Installed after the preview, so the edit's own keys come first; Escape passes on to it.
  BindEditKeysAndClicks(
      findEdit_, [this](int key) { return FindKeyDown(key); }, [this] { RepaintFindEdit(); });
}

void FindDialog::SetShown(bool show) {
  // The size the contents give, known before the first showing.
  ensurePolished();
  layout()->activate();
  if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
    // The bottom-left corner of the owner, wherever the dialog was dragged.
    const QRect corner = owner->frameGeometry();
    int height = frameGeometry().height();
    // Before its first showing the dialog's frame is unknown: it has the owner's.
    if (height == this->height()) height += corner.height() - owner->height();
    move(corner.left(), corner.top() + corner.height() - height);
  }
  Q_EMIT shownChanged(show);
  if (show) {
    this->show();
    raise();
    activateWindow();
  } else {
    hide();
  }
}

TextFindOptions FindDialog::Options() const {
  TextFindOptions options;
  options.backward = upButton_->isChecked();
  options.wholeWord = wholeWordBox_->isChecked();
  options.matchCase = matchCaseBox_->isChecked();
  return options;
}

std::shared_ptr<const FormsQuery> FindDialog::FormsOf(const QString& text) {
  if (!formsBox_->isChecked()) return nullptr;
  if (!dictionary_) dictionary_ = WordForms::LoadDefault();
  const auto bytes = ToCp1251(text);
  return dictionary_ && bytes ? FormsQuery::Make(*bytes, *dictionary_) : nullptr;
}

void FindDialog::Find() {
  searched_ = true;
  lastText_ = findEdit_->text();
  lastOptions_ = Options();
  lastInFormsMode_ = formsBox_->isChecked();
  lastForms_ = FormsOf(lastText_);
  FindLast(lastOptions_);
}

bool FindDialog::RepeatLastFind(bool backward) {
  if (!searched_) return false;
  TextFindOptions options = lastOptions_;
  options.backward = backward;
  FindLast(options);
  return true;
}

void FindDialog::FindLast(const TextFindOptions& options) {
  if (lastInFormsMode_ && !lastForms_) {  // no word in the text: nothing to find
    ReportFind(PageFinder::Result::NotFound);
    return;
  }
  // The hit is scrolled clear of this dialog where it covers the page.
  const QRect covered = isVisible() ? frameGeometry() : QRect();
  ReportFind(finder_->FindNext(lastText_, options, covered, lastForms_));
}

void FindDialog::ShowFoundCount() {
  const QString text = findEdit_->text();
  int count = -1;
  if (IsNonBlankText(text)) {
    const std::shared_ptr<const FormsQuery> forms = FormsOf(text);
    count = formsBox_->isChecked() && !forms ? 0 : finder_->CountInPage(text, Options(), forms);
  }
  if (count < 0)
    foundLabel_->clear();
  else
    foundLabel_->setText(QStringLiteral("Найдено: %1").arg(count));
}

void FindDialog::PrepareForms(bool on) {
  // Read when the mode is chosen (a few tens of milliseconds), not by the first search.
  if (on && !dictionary_) dictionary_ = WordForms::LoadDefault();
}

void FindDialog::ReportFind(PageFinder::Result result) {
  if (result == PageFinder::Result::NotFound) messages_.ShowSkinMessage(QStringLiteral("Поиск в документе завершен."));
}

void FindDialog::CloseOnEscape(char16_t key) {
  if (key == kEscape) close();
}

void FindDialog::RefreshOnShow() {
  findEdit_->selectAll();
  ShowFoundCount();  // the page may have changed while the dialog was hidden
}

void FindDialog::FocusFindEdit() { findEdit_->setFocus(Qt::ActiveWindowFocusReason); }

void FindDialog::ReportHidden() { Q_EMIT shownChanged(false); }

void FindDialog::ToggleDirectionSkin() {
  if (directionBox_->property("skinObject").isValid())
    directionBox_->setProperty("skinObject", QVariant());
  else
    directionBox_->setProperty("skinObject", QString::fromLatin1(kGroupBoxSkinObject));
  // Style sheets select by the property: look at the box afresh.
  directionBox_->style()->unpolish(directionBox_);
  directionBox_->style()->polish(directionBox_);
  directionBox_->update();
}

void FindDialog::FindTextChanged(const QString& text) {
  findButton_->setEnabled(IsNonBlankText(text));
  ShowFoundCount();
}

void FindDialog::SelectFindText() { findEdit_->selectAll(); }

void FindDialog::RepaintFindEdit() { findEdit_->update(); }

bool FindDialog::FindKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (findButton_->isEnabled()) findButton_->click();
  return true;  // one find per Enter: the default button does not press again
}

void FindDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) RefreshOnShow();
}

void FindDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Minimising the window is no hiding of the dialog.
  if (!event->spontaneous()) ReportHidden();
}

void FindDialog::keyPressEvent(QKeyEvent* event) {
  if (KeyChar(event) == kEscape) {
    CloseOnEscape(kEscape);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FindDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  QDialog::mouseDoubleClickEvent(event);
  if (!childAt(event->position().toPoint())) ToggleDirectionSkin();
}

bool FindDialog::event(QEvent* event) {
  const bool result = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FocusFindEdit();
  return result;
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (KeyChar(key) == kEscape) {
        CloseOnEscape(kEscape);
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      if (watched == findEdit_) SelectFindText();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace spravka
