#include "ui/search/search_tab.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/book/codepage.h"
#include "core/search/forms_query.h"
#include "core/search/search_order.h"
#include "core/search/search_progress.h"
#include "core/search/search_run.h"
#include "core/text/word_forms.h"
#include "ui/common/default_button.h"
#include "ui/common/edit_events.h"
#include "ui/common/forms_mode_boxes.h"
#include "ui/common/mouse_up.h"
#include "ui/common/roll_panel.h"
#include "ui/common/text_convert.h"
#include "ui/search/hit_collector.h"
#include "ui/search/result_list_view.h"
#include "ui/search/result_tips.h"
#include "ui/search/search_input_gate.h"
#include "ui/search/search_result_delegate.h"
#include "ui/search/search_result_model.h"

namespace spravka {

// A column heading over the results: as high as a line of its font, and,
// given a column width, exactly that wide.
class SearchColumnButton final : public QPushButton {
 public:
  SearchColumnButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

  void SetColumnWidth(int width) {
    if (width == columnWidth_) return;
    columnWidth_ = width;
    updateGeometry();
  }

  QSize sizeHint() const override { return Fit({columnWidth_, QFontMetrics(font()).height() + 4}); }
  // The narrowest width at which the caption shows whole, a skin's padding included.
  int CaptionWidth() const { return Fit({0, QFontMetrics(font()).height() + 4}).width(); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  // Grows a size until the style's contents rectangle holds the caption.
  QSize Fit(QSize size) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(), size);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text()) + metrics.averageCharWidth();
    return size + QSize(std::max(0, width - contents.width()), std::max(0, metrics.height() - contents.height()));
  }

  int columnWidth_ = 0;
};

namespace {

constexpr std::uint32_t kBarFrameMs = 16;
// The loop hands the window its events this often, well inside a frame.
constexpr std::uint32_t kYieldMs = 10;

template <class T>
T* Named(T* widget, const char* name, const QString& accessibleName) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessibleName);
  return widget;
}

}  // namespace

SearchTab::SearchTab(const BookDir& book, const StringList& titles, const StringList& files,
                     const std::optional<SkinItemColours>& skin, QWidget* parent)
    : QWidget(parent), book_(book), titles_(titles), files_(files), skin_(skin), titleOrder_(titles) {
  setObjectName(QStringLiteral("TabGlobSearch"));
  CreatePanels();
  Connect();
}

SearchTab::~SearchTab() = default;

void SearchTab::CreatePanels() {
  auto* tabLayout = new QVBoxLayout(this);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  tabLayout->setSpacing(0);

  // The query: the edit across the panel, the two options under it and the
  // button beside them.
  queryPanel_ = new RollPanel(QStringLiteral("GSRPanel1"), this);
  queryPanel_->setAccessibleName(QStringLiteral("Запрос"));
  queryPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  queryEdit_ = Named(new QLineEdit(queryPanel_), "EditGlobalSearch", QStringLiteral("Текст для поиска"));
  SetSkinObject(queryEdit_, "Edit");
  wholeWordBox_ = new QCheckBox(QStringLiteral("Слово целиком"), queryPanel_);
  Named(wholeWordBox_, "SeSkinCheckBoxWord", wholeWordBox_->text());
  matchCaseBox_ = new QCheckBox(QStringLiteral("С учетом регистра"), queryPanel_);
  Named(matchCaseBox_, "SeSkinCheckBoxRegister", matchCaseBox_->text());
  formsBox_ = new QCheckBox(QStringLiteral("Все формы слова"), queryPanel_);
  Named(formsBox_, "CheckBoxForms", formsBox_->text());
  searchButton_ = new QPushButton(QStringLiteral("Искать"), queryPanel_);
  Named(searchButton_, "ButtonGlobalSearch", searchButton_->text());
  searchButton_->setEnabled(false);
  searchButton_->setDefault(true);

  QVBoxLayout* query = queryPanel_->ClientLayout();
  query->setContentsMargins(8, 8, 8, 8);
  query->setSpacing(5);
  query->addWidget(queryEdit_);
  auto* optionsRow = new QHBoxLayout;
  optionsRow->setSpacing(6);
  auto* options = new QVBoxLayout;
  options->setSpacing(3);
  options->addWidget(wholeWordBox_);
  options->addWidget(matchCaseBox_);
  options->addWidget(formsBox_);
  optionsRow->addLayout(options);
  optionsRow->addWidget(searchButton_, 0, Qt::AlignBottom);
  optionsRow->addStretch(1);
  query->addLayout(optionsRow);
  tabLayout->addWidget(queryPanel_);

  // The results: the column buttons over the list, the progress bar under it.
  resultsPanel_ = new RollPanel(QStringLiteral("GSRPanel2"), this);
  resultsPanel_->setAccessibleName(QStringLiteral("Найденные темы"));
  titleButton_ = new SearchColumnButton(QStringLiteral("Тема"), resultsPanel_);
  Named(titleButton_, "LBGlobalSearchBtn1", titleButton_->text());
  titleButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  countButton_ = new SearchColumnButton(QStringLiteral("Кол."), resultsPanel_);
  Named(countButton_, "LBGlobalSearchBtn2", countButton_->text());
  countButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Speed buttons: a click leaves the focus where it was.
  titleButton_->setFocusPolicy(Qt::NoFocus);
  countButton_->setFocusPolicy(Qt::NoFocus);
  resultList_ = Named(new ResultListView(resultsPanel_), "LBGlobalSearch", QStringLiteral("Результаты поиска"));
  model_ = new SearchResultModel(hits_, titles_, this);
  resultList_->setModel(model_);
  SetSkinObject(resultList_, "ListBox");
  progressBar_ = Named(new QProgressBar(resultsPanel_), "PB1", QStringLiteral("Ход поиска"));
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);

  QVBoxLayout* results = resultsPanel_->ClientLayout();
  results->setContentsMargins(4, 4, 4, 4);
  results->setSpacing(0);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(0);
  columns->addWidget(titleButton_, 1);
  columns->addWidget(countButton_);
  results->addLayout(columns);
  results->addWidget(resultList_, 1);
  results->addSpacing(4);
  results->addWidget(progressBar_);
  tabLayout->addWidget(resultsPanel_, 1);
  BindDefaultButton(this, searchButton_);
  FitColumnButtons();
}

