#pragma once

#include <QWidget>
#include <cstdint>

#include "core/book/book_lists.h"
#include "core/book/grow_array.h"
#include "core/crossword/cross_page.h"

class QLineEdit;
class QPushButton;

namespace spravka {

class CrossListBox;
class SkinMessage;

// The crossword tab (object name KrswrdTabSheet): a pattern such as "к+т"
// with "+" for an unknown letter, "Искать", "Помощь" and the list of the
// words that fit. Picking a word that has a page asks for that page through
// crossPageRequested; the window opens it and locates the word's text.
class CrosswordTab final : public QWidget {
  Q_OBJECT

 public:
  // The lists are the book's, loaded by the window and kept for its life;
  // the presenter shows the help text.
  CrosswordTab(const CrossLists& cross, const SkinMessage& messages, QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(CrosswordTab)

  // Lists the words that fit the pattern and gives their number; -1 for a
  // blank pattern, which leaves the list as it was.
  std::int32_t FindCrossWords(const QString& pattern);

  // Selects the line of a listed word without opening it again; false when
  // the word is not among the results, and then nothing changes.
  bool SelectCrossResult(int word);

  // How many words the list holds.
  std::int32_t HitCount() const { return hits_.count(); }

  // The keyboard goes to the pattern, as when the tab is brought to the front.
  void FocusPattern();

 Q_SIGNALS:
  // The reader picked a word that has a page: the page and the text to locate (1251).
  void crossPageRequested(int word, const spravka::CrossTarget& target);

 private:
  void FindTextChanged();
  bool FindKeyDown(int key);  // true when the key was used
  void RepaintFindEdit();
  void Search();
  void ShowHelp();
  void OpenChosenWord();  // a click or a key that moves the selection
  void OpenCrossResult(int line);

  const CrossLists& cross_;
  const SkinMessage& messages_;
  QLineEdit* patternEdit_ = nullptr;
  QPushButton* findButton_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  CrossListBox* wordList_ = nullptr;
  GrowList<std::int32_t> hits_{1000};  // the word of each line of the list
};

}  // namespace spravka
