// What the page view does with pages that would hold the window: too large
// to lay out, or nested too deeply.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>

#include "app/book_dir.h"
#include "support/temp_book.h"
#include "viewer/page_view.h"

namespace spravka {
namespace {

// Reserving the full length first avoids repeated copying while texts of several megabytes are
// built.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

class PageLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.SetBook(&dir_);
    view_.resize(600, 400);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }

  QString Load(const std::string& name) {
    QSignalSpy done(&view_, &PageView::DocumentComplete);
    view_.Navigate(QString::fromStdString("\\Data\\Information\\" + name));
    // A fatal assertion needs a function that returns void, so a timeout is only recorded here and
    // the text is still returned.
    EXPECT_TRUE(done.wait(20000)) << name;
    return view_.toPlainText();
  }

  test::TempBook book_;
  BookDir dir_{book_.root()};
  // Declared last, so the view is destroyed before the dir_ it points to.
  PageView view_;
};

TEST_F(PageLimitsTest, APageTooLargeToLayOutIsNamedNotShown) {
  const std::string paragraph = test::Cp1251("<p>Абзац про сад.</p>\r\n");
  // A paragraph takes 23 bytes in this encoding, one for each letter. Nine megabytes, 9437184
  // bytes, thus hold 410312 of them, and the one megabyte page below holds 45590.
  book_.Write("Data/Information/big.htm", "<html><body>" + Repeat(paragraph, (9u << 20) / paragraph.size()));
  book_.Write("Data/Information/fits.htm", "<html><body>" + Repeat(paragraph, (1u << 20) / paragraph.size()));
  const QString big = Load("big.htm");
  EXPECT_TRUE(big.startsWith(QStringLiteral("Страница слишком велика"))) << big.left(200).toStdString();
  EXPECT_TRUE(big.contains(QString::fromStdString(dir_.DisplayPath("\\Data\\Information\\big.htm"))));
  EXPECT_EQ(view_.LocationURL(), QStringLiteral("\\Data\\Information\\big.htm"));
  // The smaller page opens in the same view, so a refused page does not block the next one.
  EXPECT_TRUE(Load("fits.htm").startsWith(QStringLiteral("Абзац про сад.")));
}

TEST_F(PageLimitsTest, DeeplyNestedPagesShowAllTheirText) {
  // Each repeated piece carries one word, so text lost with a dropped level lowers the count. Tags
  // stay unclosed, which makes tables, divs and fonts nest ever deeper; a new li closes the one
  // before, so items.htm is one long list instead.
  const struct {
    const char* name;
    std::string html;
    int words;
  } cases[] = {
      {"tables.htm", "<html><body>" + Repeat("<table><tr><td>слово", 40), 40},
      {"divs.htm", "<html><body>" + Repeat("<div>слово ", 20000), 20000},
      {"lists.htm", "<html><body>" + Repeat("<ul><li>слово ", 5000), 5000},
      {"items.htm", "<html><body><ol>" + Repeat("<li>слово ", 30000) + "</ol>", 30000},
      {"fonts.htm", "<html><body>" + Repeat("<font color=red><b>слово ", 20000), 20000},
  };
  for (const auto& c : cases) {
    book_.Write(std::string("Data/Information/") + c.name, test::Cp1251(c.html));
    const QString text = Load(c.name);
    EXPECT_EQ(text.count(QStringLiteral("слово")), c.words) << c.name;
  }
}

}  // namespace
}  // namespace spravka
