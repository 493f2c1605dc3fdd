// The window during a long search: its timers fire, the progress moves and
// a splitter drags, while a second search, typing and clicks on the filling
// list do nothing and a close waits for the search's end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

#include "core/book/book_dir.h"
#include "gui/gui_support.h"
#include "support/temp_book.h"
#include "ui/common/skin.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

using test::Cp1251;
using test::TempBook;

// Enough small pages, counted on one core, that the search outlasts many of
// the loop's slices: every page holds the word once, so every page is a result.
constexpr int kPages = 20000;

struct LargeBook {
  LargeBook() {
    titles.emplace_back(Cp1251("Раздел"));
    files.emplace_back();
    const std::string body = "<p>" + std::string(1500, 'x') + " сад</p>";
    for (int i = 1; i <= kPages; ++i) {
      const std::string file = "p" + std::to_string(i) + ".htm";
      book.WriteText("Data/Information/" + file, body);
      titles.push_back(Cp1251("Тема " + std::to_string(i)));
      files.push_back(file);
    }
  }
  TempBook book;
  BookDir dir{book.root()};
  StringList titles;
  StringList files;
};

LargeBook& SharedBook() {
  static LargeBook book;  // written once for every test here
  return book;
}

class SearchDuringLoop : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__linux__)
    // One core: the search counts on the window's own thread, its longest case.
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
#endif
    splitter.addWidget(&side);
    splitter.addWidget(tab);
    splitter.resize(600, 440);
    splitter.setSizes({200, 400});
    splitter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
    edit = test::Find<QLineEdit>(*tab, "EditGlobalSearch");
    list = test::Find<QListView>(*tab, "LBGlobalSearch");
    button = test::Find<QPushButton>(*tab, "ButtonGlobalSearch");
    bar = test::Find<QProgressBar>(*tab, "PB1");
    ASSERT_TRUE(edit && list && button && bar);
    edit->setFocus();
    test::TypeText(edit, QStringLiteral("сад"));
  }

  void TearDown() override {
#if defined(__linux__)
    ::sched_setaffinity(0, sizeof allowed, &allowed);
#endif
  }

  // Presses the search button; tick runs at every timer tick while the search runs.
  void SearchWithTicks(const std::function<void(int)>& tick) {
    QTimer timer;
    bool searching = true;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (searching) tick(++ticks);
    });
    timer.start(0);
    QTest::mouseClick(button, Qt::LeftButton);
    searching = false;
  }

  std::optional<SkinItemColours> skin;
  QSplitter splitter;
  QLabel side{QStringLiteral("страница")};
  SearchTab* tab = new SearchTab(SharedBook().dir, SharedBook().titles, SharedBook().files, skin);
  QLineEdit* edit = nullptr;
  QListView* list = nullptr;
  QPushButton* button = nullptr;
  QProgressBar* bar = nullptr;
  int ticks = 0;
#if defined(__linux__)
  cpu_set_t allowed{};
#endif
};

TEST_F(SearchDuringLoop, ProgressMovesAndTimersFireWhileASecondSearchCannotStart) {
  QSignalSpy opened(tab, &SearchTab::openTopicRequested);
  int progressMidway = 0;
  int openedDuring = 0;
  SearchWithTicks([&](int tick) {
    if (bar->value() > 0 && bar->value() < bar->maximum()) ++progressMidway;
    openedDuring += opened.count();
    if (tick == 1) {
      // A reader's second press, typing and a click on the list: all dropped.
      QTest::mouseClick(button, Qt::LeftButton);
      QTest::keyClicks(edit, QStringLiteral("xy"));
      QTest::keyClick(edit, Qt::Key_Return);
    }
    if (list->model()->rowCount() > 0)
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, test::LineCentre(list, 0));
  });
  EXPECT_GT(ticks, 0);
  EXPECT_GT(progressMidway, 0);
  EXPECT_EQ(openedDuring, 0);
  QCoreApplication::processEvents();
  // One search ran, of the query as it was; its first result opened once.
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(edit->text(), QStringLiteral("сад"));
  EXPECT_EQ(tab->HitCount(), kPages);
  EXPECT_EQ(test::LineCount(*list), kPages);
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(SearchDuringLoop, TheSplitterDragsDuringASearch) {
  QWidget* handle = splitter.handle(1);
  ASSERT_TRUE(handle);
  const int before = splitter.sizes().at(0);
  int during = before;
  SearchWithTicks([&](int tick) {
    if (tick != 1) return;
    const QPoint centre = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    QTest::mouseMove(handle, centre + QPoint(60, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(60, 0));
    during = splitter.sizes().at(0);
  });
  ASSERT_GT(ticks, 0);
  EXPECT_GT(during, before);
}

TEST_F(SearchDuringLoop, AWindowClosedDuringASearchClosesWhenItEnds) {
  QSignalSpy opened(tab, &SearchTab::openTopicRequested);
  bool visibleAfterClose = false;
  SearchWithTicks([&](int tick) {
    if (tick != 1) return;
    splitter.close();
    visibleAfterClose = splitter.isVisible();
  });
  ASSERT_GT(ticks, 0);
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(tab->HitCount(), kPages);
  EXPECT_FALSE(splitter.isVisible());
}

}  // namespace
}  // namespace spravka
