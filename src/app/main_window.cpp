#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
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
#include <cstdio>
#include <cstdlib>

#include "ui/common/default_button.h"
#include "ui/common/keyboard_layout.h"
#include "app/mouse_navigation.h"
#include "ui/common/roll_panel.h"
#include "ui/common/skin.h"
#include "ui/common/text_convert.h"
#include "ui/common/toolbar_icons.h"
#include "ui/contents/contents_tab.h"
#include "ui/crossword/crossword_tab.h"
#include "ui/page/message_hook.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"
#include "ui/dictionary/dictionary_windows.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

QToolButton* MakeToolButton(QToolBar* bar, const char* name, const QString& text, ToolIcon icon, int width) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setIcon(ToolbarIcon(icon));
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  // The stored widths suit the stored font; a larger font widens the button instead of cutting its text.
  button->setMinimumWidth(width);
  button->setFixedHeight(30);
  bar->addWidget(button);
  return button;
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
      std::fflush(nullptr);
      std::_Exit(code);
    };
  }
  if (!options_.keyboard) options_.keyboard = CreateKeyboardLayout();

  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  SetSkinObject(this, "Form");
  QFont font = this->font();
  font.setPixelSize(11);
  setFont(font);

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
  CppWebBrowser1 = new PageView(SeSkinSplitter1);
  CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
  SeSkinSplitter1->addWidget(SeSkinPageControl1);
  SeSkinSplitter1->addWidget(CppWebBrowser1);
  SeSkinSplitter1->setStretchFactor(0, 0);
  SeSkinSplitter1->setStretchFactor(1, 1);
  SeSkinSplitter1->setSizes({257, 792 - 257});
  Commands = new PageCommands(*CppWebBrowser1, {BtnZoomOut, BtnZoomIn, SeSkinBtnPrint}, *this);
  BindMouseNavigation(
      this, [this] { SeSkinBtnBackMouseUp(Qt::LeftButton); }, [this] { SeSkinBtnForwardMouseUp(Qt::LeftButton); });
  ConnectContents();
  ConnectViewer();

  resize(792, 524);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  // FormCreate: the working arrays exist as members, in their order.
  SelectKeyboardLayout();

  // Then the dialogs, hidden, in their order: find, dictionary, article window; About comes last.
  CreateFormFind();
  CreateDictionaryWindows();
  CreateFormAbout();
}

MainWindow::~MainWindow() { FormDestroy(); }

void MainWindow::CreateToolbar() {
  SeSkinControlBar1 = new QWidget(this);
  SeSkinControlBar1->setObjectName(QStringLiteral("SeSkinControlBar1"));
  SetSkinObject(SeSkinControlBar1, "ControlBar");
  SeSkinControlBar1->setFixedHeight(38);
  SeSkinControlBar1->installEventFilter(this);

  SeSkinToolBar1 = new QToolBar(SeSkinControlBar1);
  SeSkinToolBar1->setObjectName(QStringLiteral("SeSkinToolBar1"));
  SetSkinObject(SeSkinToolBar1, "ToolBar");
  SeSkinToolBar1->setMovable(false);
  SeSkinToolBar1->setFloatable(false);
  SeSkinToolBar1->setContentsMargins(2, 2, 2, 2);
  SeSkinToolBar1->setGeometry(0, 2, 792 - 10, 34);

  SeSkinBtnBack = MakeToolButton(SeSkinToolBar1, "SeSkinBtnBack", QStringLiteral("Назад"), ToolIcon::Back, 80);
  SeSkinBtnForward =
      MakeToolButton(SeSkinToolBar1, "SeSkinBtnForward", QStringLiteral("Вперед"), ToolIcon::Forward, 80);
  SeSkinBtnBack->setEnabled(false);
  SeSkinBtnForward->setEnabled(false);
  AddDivider(SeSkinToolBar1, 1);
  BtnDic = MakeToolButton(SeSkinToolBar1, "BtnDic", QStringLiteral("Словарь"), ToolIcon::Dictionary, 79);
  BtnDic->setCheckable(true);
  AddDivider(SeSkinToolBar1, 2);
  SeSkinBtnFind = MakeToolButton(SeSkinToolBar1, "SeSkinBtnFind", QStringLiteral("Поиск"), ToolIcon::Find, 72);
  SeSkinBtnFind->setCheckable(true);
  AddDivider(SeSkinToolBar1, 3);
  SeSkinBtnPrint = MakeToolButton(SeSkinToolBar1, "SeSkinBtnPrint", QStringLiteral("Печать"), ToolIcon::Print, 90);
  AddDivider(SeSkinToolBar1, 4);
  BtnZoomOut = MakeToolButton(SeSkinToolBar1, "BtnZoomOut", QStringLiteral("Уменьшить"), ToolIcon::ZoomOut, 94);
  BtnZoomIn = MakeToolButton(SeSkinToolBar1, "BtnZoomIn", QStringLiteral("Увеличить"), ToolIcon::ZoomIn, 90);
  AddDivider(SeSkinToolBar1, 5);
  BtnAbout = MakeToolButton(SeSkinToolBar1, "BtnAbout", QString(), ToolIcon::About, 32);
  BtnAbout->setToolButtonStyle(Qt::ToolButtonIconOnly);
  BtnAbout->setToolTip(QStringLiteral("О программе"));
  QFont bold = BtnAbout->font();
  bold.setBold(true);
  bold.setPixelSize(16);
  BtnAbout->setFont(bold);
}

void MainWindow::CreatePageControl() {
  SeSkinPageControl1 = new QTabWidget(SeSkinSplitter1);
  SeSkinPageControl1->setObjectName(QStringLiteral("SeSkinPageControl1"));
  SetSkinObject(SeSkinPageControl1, "Tabs");
  SeSkinPageControl1->setMinimumWidth(120);
  SeSkinPageControl1->tabBar()->setExpanding(false);
  SeSkinPageControl1->setElideMode(Qt::ElideNone);
  SeSkinPageControl1->setUsesScrollButtons(false);  // all three tabs stay in view

  CreateContentsTab();
  CreateSearchTab();
  CreateCrosswordTab();

  // The stored form has page 1 active; the showing sequence makes page 0 active.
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
  Dic = {};
  Cross = {};
  ResultsSkinObject.reset();
  if (skin_) qApp->setStyleSheet(previousAppStyleSheet_);
}

void MainWindow::SeSkinControlBar1Resize() {
  SeSkinControlBar1->move(0, SeSkinControlBar1->y());
  SeSkinToolBar1->resize(SeSkinControlBar1->width() - 10, SeSkinToolBar1->height());
}

void MainWindow::SeSkinPageControl1Change(int index) {
  if (index == 1) TabGlobSearch->FocusQuery();
  else if (index == 2) CrossTab->FocusPattern();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == SeSkinControlBar1) SeSkinControlBar1Resize();
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!ShowSequenceDone) {
    ShowSequenceDone = true;
    FormShow();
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