void SearchTab::Connect() {
  delegate_ = new SearchResultDelegate(&skin_, resultList_);
  resultList_->setItemDelegate(delegate_);
  // Every line is as high as the next: the view need not ask each of 20,000 lines its size.
  resultList_->setUniformItemSizes(true);
  resultList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resultList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  resultList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  resultList_->setFrameShadow(QFrame::Sunken);
  // The viewport narrows when the scroll bar comes: the count button follows.
  resultList_->viewport()->installEventFilter(this);
  tips_ = new ResultTips(*resultList_, hits_, book_, files_);

  BindEditKeysAndClicks(
      queryEdit_, [this](int key) { return QueryKeyDown(key); }, [this] { queryEdit_->update(); });
  connect(queryEdit_, &QLineEdit::textChanged, this, &SearchTab::QueryChanged);
  connect(searchButton_, &QPushButton::clicked, this, &SearchTab::Search);
  new FormsModeBoxes(formsBox_, wholeWordBox_, matchCaseBox_);
  connect(formsBox_, &QCheckBox::toggled, this, &SearchTab::PrepareForms);
  connect(resultList_, &ResultListView::Click, this, &SearchTab::OpenChosenResult);
  connect(resultList_, &ResultListView::DblClick, this, &SearchTab::ShowChosenInContents);
  // searchButton_ is the tab's default button: Enter on the list presses it.
  connect(resultList_, &ResultListView::EnterPressed, this, [this] {
    if (searchButton_->isEnabled()) searchButton_->click();
  });
  BindMouseUp(titleButton_, [this](Qt::MouseButton button) { SortByTitle(button); });
  BindMouseUp(countButton_, [this](Qt::MouseButton button) { SortByCount(button); });
}

bool SearchTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && resultList_ && watched == resultList_->viewport()) {
    FitColumnButtons();
  }
  return QWidget::eventFilter(watched, event);
}

SearchTab::MarkQuery SearchTab::LastQuery() const {
  MarkQuery query = lastOptions_;
  query.text = lastQuery_;
  if (query.formsMode) query.forms = FormsOf(lastQuery_);
  return query;
}

void SearchTab::SetLastQuery(const QString& text) {
  lastQuery_ = text;
  lastOptions_ = MarkQuery{{}, matchCaseBox_->isChecked(), wholeWordBox_->isChecked(), nullptr, formsBox_->isChecked()};
}

void SearchTab::PrepareForms(bool on) {
  // Read when the mode is chosen (a few tens of milliseconds), not by the first search.
  if (on && !dictionary_) dictionary_ = WordForms::LoadDefault();
}

