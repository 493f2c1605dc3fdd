#pragma once

#include <QObject>
#include <cstdint>

#include "core/book/grow_array.h"
#include "core/book/list_file.h"

class QPlainTextEdit;
class QWidget;

namespace spravka {

class ArticleWindow;
class BookDir;
class DictionaryDialog;
class KeyboardLayout;
class SkinMessage;
struct DicLists;

// The dictionary's two windows, the dialog and the article window, and what
// serves them: the headword search, the article loading and the placement of
// both beside the main window. Both windows are children of the main window,
// created hidden in this order; the main window keeps its toolbar button in
// step through dialogVisibilityChanged.
class DictionaryWindows final : public QObject {
  Q_OBJECT

 public:
  DictionaryWindows(QWidget& mainWindow, const BookDir& bookDir, const DicLists& dic, const SkinMessage& messages,
                    KeyboardLayout& keyboard);
  Q_DISABLE_COPY_MOVE(DictionaryWindows)

  DictionaryDialog& Dialog() const { return *dialog_; }
  ArticleWindow& Article() const { return *article_; }

  // The entries whose headwords contain the query (at their start only,
  // when asked), folded for case, become the hits; gives their number. -1
  // and nothing changed for a blank query.
  int SearchDictionary(const QString& query, bool onlyAtStart);
  // The dictionary entry of each row of the last search.
  const GrowList<std::int32_t>& Hits() const { return hits_; }
  // The headwords the rows show (read only once a search has waited for them).
  const ListLines& Headwords() const;

  // Shows (and brings forward) or hides the dialog; what Ctrl+D does.
  void ShowDicDialog(bool show);
  // The reader released the toolbar button with the left button; it is now
  // down or up. From then on the windows stay where the reader puts them.
  void DictionaryButtonReleased(bool down);
  bool ButtonUsed() const { return buttonUsed_; }

  // Shows the article window with the article of a row of the last search,
  // its headword selected. Nothing for a row out of range.
  void OpenDicArticle(int row);
  // Selects the next exact occurrence of word after the selection (from the
  // start without one) and scrolls its line to the top; nothing when none.
  void FindInRichEdit(QPlainTextEdit& edit, const QString& word);

  // The main window was resized: until the reader uses the toolbar button the
  // dialog stands at its top right and the article window at its top left.
  void FollowMainWindow();

  // The dialog was hidden by the program or the reader (not minimised).
  void DialogHidden();

 Q_SIGNALS:
  // The toolbar button is to show this: down while the dialog is shown.
  void dialogVisibilityChanged(bool visible);

 private:
  QWidget& mainWindow_;
  const BookDir& bookDir_;
  const DicLists& dic_;
  const SkinMessage& messages_;
  KeyboardLayout& keyboard_;
  DictionaryDialog* dialog_ = nullptr;
  ArticleWindow* article_ = nullptr;
  GrowList<std::int32_t> hits_{1000};
  bool buttonUsed_ = false;
};

}  // namespace spravka
