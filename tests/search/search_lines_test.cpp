/*
 * Checks the search results list from its data down to its pixels. The model turns hits, pairs of
 * a title's index and a count, into lines of title, TAB and count; the delegate splits such a line
 * into two columns, shortens the title and picks a background by state; the view offers the whole
 * title where it was cut. The painting tests draw into an image with a set font and base colour
 * and read the pixels back, while the view test needs a shown window, as its cut depends on the
 * width.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <set>

#include "core/book/codepage.h"
#include "gui/tooltip_reader.h"
#include "ui/common/text_convert.h"
#include "ui/search/result_list_view.h"
#include "ui/search/search_result_delegate.h"
#include "ui/search/search_result_model.h"

namespace spravka {
namespace {

// The results' model shows the hits it was told of, as "title TAB count",
// and says so to the view the way Qt's own checks expect.
TEST(SearchResultModel, ShowsTheHitsItWasToldOfAndReportsEachChange) {
  // A hit names its title by its index here: {2, 1} is "Malus" found once. The last title is far
  // over the row limit, so that the hit {3, 7} shows the cut.
  const StringList titles{*Utf8ToCp1251("Яблоня"), *Utf8ToCp1251("Груша"), "Malus", std::string(1500, 'x')};
  GrowList<SearchHit> hits{2};
  SearchResultModel model(hits, titles, nullptr);
  // The tester listens to the model's signals and checks rows and indexes against them. In Fatal
  // mode a breach ends the whole program instead of failing one expectation.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  auto lines = [&model] {
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i) out << model.index(i).data().toString();
    return out;
  };

  model.ShowNewHits();  // nothing new: nothing said
  EXPECT_EQ(inserted.count(), 0);
  hits.Append({0, 3});
  hits.Append({2, 1});
  model.ShowNewHits();
  hits.Append({3, 7});  // not shown until told
  EXPECT_EQ(lines(), (QStringList{QStringLiteral("Яблоня\t3"), QStringLiteral("Malus\t1")}));
  model.ShowNewHits();
  ASSERT_EQ(inserted.count(), 2);
  // The arguments of rowsInserted are parent, first and last. The first call announced rows 0 and
  // 1 together, so the second must announce row 2 alone.
  EXPECT_EQ(inserted[1][1].toInt(), 2);
  EXPECT_EQ(inserted[1][2].toInt(), 2);
  // A title is cut where the list cuts every row.
  EXPECT_TRUE(lines()[2].endsWith(QStringLiteral("x…\t7"))) << lines()[2].right(8).toStdString();
  EXPECT_EQ(lines()[2].size(), static_cast<qsizetype>(kRowTextLimit) + 3);  // the ellipsis, TAB and the count
  EXPECT_FALSE(model.index(0).data(Qt::EditRole).isValid());

  std::swap(hits[0], hits[2]);
  model.Reordered();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 0);
  EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 2);
  EXPECT_TRUE(lines()[0].endsWith(QStringLiteral("\t7")));

  // The model lets go of its lines before the hits are emptied; the other way round it would for a
  // moment still have three rows with no hits behind them.
  model.Clear();
  hits.Clear();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model.rowCount(), 0);
  model.Reordered();  // no lines: nothing to say
  EXPECT_EQ(changed.count(), 1);
}

TEST(ResultLineLayout, CountColumnAndTitleUseTheWidthAsACoordinate) {
  // The list gives the item rectangle moved 2 pixels right: 2..240 of an item 0..240.
  const ResultLineRects r = ResultLineLayout(QRect(QPoint(2, 16), QPoint(239, 31)));
  // Both corners belong to the QRect, so 2..239 is 238 pixels wide. The columns are reckoned from
  // x = 0 and not from the left edge at 2: the count starts at 238 - 40 = 198 and the title ends
  // at 196, which leaves pixel 197 to neither.
  const int w = 238;
  EXPECT_EQ(r.count.left(), w - 40);
  EXPECT_EQ(r.count.right(), 239);
  EXPECT_EQ(r.title.left(), 2);
  EXPECT_EQ(r.title.right(), w - 41 - 1);
  EXPECT_LT(r.title.right(), r.count.left());
  EXPECT_EQ(r.count.top(), 16);
  EXPECT_EQ(r.title.bottom(), 31);
}

TEST(FitResultTitle, EllipsisOnlyWhenTitleAndTabDoNotFit) {
  const QFont font(QStringLiteral("DejaVu Sans"), 8);
  const QFontMetrics m(font);
  const QString title = QStringLiteral("Укрытие роз на зиму");
  const int text = m.horizontalAdvance(title);
  const int tabStop = 8 * m.averageCharWidth();
  // The TAB after a title runs on to the next stop, even when the text ends right on one. With
  // stops every 48 pixels, a text of 100 needs 144, and so does a text of 96.
  const int withTab = (text / tabStop + 1) * tabStop;
  struct Row {
    int width;
    bool tab;
    bool whole;
  };
  // The pairs stand one pixel apart on both sides of the limit, with the TAB counted and without
  // it. Width 10 is too narrow for the title by far, and there an empty string is accepted as well
  // as an ellipsis.
  const Row rows[] = {
      {withTab, true, true},    {withTab - 1, true, false}, {text, false, true},
      {text - 1, false, false}, {10, true, false},          {1000, true, true},
  };
  for (const Row& row : rows) {
    const QString fitted = FitResultTitle(m, title, row.tab, row.width);
    EXPECT_EQ(fitted == title, row.whole) << row.width;
    if (!row.whole) {
      EXPECT_TRUE(fitted.endsWith(QChar(0x2026)) || fitted.isEmpty()) << fitted.toStdString();
      EXPECT_LE(m.horizontalAdvance(fitted), row.width);
    }
  }
}

// Paints one line in a state and returns the colour of a point of its
// background away from the texts and the focus frame.
QRgb Background(const SearchResultDelegate& delegate, QStyle::State state, const QString& text = QString()) {
  QStandardItemModel model;
  model.appendRow(new QStandardItem(text));
  QImage image(200, 16, QImage::Format_RGB32);
  // Magenta is in neither the palette nor the skin, so a line the delegate left unpainted would
  // give itself away in the pixel read at the end.
  image.fill(Qt::magenta);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 200, 16);
  option.state = state;
  option.palette.setColor(QPalette::Base, QColor(206, 199, 189));
  option.font = QFont(QStringLiteral("DejaVu Sans"), 8);
  delegate.paint(&painter, option, model.index(0, 0));
  painter.end();
  return image.pixel(100, 8);
}

TEST(SearchResultDelegate, FourStatesLookDifferentWithAndWithoutSkin) {
  const QStyle::State normal = QStyle::State_Enabled;
  const QStyle::State pressed = normal | QStyle::State_Selected;
  const QStyle::State focused = pressed | QStyle::State_HasFocus;
  // Disabled is simply the lack of State_Enabled, which the other three states carry.
  const QStyle::State disabled = QStyle::State_None;
  const std::optional<SkinItemColours> none;
  const std::optional<SkinItemColours> skin = SkinItemColours{QColor("#3b2f22"), QColor("#efe8dc"), QColor("#ffffff"),
                                                              QColor("#8b6b4a"), QColor("#a6845f"), QColor("#e3d7c4")};
  // The delegate takes a pointer to the optional, so "no skin" is an empty optional and not a null
  // pointer.
  for (const auto* colours : {&none, &skin}) {
    const SearchResultDelegate delegate(colours, nullptr);
    // A set keeps equal colours once, so a size of 4 proves that no two states look alike.
    const std::set<QRgb> looks = {Background(delegate, normal), Background(delegate, pressed),
                                  Background(delegate, focused), Background(delegate, disabled)};
    EXPECT_EQ(looks.size(), 4u) << (colours->has_value() ? "skin" : "palette");
    EXPECT_EQ(looks.count(QColor(Qt::magenta).rgb()), 0u);  // every line is drawn
  }
  const SearchResultDelegate skinned(&skin, nullptr);
  EXPECT_EQ(Background(skinned, normal), QColor("#efe8dc").rgb());
  EXPECT_EQ(Background(skinned, pressed), QColor("#8b6b4a").rgb());
  EXPECT_EQ(Background(skinned, focused), QColor("#a6845f").rgb());
  const SearchResultDelegate plain(&none, nullptr);
  EXPECT_EQ(Background(plain, normal), QColor(206, 199, 189).rgb());
}

TEST(SearchResultDelegate, StatesAndLineHeight) {
  // Selected and focused but without State_Enabled: disabled must win over both.
  EXPECT_EQ(SearchResultDelegate::StateOf([] {
              QStyleOptionViewItem o;
              o.state = QStyle::State_Selected | QStyle::State_HasFocus;
              return o;
            }()),
            ResultLineState::Disabled);
  QStandardItemModel model;
  model.appendRow(new QStandardItem(QStringLiteral("Тема\t12")));
  const std::optional<SkinItemColours> none;
  const SearchResultDelegate delegate(&none, nullptr);
  QStyleOptionViewItem option;
  option.font = QFont(QStringLiteral("DejaVu Sans"), 30);
  // The line height stays 16 even for a 30 point font.
  EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).height(), 16);
}

// The title never runs into the count column, and the count is centred in it.
TEST(SearchResultDelegate, TextsStayInTheirColumns) {
  QStandardItemModel model;
  model.appendRow(new QStandardItem(QString(60, QChar(0x0416)) + QStringLiteral("\t7")));
  const std::optional<SkinItemColours> none;
  const SearchResultDelegate delegate(&none, nullptr);
  QImage image(200, 16, QImage::Format_RGB32);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 200, 16);
  option.state = QStyle::State_Enabled;
  option.palette.setColor(QPalette::Base, QColor(206, 199, 189));
  option.palette.setColor(QPalette::Text, Qt::black);
  option.font = QFont(QStringLiteral("DejaVu Sans"), 8);
  delegate.paint(&painter, option, model.index(0, 0));
  painter.end();
  // The same 2 pixel shift as in the layout test gives the rectangles to measure against. For
  // 2..199, a width of 198, the title ends at 156 and the count starts at 158.
  const ResultLineRects r = ResultLineLayout(option.rect.adjusted(2, 0, 0, 0));
  const QRgb base = QColor(206, 199, 189).rgb();
  // The starting values are crossed on purpose: if no ink is found, 1000 stays above -1 and the
  // check after the loop fails.
  int countLeft = 1000;
  int countRight = -1;
  for (int x = r.title.right() + 1; x < 200; ++x) {
    for (int y = 0; y < 16; ++y) {
      if (image.pixel(x, y) == base) continue;
      // The scan begins right after the title's column, so a title that runs over is met at pixel
      // 157, before the count's first pixel.
      ASSERT_GE(x, r.count.left()) << "title ink at " << x;
      countLeft = std::min(countLeft, x);
      countRight = std::max(countRight, x);
    }
  }
  ASSERT_LE(countLeft, countRight);  // the count is drawn
  const int centre = (r.count.left() + r.count.right()) / 2;
  EXPECT_LE(std::abs((countLeft + countRight) / 2 - centre), 2);
  bool titleInk = false;
  for (int x = r.title.left(); x <= r.title.right() && !titleInk; ++x) {
    for (int y = 0; y < 16; ++y) titleInk = titleInk || image.pixel(x, y) != base;
  }
  EXPECT_TRUE(titleInk);
}

// A results line whose title is drawn cut has the whole title as its
// tooltip and its accessible description; a line that shows it whole has
// neither, and neither has a line once the list is wide enough.
TEST(ResultListView, ACutTitleShowsWholeAsTooltipAndDescription) {
  // The angle brackets and the ampersand would be markup in a rich text tooltip; the tip and the
  // description must give them back as they are written here.
  const QString longTitle = QStringLiteral("Подкормка томатов в теплице <азот> & калий: сроки, дозы и ошибки");
  const StringList titles{*Utf8ToCp1251("Груша"), *ToCp1251(longTitle)};
  GrowList<SearchHit> hits{2};
  hits.Append({0, 12});
  hits.Append({1, 3});
  SearchResultModel model(hits, titles, nullptr);
  model.ShowNewHits();
  const std::optional<SkinItemColours> none;
  // Held by pointer so that the view can be destroyed before the model, for the last checks.
  auto owned = std::make_unique<ResultListView>();
  ResultListView& list = *owned;
  list.setModel(&model);
  list.setItemDelegate(new SearchResultDelegate(&none, &list));
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->tableInterface(), nullptr);

  const struct {
    int line;
    int width;
    QString tip;
  } cases[] = {{0, 200, QString()}, {1, 200, longTitle}, {1, 900, QString()}, {1, 200, longTitle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << " at " << c.width);
    list.resize(c.width, 120);
    // The viewport may be up to 29 pixels narrower than the list, which leaves room for a frame or
    // a scroll bar. The wait lets the resize reach it before anything is measured.
    ASSERT_TRUE(
        test::WaitFor([&] { return list.viewport()->width() <= c.width && list.viewport()->width() > c.width - 30; }));
    const QRect line = list.visualRect(model.index(c.line));
    EXPECT_EQ(test::TooltipAt(*list.viewport(), line.center()), c.tip);
    EXPECT_EQ(list.TitleCut(c.line), !c.tip.isEmpty());
    QAccessibleInterface* cell = view->tableInterface()->cellAt(c.line, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Description), c.tip);
  }
  QToolTip::hideText();
  // The view gone, the model asks nobody.
  owned.reset();
  // Whether a title is cut is known only while a view shows it, so the tooltip goes with the view,
  // but the line's own text stays whole.
  EXPECT_FALSE(model.index(1).data(Qt::ToolTipRole).isValid());
  EXPECT_EQ(model.index(1).data().toString(), longTitle + QStringLiteral("\t3"));
}

}  // namespace
}  // namespace spravka
