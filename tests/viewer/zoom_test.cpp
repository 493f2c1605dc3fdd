#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <vector>

#include "viewer/page_commands_support.h"
#include "viewer/page_view.h"

namespace spravka {
namespace {

using test::PageCommandsTest;

struct Step {
  enum Kind { Open, ZoomIn, ZoomOut, SetViewLevel } kind;
  int value = 0;                            // topic, or view level
  Qt::MouseButton button = Qt::LeftButton;  // for the two buttons
};

Step Open(int topic) { return {Step::Open, topic}; }
Step In(Qt::MouseButton button = Qt::LeftButton) { return {Step::ZoomIn, 0, button}; }
Step Out(Qt::MouseButton button = Qt::LeftButton) { return {Step::ZoomOut, 0, button}; }
Step ViewLevel(int level) { return {Step::SetViewLevel, level}; }

class Zoom : public PageCommandsTest {
 protected:
  void Run(const Step& step) {
    switch (step.kind) {
      case Step::Open:
        OpenTopicAndWait(step.value);
        break;
      case Step::ZoomIn:
        QTest::mouseClick(form().BtnZoomIn, step.button);
        break;
      case Step::ZoomOut:
        QTest::mouseClick(form().BtnZoomOut, step.button);
        break;
      case Step::SetViewLevel:
        view()->SetZoomLevel(step.value);
        break;
    }
  }

  // The font a stretch of the page is drawn with.
  QFont FontOf(const QString& text) {
    const QTextCursor found = view()->document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(view()->document());
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat().font();
  }
  qreal HeightOf(const QString& text) { return QFontMetricsF(FontOf(text)).height(); }
};

TEST_F(Zoom, Transitions) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    int zoomLevel;
    int viewLevel;
    bool inEnabled;
    bool outEnabled;
  } cases[] = {
      {"start", {}, -1, 2, true, true},
      {"first navigation", {Open(1)}, 2, 2, true, true},
      {"first navigation sets the middle over another level", {ViewLevel(4), Open(1)}, 2, 2, true, true},
      {"up to the largest", {Open(1), In(), In()}, 4, 4, false, true},
      {"a disabled button does nothing", {Open(1), In(), In(), In()}, 4, 4, false, true},
      {"down to the smallest", {Open(1), Out(), Out()}, 0, 0, true, false},
      {"leaving an end enables its button", {Open(1), Out(), Out(), In()}, 1, 1, true, true},
      {"right and middle releases do nothing",
       {Open(1), In(Qt::RightButton), In(Qt::MiddleButton), Out(Qt::RightButton), Out(Qt::MiddleButton)},
       2,
       2,
       true,
       true},
      {"a second navigation leaves the level", {Open(1), In(), Open(2), Open(3)}, 3, 3, true, true},
      {"a click before any page starts from the middle", {In()}, 3, 3, true, true},
      {"the view's own level is the start", {Open(1), ViewLevel(0), In()}, 1, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const Step& step : c.steps) Run(step);
    EXPECT_EQ(form().ZoomLevel, c.zoomLevel);
    EXPECT_EQ(view()->ZoomLevel(), c.viewLevel);
    EXPECT_EQ(form().BtnZoomIn->isEnabled(), c.inEnabled);
    EXPECT_EQ(form().BtnZoomOut->isEnabled(), c.outEnabled);
  }
}

