#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

#include "gui/gui_support.h"
#include "support/temp_book.h"

class QDialog;

namespace spravka {

class PageView;

namespace test {

// A book for the page commands. Topic 0 is a folder; topic 1 "Яблоня" has a
// heading, sizes in points and pixels, an image, a link and an embedded
// movie; topic 2 "Груша" has its own point size; topic 3 "Слива" is plain.
TempBook PageCommandsBook();

// The main window on that book, shown and active.
class PageCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QWidget& form() { return fixture_->form(); }
  PageView* view() { return test::Page(form()); }
  // Selects the topic's node as the reader would and waits for its page.
  void OpenTopicAndWait(int topic);
  // Brings the main window to the front and waits until it is the active window.
  void ActivateForm();
  // The viewport point over the second character of the first occurrence of text.
  QPoint PointOf(const QString& text);
  // Selects the first occurrence of text in the page.
  void SelectText(const QString& text);
  // Every dialog the page view runs is recorded by class name and cancelled.
  void RecordDialogs();

  TempBook book_ = PageCommandsBook();
  std::unique_ptr<FormFixture> fixture_;
  QStringList dialogs_;  // class names of the dialogs run, in order
};

}  // namespace test
}  // namespace spravka
