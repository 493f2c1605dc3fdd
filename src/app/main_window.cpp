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
#include "ui/page/message_hook.h"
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
    : QWidget(parent), SkinMessage(this), AppDir(options.appDir), options_(std::move(options)) {
  if (!options_.exitProcess) {
    options_.exitProcess = [this](int code) {
      options_.keyboard.reset();  // the reader's layout back before the process ends
      DropSettingsFolder();       // no destructor runs after this exit
      std::fflush(nullptr);
      std::_Exit(code);
    };
  }
  if (!options_.keyboard) options_.keyboard = CreateKeyboardLayout();

  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  SetSkinObject(this, "Form");
  // No font of its own: the window takes the desktop's, or the skin's.

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateToolbar();
  layout->addWidget(SeSkinControlBar1);

  SeSkinSplitter1 = new QSplitter(Qt::Horizontal, this);
  SeSkinSplitter1->setObjectName(QStringLiteral("SeSkinSplitter1"));
  SetSkinObject(SeSkinSplitter1, "Splitter");
  SeSkinSplitter1->setChildrenCollapsible(false);
  layout->addWidget(SeSkinSplitter1, 1);
  CreatePageControl();
  CppWebBrowser1 = new PageView(*options_.webProfile, SeSkinSplitter1);
  CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
  CppWebBrowser1->setAccessibleName(QStringLiteral("Страница"));
  SeSkinSplitter1->addWidget(SeSkinPageControl1);
  SeSkinSplitter1->addWidget(CppWebBrowser1);
  SeSkinSplitter1->setStretchFactor(0, 0);
  SeSkinSplitter1->setStretchFactor(1, 1);
  PlacePanes(SeSkinSplitter1, SeSkinPageControl1);
  Commands = new PageCommands(*CppWebBrowser1, {BtnZoomOut, BtnZoomIn, SeSkinBtnPrint}, *this);
  BindMouseNavigation(
      this, [this] { SeSkinBtnBackMouseUp(Qt::LeftButton); }, [this] { SeSkinBtnForwardMouseUp(Qt::LeftButton); });
  ConnectContents();
  ConnectViewer();

  new MinimumSizeKeeper(SeSkinSplitter1, CppWebBrowser1);
  resize(792, 524);  // the layout widens it when the font needs more
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  // The reader's keyboard layout is chosen before any window takes the keys.
  SelectKeyboardLayout();

  // The dialogs, hidden: find, dictionary, article window, then About.
  CreateFormFind();
  CreateHitStepper();
  CreateDictionaryWindows();
  CreateFormAbout();
}

MainWindow::~MainWindow() { FormDestroy(); }

