/*
 * Runs a real main window on a test book and lets tests drive and read it. The fixture passes
 * callbacks into the window's options, so that messages and exit requests land in its own fields.
 * Topics and crossword pages are opened by emitting the signals of the tabs, without clicks on
 * their lists. The list helpers read through the item model and give empty results when a view has
 * none.
 */
#include "gui/gui_support.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTest>

#include "app/main_window.h"
#include "core/crossword/cross_page.h"
#include "gui/wait_for.h"
#include "gui/web_profile.h"
#include "ui/common/keyboard_layout.h"
#include "ui/common/tool_button.h"
#include "ui/contents/contents_tab.h"
#include "ui/crossword/crossword_tab.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka::test {

// The initializer tests listsLoadHold before the body moves it away; after the move its state
// could not be relied on.
FormFixture::FormFixture(const std::filesystem::path& book, std::unique_ptr<KeyboardLayout> keyboard,
                         std::function<void(const ListsGate&)> listsLoadHold)
    : waitForLists_(!listsLoadHold) {
  MainWindow::Options options;
  options.listsLoadHold = std::move(listsLoadHold);
  options.appDir = book;
  options.webProfile = &WebProfile();
  options.exitProcess = [this](int code) { exitCode = code; };
  options.keyboard = std::move(keyboard);
  // realBoxes_ is read when a message comes, so ShowRealBoxes() works after construction. While
  // the window is still being built form_ is null, but realBoxes_ is false then and the message is
  // recorded.
  options.messagePresenter = [this](SkinMessage::Kind kind, const QString& text) {
    if (realBoxes_)
      SkinMessage::RunBox(kind, text, form_.get());
    else
      messages.push_back({kind, text});
  };
  form_ = std::make_unique<MainWindow>(std::move(options));
}

// Defined here because the header only declares MainWindow, and unique_ptr needs the complete type
// to delete it.
FormFixture::~FormFixture() = default;

void FormFixture::Show() {
  form_->show();
  (void)QTest::qWaitForWindowExposed(form_.get());
  if (waitForLists_) form_->WaitForLists();  // tests read the lists as they please
}

PageView* Page(QWidget& window) { return Find<PageView>(window, "CppWebBrowser1"); }
QTabWidget* Tabs(QWidget& window) { return Find<QTabWidget>(window, "SeSkinPageControl1"); }
ToolButton* Tool(QWidget& window, const char* name) { return Find<ToolButton>(window, name); }

// Any origin other than OriginContents goes through the search tab, along with the last query it
// holds.
void OpenTopic(QWidget& window, int topic, int origin) {
  if (origin == OriginContents) {
    Q_EMIT Find<ContentsTab>(window, "TabMain")->openTopicRequested(topic);
  } else {
    auto* tab = Find<SearchTab>(window, "TabGlobSearch");
    Q_EMIT tab->openTopicRequested(topic, origin, tab->LastQuery());
  }
}

MainWindow& Window(QWidget& form) { return *qobject_cast<MainWindow*>(&form); }

QWidget& FormFixture::form() { return *form_; }

bool OpenCrossWord(QWidget& window, int word) {
  const auto target = CrossTargetOf(Window(window).Book().Cross, word);
  if (!target) return false;
  OpenCrossPage(window, word, *target);
  return true;
}

void OpenCrossPage(QWidget& window, int word, const CrossTarget& target) {
  Q_EMIT Find<CrosswordTab>(window, "KrswrdTabSheet")->crossPageRequested(word, target);
}

int LineCount(const QAbstractItemView& list) { return list.model() ? list.model()->rowCount() : 0; }

QString LineText(const QAbstractItemView& list, int line) {
  return list.model() ? list.model()->index(line, 0).data().toString() : QString();
}

QStringList Lines(const QAbstractItemView& list) {
  QStringList lines;
  for (int i = 0; i < LineCount(list); ++i) lines << LineText(list, i);
  return lines;
}

int CurrentLine(const QAbstractItemView& list) {
  const QModelIndex current = list.currentIndex();
  return current.isValid() ? current.row() : -1;
}

// Rows come in the selection model's order, which is not sorted, and a row with several selected
// columns appears once for each.
QList<int> SelectedLines(const QAbstractItemView& list) {
  QList<int> lines;
  if (list.selectionModel()) {
    for (const QModelIndex& index : list.selectionModel()->selectedIndexes()) lines << index.row();
  }
  return lines;
}

// The point is in viewport coordinates, so a click at it belongs to list->viewport(), with the
// line scrolled into view.
QPoint LineCentre(const QAbstractItemView* list, int line) {
  return list->visualRect(list->model()->index(line, 0)).center();
}

// Sends one press and one release for each QChar, so лук makes six events. The character travels
// in the event's text, as the key code is unknown. sendEvent delivers at once, so the widget has
// handled all the text on return.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace spravka::test
