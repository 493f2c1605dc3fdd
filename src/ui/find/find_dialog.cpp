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

  SeSkinLabel1 = Make<QLabel>(this, "SeSkinLabel1", QStringLiteral("Найти:"));
  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  EditFind->setProperty("skinObject", QStringLiteral("Edit"));
  EditFind->setAccessibleName(QStringLiteral("Текст для поиска в документе"));
  SeSkinLabel1->setBuddy(EditFind);

  SeSkinCheckBoxWord = Make<QCheckBox>(this, "SeSkinCheckBoxWord", QStringLiteral("Слово целиком"));
  SeSkinCheckBoxRegister = Make<QCheckBox>(this, "SeSkinCheckBoxRegister", QStringLiteral("С учетом регистра"));
  CheckBoxForms = Make<QCheckBox>(this, "CheckBoxForms", QStringLiteral("Все формы слова"));

  // Drawn plainly until a double click on the dialog gives it the skin.
  SeSkinGroupBox1 = Make<QGroupBox>(this, "SeSkinGroupBox1", QStringLiteral("Направление"));
  RadioUp = Make<QRadioButton>(SeSkinGroupBox1, "RadioUp", QStringLiteral("Вверх"));
  RadioDown = Make<QRadioButton>(SeSkinGroupBox1, "RadioDown", QStringLiteral("Вниз"));
  RadioDown->setChecked(true);

  BtnFind = Make<QPushButton>(this, "BtnFind", QStringLiteral("Найти"));
  BtnFind->setDefault(true);
  BtnFind->setEnabled(false);
  SeSkinBtnCancel = Make<QPushButton>(this, "SeSkinBtnCancel", QStringLiteral("Закрыть"));
  LabelFound = Make<QLabel>(this, "LabelFound", QString());
  LabelFound->setAccessibleName(QStringLiteral("Число совпадений на странице"));
  // Room for the count from the start, so that the dialog keeps its size.
  LabelFound->setMinimumWidth(LabelFound->fontMetrics().horizontalAdvance(QStringLiteral("Найдено: 00000")));
  LabelFound->setMinimumHeight(LabelFound->fontMetrics().height());

  // The text on top, the options below it, the buttons at the bottom right.
  // The dialog takes the size its contents need and keeps it.
  auto* form = new QVBoxLayout(this);
  form->setSizeConstraint(QLayout::SetFixedSize);
  form->setContentsMargins(8, 8, 8, 8);
  form->setSpacing(6);
  auto* text = new QHBoxLayout;
  text->setSpacing(4);
  text->addWidget(SeSkinLabel1);
  text->addWidget(EditFind, 1);
  form->addLayout(text);
  auto* options = new QHBoxLayout;
  options->setSpacing(4);
  auto* checks = new QVBoxLayout;
  checks->setSpacing(4);
  checks->addWidget(SeSkinCheckBoxWord);
  checks->addWidget(SeSkinCheckBoxRegister);
  checks->addWidget(CheckBoxForms);
  checks->addStretch(1);
  options->addLayout(checks, 1);
  auto* direction = new QHBoxLayout(SeSkinGroupBox1);
  direction->setContentsMargins(4, 2, 4, 4);
  direction->setSpacing(4);
  direction->addWidget(RadioUp);
  direction->addWidget(RadioDown);
  options->addWidget(SeSkinGroupBox1, 1);
  form->addLayout(options);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(4);
  buttons->addWidget(LabelFound);
  buttons->addStretch(1);
  buttons->addWidget(BtnFind);
  buttons->addWidget(SeSkinBtnCancel);
  form->addLayout(buttons);

  connect(BtnFind, &QPushButton::clicked, this, &FindDialog::BtnFindClick);
  connect(SeSkinBtnCancel, &QPushButton::clicked, this, &FindDialog::SeSkinBtnCancelClick);
  connect(EditFind, &QLineEdit::textChanged, this, &FindDialog::EditFindChange);
  new FormsModeBoxes(CheckBoxForms, SeSkinCheckBoxWord, SeSkinCheckBoxRegister);
  connect(CheckBoxForms, &QCheckBox::toggled, this, &FindDialog::CheckBoxFormsClick);
  connect(SeSkinCheckBoxWord, &QCheckBox::toggled, this, &FindDialog::ShowFoundCount);
  connect(SeSkinCheckBoxRegister, &QCheckBox::toggled, this, &FindDialog::ShowFoundCount);
  connect(CheckBoxForms, &QCheckBox::toggled, this, &FindDialog::ShowFoundCount);
  // A new page is counted once its text is in.
  connect(&page_, &PageView::NavigateComplete2, this, [this] {
    LabelFound->clear();
    if (isVisible()) page_.WhenTextReady([this] { ShowFoundCount(); });
  });

  // Key preview: the dialog sees every key before its controls.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // Installed after the preview, so the edit's own keys come first; Escape passes on to it.
  BindEditKeysAndClicks(
      EditFind, [this](int key) { return EditFindKeyDown(key); }, [this] { EditFindClick(); });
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
  options.backward = RadioUp->isChecked();
  options.wholeWord = SeSkinCheckBoxWord->isChecked();
  options.matchCase = SeSkinCheckBoxRegister->isChecked();
  return options;
}

