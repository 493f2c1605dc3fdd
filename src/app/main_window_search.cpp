// The full-text search: the query panel's handlers and the search run.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include "app/main_window.h"
#include "ui/contents/contents_tab.h"
#include "ui/page/page_view.h"
#include "ui/common/edit_events.h"
#include "ui/common/mouse_up.h"
#include "ui/common/text_convert.h"
#include "core/search/search_order.h"
#include "core/search/search_progress.h"
#include "ui/search/search_result_delegate.h"
#include "core/search/search_run.h"

namespace spravka {
namespace {

QString ResultLine(const std::string& title1251, std::int32_t count) {
  return RowText(title1251) + QLatin1Char('\t') + QString::number(count);
}

}  // namespace

void MainWindow::ConnectSearch() {
  LBGlobalSearch->setItemDelegate(new SearchResultDelegate(&ResultsSkinObject, LBGlobalSearch));
  // Every line is 16 pixels high: the view need not ask each of 20,000 lines its size.
  LBGlobalSearch->setUniformItemSizes(true);
  LBGlobalSearch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBGlobalSearch->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  LBGlobalSearch->setFrameShadow(QFrame::Sunken);
  QPalette palette = LBGlobalSearch->palette();
  palette.setColor(QPalette::Base, QColor(206, 199, 189));  // colour 12437454 is BGR
  LBGlobalSearch->setPalette(palette);

  BindEditKeysAndClicks(
      EditGlobalSearch, [this](int key) { return EditGlobalSearchKeyDown(key); }, [this] { EditGlobalSearchClick(); });
  connect(EditGlobalSearch, &QLineEdit::textChanged, this, &MainWindow::EditGlobalSearch1Change);
  connect(ButtonGlobalSearch, &QPushButton::clicked, this, &MainWindow::ButtonGlobalSearchClick);
  connect(LBGlobalSearch, &CrossListBox::Click, this, &MainWindow::LBGlobalSearchClick);
  connect(LBGlobalSearch, &CrossListBox::DblClick, this, &MainWindow::LBGlobalSearchDblClick);
  // ButtonGlobalSearch is the tab's default button: Enter on the list presses it.
  connect(LBGlobalSearch, &CrossListBox::EnterPressed, this, [this] {
    if (ButtonGlobalSearch->isEnabled()) ButtonGlobalSearch->click();
  });
  BindMouseUp(LBGlobalSearchBtn1, [this](Qt::MouseButton button) { LBGlobalSearchBtn1MouseUp(button); });
  BindMouseUp(LBGlobalSearchBtn2, [this](Qt::MouseButton button) { LBGlobalSearchBtn2MouseUp(button); });
}

void MainWindow::EditGlobalSearch1Change() { ButtonGlobalSearch->setEnabled(IsNonBlankText(EditGlobalSearch->text())); }

bool MainWindow::EditGlobalSearchKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (ButtonGlobalSearch->isEnabled()) ButtonGlobalSearch->click();
  return true;  // the one search of this Enter has run
}

void MainWindow::EditGlobalSearchClick() { EditGlobalSearch->update(); }

void MainWindow::ButtonGlobalSearchClick() {
  // The loop lets paint events through; nothing may start a second search meanwhile.
  if (Search.Running) return;
  Search.Running = true;

  RepaintThrottle throttle(TickCount());
  const int barWidth = PB1->width();
  PB1->setRange(0, barWidth);
  PB1->setValue(0);
  const auto topics = static_cast<std::int32_t>(TopicTitles.size());
  SearchProgress progress(barWidth, topics);
  LBGlobalSearch->clear();
  LBGlobalSearch->repaint();
  Arrays.SearchHits.Clear();
  LastSearchQuery = EditGlobalSearch->text();

  // A character that 1251 cannot hold matches nothing.
  const auto query = ToCp1251(LastSearchQuery);
  const CountOptions options{SeSkinCheckBoxWord->isChecked(), SeSkinCheckBoxRegister->isChecked()};
  const std::size_t files = std::min(TopicFiles.size(), TopicTitles.size());
  SearchRun run(AppDir, std::span<const std::string>(TopicFiles.data(), files),
                query ? PreparedQuery(*query, options) : PreparedQuery::Unmatchable(), &Search.Pages);

  // The lines of the hits from `shown` on, added to the list.
  std::int32_t shown = 0;
  auto showHits = [&] {
    QStringList lines;
    lines.reserve(Arrays.SearchHits.count() - shown);
    for (; shown < Arrays.SearchHits.count(); ++shown) {
      const SearchHit& hit = Arrays.SearchHits[shown];
      lines.append(ResultLine(TopicTitles[static_cast<std::size_t>(hit.topic)], hit.count));
    }
    LBGlobalSearch->addItems(lines);
  };
  for (std::int32_t i = 0; i < run.topicCount(); ++i) {
    if (const std::int32_t k = run.CountOf(i)) Arrays.SearchHits.Append({i, k});
    if (const auto position = progress.After(i)) PB1->setValue(*position);
    if (throttle.Due(TickCount())) {
      showHits();
      LBGlobalSearch->repaint();
      PB1->repaint();
      // Paint the rest of the window too, but take no input until the search ends.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
  }
  if (shown == 0) {
    // Nothing shown yet: sort first, then fill the list once, in its order.
    SortSearchResults(Search.SearchSortMode);
    showHits();
  } else {
    showHits();
    SortSearchResults(Search.SearchSortMode);
  }
  if (LBGlobalSearch->count() > 0) {
    LBGlobalSearch->setCurrentRow(0);
    LBGlobalSearchClick();
  } else if (!CppWebBrowser1->Marks().empty()) {
    // A query found nowhere leaves no marks of an earlier one on the page.
    CppWebBrowser1->Mark({});
  }
  SearchColumnButtons();
  Search.Running = false;
}

void MainWindow::LBGlobalSearchClick() {
  const int line = LBGlobalSearch->SelectedLine();
  if (line < 0 || line >= Arrays.SearchHits.count()) return;
  OpenTopic(Arrays.SearchHits[line].topic, OriginSearch);
}

void MainWindow::LBGlobalSearchDblClick() {
  SeSkinPageControl1->setCurrentIndex(0);
  TabMain->setFocus();
  const int line = LBGlobalSearch->SelectedLine();
  if (line >= 0 && line < Arrays.SearchHits.count()) TabMain->SelectTopicNode(Arrays.SearchHits[line].topic);
}

}  // namespace spravka
