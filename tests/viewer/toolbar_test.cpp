// The toolbar as the reader reaches it: at the window's narrowest through the
// toolbar's extension menu, and by the keyboard and a screen reader's press.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "app/main_window.h"
#include "gui/wait_for.h"
#include "ui/about/about_dialog.h"
#include "ui/page/page_view.h"
#include "viewer/page_commands_support.h"

namespace spravka {
namespace {

using test::PageCommandsTest;

class Toolbar : public PageCommandsTest {
 protected:
  void SetUp() override {
    PageCommandsTest::SetUp();
    RecordDialogs();
    test::Find<AboutDialog>(form(), "FormAbout")->SetModalRunner([this](QDialog&) {
      dialogs_ << QStringLiteral("AboutDialog");
      return static_cast<int>(QDialog::Rejected);
    });
    // Three pages in the history, the last on screen.
    for (const int topic : {1, 2, 3}) OpenTopicAndWait(topic);
  }

  QToolBar* Bar() { return test::Find<QToolBar>(form(), "SeSkinToolBar1"); }
  QToolButton* Extension() { return Bar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")); }
  QString Page() { return view()->PageText(); }

  // The item captioned `caption` of an open menu, clicked where the reader sees it.
  static bool ClickItem(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
      if (action->text() != caption) continue;
      const QRect box = menu->actionGeometry(action);
      if (!action->isEnabled() || action->icon().isNull() || box.isEmpty()) return false;
      QTest::mouseClick(menu, Qt::LeftButton, {}, box.center());
      return true;
    }
    return false;
  }

  // Clicks the extension button and, in the menu it opens, the item
  // `caption`, then in its submenu the item `sub` when one is named. Returns
  // what went wrong, or an empty string. The menu runs its own event loop,
  // so the clicks on it come from timers.
  QString ChooseFromExtension(const QString& caption, const QString& sub = {}) {
    QToolButton* extension = Extension();
    if (!extension || !extension->isVisible()) return QStringLiteral("no extension button");
    QString failure = QStringLiteral("the extension menu did not open");
    QTimer::singleShot(0, &form(), [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !test::WaitFor([&] { return menu->isVisible(); })) return;
      if (!ClickItem(menu, caption)) {
        failure = QStringLiteral("no enabled item with an icon captioned ") + caption + QStringLiteral(" among:");
        for (QAction* a : menu->actions()) {
          failure += QStringLiteral(" [%1 %2 %3]").arg(a->text()).arg(a->isEnabled()).arg(a->icon().isNull());
        }
        menu->close();
        return;
      }
      failure.clear();
      if (sub.isEmpty()) return;
      failure = QStringLiteral("no submenu under ") + caption;
      QMenu* submenu = nullptr;
      if (!test::WaitFor([&] {
            submenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return submenu && submenu != menu && submenu->isVisible();
          })) {
        menu->close();
        return;
      }
      if (ClickItem(submenu, sub)) {
        failure.clear();
      } else {
        failure = QStringLiteral("no item ") + sub + QStringLiteral(" under ") + caption;
        submenu->close();
        menu->close();
      }
    });
    QTest::mouseClick(extension, Qt::LeftButton);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    return failure;
  }
};

TEST_F(Toolbar, EveryCommandIsReachableAtTheNarrowestWindow) {
  form().resize(1, form().height());  // held to the window's minimum
  ASSERT_TRUE(test::WaitFor([&] { return Extension() && Extension()->isVisible(); }))
      << "the whole toolbar fits at " << form().width() << " px";
  EXPECT_EQ(form().width(), form().minimumWidth());

  const struct {
    const char* button;
    QString caption;
    QString sub;                 // an item of the button's drop-down
    std::function<bool()> done;  // what the reader sees afterwards
  } cases[] = {
      {"SeSkinBtnBack", QStringLiteral("Назад"), {}, [&] { return Page().contains(QStringLiteral("Груша")); }},
      {"SeSkinBtnForward", QStringLiteral("Вперед"), {}, [&] { return Page().contains(QStringLiteral("Слива")); }},
      {"BtnDic", QStringLiteral("Словарь"), {}, [&] { return test::Find<QWidget>(form(), "FormDic")->isVisible(); }},
      {"SeSkinBtnFind",
       QStringLiteral("Поиск"),
       {},
       [&] { return test::Find<QWidget>(form(), "FormFind")->isVisible(); }},
      {"SeSkinBtnPrint", QStringLiteral("Печать"), QStringLiteral("Печать"),
       [&] { return dialogs_ == QStringList{QStringLiteral("QPrintDialog")}; }},
      {"SeSkinBtnPrint", QStringLiteral("Печать"), QStringLiteral("Параметры страницы"),
       [&] { return dialogs_ == QStringList{QStringLiteral("QPageSetupDialog")}; }},
      {"SeSkinBtnPrint", QStringLiteral("Печать"), QStringLiteral("Предварительный просмотр"),
       [&] { return dialogs_ == QStringList{QStringLiteral("QPrintPreviewDialog")}; }},
      {"BtnZoomOut", QStringLiteral("Уменьшить"), {}, [&] { return view()->ZoomLevel() == 1; }},
      {"BtnZoomIn", QStringLiteral("Увеличить"), {}, [&] { return view()->ZoomLevel() == 2; }},
      {"BtnAbout",
       QStringLiteral("О программе"),
       {},
       [&] { return dialogs_ == QStringList{QStringLiteral("AboutDialog")}; }},
  };
  int throughExtension = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption.toStdString() + " " + c.sub.toStdString());
    dialogs_.clear();
    auto* button = test::Find<QToolButton>(form(), c.button);
    ASSERT_NE(button, nullptr);
    if (button->isVisible()) {
      // On the bar, and whole.
      EXPECT_TRUE(Bar()->rect().contains(QRect(button->mapTo(Bar(), QPoint(0, 0)), button->size())));
      if (c.sub.isEmpty()) {
        QTest::mouseClick(button, Qt::LeftButton);
      } else {
        continue;  // the drop-down of a visible button is another test's
      }
    } else {
      ++throughExtension;
      const QString failure = ChooseFromExtension(c.caption, c.sub);
      ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    EXPECT_TRUE(test::WaitFor(c.done, 20000));
    ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
  }
  // At the narrowest, most of the bar is behind the extension.
  EXPECT_GE(throughExtension, 5);
}

