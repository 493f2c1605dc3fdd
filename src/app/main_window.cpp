#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/message_hook.h"
#include "app/mouse_navigation.h"
#include "app/no_settings.h"
#include "core/book/lists_loading.h"
#include "ui/common/default_button.h"
#include "ui/common/keyboard_layout.h"
#include "ui/common/roll_panel.h"
#include "ui/common/skin.h"
#include "ui/common/text_convert.h"
#include "ui/common/tool_button.h"
#include "ui/common/toolbar_icons.h"
#include "ui/contents/contents_tab.h"
#include "ui/crossword/crossword_tab.h"
#include "ui/dictionary/dictionary_windows.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

ToolButton* MakeToolButton(QToolBar* bar, const char* name, const QString& text, ToolIcon icon) {
  auto* button = new ToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setAccessibleName(text);
  button->setIcon(ToolbarIcon(icon));
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  AddToolbarButton(bar, button);
  return button;
}

// Room for a few lines of the lists and the page, in the window's font: the
// panes ask for it, and the window's layout makes it the window's minimum.
void ApplyMinimumSize(QWidget* panes, QWidget* page) {
  const QFontMetrics metrics = panes->fontMetrics();
  const int height = 22 * metrics.lineSpacing();
  const int width = 30 * metrics.averageCharWidth();
  if (panes->minimumHeight() != height) panes->setMinimumHeight(height);
  if (page->minimumWidth() != width) page->setMinimumWidth(width);
}

// Keeps that room as the font or the skin change.
class MinimumSizeKeeper final : public QObject {
 public:
  MinimumSizeKeeper(QWidget* panes, QWidget* page) : QObject(panes), panes_(panes), page_(page) {
    panes->installEventFilter(this);
    ApplyMinimumSize(panes_, page_);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == panes_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
      ApplyMinimumSize(panes_, page_);
    }
    return false;
  }

 private:
  QWidget* panes_;
  QWidget* page_;
};

// The contents pane opens 257 pixels wide, or as wide as its tabs need.
void PlacePanes(QSplitter* splitter, QWidget* pane) {
  const int paneWidth = std::max(257, pane->minimumSizeHint().width());
  const int total = std::max(splitter->width(), 792);
  splitter->setSizes({paneWidth, std::max(1, total - paneWidth)});
}

// Wide enough for the whole toolbar, when the screen has the room.
void FitOpeningSize(QWidget* window, QWidget* toolbar) {
  int width = std::max(window->width(), toolbar->sizeHint().width());
  if (const QScreen* screen = window->screen()) width = std::min(width, screen->availableGeometry().width());
  width = std::max(width, window->minimumWidth());
  if (width != window->width()) window->resize(width, window->height());
}

void AddDivider(QToolBar* bar, int number) {
  QAction* divider = bar->addSeparator();
  divider->setObjectName(QStringLiteral("SeSpeedDivider%1").arg(number));
}

}  // namespace

