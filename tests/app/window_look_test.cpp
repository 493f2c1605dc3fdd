// The window and its dialogs as a reader sees them: under each look (skin or
// none; the default font, a large font, twice the scale, a dark palette)
// every caption shows whole and no two controls cover each other; and every
// control is named to a screen reader, the lists and the tree naming their
// current line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// ---- looks ----

enum class Look { DefaultFont, LargeFont, DarkPalette, TwiceTheScale };

// One parameter of the WindowLook tests. The name ends up in the test's own name, so it must be
// unique and made of letters, digits or underscores, which is what gtest accepts.
struct LookCase {
  const char* name;
  bool skin;
  Look look;
};

// Each of the four looks appears once with the skin and once without, 2 x 4 = 8 cases. A new Look
// value needs two rows here to be covered both ways.
const LookCase kLooks[] = {
    {"SkinDefaultFont", true, Look::DefaultFont},    {"SkinLargeFont", true, Look::LargeFont},
    {"SkinDarkPalette", true, Look::DarkPalette},    {"SkinTwiceTheScale", true, Look::TwiceTheScale},
    {"NoSkinDefaultFont", false, Look::DefaultFont}, {"NoSkinLargeFont", false, Look::LargeFont},
    {"NoSkinDarkPalette", false, Look::DarkPalette}, {"NoSkinTwiceTheScale", false, Look::TwiceTheScale},
};

// setColor without a colour group sets the active, inactive and disabled colours alike. By the
// formula in Contrast, Text on Base comes to about 13 and ButtonText on Button to about 9, both
// well over the 4.5 that CheckLook asks for.
QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
  p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
  p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
  p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
  p.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
  p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
  p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
  p.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
  return p;
}

// The application's font or palette for one look, put back afterwards.
class LookEnvironment final {
 public:
  // Both values are saved before either is changed. DefaultFont and TwiceTheScale change nothing
  // here: the doubled scale comes from the environment of the child process that the test starts.
  explicit LookEnvironment(Look look) : font_(QApplication::font()), palette_(QApplication::palette()) {
    if (look == Look::LargeFont) {
      QFont large = font_;
      large.setPointSize(16);
      QApplication::setFont(large);
    } else if (look == Look::DarkPalette) {
      QApplication::setPalette(DarkPalette());
    }
  }
  // Both are put back whatever the look was, so a look cannot leak into the next test of the same
  // process.
  ~LookEnvironment() {
    QApplication::setFont(font_);
    QApplication::setPalette(palette_);
  }

 private:
  QFont font_;
  QPalette palette_;
};

// ---- what the reader sees ----

QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// Gives, for example, QPushButton "BtnFind". A widget without an object name shows empty quotes,
// leaving its class as the clue.
QString Describe(const QWidget* w) {
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Decides what CheckTree measures and compares. Lists, trees and text views count through
// QAbstractScrollArea. The page view is recognised by its object name, not by its class. What is
// not matched here is treated as a holder and looked through for controls inside it.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QProgressBar*>(w) ||
         qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
         qobject_cast<const QToolBar*>(w) || qobject_cast<const QSplitter*>(w) ||
         w->objectName() == QLatin1String("CppWebBrowser1");
}

// Widgets whose children are their own machinery, not the reader's controls.
bool IsComposite(const QWidget* w) {
  // CheckTree does not descend into these. The pages of a tab widget are therefore reached through
  // their own rows in kParts. A QTabBar is the one kind listed here that IsControl does not know,
  // so CheckTree passes over it altogether.
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QTabWidget*>(w) || w->objectName() == QLatin1String("CppWebBrowser1");
}

