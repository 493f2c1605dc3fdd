// The crossword tab: pattern search over the word list and its handlers.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "app/Unit1.h"
#include "app/edit_events.h"
#include "app/is_non_blank.h"
#include "app/text_convert.h"
#include "crossword/cross_list_box.h"
#include "crossword/cross_search.h"

namespace spravka {
namespace {

const QString kCrossHelpText = QStringLiteral(
    "Опция \"КРОССВОРД\" позволяет искать слова, в которых есть неизвестные буквы.\n"
    "В верхнем поле введите запрос в виде АБВ+++, где АБВ - известные буквы,\n"
    "а знаком \"+\" отмечены неизвестные, затем нажмите \"ИСКАТЬ\".");

}  // namespace

void TForm1::ConnectCrossword() {
  BindEditKeysAndClicks(
      EditFind, [this](int key) { return EditFindKeyDown(key); }, [this] { EditFindClick(); });
  // textChanged also fires when the program sets the text, so the button's state follows each
  // change, not only typing.
  connect(EditFind, &QLineEdit::textChanged, this, &TForm1::EditFindChange);
  connect(BtnFind, &QPushButton::clicked, this, &TForm1::BtnFindClick);
  connect(BtnHelp, &QPushButton::clicked, this, &TForm1::BtnHelpClick);
  connect(LBKrswrd, &CrossListBox::Click, this, &TForm1::LBKrswrdClick);
  connect(LBKrswrd, &QListWidget::itemDoubleClicked, this, &TForm1::LBKrswrdDblClick);
  // BtnFind is the tab's default button: Enter on the list presses it.
  connect(LBKrswrd, &CrossListBox::EnterPressed, this, [this] {
    if (BtnFind->isEnabled()) BtnFind->click();
  });
}

// Converts the pattern to 1251, searches the folded word list and shows the hits as rows. Line i
// of the list stands for word hits[i], so the hits and the lines have to change together. Returns
// the number of hits, or -1 for a blank pattern.
std::int32_t TForm1::FindCrossWords(const QString& pattern, QListWidget* list) {
  const auto bytes = ToCp1251(pattern);
  // Leaves before anything is cleared, so a blank pattern keeps the previous hits and lines.
  if (bytes && !IsNonBlank(*bytes)) return -1;
  GrowList<std::int32_t>& hits = Arrays.CrossHits;
  // A character that 1251 cannot hold matches no word.
  if (!bytes) hits.Clear();
  else spravka::FindCrossWords(*bytes, Cross.CrossFolded, hits);
  QStringList lines;
  lines.reserve(hits.count());
  // The hits are indexes found in CrossFolded but used on CrossWords, so both lists must hold the
  // words in the same order.
  for (const std::int32_t w : hits) lines.append(RowText(Cross.CrossWords[static_cast<std::size_t>(w)]));
  list->clear();
  list->addItems(lines);
  return hits.count();
}

void TForm1::EditFindChange() { BtnFind->setEnabled(IsNonBlankText(EditFind->text())); }

bool TForm1::EditFindKeyDown(int key) {
  // The key counts as handled only while a search can start; with the button disabled it returns
  // false.
  if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !BtnFind->isEnabled()) return false;
  BtnFind->click();
  return true;
}

void TForm1::EditFindClick() { EditFind->update(); }

void TForm1::BtnFindClick() {
  const std::int32_t n = FindCrossWords(EditFind->text(), LBKrswrd);
  // Only a search that found nothing disables the list; the -1 of a blank pattern does not.
  LBKrswrd->setEnabled(n != 0);
}

void TForm1::BtnHelpClick() { SkinMessage.ShowSkinMessage(kCrossHelpText); }

void TForm1::LBKrswrdClick() {
  // With no line selected this is -1 and no page is opened.
  const int line = LBKrswrd->SelectedLine();
  if (line >= 0) OpenCrossResult(line);
}

void TForm1::LBKrswrdDblClick() {
  // The click before it has already opened the page.
}

}  // namespace spravka