MainWindow::MainWindow(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      appDir_(options_.appDir),
      messages_(this),
      navigator_(book_.TopicFiles, book_.Cross, [this](std::string_view path) { return OnScreen(path); }) {
  if (!options_.exitProcess) {
    options_.exitProcess = [this](int code) {
      options_.keyboard.reset();  // the reader's layout back before the process ends
      DropSettingsFolder();       // no destructor runs after this exit
      std::fflush(nullptr);
      std::_Exit(code);
    };
  }
  if (!options_.keyboard) options_.keyboard = CreateKeyboardLayout();
  if (options_.messagePresenter) messages_.SetPresenter(options_.messagePresenter);

  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  SetSkinObject(this, "Form");
  // No font of its own: the window takes the desktop's, or the skin's.

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateToolbar();
  layout->addWidget(controlBar_);

  CreatePanes();
  layout->addWidget(splitter_, 1);
  commands_ = new PageCommands(*pageView_, {zoomOutButton_, zoomInButton_, printButton_}, *this);
  BindMouseNavigation(
      this, [this] { GoBack(); }, [this] { GoForward(); });
  ConnectViewer();

  new MinimumSizeKeeper(splitter_, pageView_);
  resize(792, 524);  // the layout widens it when the font needs more
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  // The reader's keyboard layout is chosen before any window takes the keys.
  options_.keyboard->SelectKeyboardLayout();

  // The dialogs, hidden: find, dictionary, article window, then About.
  CreateFindDialog();
  CreateHitStepper();
  CreateDictionaryWindows();
  CreateAboutDialog();
}

MainWindow::~MainWindow() { TearDown(); }

void MainWindow::CreateToolbar() {
  controlBar_ = new QWidget(this);
  controlBar_->setObjectName(QStringLiteral("SeSkinControlBar1"));
  SetSkinObject(controlBar_, "ControlBar");
  auto* barLayout = new QHBoxLayout(controlBar_);
  barLayout->setContentsMargins(0, 2, 6, 2);
  barLayout->setSpacing(0);

  toolBar_ = new QToolBar(controlBar_);
  toolBar_->setObjectName(QStringLiteral("SeSkinToolBar1"));
  toolBar_->setAccessibleName(QStringLiteral("Панель инструментов"));
  SetSkinObject(toolBar_, "ToolBar");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setContentsMargins(2, 0, 2, 0);
  barLayout->addWidget(toolBar_);

  backButton_ = MakeToolButton(toolBar_, "SeSkinBtnBack", QStringLiteral("Назад"), ToolIcon::Back);
  forwardButton_ = MakeToolButton(toolBar_, "SeSkinBtnForward", QStringLiteral("Вперед"), ToolIcon::Forward);
  backButton_->setEnabled(false);
  forwardButton_->setEnabled(false);
  AddDivider(toolBar_, 1);
  dictionaryButton_ = MakeToolButton(toolBar_, "BtnDic", QStringLiteral("Словарь"), ToolIcon::Dictionary);
  dictionaryButton_->setCheckable(true);
  AddDivider(toolBar_, 2);
  findButton_ = MakeToolButton(toolBar_, "SeSkinBtnFind", QStringLiteral("Поиск"), ToolIcon::Find);
  findButton_->setCheckable(true);
  AddDivider(toolBar_, 3);
  printButton_ = MakeToolButton(toolBar_, "SeSkinBtnPrint", QStringLiteral("Печать"), ToolIcon::Print);
  AddDivider(toolBar_, 4);
  zoomOutButton_ = MakeToolButton(toolBar_, "BtnZoomOut", QStringLiteral("Уменьшить"), ToolIcon::ZoomOut);
  zoomInButton_ = MakeToolButton(toolBar_, "BtnZoomIn", QStringLiteral("Увеличить"), ToolIcon::ZoomIn);
  AddDivider(toolBar_, 5);
  aboutButton_ = MakeToolButton(toolBar_, "BtnAbout", QString(), ToolIcon::About);
  aboutButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  aboutButton_->setToolTip(QStringLiteral("О программе"));
  aboutButton_->setAccessibleName(aboutButton_->toolTip());
}

void MainWindow::CreatePanes() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("SeSkinSplitter1"));
  SetSkinObject(splitter_, "Splitter");
  splitter_->setChildrenCollapsible(false);
  CreateTabs();
  pageView_ = new PageView(*options_.webProfile, splitter_);
  pageView_->setObjectName(QStringLiteral("CppWebBrowser1"));
  pageView_->setAccessibleName(QStringLiteral("Страница"));
  splitter_->addWidget(tabs_);
  splitter_->addWidget(pageView_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  PlacePanes(splitter_, tabs_);
}

void MainWindow::CreateTabs() {
  tabs_ = new QTabWidget(splitter_);
  tabs_->setObjectName(QStringLiteral("SeSkinPageControl1"));
  SetSkinObject(tabs_, "Tabs");
  tabs_->setAccessibleName(QStringLiteral("Разделы"));
  tabs_->tabBar()->setExpanding(false);
  // Every tab shows its whole caption: the pane is never narrower than its tab bar.
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setUsesScrollButtons(false);

  CreateContentsTab();
  CreateSearchTab();
  CreateCrosswordTab();

  // The search tab is current until the book has loaded; the start-up sequence then shows the contents.
  tabs_->setCurrentIndex(TabOf(Origin::Search));
  connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::FocusTab);
}

void MainWindow::TearDown() {
  if (destroyed_) return;
  destroyed_ = true;
  commands_->InstallDocHost(false);
  delete keyHook_;  // no key hook on a window that is going away
  keyHook_ = nullptr;
  book_.TopicTitles.clear();
  book_.TopicFiles.clear();
  book_.TopicLines.clear();
  listsLoad_.reset();  // waits for the lists' thread
  book_.Dic = {};
  book_.Cross = {};
  resultsSkin_.reset();
  if (skin_) qApp->setStyleSheet(previousAppStyleSheet_);
}

void MainWindow::FocusTab(int index) {
  if (index == TabOf(Origin::Search))
    searchTab_->FocusQuery();
  else if (index == TabOf(Origin::Crossword))
    crosswordTab_->FocusPattern();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!showSequenceDone_) {
    showSequenceDone_ = true;
    RunShowSequence();
    // The skin is in place now, and the window not yet on the screen: the
    // window and its panes take the room their captions need.
    FitOpeningSize(this, controlBar_);
    PlacePanes(splitter_, tabs_);
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (dictionary_) dictionary_->FollowMainWindow();
}

}  // namespace spravka