// What does not show whole of one control's caption.
void CheckCaption(QWidget* w, QStringList& problems) {
  // The need is measured in the widget's own font, the room is taken from the style or the
  // geometry, and the two are compared. Kinds without a branch below, such as a line edit or a
  // list, add no problem here.
  const QFontMetrics fm = w->fontMetrics();
  // An exact fit passes. Text 60 px wide and 19 px high fails in a room of 58x20 because of its
  // width, and passes in one of 60x19.
  auto fits = [&](const QString& what, int needWidth, const QRect& room) {
    if (needWidth > room.width() || fm.height() > room.height()) {
      problems << QStringLiteral("%1: %2 needs %3x%4, has %5x%6")
                      .arg(Describe(w), what)
                      .arg(needWidth)
                      .arg(fm.height())
                      .arg(room.width())
                      .arg(room.height());
    }
  };
  if (auto* tool = qobject_cast<QToolButton*>(w)) {
    // The option is filled by hand because the widget's own initStyleOption is protected. The
    // style works from these fields alone, so one that matters to the layout has to be copied
    // here.
    QStyleOptionToolButton opt;
    opt.initFrom(tool);
    opt.rect = tool->rect();
    opt.subControls = QStyle::SC_ToolButton;
    // A button with a separate menu arrow gives part of its width to the arrow. Without the
    // feature flag the style would return the full width and the text would seem to have more room
    // than it has.
    if (tool->popupMode() == QToolButton::MenuButtonPopup) {
      opt.subControls |= QStyle::SC_ToolButtonMenu;
      opt.features |= QStyleOptionToolButton::MenuButtonPopup;
    }
    const QRect room = tool->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, tool);
    const bool textShown = tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty();
    // Icon and text are added up as if side by side: a 24 px icon and a 50 px text need 24 + 4 +
    // 50 = 78 px. A button without an icon starts from 0.
    int need = tool->icon().isNull() ? 0 : tool->iconSize().width();
    if (textShown) need += 4 + fm.horizontalAdvance(Plain(tool->text()));
    if (need > room.width() || tool->iconSize().height() > room.height()) {
      problems << QStringLiteral("%1: needs %2 px, has %3x%4")
                      .arg(Describe(w))
                      .arg(need)
                      .arg(room.width())
                      .arg(room.height());
    }
    // Asked apart from the icon's height, since a large font can be taller than the icon while the
    // icon still fits.
    if (textShown && fm.height() > room.height())
      problems << Describe(w) + QStringLiteral(": text taller than the button");
  } else if (auto* push = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(push);
    opt.rect = push->rect();
    opt.text = push->text();
    // The contents rectangle is what the style leaves after borders and padding, including padding
    // set by a style sheet, so it can be much smaller than the button.
    const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
    // The ampersand that marks a shortcut key is not drawn as a character, so Plain drops it
    // before measuring: "&Find" is measured as "Find".
    fits(QStringLiteral("text"), fm.horizontalAdvance(Plain(push->text())), room);
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(check);
    opt.rect = check->rect();
    opt.text = check->text();
    // The contents rectangle leaves out the box itself and the gap beside it, so the text is held
    // against the part that is really its own. Radio buttons are treated the same way below.
    fits(QStringLiteral("text"), fm.horizontalAdvance(Plain(check->text())),
         check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check));
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(radio);
    opt.rect = radio->rect();
    opt.text = radio->text();
    fits(QStringLiteral("text"), fm.horizontalAdvance(Plain(radio->text())),
         radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    // A label that wraps can go on to another line, and the tags of rich text would be measured as
    // if they were shown, so the width of the plain string says nothing about either.
    if (!label->text().isEmpty() && !label->wordWrap() && !Qt::mightBeRichText(label->text())) {
      const QRect room = label->contentsRect();
      // Lines are measured one by one, because the advance of the whole string would not be the
      // width of its widest line. The line is quoted in the problem to tell which one is too long.
      for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        fits(QStringLiteral("line \"%1\"").arg(line), fm.horizontalAdvance(line), room);
      }
    }
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    if (!group->title().isEmpty()) {
      QStyleOptionGroupBox opt;
      opt.initFrom(group);
      opt.rect = group->rect();
      opt.text = group->title();
      opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      opt.lineWidth = 1;
      // No text is measured in this branch: the style is asked where it puts the title, and that
      // rectangle has to lie inside the box.
      const QRect room = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
      if (!group->rect().contains(room)) problems << Describe(w) + QStringLiteral(": the title leaves the box");
    }
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    QTabBar* bar = tabs->tabBar();
    // The bar is a widget of its own and may have another font than the tab widget around it, so
    // the tabs are measured with the bar's metrics rather than with fm.
    const QFontMetrics barMetrics = bar->fontMetrics();
    if (!tabs->rect().contains(bar->geometry())) problems << Describe(w) + QStringLiteral(": the tab bar is cut");
    for (int i = 0; i < bar->count(); ++i) {
      const QRect tab = bar->tabRect(i);
      const QString text = Plain(bar->tabText(i));
      // Tabs that do not fit run past the edge of the bar. In a bar 257 px wide the last column is
      // 256, so a tab at 190..270 is reported as cut.
      if (!bar->rect().contains(tab)) {
        problems << QStringLiteral("%1: tab \"%2\" at %3..%4 is cut by the bar's width %5")
                        .arg(Describe(w), text)
                        .arg(tab.left())
                        .arg(tab.right())
                        .arg(bar->width());
      }
      if (barMetrics.horizontalAdvance(text) > tab.width() || barMetrics.height() > tab.height()) {
        problems << QStringLiteral("%1: tab \"%2\" needs %3, has %4")
                        .arg(Describe(w), text)
                        .arg(barMetrics.horizontalAdvance(text))
                        .arg(tab.width());
      }
    }
  }
}

