// The main window's side of the dictionary: the search, the dialog and its
// toolbar button, the article window and the placement of both windows.
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>

#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/dictionary/article_window.h"
#include "ui/dictionary/article_text.h"
#include "ui/dictionary/dictionary_dialog.h"
#include "core/dictionary/dictionary_article.h"
#include "core/dictionary/dictionary_search.h"
#include "ui/dictionary/rich_edit_find.h"

namespace spravka {

void MainWindow::CreateDictionaryWindows() {
  DicWindows.FormDic = new DictionaryDialog(*this);
  DicWindows.FormDicShow = new ArticleWindow(this);
  connect(BtnDic, &QToolButton::clicked, this, &MainWindow::BtnDicMouseUp);
}

int MainWindow::SearchDictionary(const QString& query, QStringList& items, bool onlyAtStart) {
  const auto query1251 = ToCp1251(query);
  if (!query1251) {
    // A character the book's code page cannot hold matches nothing.
    Arrays.DicHits.Clear();
    items.clear();
    return 0;
  }
  const int count = spravka::SearchDictionary(*query1251, Dic.DicFolded, onlyAtStart, Arrays.DicHits);
  if (count < 0) return count;
  items.clear();
  items.reserve(count);
  for (const std::int32_t entry : Arrays.DicHits)
    items.append(RowText(Dic.DicWords[static_cast<std::size_t>(entry)]));
  return count;
}

void MainWindow::ShowDicDialog(bool show) {
  BtnDic->setChecked(show);
  if (show) {
    DicWindows.FormDic->show();
    DicWindows.FormDic->raise();
    DicWindows.FormDic->activateWindow();
  } else {
    DicWindows.FormDic->hide();
  }
}

void MainWindow::DicDialogHidden() { BtnDic->setChecked(false); }

void MainWindow::BtnDicMouseUp() {
  // The button has already toggled itself on this left-button release.
  DicWindows.DicButtonUsed = 1;
  ShowDicDialog(BtnDic->isChecked());
}

void MainWindow::OpenDicArticle(int row) {
  if (row < 0 || row >= Arrays.DicHits.count()) return;
  const auto entry = static_cast<std::size_t>(Arrays.DicHits[row]);
  if (entry >= Dic.DicWords.size()) return;
  ArticleWindow& window = *DicWindows.FormDicShow;
  if (!window.isVisible()) window.show();

  std::string text;
  std::string error;
  if (!ReadDicArticle(AppDir, Dic, entry, text, error)) {
    SkinMessage.ShowException(QString::fromStdString(error));
    return;
  }
  SetArticleText(*window.RichEdit1, FromCp1251(text));
  FindInRichEdit(*window.RichEdit1, FromCp1251(Dic.DicWords[entry]));
}

void MainWindow::FindInRichEdit(QPlainTextEdit& edit, const QString& word) {
  SelectKeyboardLayout();
  const QTextCursor current = edit.textCursor();
  const int start = current.hasSelection() ? current.selectionEnd() : 0;
  const int found = FindExactInDocument(*edit.document(), word, start);
  if (found < 0) return;
  edit.setFocus(Qt::OtherFocusReason);
  QTextCursor selection(edit.document());
  selection.setPosition(found);
  selection.setPosition(AdvanceInDocument(*edit.document(), found, static_cast<int>(word.size())), QTextCursor::KeepAnchor);
  edit.setTextCursor(selection);
  ScrollLineToTop(edit, found);
}

void MainWindow::FormResize() {
  if (DicWindows.DicButtonUsed || !DicWindows.FormDic || !DicWindows.FormDicShow) return;
  const QRect main = frameGeometry();
  DictionaryDialog& dialog = *DicWindows.FormDic;
  const int left = std::max(0, main.x() + main.width() - dialog.frameGeometry().width() - 45);
  dialog.move(left, main.y() + 65);
  DicWindows.FormDicShow->move(main.x() + 30, main.y() + 86);
}

}  // namespace spravka
