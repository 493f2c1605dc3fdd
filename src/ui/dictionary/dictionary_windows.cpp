/*
 * Does the dictionary's work behind its dialog and article window. A query is converted to code
 * page 1251 and the search fills hits_ with entry numbers; a row chosen later is looked up there,
 * and its article is read, put into the view and scrolled to the headword. A row therefore has
 * meaning only for the latest search.
 */
#include "ui/dictionary/dictionary_windows.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>
#include <string>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "core/book/lists_loading.h"
#include "core/dictionary/dictionary_article.h"
#include "core/dictionary/dictionary_search.h"
#include "ui/common/keyboard_layout.h"
#include "ui/common/skin_message.h"
#include "ui/common/text_convert.h"
#include "ui/dictionary/article_text.h"
#include "ui/dictionary/article_window.h"
#include "ui/dictionary/dictionary_dialog.h"
#include "ui/dictionary/rich_edit_find.h"

namespace spravka {

DictionaryWindows::DictionaryWindows(QWidget& mainWindow, const BookDir& bookDir, const DicLists& dic,
                                     const SkinMessage& messages, KeyboardLayout& keyboard)
    : QObject(&mainWindow),
      mainWindow_(mainWindow),
      bookDir_(bookDir),
      dic_(dic),
      messages_(messages),
      keyboard_(keyboard) {
  setObjectName(QStringLiteral("DictionaryWindows"));
  dialog_ = new DictionaryDialog(&mainWindow, *this);
  article_ = new ArticleWindow(&mainWindow);
}

int DictionaryWindows::SearchDictionary(const QString& query, bool onlyAtStart) {
  const auto query1251 = ToCp1251(query);
  if (!query1251) {
    // A character the book's code page cannot hold matches nothing.
    hits_.Clear();
    // With 0 rather than -1 the dialog shows the emptied hits and disables the list.
    return 0;
  }
  WaitForLists(dic_);  // still being read just after start-up
  return spravka::SearchDictionary(*query1251, dic_.DicFolded, onlyAtStart, hits_);
}

const ListLines& DictionaryWindows::Headwords() const { return dic_.DicWords; }

// Hiding a shown dialog emits false twice, here and again through hideEvent and DialogHidden, so
// slots must bear the repeat.
void DictionaryWindows::ShowDicDialog(bool show) {
  Q_EMIT dialogVisibilityChanged(show);
  if (show) {
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
  } else {
    dialog_->hide();
  }
}

void DictionaryWindows::DictionaryButtonReleased(bool down) {
  buttonUsed_ = true;
  ShowDicDialog(down);
}

void DictionaryWindows::DialogHidden() { Q_EMIT dialogVisibilityChanged(false); }

void DictionaryWindows::OpenDicArticle(int row) {
  if (row < 0 || row >= hits_.count()) return;
  // With hits 4, 17 and 90, row 1 means entry 17. A negative hit would turn into a huge number and
  // fail the next check.
  const auto entry = static_cast<std::size_t>(hits_[row]);
  if (entry >= dic_.DicWords.size()) return;
  // Shown before the read, so after a failed one the window stays open with the text it had.
  if (!article_->isVisible()) article_->show();

  std::string text;
  std::string error;
  if (!ReadDicArticle(bookDir_, dic_, entry, text, error)) {
    messages_.ShowException(QString::fromStdString(error));
    return;
  }
  QPlainTextEdit& view = article_->TextView();
  SetArticleText(view, FromCp1251(text));
  FindInRichEdit(view, FromCp1251(dic_.DicWords[entry]));
}

void DictionaryWindows::FindInRichEdit(QPlainTextEdit& edit, const QString& word) {
  keyboard_.SelectKeyboardLayout();
  const QTextCursor current = edit.textCursor();
  // Starting at the selection's end makes repeated calls step onward; after the last match the
  // selection stays put, with no wrap to the start.
  const int start = current.hasSelection() ? current.selectionEnd() : 0;
  const int found = FindExactInDocument(*edit.document(), word, start);
  if (found < 0) return;
  edit.setFocus(Qt::OtherFocusReason);
  QTextCursor selection(edit.document());
  selection.setPosition(found);
  // A 5-letter word found at 120 ends at 125, or at 126 when a block break falls inside it.
  selection.setPosition(AdvanceInDocument(*edit.document(), found, static_cast<int>(word.size())),
                        QTextCursor::KeepAnchor);
  edit.setTextCursor(selection);
  ScrollLineToTop(edit, found);
}

void DictionaryWindows::FollowMainWindow() {
  if (buttonUsed_) return;
  const QRect main = mainWindow_.frameGeometry();
  // A main window at x 100, 1000 wide, and a dialog 200 wide give 855; a negative result becomes
  // 0.
  const int left = std::max(0, main.x() + main.width() - dialog_->frameGeometry().width() - 45);
  dialog_->move(left, main.y() + 65);
  article_->move(main.x() + 30, main.y() + 86);
}

}  // namespace spravka
