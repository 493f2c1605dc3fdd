#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "core/book/grow_array.h"
#include "core/book/working_arrays.h"
#include "core/search/page_text_cache.h"
#include "ui/common/skin.h"
#include "ui/search/title_order.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace spravka {

class FormsQuery;
class ResultListView;
class ResultTips;
class WordForms;
class RollPanel;
class SearchColumnButton;
class SearchResultDelegate;
class SearchResultModel;

// The full-text search tab (the page `TabGlobSearch`): the query panel, the
// results list with its two column buttons and the progress bar, and the
// search run. Opening a result and going to the contents are left to the
// window through signals.
class SearchTab final : public QWidget {
  Q_OBJECT

 public:
  // The query the last search ran, as typed, with the options it ran with:
  // what a page opened from the results is marked with.
  struct MarkQuery {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    // In the word-forms mode: the text's forms (null otherwise, or when the
    // text holds no word).
    std::shared_ptr<const FormsQuery> forms;
    bool formsMode = false;
  };

  // titles and files are the contents' lists (1251), read by each search;
  // skin holds the results' item colours when the skin sets them. All three
  // outlive the tab.
  SearchTab(const BookDir& book, const StringList& titles, const StringList& files,
            const std::optional<SkinItemColours>& skin, QWidget* parent = nullptr);
  ~SearchTab() override;
  Q_DISABLE_COPY_MOVE(SearchTab)

  MarkQuery LastQuery() const;
  // Sets the query that marking uses, as a search of it would, without searching.
  void SetLastQuery(const QString& text);
  std::int32_t HitCount() const { return hits_.count(); }
  void FocusQuery();
  // Selects the line of a topic without opening it; nothing when the topic
  // is not among the results shown.
  void SelectSearchResult(int topic);
  // What searches read, kept for the later ones (the book never changes).
  PageTextCache& Pages() { return pages_; }
  // Searches for the query as typed, as "Искать" does.
  void Search();

 Q_SIGNALS:
  // The reader chose a result line: its topic, to be marked with the query
  // that found it.
  void openTopicRequested(int topic, int origin, const spravka::SearchTab::MarkQuery& query);
  // The reader double-clicked the results: the contents, with the selected
  // result's topic (-1 when no line is selected).
  void contentsRequested(int topic);
  // A search found nothing: no page may keep the marks of an earlier one.
  void searchFoundNothing();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePanels();
  void Connect();
  // Handlers, as the controls call them.
  void QueryChanged();
  bool QueryKeyDown(int key);  // true when the key was used
  void OpenChosenResult();
  void ShowChosenInContents();
  void SortByTitle(Qt::MouseButton button);
  void SortByCount(Qt::MouseButton button);
  // "Все формы слова" turned on: the dictionary of forms is read then, not
  // by the first search (the boxes it implies are FormsModeBoxes' job).
  void PrepareForms(bool on);
  // The forms of a query, the dictionary read at the first use; null for no word.
  std::shared_ptr<const FormsQuery> FormsOf(const QString& text) const;
  void SortResults(int mode);
  // The hits were reordered: every line reads anew, the line of topic keep
  // (when not -1) selected again without opening it.
  void ShowSorted(std::int32_t keep);
  std::int32_t SelectedTopic() const;  // of the selected line, or -1
  void FitColumnButtons();             // the count button spans the count column and the list's scroll bar

  const BookDir& book_;
  const StringList& titles_;
  const StringList& files_;
  const std::optional<SkinItemColours>& skin_;
  SearchResultDelegate* delegate_ = nullptr;  // owned by the list
  SearchResultModel* model_ = nullptr;        // owned by the tab
  ResultTips* tips_ = nullptr;                // owned by the list

  RollPanel* queryPanel_ = nullptr;
  QLineEdit* queryEdit_ = nullptr;
  QCheckBox* wholeWordBox_ = nullptr;
  QCheckBox* matchCaseBox_ = nullptr;
  QCheckBox* formsBox_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  RollPanel* resultsPanel_ = nullptr;
  SearchColumnButton* titleButton_ = nullptr;
  SearchColumnButton* countButton_ = nullptr;
  ResultListView* resultList_ = nullptr;
  QProgressBar* progressBar_ = nullptr;

  GrowList<SearchHit> hits_{1000};  // the results in the list's order
  QString lastQuery_;               // the last query as typed
  MarkQuery lastOptions_;           // the options it ran with (its text and forms are not kept here)
  std::int32_t sortMode_ = 0;       // SearchSortMode of core/search/search_order.h; kept for the run
  PageTextCache pages_;
  TitleOrder titleOrder_;
  bool running_ = false;  // a search is in its loop
  mutable std::shared_ptr<const WordForms> dictionary_;
  mutable QString formsText_;  // the text formsQuery_ was made of
  mutable std::shared_ptr<const FormsQuery> formsQuery_;
};

}  // namespace spravka