// Two controls side by side overlap when they share more than a border line:
// a list's frame may sit on its column buttons' bottom row.
bool Overlap(const QRect& a, const QRect& b) {
  // Rectangles that do not meet give an empty intersection of width 0. Where buttons fill rows 0
  // to 20, a list starting at row 20 shares one row and passes; one starting at row 19 shares two
  // and overlaps, provided they also share more than one column.
  const QRect common = a.intersected(b);
  return common.width() > 1 && common.height() > 1;
}

// `narrow`: the window is at its minimum size or as wide as the screen, where
// the toolbar may keep its last buttons behind its extension button.
void CheckTree(QWidget* parent, QStringList& problems, bool narrow) {
  // Holds the controls found directly under this parent. geometry() is relative to the parent, so
  // rectangles can be compared among siblings but not across levels; each recursive call starts a
  // list of its own.
  QList<QWidget*> controls;
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Dialogs can be children of the window, but their geometry is in screen coordinates, so they
    // are left to their own rows in kParts. Hidden widgets are skipped because the reader does not
    // see them.
    if (!w || w->isWindow() || !w->isVisible()) continue;
    // This is the name Qt itself gives the button that opens the rest of an overfull toolbar.
    // Since hidden widgets were skipped above, reaching this line means that some buttons did not
    // fit. It is not added to the controls, so it takes no part in the overlap check.
    if (w->objectName() == QLatin1String("qt_toolbar_ext_button")) {
      if (!narrow) problems << Describe(parent) + QStringLiteral(": buttons are hidden behind the toolbar's extension");
      continue;
    }
    if (!IsControl(w)) {
      // A plain holder is not measured itself; its children are then checked against its own
      // rectangle.
      if (!IsComposite(w)) CheckTree(w, problems, narrow);
      continue;
    }
    controls << w;
    CheckCaption(w, problems);
    const QRect inside = parent->rect();
    // Both rectangles are in the parent's coordinates, and touching the edge is allowed. In a
    // parent 200 px wide a control at x = 150 may be 50 px wide but not 51.
    if (!inside.contains(w->geometry())) {
      const QRect g = w->geometry();
      problems << QStringLiteral("%1 at (%2,%3 %4x%5) leaves %6 (%7x%8)")
                      .arg(Describe(w))
                      .arg(g.x())
                      .arg(g.y())
                      .arg(g.width())
                      .arg(g.height())
                      .arg(Describe(parent))
                      .arg(inside.width())
                      .arg(inside.height());
    }
    // Group boxes, toolbars and splitters are controls that hold other controls, so they are
    // checked themselves and then entered.
    if (!IsComposite(w)) CheckTree(w, problems, narrow);
  }
  // Starting j after i compares a pair once and no control with itself: 4 controls give 6
  // comparisons.
  for (int i = 0; i < controls.size(); ++i) {
    for (int j = i + 1; j < controls.size(); ++j) {
      if (Overlap(controls[i]->geometry(), controls[j]->geometry())) {
        problems << QStringLiteral("%1 and %2 overlap").arg(Describe(controls[i]), Describe(controls[j]));
      }
    }
  }
}

