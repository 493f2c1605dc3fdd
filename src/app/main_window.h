#pragma once

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "core/book/working_arrays.h"
#include "core/contents/contents_parser.h"
#include "core/history/nav_history.h"
#include "ui/common/keyboard_layout.h"
#include "ui/common/skin.h"
#include "ui/common/skin_message.h"
#include "ui/common/tool_button.h"

class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace spravka {

class AboutDialog;
class BackgroundListsLoad;
class BookWebProfile;
class ListsGate;
class ContentsTab;
class CrosswordTab;
class DictionaryWindows;
class FindDialog;
class HitStepper;
class MessageHook;
class PageCommands;
class PageView;
class SearchTab;
struct CrossTarget;

// The main window: a thin shell that owns the book's shared data.
// It creates the feature widgets, lays them out and connects them; the
// opening of pages and the history stay here, as every feature takes part.
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // What the window needs from outside; tests replace the process exit.
  struct Options {
    std::filesystem::path appDir;
    BookWebProfile* webProfile = nullptr;      // the pages' engine profile; outlives the window
    std::function<void(int)> exitProcess;      // default: end the process at once
    std::unique_ptr<KeyboardLayout> keyboard;  // default: the windowing system's
    // Runs on the lists' loading thread before it reads them (tests hold the load there).
    std::function<void(const ListsGate&)> listsLoadHold;
  };

  explicit MainWindow(Options options, QWidget* parent = nullptr);
  ~MainWindow() override;
  Q_DISABLE_COPY_MOVE(MainWindow)

  // The toolbar and the panes, by the object names the skin and the tests use.
  QWidget* SeSkinControlBar1 = nullptr;
  QToolBar* SeSkinToolBar1 = nullptr;
  ToolButton* SeSkinBtnBack = nullptr;
  ToolButton* SeSkinBtnForward = nullptr;
  ToolButton* BtnDic = nullptr;
  ToolButton* SeSkinBtnFind = nullptr;
  ToolButton* SeSkinBtnPrint = nullptr;
  ToolButton* BtnZoomOut = nullptr;
  ToolButton* BtnZoomIn = nullptr;
  ToolButton* BtnAbout = nullptr;
  QSplitter* SeSkinSplitter1 = nullptr;
  QTabWidget* SeSkinPageControl1 = nullptr;
  ContentsTab* TabMain = nullptr;      // holds TreeCat
  SearchTab* TabGlobSearch = nullptr;  // the full-text search tab
  CrosswordTab* CrossTab = nullptr;
  PageView* CppWebBrowser1 = nullptr;
  PageCommands* Commands = nullptr;  // zoom, print, copy and the page's menus
  spravka::SkinMessage SkinMessage;

  // Dialogs, created hidden after the main window.
  FindDialog* FormFind = nullptr;
  AboutDialog* FormAbout = nullptr;

  // Shared state.
  BookDir AppDir;
  DicLists Dic;
  CrossLists Cross;
  WorkingArrays Arrays;
  std::optional<SkinItemColours> ResultsSkinObject;
  bool ShowSequenceDone = false;  // the showing sequence ran (whatever step it stopped at)

  // Contents: one entry per line of the contents file; the line
  // number is the topic index used everywhere.
  StringList TopicTitles;                // 1251; "" for an empty line
  StringList TopicFiles;                 // 1251, relative to "\Data\Information\"; "" for a folder
  std::vector<ContentsLine> TopicLines;  // the tree's shape: depth, parent, children

  // Opening and history.
  NavigationHistory History{Arrays.NavHistory};  // HistoryPos, HistoryLen over Arrays.NavHistory
  // What DocumentComplete does with the page: 1 mark the last search query,
  // 2 locate PendingFindText, anything else nothing. Never reset after use.
  std::uint8_t PendingOrigin = 255;
  std::string PendingFindText;  // 1251; the text to locate in a crossword page

  // The dictionary dialog and article window (children of this window).
  DictionaryWindows* Dictionary = nullptr;

  // Lifecycle.
  void FormShow();
  void FormDestroy();
  void SelectKeyboardLayout();

  // Start-up steps; false ends the showing sequence (the failure is reported).
  bool ReadConfig();
  bool LoadDicLists();
  bool LoadCrossLists();
  // Both list sets: read on a thread of their own when every list can be
  // opened, else at once as LoadDicLists and LoadCrossLists read them.
  bool StartLoadingLists();
  // Returns once the lists are in (at once when they were read in this thread).
  void WaitForLists() const;

  // Shell handlers.
  void SeSkinPageControl1Change(int index);

  // Contents: the lists above, and the tab's tree over them.
  bool LoadContents();  // false ends the showing sequence (the failure is reported)

  // Opening topics and the history. Paths are book paths in 1251.
  int OpenTopic(int topic, int origin);  // 0 when it ran, -1 when there is nothing to open
  void PushHistory(int index, int origin);
  void UpdateNavButtons();
  bool LocationDiffers(std::string_view path) const;

  // Back and forward.
  void GoBack();
  void GoForward();
  void ReplayHistoryEntry();
  void SeSkinBtnBackMouseUp(Qt::MouseButton button);
  void SeSkinBtnForwardMouseUp(Qt::MouseButton button);

  // Page view events.
  void CppWebBrowser1ProgressChange(int progress, int progressMax);
  void CppWebBrowser1NavigateComplete2(const QString& url);
  void CppWebBrowser1DocumentComplete(const QString& url);

  // The keyboard shortcuts.
  MessageHook* AppMessageHook = nullptr;
  void FormActivate();
  void FormDeactivate();
  bool AppMessage(QObject* receiver, QEvent* event);  // true when the event needs nothing more

  // Marking the searched text in the page on screen (app/main_window_marking.cpp).
  int HighlightText(const QString& text, bool matchCase, bool wholeWord);
  int LocateText(const std::string& text);  // 1251
  void MarkLastSearchQuery();               // the search tab's last query, with its options as checked now

  // Stepping through the red words of the page (app/main_window_hits.cpp).
  HitStepper* Hits = nullptr;
  // F3 (Shift+F3 backward): the next red word, or without any the find
  // dialog's last search again.
  void StepHit(bool backward);

  // Crossword tab: opens the page of the word picked there and locates its text.
  void OpenCrossPage(int word, const CrossTarget& target);

  // The full path of a book path, for messages.
  QString DisplayPath(std::string_view bookPath) const;

  // The state a test of the real viewer asks for (app/main_window_state.cpp):
  // "key=value" lines, one value per line. A request "select TOPIC" first
  // selects that topic's node.
  QString AnswerStateQuery(const std::string& request);
  QString DescribeState() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateToolbar();
  void CreatePageControl();
  void CreateContentsTab();
  void CreateSearchTab();
  void CreateCrosswordTab();
  void CreateFormFind();
  void CreateHitStepper();
  void CreateFormAbout();
  void ApplySkin();
  void ConnectContents();
  void ConnectViewer();
  void ConnectShortcuts();

  void CreateDictionaryWindows();

  Options options_;
  std::unique_ptr<BackgroundListsLoad> listsLoad_;
  std::optional<Skin> skin_;
  QString previousAppStyleSheet_;
  bool destroyed_ = false;
};

}  // namespace spravka
