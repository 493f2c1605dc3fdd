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
  GSRPanel1 = new RollPanel(QStringLiteral("GSRPanel1"), this);
  GSRPanel1->setAccessibleName(QStringLiteral("Запрос"));
  GSRPanel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  EditGlobalSearch = Named(new QLineEdit(GSRPanel1), "EditGlobalSearch", QStringLiteral("Текст для поиска"));
  SetSkinObject(EditGlobalSearch, "Edit");
  SeSkinCheckBoxWord = new QCheckBox(QStringLiteral("Слово целиком"), GSRPanel1);
  Named(SeSkinCheckBoxWord, "SeSkinCheckBoxWord", SeSkinCheckBoxWord->text());
  SeSkinCheckBoxRegister = new QCheckBox(QStringLiteral("С учетом регистра"), GSRPanel1);
  Named(SeSkinCheckBoxRegister, "SeSkinCheckBoxRegister", SeSkinCheckBoxRegister->text());
  CheckBoxForms = new QCheckBox(QStringLiteral("Все формы слова"), GSRPanel1);
  Named(CheckBoxForms, "CheckBoxForms", CheckBoxForms->text());
  ButtonGlobalSearch = new QPushButton(QStringLiteral("Искать"), GSRPanel1);
  Named(ButtonGlobalSearch, "ButtonGlobalSearch", ButtonGlobalSearch->text());
  ButtonGlobalSearch->setEnabled(false);
  ButtonGlobalSearch->setDefault(true);

  QVBoxLayout* query = GSRPanel1->ClientLayout();
  query->setContentsMargins(8, 8, 8, 8);
  query->setSpacing(5);
  query->addWidget(EditGlobalSearch);
  auto* optionsRow = new QHBoxLayout;
  optionsRow->setSpacing(6);
  auto* options = new QVBoxLayout;
  options->setSpacing(3);
  options->addWidget(SeSkinCheckBoxWord);
  options->addWidget(SeSkinCheckBoxRegister);
  options->addWidget(CheckBoxForms);
  optionsRow->addLayout(options);
  optionsRow->addWidget(ButtonGlobalSearch, 0, Qt::AlignBottom);
  optionsRow->addStretch(1);
  query->addLayout(optionsRow);
  tabLayout->addWidget(GSRPanel1);

  // The results: the column buttons over the list, the progress bar under it.
  GSRPanel2 = new RollPanel(QStringLiteral("GSRPanel2"), this);
  GSRPanel2->setAccessibleName(QStringLiteral("Найденные темы"));
  LBGlobalSearchBtn1 = new SearchColumnButton(QStringLiteral("Тема"), GSRPanel2);
  Named(LBGlobalSearchBtn1, "LBGlobalSearchBtn1", LBGlobalSearchBtn1->text());
  LBGlobalSearchBtn1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  LBGlobalSearchBtn2 = new SearchColumnButton(QStringLiteral("Кол."), GSRPanel2);
  Named(LBGlobalSearchBtn2, "LBGlobalSearchBtn2", LBGlobalSearchBtn2->text());
  LBGlobalSearchBtn2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Speed buttons: a click leaves the focus where it was.
  LBGlobalSearchBtn1->setFocusPolicy(Qt::NoFocus);
  LBGlobalSearchBtn2->setFocusPolicy(Qt::NoFocus);
  LBGlobalSearch = Named(new ResultListView(GSRPanel2), "LBGlobalSearch", QStringLiteral("Результаты поиска"));
  model_ = new SearchResultModel(hits_, titles_, this);
  LBGlobalSearch->setModel(model_);
  SetSkinObject(LBGlobalSearch, "ListBox");
  PB1 = Named(new QProgressBar(GSRPanel2), "PB1", QStringLiteral("Ход поиска"));
  PB1->setRange(0, 100);
  PB1->setValue(0);
  PB1->setTextVisible(false);

  QVBoxLayout* results = GSRPanel2->ClientLayout();
  results->setContentsMargins(4, 4, 4, 4);
  results->setSpacing(0);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(0);
  columns->addWidget(LBGlobalSearchBtn1, 1);
  columns->addWidget(LBGlobalSearchBtn2);
  results->addLayout(columns);
  results->addWidget(LBGlobalSearch, 1);
  results->addSpacing(4);
  results->addWidget(PB1);
  tabLayout->addWidget(GSRPanel2, 1);
  BindDefaultButton(this, ButtonGlobalSearch);
  SearchColumnButtons();
}