std::shared_ptr<const FormsQuery> FindDialog::FormsOf(const QString& text) {
  if (!CheckBoxForms->isChecked()) return nullptr;
  if (!dictionary_) dictionary_ = WordForms::LoadDefault();
  const auto bytes = ToCp1251(text);
  return dictionary_ && bytes ? FormsQuery::Make(*bytes, *dictionary_) : nullptr;
}

void FindDialog::BtnFindClick() {
  searched_ = true;
  lastText_ = EditFind->text();
  lastOptions_ = Options();
  lastInFormsMode_ = CheckBoxForms->isChecked();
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
  const QString text = EditFind->text();
  int count = -1;
  if (IsNonBlankText(text)) {
    const std::shared_ptr<const FormsQuery> forms = FormsOf(text);
    count = CheckBoxForms->isChecked() && !forms ? 0 : finder_->CountInPage(text, Options(), forms);
  }
  if (count < 0)
    LabelFound->clear();
  else
    LabelFound->setText(QStringLiteral("Найдено: %1").arg(count));
}

void FindDialog::CheckBoxFormsClick(bool on) {
  // Read when the mode is chosen (a few tens of milliseconds), not by the first search.
  if (on && !dictionary_) dictionary_ = WordForms::LoadDefault();
}

void FindDialog::ReportFind(PageFinder::Result result) {
  if (result == PageFinder::Result::NotFound) messages_.ShowSkinMessage(QStringLiteral("Поиск в документе завершен."));
}

void FindDialog::SeSkinBtnCancelClick() { close(); }

void FindDialog::FormKeyPress(char16_t key) {
  if (key == kEscape) SeSkinBtnCancelClick();
}

void FindDialog::FormShow() {
  EditFind->selectAll();
  ShowFoundCount();  // the page may have changed while the dialog was hidden
}

void FindDialog::FormActivate() { EditFind->setFocus(Qt::ActiveWindowFocusReason); }

void FindDialog::FormHide() { Q_EMIT shownChanged(false); }

void FindDialog::FormDblClick() {
  if (SeSkinGroupBox1->property("skinObject").isValid())
    SeSkinGroupBox1->setProperty("skinObject", QVariant());
  else
    SeSkinGroupBox1->setProperty("skinObject", QString::fromLatin1(kGroupBoxSkinObject));
  // Style sheets select by the property: look at the box afresh.
  SeSkinGroupBox1->style()->unpolish(SeSkinGroupBox1);
  SeSkinGroupBox1->style()->polish(SeSkinGroupBox1);
  SeSkinGroupBox1->update();
}

void FindDialog::EditFindChange(const QString& text) {
  BtnFind->setEnabled(IsNonBlankText(text));
  ShowFoundCount();
}

void FindDialog::EditFindEnter() { EditFind->selectAll(); }

void FindDialog::EditFindClick() { EditFind->update(); }

bool FindDialog::EditFindKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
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
      break;
    }
    case QEvent::FocusIn:
      if (watched == EditFind) EditFindEnter();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace spravka
