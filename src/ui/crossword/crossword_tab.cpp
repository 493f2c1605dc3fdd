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

  EditFind = new QLineEdit(this);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  SetSkinObject(EditFind, "Edit");
  EditFind->setAccessibleName(QStringLiteral("Шаблон слова"));
  BtnFind = new QPushButton(QStringLiteral("Искать"), this);
  BtnFind->setObjectName(QStringLiteral("BtnFind"));
  BtnFind->setAccessibleName(BtnFind->text());
  BtnFind->setEnabled(false);
  BtnFind->setDefault(true);
  BtnHelp = new QPushButton(QStringLiteral("Помощь"), this);
  BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
  BtnHelp->setAccessibleName(BtnHelp->text());
  LBKrswrd = new CrossListBox(this);
  LBKrswrd->setObjectName(QStringLiteral("LBKrswrd"));
  SetSkinObject(LBKrswrd, "ListBox");
  LBKrswrd->setAccessibleName(QStringLiteral("Найденные слова"));
  LBKrswrd->setEnabled(false);
  LBKrswrd->setUniformItemSizes(true);
  LBKrswrd->SetRows(cross_.CrossWords, CrossHits);

  // The pattern across the top, "Искать" under its left end and "Помощь"
  // under its right end, the list filling the rest.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  column->setSpacing(kMargin);
  column->addWidget(EditFind);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kMargin);
  buttons->addWidget(BtnFind);
  buttons->addStretch(1);
  buttons->addWidget(BtnHelp);
  column->addLayout(buttons);
  column->addWidget(LBKrswrd, 1);

  BindEditKeysAndClicks(
      EditFind, [this](int key) { return EditFindKeyDown(key); }, [this] { EditFindClick(); });
  connect(EditFind, &QLineEdit::textChanged, this, &CrosswordTab::EditFindChange);
  connect(BtnFind, &QPushButton::clicked, this, &CrosswordTab::BtnFindClick);
  connect(BtnHelp, &QPushButton::clicked, this, &CrosswordTab::BtnHelpClick);
  connect(LBKrswrd, &CrossListBox::Click, this, &CrosswordTab::LBKrswrdClick);
  // A double click adds nothing: the click before it has already opened the page.
  // BtnFind is the tab's default button: Enter on the list presses it.
  connect(LBKrswrd, &CrossListBox::EnterPressed, this, [this] {
    if (BtnFind->isEnabled()) BtnFind->click();
  });
}

std::int32_t CrosswordTab::FindCrossWords(const QString& pattern) {
  const auto bytes = ToCp1251(pattern);
  if (bytes && !IsNonBlank(*bytes)) return -1;
  WaitForLists(cross_);  // still being read just after start-up
  // A character that 1251 cannot hold matches no word.
  if (!bytes)
    CrossHits.Clear();
  else
    spravka::FindCrossWords(*bytes, cross_.CrossFolded, CrossHits);
  LBKrswrd->ShowHits();
  return CrossHits.count();
}

bool CrosswordTab::SelectCrossResult(int word) {
  if (word < 0) return false;
  std::int32_t line = 0;
  while (line < CrossHits.count() && CrossHits[line] != word) ++line;
  if (line == CrossHits.count()) return false;
  // A selection by the program raises no Click, so nothing opens again.
  if (LBKrswrd->SelectedLine() != line) LBKrswrd->SetSelectedLine(line);
  return true;
}

void CrosswordTab::FocusPattern() { EditFind->setFocus(); }

void CrosswordTab::EditFindChange() { BtnFind->setEnabled(IsNonBlankText(EditFind->text())); }

bool CrosswordTab::EditFindKeyDown(int key) {
  if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !BtnFind->isEnabled()) return false;
  BtnFind->click();
  return true;
}

void CrosswordTab::EditFindClick() { EditFind->update(); }

void CrosswordTab::BtnFindClick() {
  const std::int32_t n = FindCrossWords(EditFind->text());
  LBKrswrd->setEnabled(n != 0);
}

void CrosswordTab::BtnHelpClick() { messages_.ShowSkinMessage(kCrossHelpText); }

void CrosswordTab::LBKrswrdClick() {
  const int line = LBKrswrd->SelectedLine();
  if (line >= 0) OpenCrossResult(line);
}

void CrosswordTab::OpenCrossResult(int line) {
  if (line < 0 || line >= CrossHits.count()) return;
  const std::int32_t w = CrossHits[line];
  // No page, or lists too short to name one: nothing opens and nothing is recorded.
  const auto target = CrossTargetOf(cross_, w);
  if (!target) return;
  Q_EMIT crossPageRequested(w, *target);
}

}  // namespace spravka