void SearchTab::Connect() {
  delegate_ = new SearchResultDelegate(&skin_, LBGlobalSearch);
  LBGlobalSearch->setItemDelegate(delegate_);
  // Every line is as high as the next: the view need not ask each of 20,000 lines its size.
  LBGlobalSearch->setUniformItemSizes(true);
  LBGlobalSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LBGlobalSearch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBGlobalSearch->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  LBGlobalSearch->setFrameShadow(QFrame::Sunken);
  // The viewport narrows when the scroll bar comes: the count button follows.
  LBGlobalSearch->viewport()->installEventFilter(this);
  tips_ = new ResultTips(*LBGlobalSearch, hits_, book_, files_);

  BindEditKeysAndClicks(
      EditGlobalSearch, [this](int key) { return EditGlobalSearchKeyDown(key); },
      [this] { EditGlobalSearch->update(); });
  connect(EditGlobalSearch, &QLineEdit::textChanged, this, &SearchTab::EditGlobalSearch1Change);
  connect(ButtonGlobalSearch, &QPushButton::clicked, this, &SearchTab::ButtonGlobalSearchClick);
  new FormsModeBoxes(CheckBoxForms, SeSkinCheckBoxWord, SeSkinCheckBoxRegister);
  connect(CheckBoxForms, &QCheckBox::toggled, this, &SearchTab::CheckBoxFormsClick);
  connect(LBGlobalSearch, &ResultListView::Click, this, &SearchTab::LBGlobalSearchClick);
  connect(LBGlobalSearch, &ResultListView::DblClick, this, &SearchTab::LBGlobalSearchDblClick);
  // ButtonGlobalSearch is the tab's default button: Enter on the list presses it.
  connect(LBGlobalSearch, &ResultListView::EnterPressed, this, [this] {
    if (ButtonGlobalSearch->isEnabled()) ButtonGlobalSearch->click();
  });
  BindMouseUp(LBGlobalSearchBtn1, [this](Qt::MouseButton button) { LBGlobalSearchBtn1MouseUp(button); });
  BindMouseUp(LBGlobalSearchBtn2, [this](Qt::MouseButton button) { LBGlobalSearchBtn2MouseUp(button); });
}

bool SearchTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && LBGlobalSearch && watched == LBGlobalSearch->viewport()) {
    SearchColumnButtons();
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
  lastOptions_ = MarkQuery{
      {}, SeSkinCheckBoxRegister->isChecked(), SeSkinCheckBoxWord->isChecked(), nullptr, CheckBoxForms->isChecked()};
}

void SearchTab::CheckBoxFormsClick(bool on) {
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

void SearchTab::FocusQuery() { EditGlobalSearch->setFocus(); }

void SearchTab::EditGlobalSearch1Change() { ButtonGlobalSearch->setEnabled(IsNonBlankText(EditGlobalSearch->text())); }

bool SearchTab::EditGlobalSearchKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (ButtonGlobalSearch->isEnabled()) ButtonGlobalSearch->click();
  return true;  // the one search of this Enter has run
}

