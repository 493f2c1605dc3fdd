#pragma once

#include <QCollator>
#include <QStringList>
#include <QIcon>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/book/book_dir.h"
#include "core/book/book_lists.h"
#include "ui/common/keyboard_layout.h"
#include "ui/common/roll_panel.h"
#include "ui/common/skin.h"
#include "ui/common/skin_message.h"
#include "core/book/working_arrays.h"
#include "core/contents/contents_parser.h"
#include "ui/contents/topic_nodes.h"
#include "ui/crossword/cross_list_box.h"
#include "core/search/page_text_cache.h"
#include "core/history/nav_history.h"
#include "core/text/text_match.h"

class QAction;
class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace spravka {

class CMyHost;
class MessageHook;
class PageView;
class AboutDialog;
class DictionaryDialog;
class ArticleWindow;
class FindDialog;

// The main window: the hub that owns the components and the shared state.
// Its member functions are defined in the folder of the feature they serve.
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // What the window needs from outside; tests replace the process exit.
  struct Options {
    std::filesystem::path appDir;
    std::function<void(int)> exitProcess;  // default: end the process at once
    std::unique_ptr<KeyboardLayout> keyboard;  // default: the windowing system's
  };

  explicit MainWindow(Options options, QWidget* parent = nullptr);
  ~MainWindow() override;
  Q_DISABLE_COPY_MOVE(MainWindow)

  // Components, named as the rest of the program knows them.
  QWidget* SeSkinControlBar1 = nullptr;
  QToolBar* SeSkinToolBar1 = nullptr;
  QToolButton* SeSkinBtnBack = nullptr;
  QToolButton* SeSkinBtnForward = nullptr;
  QToolButton* BtnDic = nullptr;
  QToolButton* SeSkinBtnFind = nullptr;
  QToolButton* SeSkinBtnPrint = nullptr;
  QToolButton* BtnZoomOut = nullptr;
  QToolButton* BtnZoomIn = nullptr;
  QToolButton* BtnAbout = nullptr;
  QSplitter* SeSkinSplitter1 = nullptr;
  QTabWidget* SeSkinPageControl1 = nullptr;
  QWidget* TabMain = nullptr;
  QTreeWidget* TreeCat = nullptr;
  QWidget* TabGlobSearch = nullptr;
  RollPanel* GSRPanel1 = nullptr;
  QLineEdit* EditGlobalSearch = nullptr;
  QCheckBox* SeSkinCheckBoxWord = nullptr;
  QCheckBox* SeSkinCheckBoxRegister = nullptr;
  QPushButton* ButtonGlobalSearch = nullptr;
  RollPanel* GSRPanel2 = nullptr;
  QPushButton* LBGlobalSearchBtn1 = nullptr;
  QPushButton* LBGlobalSearchBtn2 = nullptr;
  CrossListBox* LBGlobalSearch = nullptr;  // the book's skinned list box, as the crossword tab has it
  QProgressBar* PB1 = nullptr;
  QWidget* KrswrdTabSheet = nullptr;
  QLineEdit* EditFind = nullptr;
  QPushButton* BtnFind = nullptr;
  QPushButton* BtnHelp = nullptr;
  CrossListBox* LBKrswrd = nullptr;
  PageView* CppWebBrowser1 = nullptr;
  QMenu* SeSkinWBPopupMenu = nullptr;
  QAction* PM_Copy = nullptr;
  QAction* PM_CopyAll = nullptr;
  QAction* N3333333 = nullptr;  // separator
  QAction* PM_Find = nullptr;
  QAction* PM_Print = nullptr;  // separator
  QAction* CustomItem2 = nullptr;
  QAction* PM_PageSetup = nullptr;
  QAction* PM_PrintPrewiev = nullptr;
  QMenu* SeSkinPopupMenuPrint = nullptr;
  QAction* MenuPrintPageSetup = nullptr;
  QAction* MenuPrintPreview = nullptr;
  spravka::SkinMessage SkinMessage;

