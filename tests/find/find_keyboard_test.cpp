// The find dialog kept at the keyboard: after "Поиск в документе завершен."
// is closed with OK, the keys go to the dialog again, so Enter, OK, Enter
// goes on from the top.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;

// Clicks OK in every message box that comes up, and keeps its text.
class BoxAnswerer final {
 public:
  BoxAnswerer() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.append(box->text());
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    timer_.start();
  }
  QStringList texts;

 private:
  QTimer timer_;
};

TEST(FindKeyboard, AfterTheEndOfSearchBoxTheKeysAreInTheDialogAgain) {
  test::TempBook book = test::PageBook({{"Лук", "<html><body><p>лук и лук, и ещё лук.</p></body></html>"}});
  FormFixture f(book.root());
  f.ShowRealBoxes();
  f.Show();
  QApplication::setActiveWindow(&f.form());
  ASSERT_TRUE(test::WaitForPage(f.form(), [&] { test::OpenTopic(f.form(), 1, OriginContents); }));

  QTest::mouseClick(f.form().findChild<QToolButton*>(QStringLiteral("SeSkinBtnFind")), Qt::LeftButton);
  auto* dialog = f.form().findChild<QDialog*>(QStringLiteral("FormFind"));
  ASSERT_TRUE(dialog && dialog->isVisible());
  QApplication::setActiveWindow(dialog);
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("EditFind"));
  ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == edit; }));
  for (const QChar c : QStringLiteral("лук")) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});

  BoxAnswerer answers;
  // Two rounds through the page, typed where the keyboard is.
  for (int round = 0; round < 2; ++round) {
    for (int hit = 0; hit < 3; ++hit) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(answers.texts.size(), round) << "round " << round << ", hit " << hit;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(answers.texts.size(), round + 1) << "round " << round;
    EXPECT_EQ(answers.texts.back(), QStringLiteral("Поиск в документе завершен."));
    ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::activeWindow() == dialog; })) << "round " << round;
    ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == edit; })) << "round " << round;
  }
}

}  // namespace
}  // namespace spravka