std::shared_ptr<const FormsQuery> SearchTab::FormsOf(const QString& text) const {
  if (formsQuery_ && formsText_ == text) return formsQuery_;
  if (!dictionary_) dictionary_ = WordForms::LoadDefault();
  const auto bytes = ToCp1251(text);
  formsText_ = text;
  formsQuery_ = dictionary_ && bytes ? FormsQuery::Make(*bytes, *dictionary_) : nullptr;
  return formsQuery_;
}

void SearchTab::FocusQuery() { queryEdit_->setFocus(); }

void SearchTab::QueryChanged() { searchButton_->setEnabled(IsNonBlankText(queryEdit_->text())); }

bool SearchTab::QueryKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (searchButton_->isEnabled()) searchButton_->click();
  return true;  // the one search of this Enter has run
}

void SearchTab::Search() {
  // The loop lets paint events through; nothing may start a second search meanwhile.
  if (running_) return;
  running_ = true;
  // Whatever way the search ends, a later one may start.
  std::unique_ptr<bool, void (*)(bool*)> stillRunning(&running_, [](bool* flag) { *flag = false; });
  // The window answers during the loop, but takes no input that could act on the search.
  std::optional<SearchInputGate> gate(std::in_place);

  RepaintThrottle throttle(TickCount());
  const int barWidth = progressBar_->width();
  progressBar_->setRange(0, barWidth);
  progressBar_->setValue(0);
  const auto topics = static_cast<std::int32_t>(titles_.size());
  SearchProgress progress(barWidth, topics);
  model_->Clear();
  resultList_->repaint();
  hits_.Clear();
  SetLastQuery(queryEdit_->text());

  // A character that 1251 cannot hold matches nothing.
  const auto query = ToCp1251(lastQuery_);
  const CountOptions options{wholeWordBox_->isChecked(), matchCaseBox_->isChecked()};
  PreparedQuery prepared = PreparedQuery::Unmatchable();
  if (formsBox_->isChecked()) {
    prepared = PreparedQuery(FormsOf(lastQuery_));
  } else if (query) {
    prepared = PreparedQuery(*query, options);
  }
  const std::size_t files = std::min(files_.size(), titles_.size());
  // The passages of the lines' tooltips follow the rules of this search.
  tips_->SetQuery(prepared);
  // The run is prepared, counted and ended on a thread of its own, with a
  // resolver of its own (the window's one keeps listings); the window's
  // thread shows what has come every slice and answers its events between.
  const std::span<const std::string> topicFiles(files_.data(), files);
  HitCollector::MakeRun makeRun = [root = book_.root(), topicFiles, prepared = std::move(prepared),
                                   cache = &pages_]() mutable {
    const BookDir book(root);
    return std::make_unique<SearchRun>(book, topicFiles, std::move(prepared), cache);
  };

  // The first search orders the titles while the helpers count.
  titleOrder_.PrepareInBackground();
  QEventLoop wait;
  HitCollector collector(std::move(makeRun),
                         [&wait] { QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection); });
  std::vector<SearchHit> taken;
  std::int32_t shownTopics = 0;
  // The bar repaints at once each time it moves, so it moves at most once a
  // frame (hundreds of repaints would cost a short search a tenth of its time).
  std::uint32_t barTick = TickCount();
  const auto showProgress = [&] {
    const std::int32_t done = collector.Take(taken);
    for (const SearchHit& hit : taken) hits_.Append(hit);
    taken.clear();
    bool moved = false;
    for (; shownTopics < done; ++shownTopics) moved = progress.After(shownTopics).has_value() || moved;
    const std::uint32_t now = TickCount();
    if (moved && now - barTick >= kBarFrameMs) {
      progressBar_->setValue(progress.position());
      barTick = now;
    }
    if (throttle.Due(now)) {
      model_->ShowNewHits();
      progressBar_->setValue(progress.position());
      resultList_->repaint();
      progressBar_->repaint();
    }
  };
  QTimer slice;
  slice.setInterval(static_cast<int>(kYieldMs));
  connect(&slice, &QTimer::timeout, this, showProgress);
  slice.start();
  // Returns early only when the application quits; the counts are waited for all the same.
  wait.exec();
  slice.stop();
  collector.Join();
  showProgress();
  // A run that could not be made or went on (out of memory, no thread): what
  // it found is shown as usual, then the reader is told why it stopped.
  std::exception_ptr failure = collector.Failure();
  progressBar_->setValue(progress.position());
  // A first search may outrun the titles' order: the window answers while it is finished.
  while (!titleOrder_.WaitFor(std::chrono::milliseconds(kYieldMs))) QApplication::processEvents();
  // Sorting a large book's results takes several slices: it is done on a
  // copy on a thread of its own, the window answering meanwhile, and then
  // shown at once as the lines' new order.
  std::vector<SearchHit> sorted(hits_.begin(), hits_.end());
  {
    const std::span<const std::int32_t> places = titleOrder_.Places();
    auto sorting = std::async(std::launch::async, [&sorted, mode = sortMode_, places] {
      SortSearchHitsByPlace(std::span<SearchHit>(sorted), mode, places);
    });
    while (sorting.wait_for(std::chrono::milliseconds(kYieldMs)) != std::future_status::ready) {
      QApplication::processEvents();
    }
    try {
      sorting.get();
    } catch (...) {
      // The lines stay in topic order; the reader is told why.
      if (!failure) failure = std::current_exception();
      sorted.assign(hits_.begin(), hits_.end());
    }
  }
  const std::int32_t keep = SelectedTopic();
  if (model_->shownCount() == 0) {
    // Nothing shown yet: the lines shown once, in their order.
    std::copy(sorted.begin(), sorted.end(), hits_.begin());
    model_->ShowNewHits();
  } else {
    model_->ShowNewHits();
    std::copy(sorted.begin(), sorted.end(), hits_.begin());
    ShowSorted(keep);
  }
  if (resultList_->count() > 0) {
    resultList_->SetSelectedLine(0);
    OpenChosenResult();
  } else {
    Q_EMIT searchFoundNothing();
  }
  FitColumnButtons();
  const auto closes = gate->TakeDeferredCloses();
  gate.reset();
  stillRunning.reset();
  // Last: a window closed now may take this tab with it.
  for (const QPointer<QWidget>& window : closes) {
    if (window) window->close();
  }
  if (failure) std::rethrow_exception(failure);  // reported by the application, as any handler's
}

