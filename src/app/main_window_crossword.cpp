// The crossword tab: pattern search over the word list and its handlers.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "app/main_window.h"
#include "ui/common/edit_events.h"
#include "core/book/is_non_blank.h"
#include "ui/common/text_convert.h"
#include "ui/crossword/cross_list_box.h"
#include "core/crossword/cross_search.h"

namespace spravka {
namespace {

const QString kCrossHelpText = QStringLiteral(
    "Опция \"КРОССВОРД\" позволяет искать слова, в которых есть неизвестные буквы.\n"
    "В верхнем поле введите запрос в виде АБВ+++, где АБВ - известные буквы,\n"
    "а знаком \"+\" отмечены неизвестные, затем нажмите \"ИСКАТЬ\".");

}  // namespace

void MainWindow::ConnectCrossword() {
  BindEditKeysAndClicks(
      EditFind, [this](int key) { return EditFindKeyDown(key); }, [this] { EditFindClick(); });
  connect(EditFind, &QLineEdit::textChanged, this, &MainWindow::EditFindChange);
  connect(BtnFind, &QPushButton::clicked, this, &MainWindow::BtnFindClick);
  connect(BtnHelp, &QPushButton::clicked, this, &MainWindow::BtnHelpClick);
  connect(LBKrswrd, &CrossListBox::Click, this, &MainWindow::LBKrswrdClick);
  connect(LBKrswrd, &QListWidget::itemDoubleClicked, this, &MainWindow::LBKrswrdDblClick);
  // BtnFind is the tab's default button: Enter on the list presses it.
  connect(LBKrswrd, &CrossListBox::EnterPressed, this, [this] {
    if (BtnFind->isEnabled()) BtnFind->click();
  });
}

std::int32_t MainWindow::FindCrossWords(const QString& pattern, QListWidget* list) {
  const auto bytes = ToCp1251(pattern);
  if (bytes && !IsNonBlank(*bytes)) return -1;
  GrowList<std::int32_t>& hits = Arrays.CrossHits;
  // A character that 1251 cannot hold matches no word.
  if (!bytes) hits.Clear();
  else spravka::FindCrossWords(*bytes, Cross.CrossFolded, hits);
  QStringList lines;
  lines.reserve(hits.count());
  for (const std::int32_t w : hits) lines.append(RowText(Cross.CrossWords[static_cast<std::size_t>(w)]));
  list->clear();
  list->addItems(lines);
  return hits.count();
}

void MainWindow::EditFindChange() { BtnFind->setEnabled(IsNonBlankText(EditFind->text())); }

bool MainWindow::EditFindKeyDown(int key) {
  if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !BtnFind->isEnabled()) return false;
  BtnFind->click();
  return true;
}

void MainWindow::EditFindClick() { EditFind->update(); }

void MainWindow::BtnFindClick() {
  const std::int32_t n = FindCrossWords(EditFind->text(), LBKrswrd);
  LBKrswrd->setEnabled(n != 0);
}

void MainWindow::BtnHelpClick() { SkinMessage.ShowSkinMessage(kCrossHelpText); }

void MainWindow::LBKrswrdClick() {
  const int line = LBKrswrd->SelectedLine();
  if (line >= 0) OpenCrossResult(line);
}

void MainWindow::LBKrswrdDblClick() {
  // The click before it has already opened the page.
}

}  // namespace spravka
