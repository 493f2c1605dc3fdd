// Keyboard focus is seen on every control that takes it under the book's
// skin: each looks different focused from unfocused.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "app/main_window.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::TempBook;

// What the keyboard reaches: shown, enabled, taking focus by Tab, outside the page.
bool TakesTabFocus(const QWidget* widget, const QWidget* page) {
  return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
         !qobject_cast<const QMenu*>(widget) && widget != page && !page->isAncestorOf(widget) &&
         widget->focusProxy() == nullptr;
}

TEST(SkinFocus, EveryControlShowsItsFocus) {
  const TempBook book = TempBook::CopyOfSample();
  test::FormFixture fixture(book.root());
  fixture.Show();
  QWidget& form = fixture.form();
  form.activateWindow();
  ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &form; }));
  ASSERT_TRUE(qApp->styleSheet().contains(QStringLiteral(":focus")));  // the sample's skin is on
  auto* tabs = test::Find<QTabWidget>(form, "SeSkinPageControl1");
  ASSERT_NE(tabs, nullptr);
  QWidget* page = test::Page(form);
  // The results list holds lines, as when the reader tabs into it after a search.
  tabs->setCurrentIndex(1);
  auto* query = test::Find<QLineEdit>(form, "EditGlobalSearch");
  ASSERT_NE(query, nullptr);
  test::TypeText(query, QStringLiteral("дерево"));
  QTest::keyClick(query, Qt::Key_Return);
  auto* results = test::Find<QAbstractItemView>(form, "LBGlobalSearch");
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(test::WaitFor([&] { return test::LineCount(*results) > 0; }, 20000));
  // Focus rings are drawn once the reader has moved the focus by the keyboard.
  QWidget* tree = test::Find(form, "TreeCat");
  ASSERT_NE(tree, nullptr);
  tree->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(tree, Qt::Key_Tab);
  ASSERT_TRUE(form.testAttribute(Qt::WA_KeyboardFocusChange));

  QStringList checked;
  QStringList unseen;
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    for (QWidget* widget : form.findChildren<QWidget*>()) {
      if (!TakesTabFocus(widget, page)) continue;
      const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                          : widget->objectName();
      if (checked.contains(name)) continue;
      checked << name;
      // The focus away on the page, then on the control, as Tab moves it.
      page->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(test::WaitFor([&] { return !widget->hasFocus(); })) << name.toStdString();
      const QImage unfocused = widget->grab().toImage();
      widget->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(test::WaitFor([&] { return widget->hasFocus(); })) << name.toStdString();
      const QImage focused = widget->grab().toImage();
      if (focused == unfocused) unseen << name;
    }
  }
  // The toolbar's buttons, a tab bar, the tree, edits, buttons and check boxes at least.
  for (const char* name : {"SeSkinBtnPrint", "TreeCat", "EditGlobalSearch", "SeSkinCheckBoxWord", "BtnHelp"}) {
    EXPECT_TRUE(checked.contains(QString::fromLatin1(name))) << name << " among " << checked.join(u' ').toStdString();
  }
  EXPECT_TRUE(checked.contains(QStringLiteral("qt_tabwidget_tabbar"))) << checked.join(u' ').toStdString();
  EXPECT_TRUE(unseen.isEmpty()) << "no focus seen on: " << unseen.join(u' ').toStdString();
}

}  // namespace
}  // namespace spravka
