#pragma once

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "core/book/working_arrays.h"
#include "ui/common/keyboard_layout.h"
#include "ui/common/skin_message.h"
#include "ui/common/tool_button.h"
#include "ui/page/page_commands.h"

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class QTabWidget;

namespace spravka {
class ListsGate;
class MainWindow;
struct CrossTarget;
}  // namespace spravka

namespace spravka::test {

// A widget as the reader and the skin know it: by its object name, anywhere
// under the window (the dialogs are the window's children). A missing one
// fails the test.
template <class T = QWidget>
T* Find(QWidget& root, const char* name) {
  T* widget = root.findChild<T*>(QString::fromLatin1(name));
  if (!widget) ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named " << name;
  return widget;
}

// The page's commands of a window: zoom, print, copy and the page's menus.
inline PageCommands& Commands(QWidget& window) { return *Find<PageCommands>(window, "PageCommands"); }

// The window's page view, its tabs and its toolbar buttons, by the names the skin and the tests know.
PageView* Page(QWidget& window);
QTabWidget* Tabs(QWidget& window);
ToolButton* Tool(QWidget& window, const char* name);

// Opens a topic as the contents tree asks the window for it (origin 0), or
// as a chosen line of the search results does (origin 1).
void OpenTopic(QWidget& window, int topic, int origin = OriginContents);
// Opens the page of a crossword word as the crossword list asks for it;
// false when the lists name no page for the word.
bool OpenCrossWord(QWidget& window, int word);
void OpenCrossPage(QWidget& window, int word, const CrossTarget& target);

// The main window behind the form a test drives (include app/main_window.h to read it).
MainWindow& Window(QWidget& form);

// A main window on a book, with its message boxes and process exit captured.
class FormFixture final {
 public:
  struct Message {
    SkinMessage::Kind kind;
    QString text;
  };

  // With `listsLoadHold`, the lists' loading thread runs it before it reads
  // and Show() does not wait for the lists.
  explicit FormFixture(const std::filesystem::path& book, std::unique_ptr<KeyboardLayout> keyboard = nullptr,
                       std::function<void(const ListsGate&)> listsLoadHold = {});
  ~FormFixture();

  // The window as the reader knows it; window() for its read-only state
  // (include app/main_window.h).
  QWidget& form();
  QWidget* operator->() { return &form(); }
  MainWindow& window() { return *form_; }
  template <class T = QWidget>
  T* Find(const char* name) {
    return test::Find<T>(form(), name);
  }
  // Shows the window and waits until it is exposed and its lists are in.
  void Show();
  // The message boxes are shown as the reader sees them instead of recorded.
  void ShowRealBoxes() { realBoxes_ = true; }

  std::vector<Message> messages;
  std::optional<int> exitCode;

 private:
  std::unique_ptr<MainWindow> form_;
  bool waitForLists_ = true;
  bool realBoxes_ = false;
};

// What a list shows the reader, whether it holds items or draws a model.
int LineCount(const QAbstractItemView& list);
QString LineText(const QAbstractItemView& list, int line);
QStringList Lines(const QAbstractItemView& list);
int CurrentLine(const QAbstractItemView& list);  // -1 for none
QList<int> SelectedLines(const QAbstractItemView& list);
QPoint LineCentre(const QAbstractItemView* list, int line);

// Types text key by key, each key with its text; QTest::keyClicks takes only ASCII.
void TypeText(QWidget* widget, const QString& text);

}  // namespace spravka::test
