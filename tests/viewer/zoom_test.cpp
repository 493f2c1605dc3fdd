/*
 * Checks page zoom from the toolbar buttons down to the size of text as drawn. The tests click the
 * real buttons or set the view's level, then compare three things: the level kept by the page
 * commands, the level of the view, and whether each button is enabled. Text sizes come from
 * scripts run inside the page, which tell the size the page itself asks for from the size on
 * screen. The levels used run from 0 to 4, with 2 as the middle, where the zoom factor is 1.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <vector>

#include "gui/page_book.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"
#include "viewer/page_commands_support.h"

namespace spravka {
namespace {

using test::PageCommandsTest;

// One action of a transition case, kept as data so that a case can be written as a list. The value
// is left at 0 for button steps, and the mouse button is ignored by the other kinds.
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
        QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), step.button);
        break;
      case Step::ZoomOut:
        QTest::mouseClick(test::Tool(form(), "BtnZoomOut"), step.button);
        break;
      case Step::SetViewLevel:
        // This sets the level on the view directly, without a click, so a case can make the view
        // differ from what the buttons last did.
        view()->SetZoomLevel(step.value);
        break;
    }
  }

  // A script's answer about the first text node holding text, or null.
  QVariant AboutText(const QString& text, const QString& what) {
    // The script walks the text nodes and puts a DOM range r around the first match in node n; the
    // expression passed as what may use both. A text split over several nodes is not found. The
    // text goes between single quotes unescaped, so it must hold no quote or backslash. Passing
    // both arguments in one arg call keeps a percent sign in the text from being taken as a
    // placeholder.
    return test::RunInPage(
        *view(), QStringLiteral("(function(t){const w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT);"
                                "for(let n=w.nextNode();n;n=w.nextNode()){const i=n.data.indexOf(t);if(i<0)continue;"
                                "const r=document.createRange();r.setStart(n,i);r.setEnd(n,i+t.length);"
                                "return %2;}return null;})('%1')")
                     .arg(text, what));
  }
  // How high the text is drawn on screen.
  qreal HeightOf(const QString& text) {
    // The renderer takes a new zoom a little later: measure once the page has it.
    const qreal ratio = view()->devicePixelRatioF() * view()->zoomFactor();
    // In the page, devicePixelRatio includes the zoom, so it reaches the screen's ratio times the
    // zoom factor once the new zoom is in effect. EXPECT is used because ASSERT can't be used in a
    // function that returns a value.
    EXPECT_TRUE(spravka::test::WaitFor(
        [&] {
          return qAbs(test::RunInPage(*view(), QStringLiteral("window.devicePixelRatio")).toDouble() - ratio) < 1e-6;
        },
        20000));
    // The rectangle is in CSS pixels, which do not grow with the zoom, so the factor is applied
    // here to get the height as drawn.
    return AboutText(text, QStringLiteral("r.getBoundingClientRect().height")).toDouble() * view()->zoomFactor();
  }
  // The size the page gives the text, before any zoom.
  QString CssSizeOf(const QString& text) {
    return AboutText(text, QStringLiteral("getComputedStyle(n.parentElement).fontSize")).toString();
  }
};

TEST_F(Zoom, Transitions) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    // The level held by the page commands: -1 until a page is opened or a button sets it, while
    // the view already stands at 2.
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
  // The fixture is torn down and set up again for every case, so no case inherits a level or a
  // button state. The last one is left for the test framework to tear down. In the last case the
  // view is set to 0 after the page opens, and a click gives 1, not 3: the step starts from the
  // view's level.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const Step& step : c.steps) Run(step);
    EXPECT_EQ(test::Commands(form()).ZoomLevel(), c.zoomLevel);
    EXPECT_EQ(view()->ZoomLevel(), c.viewLevel);
    EXPECT_EQ(test::Tool(form(), "BtnZoomIn")->isEnabled(), c.inEnabled);
    EXPECT_EQ(test::Tool(form(), "BtnZoomOut")->isEnabled(), c.outEnabled);
  }
}

TEST_F(Zoom, FiveClearlyDifferentTextSizes) {
  OpenTopicAndWait(1);
  // Plain text, a heading, a size in points and one in pixels all grow with the level.
  const QStringList samples{QStringLiteral("Обычный"), QStringLiteral("Яблоня садовая"), QStringLiteral("Крупный"),
                            QStringLiteral("Пиксельный")};
  // Indexed by sample first, then by level, so each inner list holds one text's heights from the
  // smallest level to the largest.
  std::vector<std::vector<qreal>> heights(static_cast<std::size_t>(samples.size()));
  // Two clicks go from the middle, 2, down to 0, where the measuring starts.
  QTest::mouseClick(test::Tool(form(), "BtnZoomOut"), Qt::LeftButton);
  QTest::mouseClick(test::Tool(form(), "BtnZoomOut"), Qt::LeftButton);
  for (int level = 0; level <= 4; ++level) {
    ASSERT_EQ(view()->ZoomLevel(), level);
    for (qsizetype i = 0; i < samples.size(); ++i) heights[static_cast<std::size_t>(i)].push_back(HeightOf(samples[i]));
    // No click follows level 4, since there is no level above it to measure.
    if (level < 4) QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), Qt::LeftButton);
  }
  for (qsizetype i = 0; i < samples.size(); ++i) {
    const auto& h = heights[static_cast<std::size_t>(i)];
    for (std::size_t level = 1; level < h.size(); ++level) {
      // Each level must draw the text more than a tenth higher than the one below, so a change too
      // slight to notice fails.
      EXPECT_GT(h[level], h[level - 1] * 1.1) << samples[i].toStdString() << " level " << level;
    }
  }
}

TEST_F(Zoom, TheMiddleLevelShowsThePageAsWritten) {
  OpenTopicAndWait(1);
  EXPECT_EQ(view()->zoomFactor(), 1.0);
  const qreal plain = HeightOf(QStringLiteral("Пиксельный"));
  EXPECT_EQ(CssSizeOf(QStringLiteral("Пиксельный")), QStringLiteral("20px"));
  // Back at the middle after a round trip: no size drifts.
  for (int i = 0; i < 2; ++i) QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), Qt::LeftButton);
  // The round trip goes from 2 up to 4, down to 0 and back to 2, so both ends are touched before
  // the sizes are compared.
  for (int i = 0; i < 4; ++i) QTest::mouseClick(test::Tool(form(), "BtnZoomOut"), Qt::LeftButton);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), Qt::LeftButton);
  ASSERT_EQ(view()->ZoomLevel(), 2);
  EXPECT_EQ(view()->zoomFactor(), 1.0);
  EXPECT_DOUBLE_EQ(HeightOf(QStringLiteral("Пиксельный")), plain);
  EXPECT_TRUE(view()->PageText().contains(QStringLiteral("Обычный текст страницы про яблоню.")));
}

TEST_F(Zoom, ANewPageTakesTheLevelOnScreen) {
  OpenTopicAndWait(1);
  QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), Qt::LeftButton);
  QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), Qt::LeftButton);
  const qreal largest = view()->zoomFactor();
  EXPECT_GT(largest, 1.3);
  OpenTopicAndWait(2);
  EXPECT_EQ(view()->ZoomLevel(), 4);
  // The factor must be exactly the one of the page before, while the page's own font size stays
  // 16px: the zoom is not written into the page's styles.
  EXPECT_EQ(view()->zoomFactor(), largest);
  EXPECT_EQ(CssSizeOf(QStringLiteral("Мелкий")), QStringLiteral("16px"));
}

TEST_F(Zoom, AFontChangeOfTheViewKeepsTheLevel) {
  OpenTopicAndWait(3);
  QTest::mouseClick(test::Tool(form(), "BtnZoomIn"), Qt::LeftButton);
  const qreal before = HeightOf(QStringLiteral("Слива"));
  QFont font = view()->font();
  // QFont gives a pixel size of -1 when the font was set in points, so a fixed size is used in
  // that case.
  font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : 22);
  view()->setFont(font);
  EXPECT_EQ(view()->ZoomLevel(), 3);
  EXPECT_DOUBLE_EQ(HeightOf(QStringLiteral("Слива")), before);
}

TEST_F(Zoom, CtrlWheelScrollsAndNeverResizes) {
  OpenTopicAndWait(1);
  const qreal before = HeightOf(QStringLiteral("Обычный"));
  const QPointF at(20, 20);
  // An angle delta of 120 is one notch of an ordinary wheel, here turned with Ctrl held.
  QWheelEvent wheel(at, view()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  // The event goes to the focus proxy, the child widget that takes input for the view. Sending it
  // to the view itself would not take the path of a real wheel turn.
  QApplication::sendEvent(view()->focusProxy(), &wheel);
  EXPECT_EQ(view()->zoomFactor(), 1.0);
  EXPECT_DOUBLE_EQ(HeightOf(QStringLiteral("Обычный")), before);
  // The view's font must still match the window's, so the wheel has not changed the size by that
  // way either.
  EXPECT_EQ(view()->font().pixelSize(), form().font().pixelSize());
  EXPECT_EQ(view()->ZoomLevel(), 2);
  EXPECT_EQ(test::Commands(form()).ZoomLevel(), 2);
}

}  // namespace
}  // namespace spravka