// WCAG's contrast ratio of two colours, 1..21.
double Contrast(const QColor& a, const QColor& b) {
  // Relative luminance: the channels are first turned from their sRGB coding into linear light,
  // then weighted, green the most. The weights add up to 1, so black gives 0 and white gives 1.
  // Alpha is not looked at.
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. Black and white
  // give 1.05 / 0.05 = 21, equal colours give 1, and the added 0.05 keeps black from dividing by
  // zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// ---- parts of the window ----

struct Part {
  // Key of the part in the map PartProblems returns, and the end of the key shown in a failure.
  const char* name;
  const char* root;  // the widget whose controls are checked
  int tab;           // the tab to show first, or -1
};

// The tab numbers are positions in SeSkinPageControl1 and must follow its order of tabs. Parts
// with -1 are checked without choosing a tab; those that are windows of their own are shown and
// hidden by PartProblems.
const Part kParts[] = {
    {"Toolbar", "SeSkinControlBar1", -1}, {"Panes", "SeSkinSplitter1", -1},      {"ContentsTab", "TabMain", 0},
    {"SearchTab", "TabGlobSearch", 1},    {"CrosswordTab", "KrswrdTabSheet", 2}, {"FindDialog", "FormFind", -1},
    {"DictionaryDialog", "FormDic", -1},  {"ArticleWindow", "FormDicShow", -1},  {"AboutDialog", "FormAbout", -1},
};

// The lists and the tree, by the tab or dialog that holds them.
const struct {
  const char* scope;
  const char* name;
} kLists[] = {{"TabMain", "TreeCat"},
              {"TabGlobSearch", "LBGlobalSearch"},
              {"KrswrdTabSheet", "LBKrswrd"},
              {"FormDic", "SeSkinListBox1"}};

// The scope is needed because an object name may occur in several places: EditFind is in the
// crossword tab, the find dialog and the dictionary dialog. A missing scope gives nullptr just as
// a missing control does, so callers have one case to handle.
QWidget* In(QWidget& window, const char* scope, const char* name) {
  QWidget* root = test::Find(window, scope);
  return root ? test::Find(*root, name) : nullptr;
}

// Uses a real mouse click on the middle of the tab, as a reader would, rather than
// setCurrentIndex. A failed ASSERT leaves this function alone: the caller runs on unless it asks
// HasFatalFailure.
void ClickTab(QWidget& window, int index) {
  auto* tabs = test::Find<QTabWidget>(window, "SeSkinPageControl1");
  ASSERT_TRUE(tabs);
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  ASSERT_EQ(tabs->currentIndex(), index);
}

// Works on a copy, so the sample book that the other tests open keeps its skin.
TempBook SampleWithoutSkin() {
  TempBook book = TempBook::CopyOfSample();
  book.Remove("Data/Skins/myskin.mskn");
  return book;
}

// The problems of every part, by part name, at the window's present size.
std::map<std::string, QStringList> PartProblems(QWidget& window, bool narrow) {
  std::map<std::string, QStringList> result;
  for (const Part& part : kParts) {
    // Indexing creates the entry, so a part without problems is still in the result, with an empty
    // list.
    QStringList& problems = result[part.name];
    QWidget* root = test::Find(window, part.root);
    if (!root) {
      problems << QStringLiteral("missing");
      continue;
    }
    if (part.tab >= 0) ClickTab(window, part.tab);
    // A dialog is shown directly, not through the command that opens it in use. Waiting until it
    // is exposed matters because CheckTree skips what is not visible and would otherwise find
    // nothing to check.
    const bool ownWindow = root->isWindow();
    if (ownWindow) {
      root->show();
      if (!QTest::qWaitForWindowExposed(root)) problems << QStringLiteral("never shown");
    }
    if (!root->isVisible()) problems << QStringLiteral("not visible");
    // CheckTree looks at the children of its root and not at the root itself, so a root that is a
    // control has its caption checked here.
    if (qobject_cast<QTabWidget*>(root) || IsControl(root)) CheckCaption(root, problems);
    CheckTree(root, problems, narrow);
    // The row of tabs is measured with this part's tab as the current one, since choosing a tab
    // can scroll the bar.
    if (part.tab >= 0) CheckCaption(test::Find(window, "SeSkinPageControl1"), problems);
    if (ownWindow) root->hide();
  }
  return result;
}

// Runs the checks of one look in this process; `scaled` when the process
// runs at twice the scale.
void CheckLook(const LookCase& c, bool scaled) {
  // Declared before the fixture so that it is destroyed after the window, which is given the path
  // of this copy. It stays empty when the skin is wanted.
  std::optional<TempBook> bare;
  if (!c.skin) bare.emplace(SampleWithoutSkin());
  // Must stand before the fixture: the font or palette is then in place while the window is built,
  // and is put back after the window is gone.
  LookEnvironment environment(c.look);
  FormFixture f(c.skin ? std::filesystem::path(SPRAVKA_SAMPLE_BOOK) : bare->root());
  f.Show();
  // front() is evaluated only when the assertion fails, that is, when there is at least one
  // message to show.
  ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
  QWidget& window = f.form();
  EXPECT_EQ(c.skin, !qApp->styleSheet().isEmpty());
  if (scaled) {
    // Shows that the child's scale factor took effect. Qt multiplies it with the screen's own
    // ratio, so this expects a screen whose own ratio is 1.
    EXPECT_EQ(window.devicePixelRatio(), 2.0);
  }

  auto* back = f.Find<QToolButton>("SeSkinBtnBack");
  auto* pane = f.Find<QTabWidget>("SeSkinPageControl1");
  auto* bar = f.Find<QWidget>("SeSkinControlBar1");
  ASSERT_TRUE(back && pane && bar);
  if (c.look == Look::LargeFont) {
    // The desktop's font reaches the window's controls.
    EXPECT_EQ(back->font().pointSize(), 16);
    EXPECT_EQ(pane->tabBar()->font().pointSize(), 16);
  }
  // Sizes are in device-independent pixels, so the same numbers hold at twice the scale, where
  // 792x524 covers 1584x1048 pixels of the screen. A larger font may rightly need more room and is
  // left out.
  if ((c.look == Look::DefaultFont || c.look == Look::TwiceTheScale) && c.skin) {
    // The window opens as it always has.
    EXPECT_EQ(window.size(), QSize(792, 524));
    EXPECT_NEAR(pane->width(), 257, 4);
    EXPECT_NEAR(bar->height(), 38, 4);
    EXPECT_FALSE(f.Find("qt_toolbar_ext_button")->isVisible()) << "every toolbar button in view";
  }
  const QSize minimum = window.minimumSize();
  EXPECT_TRUE(window.size().width() >= minimum.width() && window.size().height() >= minimum.height());
  // A minimum above these figures would keep the window from opening at 792x524.
  if (c.look == Look::DefaultFont || c.look == Look::TwiceTheScale) {
    EXPECT_LE(minimum.width(), 792);
    EXPECT_LE(minimum.height(), 524);
  }
  EXPECT_GE(minimum.height(), 300) << "a window this low leaves no room for the search results";

  // Limited to the case without a skin, because a style sheet can paint colours that the widget's
  // palette does not tell.
  if (c.look == Look::DarkPalette && !c.skin) {
    for (const auto& list : kLists) {
      QWidget* w = In(window, list.scope, list.name);
      if (!w) continue;
      const double contrast = Contrast(w->palette().color(QPalette::Text), w->palette().color(QPalette::Base));
      // 4.5 is WCAG's usual minimum for text of normal size. DarkPalette's own pairs are far above
      // it, so a failure points to a widget that has replaced one colour of a pair and kept the
      // other.
      EXPECT_GE(contrast, 4.5) << c.name << "/" << list.name << ": its text is hard to read on its background";
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
      EXPECT_GE(Contrast(button->palette().color(QPalette::ButtonText), button->palette().color(QPalette::Button)), 4.5)
          << Describe(button).toStdString();
    }
  }

  // At the opening size, then at the smallest the window allows.
  const QSize sizes[] = {window.size(), minimum};
  for (const QSize& size : sizes) {
    window.resize(size);
    // A window system may carry out a resize later, so the size is awaited; the events handled
    // next let the layouts settle before anything is measured.
    QTRY_COMPARE(window.size(), size);
    QApplication::processEvents();
    const QScreen* screen = window.screen();
    // The minimum counts when both sides are equal to it. A window of minimum width but greater
    // height is not narrow unless it also fills the screen's width.
    const bool narrow = size == minimum || (screen && size.width() >= screen->availableGeometry().width());
    for (const auto& [part, problems] : PartProblems(window, narrow)) {
      // Gives, for example, look:SkinLargeFont/Toolbar.
      const std::string key = std::string("look:") + c.name + "/" + part;
      const QString where =
          QStringLiteral("%1 at %2x%3").arg(QString::fromStdString(key)).arg(size.width()).arg(size.height());
      EXPECT_TRUE(problems.isEmpty()) << where.toStdString() << ":\n  "
                                      << problems.join(QStringLiteral("\n  ")).toStdString();
    }
  }
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LookCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class WindowLook : public ::testing::TestWithParam<LookCase> {};

// Set in the child process that runs a look at twice the scale.
constexpr const char* kScaledChild = "SPRAVKA_LOOK_SCALED_CHILD";

TEST_P(WindowLook, CaptionsShowWholeAndNothingOverlaps) {
  const LookCase& c = GetParam();
  // The variable's presence is what counts, not its value. It ends the recursion: without this
  // test the child would start a child of its own, and so on.
  if (c.look != Look::TwiceTheScale || std::getenv(kScaledChild)) {
    CheckLook(c, c.look == Look::TwiceTheScale);
    return;
  }
  // Twice the scale is chosen when Qt starts: this test runs again in a child process.
  QProcess child;
  // Begins with the parent's environment because a replaced environment is complete: with just the
  // two variables below, the child would lose settings such as library paths and the choice of
  // display.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  env.insert(QString::fromLatin1(kScaledChild), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  // Puts Qt's warnings and gtest's report into one stream, so the output shown on failure has them
  // in one place.
  child.setProcessChannelMode(QProcess::MergedChannels);
  const ::testing::TestInfo* me = ::testing::UnitTest::GetInstance()->current_test_info();
  // Picks this one case by its full name, such as
  // Looks/WindowLook.CaptionsShowWholeAndNothingOverlaps/SkinTwiceTheScale.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2")
                   .arg(QString::fromLatin1(me->test_suite_name()), QString::fromLatin1(me->name()))});
  ASSERT_TRUE(child.waitForStarted(30000));
  // The limit is three minutes. If it runs out, the assertion returns and the QProcess destructor
  // kills the child.
  ASSERT_TRUE(child.waitForFinished(180000));
  const QString output = QString::fromUtf8(child.readAll());
  // Checked before the exit code, which means something only after a normal exit.
  ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // An exit code of 0 is not enough, since a filter that matches no test may also end with 0. This
  // line of the report proves that one test ran and passed.
  ASSERT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

// The generator replaces gtest's running numbers, 0 to 7, with the names in kLooks, and these are
// what the child's filter is built from.
INSTANTIATE_TEST_SUITE_P(Looks, WindowLook, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// ---- a screen reader's view through Qt's accessibility interface ----

QString AccessibleName(QWidget* w) {
  // The interface belongs to Qt's cache and must not be deleted. A widget without one yields an
  // empty name, which the test below counts as having none.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name) : QString();
}

TEST(Accessibility, EveryControlHasAName) {
  const struct {
    const char* scope;
    const char* name;
    const char* expected;  // nullptr: any name
  } controls[] = {
      {"SeSkinToolBar1", "SeSkinBtnBack", "Назад"},
      {"SeSkinToolBar1", "SeSkinBtnForward", "Вперед"},
      {"SeSkinToolBar1", "BtnDic", "Словарь"},
      {"SeSkinToolBar1", "SeSkinBtnFind", "Поиск"},
      {"SeSkinToolBar1", "SeSkinBtnPrint", "Печать"},
      {"SeSkinToolBar1", "BtnZoomOut", "Уменьшить"},
      {"SeSkinToolBar1", "BtnZoomIn", "Увеличить"},
      {"SeSkinToolBar1", "BtnAbout", "О программе"},
      {"Form1", "SeSkinToolBar1", nullptr},
      {"Form1", "SeSkinPageControl1", nullptr},
      {"SeSkinSplitter1", "CppWebBrowser1", "Страница"},
      {"Form1", "SeSkinWBPopupMenu", "Меню страницы"},
      {"Form1", "SeSkinPopupMenuPrint", "Печать"},
      {"TabMain", "TreeCat", nullptr},
      {"TabGlobSearch", "EditGlobalSearch", nullptr},
      {"TabGlobSearch", "SeSkinCheckBoxWord", "Слово целиком"},
      {"TabGlobSearch", "SeSkinCheckBoxRegister", "С учетом регистра"},
      {"TabGlobSearch", "ButtonGlobalSearch", "Искать"},
      {"TabGlobSearch", "LBGlobalSearchBtn1", "Тема"},
      {"TabGlobSearch", "LBGlobalSearchBtn2", nullptr},
      {"TabGlobSearch", "LBGlobalSearch", nullptr},
      {"TabGlobSearch", "PB1", nullptr},
      {"KrswrdTabSheet", "EditFind", nullptr},
      {"KrswrdTabSheet", "BtnFind", "Искать"},
      {"KrswrdTabSheet", "BtnHelp", "Помощь"},
      {"KrswrdTabSheet", "LBKrswrd", nullptr},
      {"FormFind", "EditFind", nullptr},
      {"FormFind", "SeSkinCheckBoxWord", "Слово целиком"},
      {"FormFind", "SeSkinCheckBoxRegister", "С учетом регистра"},
      {"FormFind", "RadioUp", "Вверх"},
      {"FormFind", "RadioDown", "Вниз"},
      {"FormFind", "BtnFind", "Найти"},
      {"FormFind", "SeSkinBtnCancel", "Закрыть"},
      {"FormDic", "EditFind", nullptr},
      {"FormDic", "CheckInBegWord", nullptr},
      {"FormDic", "SeSkinListBox1", nullptr},
      {"FormDic", "BtnFind", nullptr},
      {"FormDic", "SeSkinBtnCancel", nullptr},
      {"FormDicShow", "RichEdit1", nullptr},
      {"FormDicShow", "CloseBtn", nullptr},
      {"FormAbout", "BtnOk", "OK"},
  };
  FormFixture f(SPRAVKA_SAMPLE_BOOK);
  f.Show();
  for (const auto& c : controls) {
    // Form1 stands for the window itself; other scopes are looked up inside it.
    QWidget* scope = std::string(c.scope) == "Form1" ? &f.form() : f.Find(c.scope);
    QWidget* w = scope ? test::Find(*scope, c.name) : nullptr;
    // A control that is not found is passed over: this loop judges names, not presence.
    if (!w) continue;
    const QString name = AccessibleName(w);
    const std::string key = std::string("name:") + c.scope + "/" + c.name;
    // An expected name must match exactly. Otherwise some visible text is enough, and a name made
    // of blanks counts as empty.
    if (c.expected)
      EXPECT_EQ(name, QString::fromUtf8(c.expected)) << key;
    else
      EXPECT_FALSE(name.trimmed().isEmpty()) << key << " has no accessible name";
  }
}

// The names a screen reader hears for the view's selected and focused lines.
QStringList SelectedNames(QWidget* view) {
  // Asks through the table interface, which Qt gives to its item views, lists and trees included.
  // A view that offers none gives an empty list, and the caller's search for the current line then
  // fails.
  QStringList names;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
  if (!iface || !iface->tableInterface()) return names;
  for (QAccessibleInterface* cell : iface->tableInterface()->selectedCells()) names << cell->text(QAccessible::Name);
  return names;
}

QString FocusedName(QWidget* view) {
  // Follows the view's focus rather than its selection; the two are kept separately and can
  // differ. No focused line gives an empty string.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
  QAccessibleInterface* focus = iface ? iface->focusChild() : nullptr;
  return focus ? focus->text(QAccessible::Name) : QString();
}

TEST(Accessibility, ListsAndTheTreeReportTheirCurrentLine) {
  FormFixture f(SPRAVKA_SAMPLE_BOOK);
  f.Show();
  ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();
  // A widget holds the keyboard focus only in the active window, and a test cannot rely on the
  // desktop to activate it.
  QApplication::setActiveWindow(&f.form());
  QWidget& window = f.form();
  const struct {
    const char* scope;
    const char* name;
    std::function<void()> fill;  // what the reader does to get lines
  } cases[] = {
      {"TabMain", "TreeCat", [&] { ClickTab(window, 0); }},
      {"TabGlobSearch", "LBGlobalSearch",
       [&] {
         ClickTab(window, 1);
         QWidget* edit = In(window, "TabGlobSearch", "EditGlobalSearch");
         ASSERT_TRUE(edit);
         test::TypeText(edit, QStringLiteral("сад"));
         QTest::keyClick(edit, Qt::Key_Return);
       }},
      {"KrswrdTabSheet", "LBKrswrd",
       [&] {
         ClickTab(window, 2);
         QWidget* edit = In(window, "KrswrdTabSheet", "EditFind");
         ASSERT_TRUE(edit);
         test::TypeText(edit, QStringLiteral("+++++"));
         QTest::keyClick(edit, Qt::Key_Return);
       }},
      {"FormDic", "SeSkinListBox1",
       [&] {
         QTest::mouseClick(f.Find("BtnDic"), Qt::LeftButton);
         QWidget* dialog = f.Find("FormDic");
         // The dialog has to be on screen before it is made the active window, which in turn has
         // to happen before text is typed into it.
         ASSERT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));
         QApplication::setActiveWindow(dialog);
         QWidget* edit = In(window, "FormDic", "EditFind");
         ASSERT_TRUE(edit);
         test::TypeText(edit, QStringLiteral("а"));
         QTest::keyClick(edit, Qt::Key_Return);
       }},
  };
  for (const auto& c : cases) {
    // The checks below are the same for all cases, so the trace tells which list or tree failed.
    SCOPED_TRACE(c.name);
    c.fill();
    // An ASSERT inside fill or ClickTab ends just that function, so the failure has to be looked
    // for here before going on.
    if (HasFatalFailure()) return;
    auto* view = qobject_cast<QAbstractItemView*>(In(window, c.scope, c.name));
    ASSERT_TRUE(view);
    // Results may arrive after the key press, so they are awaited for up to 20 seconds. More than
    // one row is needed for the Down key below to have somewhere to go.
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount() > 1 && view->isEnabled(), 20000);
    view->setFocus(Qt::OtherFocusReason);
    // Home and then Down leaves the first line, which may be current from the start. A view that
    // goes on reporting its first line is thus caught.
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_Down);
    const QModelIndex current = view->currentIndex();
    ASSERT_TRUE(current.isValid());
    const QString line = current.data(Qt::DisplayRole).toString();
    const QStringList selected = SelectedNames(view);
    const QString focused = FocusedName(view);
    // The selection may hold several cells, so the current line needs to be among them, whereas
    // the focus is on one item and must equal it.
    EXPECT_TRUE(selected.contains(line)) << "selected: " << selected.join(QLatin1Char('|')).toStdString()
                                         << ", current line: " << line.toStdString();
    EXPECT_EQ(focused, line);
  }
}

}  // namespace
}  // namespace spravka
