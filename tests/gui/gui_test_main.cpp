#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>

#include "gui/engine_env.h"
#include "ui/page/book_scheme.h"

int main(int argc, char** argv) {
  // Without a display Qt aborts; widget tests run on the offscreen platform
  // unless a test run chose a real one.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  spravka::test::SetEngineEnvironment();
  spravka::RegisterBookScheme();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
