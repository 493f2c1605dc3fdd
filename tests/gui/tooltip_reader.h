#pragma once

// What the reader is shown when the pointer rests on a point of a view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWidget>

#include "gui/wait_for.h"

namespace spravka::test {

// The tooltip's text as the reader reads it (rich text made plain), empty
// when none shows. The pointer rests at `at` of the widget.
inline QString TooltipAt(QWidget& widget, const QPoint& at) {
  // A tooltip goes a moment after it is told to.
  QToolTip::hideText();
  EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
  QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
  QApplication::sendEvent(&widget, &help);
  return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
}

}  // namespace spravka::test