TEST_F(Zoom, FiveClearlyDifferentTextSizes) {
  OpenTopicAndWait(1);
  // Plain text, a heading, a size in points and one in pixels all grow with the level.
  const QStringList samples{QStringLiteral("Обычный"), QStringLiteral("Яблоня садовая"), QStringLiteral("Крупный"),
                            QStringLiteral("Пиксельный")};
  std::vector<std::vector<qreal>> heights(static_cast<std::size_t>(samples.size()));
  std::vector<qreal> lineHeights;
  QTest::mouseClick(form().BtnZoomOut, Qt::LeftButton);
  QTest::mouseClick(form().BtnZoomOut, Qt::LeftButton);
  for (int level = 0; level <= 4; ++level) {
    ASSERT_EQ(view()->ZoomLevel(), level);
    for (qsizetype i = 0; i < samples.size(); ++i) heights[static_cast<std::size_t>(i)].push_back(HeightOf(samples[i]));
    const QTextBlock block = view()->document()->find(QStringLiteral("Обычный")).block();
    lineHeights.push_back(block.layout()->lineAt(0).height());
    if (level < 4) QTest::mouseClick(form().BtnZoomIn, Qt::LeftButton);
  }
  for (qsizetype i = 0; i < samples.size(); ++i) {
    const auto& h = heights[static_cast<std::size_t>(i)];
    for (std::size_t level = 1; level < h.size(); ++level) {
      EXPECT_GT(h[level], h[level - 1] * 1.1) << samples[i].toStdString() << " level " << level;
    }
  }
  for (std::size_t level = 1; level < lineHeights.size(); ++level) {
    EXPECT_GT(lineHeights[level], lineHeights[level - 1]) << "laid-out line, level " << level;
  }
}

TEST_F(Zoom, TheMiddleLevelShowsThePageAsWritten) {
  OpenTopicAndWait(1);
  EXPECT_DOUBLE_EQ(FontOf(QStringLiteral("Крупный")).pointSizeF(), 14.0);
  EXPECT_EQ(FontOf(QStringLiteral("Пиксельный")).pixelSize(), 20);
  EXPECT_EQ(view()->document()->defaultFont(), view()->font());
  // Back at the middle after a round trip: no size drifts.
  for (int i = 0; i < 2; ++i) QTest::mouseClick(form().BtnZoomIn, Qt::LeftButton);
  for (int i = 0; i < 4; ++i) QTest::mouseClick(form().BtnZoomOut, Qt::LeftButton);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(form().BtnZoomIn, Qt::LeftButton);
  ASSERT_EQ(view()->ZoomLevel(), 2);
  EXPECT_DOUBLE_EQ(FontOf(QStringLiteral("Крупный")).pointSizeF(), 14.0);
  EXPECT_EQ(FontOf(QStringLiteral("Пиксельный")).pixelSize(), 20);
  EXPECT_TRUE(view()->toPlainText().contains(QStringLiteral("Обычный текст страницы про яблоню.")));
}

TEST_F(Zoom, ANewPageTakesTheLevelOnScreen) {
  OpenTopicAndWait(1);
  QTest::mouseClick(form().BtnZoomIn, Qt::LeftButton);
  QTest::mouseClick(form().BtnZoomIn, Qt::LeftButton);
  const qreal largest = FontOf(QStringLiteral("Крупный")).pointSizeF();
  EXPECT_GT(largest, 14.0 * 1.3);
  OpenTopicAndWait(2);
  EXPECT_EQ(view()->ZoomLevel(), 4);
  EXPECT_DOUBLE_EQ(FontOf(QStringLiteral("Мелкий")).pointSizeF(), 12.0 * largest / 14.0);
}

TEST_F(Zoom, AFontChangeOfTheViewKeepsTheLevel) {
  OpenTopicAndWait(3);
  QTest::mouseClick(form().BtnZoomIn, Qt::LeftButton);
  const qreal before = HeightOf(QStringLiteral("Слива"));
  QFont font = view()->font();
  font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : 22);
  view()->setFont(font);
  EXPECT_EQ(view()->ZoomLevel(), 3);
  EXPECT_GT(view()->document()->defaultFont().pixelSize(), font.pixelSize());
  EXPECT_GT(HeightOf(QStringLiteral("Слива")), before);
}

TEST_F(Zoom, CtrlWheelScrollsAndNeverResizes) {
  OpenTopicAndWait(1);
  const QFont before = view()->document()->defaultFont();
  const QPointF at(20, 20);
  QWheelEvent wheel(at, view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view()->viewport(), &wheel);
  EXPECT_EQ(view()->document()->defaultFont(), before);
  EXPECT_EQ(view()->font().pixelSize(), form().font().pixelSize());
  EXPECT_EQ(view()->ZoomLevel(), 2);
  EXPECT_EQ(form().ZoomLevel, 2);
}

}  // namespace
}  // namespace spravka