void SearchTab::ButtonGlobalSearchClick() {
  // The loop lets paint events through; nothing may start a second search meanwhile.
  if (running_) return;
  running_ = true;
  // Whatever way the search ends, a later one may start.
  std::unique_ptr<bool, void (*)(bool*)> stillRunning(&running_, [](bool* flag) { *flag = false; });
  // The window answers during the loop, but takes no input that could act on the search.
  std::optional<SearchInputGate> gate(std::in_place);

  RepaintThrottle throttle(TickCount());
  const int barWidth = PB1->width();
  PB1->setRange(0, barWidth);
  PB1->setValue(0);
  const auto topics = static_cast<std::int32_t>(titles_.size());
  SearchProgress progress(barWidth, topics);
  model_->Clear();
  LBGlobalSearch->repaint();
  hits_.Clear();
  SetLastQuery(EditGlobalSearch->text());

  // A character that 1251 cannot hold matches nothing.
  const auto query = ToCp1251(lastQuery_);
  const CountOptions options{SeSkinCheckBoxWord->isChecked(), SeSkinCheckBoxRegister->isChecked()};
  PreparedQuery prepared = PreparedQuery::Unmatchable();
  if (CheckBoxForms->isChecked()) {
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
      PB1->setValue(progress.position());
      barTick = now;
    }
    if (throttle.Due(now)) {
      model_->ShowNewHits();
      PB1->setValue(progress.position());
      LBGlobalSearch->repaint();
      PB1->repaint();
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
  PB1->setValue(progress.position());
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
  if (LBGlobalSearch->count() > 0) {
    LBGlobalSearch->SetSelectedLine(0);
    LBGlobalSearchClick();
  } else {
    Q_EMIT searchFoundNothing();
  }
  SearchColumnButtons();
  const auto closes = gate->TakeDeferredCloses();
  gate.reset();
  stillRunning.reset();
  // Last: a window closed now may take this tab with it.
  for (const QPointer<QWidget>& window : closes) {
    if (window) window->close();
  }
  if (failure) std::rethrow_exception(failure);  // reported by the application, as any handler's
}

void SearchTab::LBGlobalSearchClick() {
  const int line = LBGlobalSearch->SelectedLine();
  if (line < 0 || line >= hits_.count()) return;
  Q_EMIT openTopicRequested(hits_[line].topic, OriginSearch, LastQuery());
}

void SearchTab::LBGlobalSearchDblClick() {
  const int line = LBGlobalSearch->SelectedLine();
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
  if (line < 0 || line >= LBGlobalSearch->count()) return;
  // Selected by the program: no click, so nothing opens.
  if (LBGlobalSearch->SelectedLine() != line) LBGlobalSearch->SetSelectedLine(line);
}

std::int32_t SearchTab::SelectedTopic() const {
  const int selected = LBGlobalSearch->SelectedLine();
  return selected >= 0 && selected < hits_.count() ? hits_[selected].topic : -1;
}

void SearchTab::SortSearchResults(int mode) {
  const std::int32_t keep = SelectedTopic();
  // Titles are compared in the collation of the reader's locale, ignoring
  // case, as spravka-cli compares them.
  SortSearchHitsByPlace(std::span<SearchHit>(hits_.begin(), hits_.end()), mode, titleOrder_.Places());
  ShowSorted(keep);
}

void SearchTab::ShowSorted(std::int32_t keep) {
  model_->Reordered();
  if (keep < 0) return;
  const int lines = std::min(LBGlobalSearch->count(), static_cast<int>(hits_.count()));
  for (int i = 0; i < lines; ++i) {
    // Selected by the program: no click, so nothing opens.
    if (hits_[i].topic == keep) LBGlobalSearch->SetSelectedLine(i);
  }
}

void SearchTab::LBGlobalSearchBtn1MouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  sortMode_ = NextModeForTitleButton(sortMode_);
  SortSearchResults(sortMode_);
}

void SearchTab::LBGlobalSearchBtn2MouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  sortMode_ = NextModeForCountButton(sortMode_);
  SortSearchResults(sortMode_);
}

void SearchTab::SearchColumnButtons() {
  // The count button spans the lines' count column, the list's frame and,
  // while it shows, the list's scroll bar; the title button takes the rest.
  const int besideViewport = LBGlobalSearch->width() - LBGlobalSearch->viewport()->width();
  // The count column widens when the caption needs more than the usual 40 pixels.
  const int column = std::max(SearchResultDelegate::kCountColumnWidth,
                              LBGlobalSearchBtn2->CaptionWidth() - 6 - 2 * LBGlobalSearch->frameWidth());
  if (delegate_ && delegate_->CountColumnWidth() != column) {
    delegate_->SetCountColumnWidth(column);
    LBGlobalSearch->viewport()->update();
  }
  LBGlobalSearchBtn2->SetColumnWidth(column + std::max(besideViewport, 0) + 6);
}

}  // namespace spravka