  // Dialogs, created hidden after the main window.
  FindDialog* FormFind = nullptr;
  AboutDialog* FormAbout = nullptr;

  // Shared state.
  BookDir AppDir;
  std::string ProductId;  // 1251
  DicLists Dic;
  CrossLists Cross;
  WorkingArrays Arrays;
  std::optional<SkinItemColours> ResultsSkinObject;
  bool ShowSequenceDone = false;  // the showing sequence ran (whatever step it stopped at)

  // Contents : one entry per line of the contents file; the line
  // number is the topic index used everywhere.
  StringList TopicTitles;                    // 1251; "" for an empty line
  StringList TopicFiles;                     // 1251, relative to "\Data\Information\"; "" for a folder
  TopicNodeList TopicNodes{*this};        // the tree node of each line, made on first use
  std::vector<ContentsLine> TopicLines;  // the tree's shape: depth, parent, children

  // Opening and history .
  NavigationHistory History{Arrays.NavHistory};  // HistoryPos, HistoryLen over Arrays.NavHistory
  // What DocumentComplete does with the page: 1 mark LastSearchQuery,
  // 2 locate PendingFindText, anything else nothing. Never reset after use.
  std::uint8_t PendingOrigin = 255;
  std::string PendingFindText;  // 1251; the text to locate in a crossword page
  QString LastSearchQuery;      // the last full-text query as typed 

  // Full-text search .
  struct SearchState {
    std::int32_t SearchSortMode = 0;  // SearchSortMode of core/search/search_order.h; kept for the run
    PageTextCache Pages;              // what searches read, for the later ones (the book never changes)
    std::vector<std::optional<QCollatorSortKey>> TitleKeys;  // per topic, made when first sorted
    bool Running = false;             // a search is in its loop
  } Search;

  // The dictionary dialog and article window (children of this window).
  struct DicWindowsState {
    DictionaryDialog* FormDic = nullptr;
    ArticleWindow* FormDicShow = nullptr;
    int DicButtonUsed = 0;  // 1 once the Dictionary button was released with the left button
  } DicWindows;

  // Lifecycle.
  void FormShow();
  void FormDestroy();
  void SelectKeyboardLayout();

  // Start-up steps; false ends the showing sequence (the failure is reported).
  bool ReadConfig();
  bool LoadDicLists();
  bool LoadCrossLists();

  // Shell handlers.
  void SeSkinPageControl1Change(int index);

  // Layout of the search and crossword tabs.
  void GSRPanel1Resize();
  void GSRPanel2Resize();
  void KrswrdTabSheetResize();

  // Contents tree .
  bool LoadContents();  // false ends the showing sequence (the failure is reported)
  void SelectTopicNode(int topic);
  QTreeWidgetItem* TopicNode(int topic);  // makes it when needed; nullptr when the line has no node
  bool TopicNodeMade(int topic) const;
  void TreeCatChange(QTreeWidgetItem* node);
  void TreeCatCollapsing(QTreeWidgetItem* node);

  // Opening topics and the history . Paths are book paths in 1251.
  int OpenTopic(int topic, int origin);  // 0 when it ran, -1 when there is nothing to open
  void PushHistory(int index, int origin);
  void UpdateNavButtons();
  bool LocationDiffers(std::string_view path) const;

  // Back and forward .
  void GoBack();
  void GoForward();
  void ReplayHistoryEntry();
  void SeSkinBtnBackMouseUp(Qt::MouseButton button);
  void SeSkinBtnForwardMouseUp(Qt::MouseButton button);

  // Page view events .
  void CppWebBrowser1ProgressChange(int progress, int progressMax);
  void CppWebBrowser1BeforeNavigate2(const QString& url);
  void CppWebBrowser1NavigateComplete2(const QString& url);
  void CppWebBrowser1DocumentComplete(const QString& url);