TEST_F(Toolbar, TheExtensionShowsTheButtonsStateAndCaptions) {
  form().resize(1, form().height());
  ASSERT_TRUE(test::WaitFor([&] { return Extension() && Extension()->isVisible(); }));
  // Forward is disabled with the last page on screen: its item is too, and choosing it does nothing.
  const QString failure = ChooseFromExtension(QStringLiteral("Вперед"));
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_TRUE(Page().contains(QStringLiteral("Слива")));
  // The check state of the dictionary button shows in its item.
  auto* dic = test::Find<QToolButton>(form(), "BtnDic");
  if (!dic->isVisible()) {
    ASSERT_EQ(ChooseFromExtension(QStringLiteral("Словарь")), QString());
    EXPECT_TRUE(dic->isChecked());
    const auto* action = test::Find<QAction>(form(), "BtnDicAction");
    EXPECT_TRUE(action->isChecked());
  }
}

// Space, Enter and the screen reader's press each act once; a mouse click
// once too, from its release.
TEST_F(Toolbar, BackForwardAndZoomActOncePerPress) {
  const struct {
    const char* name;
    std::function<void(QToolButton*)> press;
  } presses[] = {
      {"mouse", [](QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
      {"Space", [](QToolButton* b) { QTest::keyClick(b, Qt::Key_Space); }},
      {"Enter", [](QToolButton* b) { QTest::keyClick(b, Qt::Key_Return); }},
      {"accessibility",
       [](QToolButton* b) {
         QAccessibleInterface* node = QAccessible::queryAccessibleInterface(b);
         ASSERT_NE(node, nullptr);
         ASSERT_NE(node->actionInterface(), nullptr);
         ASSERT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
         node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
       }},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    // From the third page: Back once shows the second, not the first.
    p.press(test::Tool(form(), "SeSkinBtnBack"));
    ASSERT_TRUE(test::WaitFor(
        [&] { return test::Window(form()).Navigation().History().HistoryPos == 1 && view()->Idle(); }, 20000));
    EXPECT_TRUE(Page().contains(QStringLiteral("Груша")));
    p.press(test::Tool(form(), "SeSkinBtnForward"));
    ASSERT_TRUE(test::WaitFor(
        [&] { return test::Window(form()).Navigation().History().HistoryPos == 2 && view()->Idle(); }, 20000));
    EXPECT_TRUE(Page().contains(QStringLiteral("Слива")));

    ASSERT_EQ(view()->ZoomLevel(), 2);
    p.press(test::Tool(form(), "BtnZoomIn"));
    ASSERT_TRUE(test::WaitFor([&] { return view()->ZoomLevel() != 2; }));
    p.press(test::Tool(form(), "BtnZoomOut"));
    ASSERT_TRUE(test::WaitFor([&] { return view()->ZoomLevel() != 3; }));
    // Nothing more comes later.
    ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
    EXPECT_EQ(view()->ZoomLevel(), 2);
    EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 2);
  }
}

TEST_F(Toolbar, OtherMouseButtonsAndDisabledButtonsDoNothing) {
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(test::Tool(form(), "SeSkinBtnBack"), button);
    QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), button);
  }
  // Forward is disabled: neither the keyboard nor the screen reader's press go forward.
  QTest::keyClick(test::Tool(form(), "SeSkinBtnForward"), Qt::Key_Space);
  QTest::keyClick(test::Tool(form(), "SeSkinBtnForward"), Qt::Key_Return);
  QAccessible::queryAccessibleInterface(test::Tool(form(), "SeSkinBtnForward"))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(test::WaitFor([&] { return view()->Idle(); }, 20000));
  EXPECT_EQ(test::Window(form()).Navigation().History().HistoryPos, 2);
  EXPECT_EQ(view()->ZoomLevel(), 2);
}

}  // namespace
}  // namespace spravka