void SearchTab::OpenChosenResult() {
  const int line = resultList_->SelectedLine();
  if (line < 0 || line >= hits_.count()) return;
  Q_EMIT openTopicRequested(hits_[line].topic, OriginSearch, LastQuery());
}

void SearchTab::ShowChosenInContents() {
  const int line = resultList_->SelectedLine();
  Q_EMIT contentsRequested(line >= 0 && line < hits_.count() ? hits_[line].topic : -1);
}

void SearchTab::SelectSearchResult(int topic) {
  if (topic < 0) return;
  int line = -1;
  for (std::int32_t i = 0; i < hits_.count(); ++i) {
    if (hits_[i].topic == topic) {
      line = i;
      break;
    }
  }
  if (line < 0 || line >= resultList_->count()) return;
  // Selected by the program: no click, so nothing opens.
  if (resultList_->SelectedLine() != line) resultList_->SetSelectedLine(line);
}

std::int32_t SearchTab::SelectedTopic() const {
  const int selected = resultList_->SelectedLine();
  return selected >= 0 && selected < hits_.count() ? hits_[selected].topic : -1;
}

void SearchTab::SortResults(int mode) {
  const std::int32_t keep = SelectedTopic();
  // Titles are compared in the collation of the reader's locale, ignoring
  // case, as spravka-cli compares them.
  SortSearchHitsByPlace(std::span<SearchHit>(hits_.begin(), hits_.end()), mode, titleOrder_.Places());
  ShowSorted(keep);
}

void SearchTab::ShowSorted(std::int32_t keep) {
  model_->Reordered();
  if (keep < 0) return;
  const int lines = std::min(resultList_->count(), static_cast<int>(hits_.count()));
  for (int i = 0; i < lines; ++i) {
    // Selected by the program: no click, so nothing opens.
    if (hits_[i].topic == keep) resultList_->SetSelectedLine(i);
  }
}

void SearchTab::SortByTitle(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  sortMode_ = NextModeForTitleButton(sortMode_);
  SortResults(sortMode_);
}

void SearchTab::SortByCount(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  sortMode_ = NextModeForCountButton(sortMode_);
  SortResults(sortMode_);
}

void SearchTab::FitColumnButtons() {
  // The count button spans the lines' count column, the list's frame and,
  // while it shows, the list's scroll bar; the title button takes the rest.
  const int besideViewport = resultList_->width() - resultList_->viewport()->width();
  // The count column widens when the caption needs more than the usual 40 pixels.
  const int column = std::max(SearchResultDelegate::kCountColumnWidth,
                              countButton_->CaptionWidth() - 6 - 2 * resultList_->frameWidth());
  if (delegate_ && delegate_->CountColumnWidth() != column) {
    delegate_->SetCountColumnWidth(column);
    resultList_->viewport()->update();
  }
  countButton_->SetColumnWidth(column + std::max(besideViewport, 0) + 6);
}

}  // namespace spravka
