// An exception that leaves an event handler ends that handler only: the
// reader is told in a message box and the program goes on.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/application.h"
#include "gui/wait_for.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace spravka {
namespace {

// Qt's widget modules are built without exception support: an exception that
// unwinds through their event delivery skips the destructors of their copies
// of the event, a few hundred bytes each time. The leak checker is told to
// overlook what is allocated during such a click, and only that.
void ClickThatThrows(QWidget* widget) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler qtsOwnUnwinding;
#endif
  QTest::mouseClick(widget, Qt::LeftButton);
}

// A button whose click handler throws what the test gives it.
class ThrowingButton final : public QPushButton {
 public:
  std::function<void()> onClick;
  int clicks = 0;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    ++clicks;
    QPushButton::mouseReleaseEvent(event);
    if (onClick) onClick();
  }
};

TEST(HandlerException, ReportedInABoxAndTheNextEventIsHandled) {
  auto* app = qobject_cast<Application*>(QCoreApplication::instance());
  ASSERT_TRUE(app);
  QStringList reports;
  app->SetReporter([&](const QString& text) { reports.append(text); });

  ThrowingButton button;
  button.resize(80, 25);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  const struct {
    const char* what;
    std::function<void()> fault;
    const char* report;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "Недостаточно памяти."},
      {"a library error", [] { throw std::length_error("basic_string::_M_create"); }, "basic_string::_M_create"},
      {"anything else", [] { throw 42; }, "Неизвестная ошибка."},
  };
  for (const auto& c : cases) {
    button.onClick = c.fault;
    const int before = button.clicks;
    ClickThatThrows(&button);
    ASSERT_EQ(reports.size(), &c - cases + 1) << c.what;
    EXPECT_EQ(reports.back(), QString::fromUtf8(c.report)) << c.what;
    // The program goes on: the next click is handled, and reports nothing.
    button.onClick = nullptr;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.clicks, before + 2) << c.what;
    EXPECT_EQ(reports.size(), &c - cases + 1) << c.what;
  }
}

TEST(HandlerException, TheReaderSeesAnErrorBox) {
  auto* app = qobject_cast<Application*>(QCoreApplication::instance());
  ASSERT_TRUE(app);
  app->SetReporter(Application::BoxReporter());
  ThrowingButton button;
  button.onClick = [] { throw std::bad_alloc(); };
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer answer;
  answer.setInterval(0);
  QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  answer.start();
  ClickThatThrows(&button);
  EXPECT_EQ(title, QStringLiteral("Справка"));
  EXPECT_EQ(text, QStringLiteral("Недостаточно памяти."));
  EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST(HandlerException, AFailingReportGoesToTheErrorStream) {
  auto* app = qobject_cast<Application*>(QCoreApplication::instance());
  ASSERT_TRUE(app);
  int attempts = 0;
  app->SetReporter([&](const QString&) {
    ++attempts;
    throw std::bad_alloc();
  });
  ThrowingButton button;
  button.onClick = [] { throw std::bad_alloc(); };
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  testing::internal::CaptureStderr();
  ClickThatThrows(&button);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(attempts, 1);
  EXPECT_NE(err.find("Недостаточно памяти."), std::string::npos) << err;
}

}  // namespace
}  // namespace spravka

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  spravka::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