void MainWindow::CreateToolbar() {
  SeSkinControlBar1 = new QWidget(this);
  SeSkinControlBar1->setObjectName(QStringLiteral("SeSkinControlBar1"));
  SetSkinObject(SeSkinControlBar1, "ControlBar");
  auto* barLayout = new QHBoxLayout(SeSkinControlBar1);
  barLayout->setContentsMargins(0, 2, 6, 2);
  barLayout->setSpacing(0);

  SeSkinToolBar1 = new QToolBar(SeSkinControlBar1);
  SeSkinToolBar1->setObjectName(QStringLiteral("SeSkinToolBar1"));
  SeSkinToolBar1->setAccessibleName(QStringLiteral("Панель инструментов"));
  SetSkinObject(SeSkinToolBar1, "ToolBar");
  SeSkinToolBar1->setMovable(false);
  SeSkinToolBar1->setFloatable(false);
  SeSkinToolBar1->setContentsMargins(2, 0, 2, 0);
  barLayout->addWidget(SeSkinToolBar1);

  SeSkinBtnBack = MakeToolButton(SeSkinToolBar1, "SeSkinBtnBack", QStringLiteral("Назад"), ToolIcon::Back);
  SeSkinBtnForward = MakeToolButton(SeSkinToolBar1, "SeSkinBtnForward", QStringLiteral("Вперед"), ToolIcon::Forward);
  SeSkinBtnBack->setEnabled(false);
  SeSkinBtnForward->setEnabled(false);
  AddDivider(SeSkinToolBar1, 1);
  BtnDic = MakeToolButton(SeSkinToolBar1, "BtnDic", QStringLiteral("Словарь"), ToolIcon::Dictionary);
  BtnDic->setCheckable(true);
  AddDivider(SeSkinToolBar1, 2);
  SeSkinBtnFind = MakeToolButton(SeSkinToolBar1, "SeSkinBtnFind", QStringLiteral("Поиск"), ToolIcon::Find);
  SeSkinBtnFind->setCheckable(true);
  AddDivider(SeSkinToolBar1, 3);
  SeSkinBtnPrint = MakeToolButton(SeSkinToolBar1, "SeSkinBtnPrint", QStringLiteral("Печать"), ToolIcon::Print);
  AddDivider(SeSkinToolBar1, 4);
  BtnZoomOut = MakeToolButton(SeSkinToolBar1, "BtnZoomOut", QStringLiteral("Уменьшить"), ToolIcon::ZoomOut);
  BtnZoomIn = MakeToolButton(SeSkinToolBar1, "BtnZoomIn", QStringLiteral("Увеличить"), ToolIcon::ZoomIn);
  AddDivider(SeSkinToolBar1, 5);
  BtnAbout = MakeToolButton(SeSkinToolBar1, "BtnAbout", QString(), ToolIcon::About);
  BtnAbout->setToolButtonStyle(Qt::ToolButtonIconOnly);
  BtnAbout->setToolTip(QStringLiteral("О программе"));
  BtnAbout->setAccessibleName(BtnAbout->toolTip());
}

void MainWindow::CreatePageControl() {
  SeSkinPageControl1 = new QTabWidget(SeSkinSplitter1);
  SeSkinPageControl1->setObjectName(QStringLiteral("SeSkinPageControl1"));
  SetSkinObject(SeSkinPageControl1, "Tabs");
  SeSkinPageControl1->setAccessibleName(QStringLiteral("Разделы"));
  SeSkinPageControl1->tabBar()->setExpanding(false);
  // Every tab shows its whole caption: the pane is never narrower than its tab bar.
  SeSkinPageControl1->setElideMode(Qt::ElideNone);
  SeSkinPageControl1->setUsesScrollButtons(false);

  CreateContentsTab();
  CreateSearchTab();
  CreateCrosswordTab();

  // The search tab is current until the book has loaded; the start-up sequence then shows the contents.
  SeSkinPageControl1->setCurrentIndex(1);
  connect(SeSkinPageControl1, &QTabWidget::currentChanged, this, &MainWindow::SeSkinPageControl1Change);
}

void MainWindow::SelectKeyboardLayout() { options_.keyboard->SelectKeyboardLayout(); }

void MainWindow::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Commands->InstallDocHost(false);
  delete AppMessageHook;  // no key hook on a window that is going away
  AppMessageHook = nullptr;
  TopicTitles.clear();
  TopicFiles.clear();
  TopicLines.clear();
  listsLoad_.reset();  // waits for the lists' thread
  Dic = {};
  Cross = {};
  ResultsSkinObject.reset();
  if (skin_) qApp->setStyleSheet(previousAppStyleSheet_);
}

void MainWindow::SeSkinPageControl1Change(int index) {
  if (index == 1)
    TabGlobSearch->FocusQuery();
  else if (index == 2)
    CrossTab->FocusPattern();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!ShowSequenceDone) {
    ShowSequenceDone = true;
    FormShow();
    // The skin is in place now, and the window not yet on the screen: the
    // window and its panes take the room their captions need.
    FitOpeningSize(this, SeSkinControlBar1);
    PlacePanes(SeSkinSplitter1, SeSkinPageControl1);
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (Dictionary) Dictionary->FollowMainWindow();
}

QString MainWindow::DisplayPath(std::string_view bookPath) const {
  return QString::fromStdString(AppDir.DisplayPath(bookPath));
}

}  // namespace spravka