  // Page commands : the document host, zoom, print and copy, and
  // the keyboard shortcuts.
  std::shared_ptr<CMyHost> DocHost;  // the host installed last
  int ZoomLevel = -1;                // the level last set; negative until the first ChangeZoom
  MessageHook* AppMessageHook = nullptr;
  int InstallDocHost(bool install);  // 0 when it ran, -1 when there is no document
  void ChangeZoom(int step);
  void PrintDocument();
  void BtnZoomOutMouseUp(Qt::MouseButton button);
  void BtnZoomInMouseUp(Qt::MouseButton button);
  void SeSkinBtnPrintClick();
  void CustomItem2Click();
  void MenuPrintPageSetupClick();
  void PM_PageSetupClick();
  void MenuPrintPreviewClick();
  void PM_PrintPrewievClick();
  void PM_CopyClick();
  void PM_CopyAllClick();
  void FormActivate();
  void FormDeactivate();
  bool AppMessage(QObject* receiver, QEvent* event);  // true when the event needs nothing more
  void ShortcutFindDialog();

  // Marking the searched text in the page on screen (app/main_window_marking.cpp).
  int HighlightText(const QString& text, bool matchCase, bool wholeWord);
  int LocateText(const std::string& text);  // 1251

  // Full-text search and its results list .
  void ConnectSearch();
  void ButtonGlobalSearchClick();
  void EditGlobalSearch1Change();
  bool EditGlobalSearchKeyDown(int key);  // true when the key was used
  void EditGlobalSearchClick();
  void LBGlobalSearchClick();
  void LBGlobalSearchDblClick();
  void SortSearchResults(int mode);
  void LBGlobalSearchBtn1MouseUp(Qt::MouseButton button);
  void LBGlobalSearchBtn2MouseUp(Qt::MouseButton button);
  void SearchColumnButtons();  // the widths of "Тема" and "Кол." for the lines the list holds

  // Find in page . FindBookmark is the occurrence found last; empty,
  // the next find covers the whole page. Every navigation empties it.
  TextBookmark FindBookmark;
  int FindInPage(const QString& text, bool matchCase, bool wholeWord, bool upward, bool interactive);
  void ShowFindDialog(bool show);
  void FindDialogHidden();
  void SeSkinBtnFindMouseUp();  // the left-button release over "Поиск"
  void PM_FindClick();

  // Bring a results tab to the front and select the line of an item; nothing
  // when the item is not among the current results .
  void SelectSearchResult(int topic);
  void SelectCrossResult(int word);

  // About.
  void BtnAboutClick();

  // Crossword tab.
  void ConnectCrossword();
  std::int32_t FindCrossWords(const QString& pattern, QListWidget* list);
  void EditFindChange();
  bool EditFindKeyDown(int key);  // true when the key was used
  void EditFindClick();
  void BtnFindClick();
  void BtnHelpClick();
  void LBKrswrdClick();  // a click or a key that moves the selection
  void LBKrswrdDblClick();
  void OpenCrossResult(int line);

  // Dictionary.
  int SearchDictionary(const QString& query, QStringList& items, bool onlyAtStart);
  void ShowDicDialog(bool show);
  void DicDialogHidden();
  void BtnDicMouseUp();
  void OpenDicArticle(int row);
  void FindInRichEdit(QPlainTextEdit& edit, const QString& word);
  void FormResize();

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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateToolbar();
  void CreatePageControl();
  void CreateContentsTab();
  void CreateSearchTab();
  void CreateCrosswordTab();
  void CreateMenus();
  void CreateFormFind();
  void CreateFormAbout();
  void ApplySkin();
  void ConnectContents();
  QTreeWidgetItem* MakeTopicNode(int topic);
  void MakeChildNodes(int topic);
  void ConnectViewer();
  void ConnectPageCommands();

  void CreateDictionaryWindows();

  Options options_;
  std::optional<Skin> skin_;
  std::vector<QIcon> nodePictures_;  // the tree's pictures: 0 folder, 1 page
  std::vector<QTreeWidgetItem*> madeNodes_;  // per line; nullptr until made
  QString previousAppStyleSheet_;
  bool destroyed_ = false;
};

}  // namespace spravka
