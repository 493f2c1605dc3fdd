#include "ui/crossword/crossword_tab.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/book/is_non_blank.h"
#include "core/book/lists_loading.h"
#include "core/crossword/cross_search.h"
#include "ui/common/edit_events.h"
#include "ui/common/skin.h"
#include "ui/common/skin_message.h"
#include "ui/common/text_convert.h"
#include "ui/crossword/cross_list_box.h"

namespace spravka {
namespace {

const QString kCrossHelpText = QStringLiteral(
    "Опция \"КРОССВОРД\" позволяет искать слова, в которых есть неизвестные буквы.\n"
    "В верхнем поле введите запрос в виде АБВ+++, где АБВ - известные буквы,\n"
    "а знаком \"+\" отмечены неизвестные, затем нажмите \"ИСКАТЬ\".");

constexpr int kMargin = 8;  // around the tab's controls and between them

}  // namespace

CrosswordTab::CrosswordTab(const CrossLists& cross, const SkinMessage& messages, QWidget* parent)
    : QWidget(parent), cross_(cross), messages_(messages) {
  setObjectName(QStringLiteral("KrswrdTabSheet"));
  setAccessibleName(QStringLiteral("Кроссворд"));

  patternEdit_ = new QLineEdit(this);
  patternEdit_->setObjectName(QStringLiteral("EditFind"));
  SetSkinObject(patternEdit_, "Edit");
  patternEdit_->setAccessibleName(QStringLiteral("Шаблон слова"));
  findButton_ = new QPushButton(QStringLiteral("Искать"), this);
  findButton_->setObjectName(QStringLiteral("BtnFind"));
  findButton_->setAccessibleName(findButton_->text());
  findButton_->setEnabled(false);
  findButton_->setDefault(true);
  helpButton_ = new QPushButton(QStringLiteral("Помощь"), this);
  helpButton_->setObjectName(QStringLiteral("BtnHelp"));
  helpButton_->setAccessibleName(helpButton_->text());
  wordList_ = new CrossListBox(this);
  wordList_->setObjectName(QStringLiteral("LBKrswrd"));
  SetSkinObject(wordList_, "ListBox");
  wordList_->setAccessibleName(QStringLiteral("Найденные слова"));
  wordList_->setEnabled(false);
  wordList_->setUniformItemSizes(true);
  wordList_->SetRows(cross_.CrossWords, hits_);

  // The pattern across the top, "Искать" under its left end and "Помощь"
  // under its right end, the list filling the rest.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  column->setSpacing(kMargin);
  column->addWidget(patternEdit_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kMargin);
  buttons->addWidget(findButton_);
  buttons->addStretch(1);
  buttons->addWidget(helpButton_);
  column->addLayout(buttons);
  column->addWidget(wordList_, 1);

  BindEditKeysAndClicks(
      patternEdit_, [this](int key) { return FindKeyDown(key); }, [this] { RepaintFindEdit(); });
  connect(patternEdit_, &QLineEdit::textChanged, this, &CrosswordTab::FindTextChanged);
  connect(findButton_, &QPushButton::clicked, this, &CrosswordTab::Search);
  connect(helpButton_, &QPushButton::clicked, this, &CrosswordTab::ShowHelp);
  connect(wordList_, &CrossListBox::Click, this, &CrosswordTab::OpenChosenWord);
  // A double click adds nothing: the click before it has already opened the page.
  // findButton_ is the tab's default button: Enter on the list presses it.
  connect(wordList_, &CrossListBox::EnterPressed, this, [this] {
    if (findButton_->isEnabled()) findButton_->click();
  });
}

std::int32_t CrosswordTab::FindCrossWords(const QString& pattern) {
  const auto bytes = ToCp1251(pattern);
  if (bytes && !IsNonBlank(*bytes)) return -1;
  WaitForLists(cross_);  // still being read just after start-up
  // A character that 1251 cannot hold matches no word.
  if (!bytes)
    hits_.Clear();
  else
    spravka::FindCrossWords(*bytes, cross_.CrossFolded, hits_);
  wordList_->ShowHits();
  return hits_.count();
}

bool CrosswordTab::SelectCrossResult(int word) {
  if (word < 0) return false;
  std::int32_t line = 0;
  while (line < hits_.count() && hits_[line] != word) ++line;
  if (line == hits_.count()) return false;
  // A selection by the program raises no Click, so nothing opens again.
  if (wordList_->SelectedLine() != line) wordList_->SetSelectedLine(line);
  return true;
}

void CrosswordTab::FocusPattern() { patternEdit_->setFocus(); }

void CrosswordTab::FindTextChanged() { findButton_->setEnabled(IsNonBlankText(patternEdit_->text())); }

bool CrosswordTab::FindKeyDown(int key) {
  if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !findButton_->isEnabled()) return false;
  findButton_->click();
  return true;
}

void CrosswordTab::RepaintFindEdit() { patternEdit_->update(); }

void CrosswordTab::Search() {
  const std::int32_t n = FindCrossWords(patternEdit_->text());
  wordList_->setEnabled(n != 0);
}

void CrosswordTab::ShowHelp() { messages_.ShowSkinMessage(kCrossHelpText); }

void CrosswordTab::OpenChosenWord() {
  const int line = wordList_->SelectedLine();
  if (line >= 0) OpenCrossResult(line);
}

void CrosswordTab::OpenCrossResult(int line) {
  if (line < 0 || line >= hits_.count()) return;
  const std::int32_t w = hits_[line];
  // No page, or lists too short to name one: nothing opens and nothing is recorded.
  const auto target = CrossTargetOf(cross_, w);
  if (!target) return;
  Q_EMIT crossPageRequested(w, *target);
}

}  // namespace spravka
