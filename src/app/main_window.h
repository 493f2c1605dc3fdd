#pragma once

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/after_load.h"
#include "app/loaded_book.h"
#include "core/book/book_dir.h"
#include "core/history/navigator.h"
#include "ui/common/keyboard_layout.h"
#include "ui/common/skin.h"
#include "ui/common/skin_message.h"

class QSplitter;
class QTabWidget;
class QToolBar;

namespace spravka {

class AboutDialog;
class BackgroundListsLoad;
class BookWebProfile;
class ContentsTab;
class CrosswordTab;
class DictionaryWindows;
class FindDialog;
class HitStepper;
class ListsGate;
class MessageHook;
class PageCommands;
class PageView;
class SearchTab;
class ToolButton;

// The main window: a thin shell over the feature widgets. It creates them,
// lays them out and connects them, reads the book at show, and drives the
// Navigator, which decides what each opening shows; every navigation carries
// its follow-up (AfterLoad), done when that navigation's document is complete.
// Widgets keep the object names the skin, the state query and the tests use.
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
    SkinMessage::Presenter messagePresenter;  // default: the message boxes
  };

  explicit MainWindow(Options options, QWidget* parent = nullptr);
  ~MainWindow() override;
  Q_DISABLE_COPY_MOVE(MainWindow)

  // Read-only views of the state, for the state query and the tests.
  const LoadedBook& Book() const { return book_; }
  const Navigator& Navigation() const { return navigator_; }
  const std::optional<SkinItemColours>& ResultsSkin() const { return resultsSkin_; }
  bool ShowSequenceDone() const { return showSequenceDone_; }
  // The origin whose follow-up the next completed document gets: the newest
  // navigation's, else the page on screen's (a link in it carries it on);
  // 255 before any opening.
  std::int32_t FollowUpOrigin() const;
  // Returns once the lists are in (at once when they were read in this thread).
  void WaitForLists() const;

  // The state a test of the real viewer asks for (app/main_window_state.cpp):
  // "key=value" lines, one value per line, or one JSON line for "json". A
  // request "select TOPIC" first selects that topic's node.
  QString AnswerStateQuery(const std::string& request);
  QString DescribeState() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Construction (main_window.cpp and each feature's main_window_*.cpp).
  void CreateToolbar();
  void CreatePanes();  // the tabs and the page view, side by side
  void CreateTabs();
  void CreateContentsTab();
  void CreateSearchTab();
  void CreateCrosswordTab();
  void CreateFindDialog();
  void CreateHitStepper();
  void CreateDictionaryWindows();
  void CreateAboutDialog();
  void ConnectViewer();
  void ConnectShortcuts();

  // The showing sequence and its steps; false ends the sequence (the failure is reported).
  void RunShowSequence();
  void ApplySkin();
  bool ReadConfig();
  bool LoadContents();
  bool LoadDicLists();
  bool LoadCrossLists();
  // Both list sets: read on a thread of their own when every list can be
  // opened, else at once.
  bool StartLoadingLists();
  void TearDown();

  void FocusTab(int index);  // the tab's edit takes the focus

  // Navigation (main_window_navigation.cpp).
  // A result of a search comes with the query it is to be marked with.
  void OpenTopic(int topic, Origin origin, const SearchTab::MarkQuery& query = {});
  void OpenCrossPage(int word, const CrossTarget& target);
  void GoBack();
  void GoForward();
  // Shows an opening: navigates with its follow-up, or does the follow-up at
  // once when the page is on screen. `adopt`: the page on screen takes the
  // opening's follow-up (links in it carry it on).
  void ShowOpening(const Opening& opening, AfterLoad after, bool adopt);
  // A step back or forward: the opening, its tab and the line it came from.
  void ReplayHistoryEntry(const std::optional<Opening>& opening);
  AfterLoad AfterLoadOf(const Opening& opening) const;  // a step back's or forward's, or a crossword page's
  void DoFollowUp(const AfterLoad& after);
  void UpdateNavButtons();
  bool OnScreen(std::string_view path) const;
  void OnDocumentComplete();

  // The keyboard shortcuts (main_window_shortcuts.cpp).
  bool KeyHook(QObject* receiver, QEvent* event);  // true when the event needs nothing more
  // F3 (Shift+F3 backward): the next red word, or without any the find
  // dialog's last search again.
  void StepHit(bool backward);

  Options options_;
  BookDir appDir_;
  LoadedBook book_;
  SkinMessage messages_;
  std::optional<Skin> skin_;
  std::optional<SkinItemColours> resultsSkin_;
  QString previousAppStyleSheet_;
  std::unique_ptr<BackgroundListsLoad> listsLoad_;
  bool showSequenceDone_ = false;  // the showing sequence ran (whatever step it stopped at)
  bool destroyed_ = false;

  Navigator navigator_;
  std::map<quint64, AfterLoad> afterLoads_;  // by ticket, for the navigations under way
  std::optional<AfterLoad> onScreenAfterLoad_;

  QWidget* controlBar_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  ToolButton* backButton_ = nullptr;
  ToolButton* forwardButton_ = nullptr;
  ToolButton* dictionaryButton_ = nullptr;
  ToolButton* findButton_ = nullptr;
  ToolButton* printButton_ = nullptr;
  ToolButton* zoomOutButton_ = nullptr;
  ToolButton* zoomInButton_ = nullptr;
  ToolButton* aboutButton_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  ContentsTab* contentsTab_ = nullptr;
  SearchTab* searchTab_ = nullptr;
  CrosswordTab* crosswordTab_ = nullptr;
  PageView* pageView_ = nullptr;
  PageCommands* commands_ = nullptr;  // zoom, print, copy and the page's menus
  HitStepper* hits_ = nullptr;
  MessageHook* keyHook_ = nullptr;
  FindDialog* findDialog_ = nullptr;
  DictionaryWindows* dictionary_ = nullptr;
  AboutDialog* aboutDialog_ = nullptr;
};

}  // namespace spravka
