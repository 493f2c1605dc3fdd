// The rows of a list over a search's hits: row r shows entry hits[r], and the
// reader's type-ahead finds the rows Qt's own matching over those texts finds.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <cstdint>
#include <vector>

#include "core/book/grow_array.h"
#include "core/book/list_file.h"
#include "support/temp_book.h"
#include "ui/common/hit_rows_model.h"
#include "ui/common/text_convert.h"

namespace spravka {
namespace {

using test::Cp1251;

// Keeps the order in which match() returned the rows, so comparing two of these lists also checks
// the order of the finds, which matters once a search wraps.
std::vector<int> Rows(const QModelIndexList& indexes) {
  std::vector<int> rows;
  for (const QModelIndex& index : indexes) rows.push_back(index.row());
  return rows;
}

class HitRows : public ::testing::Test {
 protected:
  HitRows() {
    // The hits are out of order and leave out entry 4, so a row has to go through them: row 0
    // shows entry 6 and row 3 shows entry 5.
    for (const std::int32_t entry : {6, 0, 2, 5, 1, 3, 7}) hits.Append(entry);
    model.ShowHits();
  }

  // Entries and hits stand before the model because members are built in order of declaration and
  // the model takes both. It is told of changed hits by ShowHits(), which follows each refill
  // here.
  const ListLines entries{Cp1251("Кот"),   Cp1251("кит"),   Cp1251("Ёж"),        Cp1251("ёлка"),
                          Cp1251("KOALA"), Cp1251("коала"), Cp1251("Кот и кит"), std::string(1500, 'k')};
  GrowList<std::int32_t> hits{4};
  HitRowsModel model{entries, hits, nullptr};
};

TEST_F(HitRows, RowsShowTheEntriesTheHitsName) {
  // Stays attached through the refill below, so a wrong model signal during ShowHits() aborts the
  // test too.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(model.rowCount(), 7);
  EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("Кот и кит"));
  EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("Кот"));
  EXPECT_EQ(model.index(3).data().toString(), QStringLiteral("коала"));
  EXPECT_EQ(model.index(6).data().toString(), RowText(entries[7]));  // cut as every row is
  EXPECT_FALSE(model.index(7).data().isValid());
  // New hits: every row anew.
  hits.Clear();
  // Entry 4 was in no earlier row, so a stale text cannot pass for it.
  hits.Append(4);
  model.ShowHits();
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("KOALA"));
}

TEST_F(HitRows, TypeAheadFindsWhatMatchingTheShownTextsFinds) {
  const struct {
    const char* text;
    int start;
    // The most rows to return; -1 asks for all of them.
    int hits;
    Qt::MatchFlags flags;
  } cases[] = {
      {"к", 0, 1, Qt::MatchStartsWith | Qt::MatchWrap},
      {"К", 2, 1, Qt::MatchStartsWith | Qt::MatchWrap},
      {"кОт", 1, -1, Qt::MatchStartsWith | Qt::MatchWrap},
      {"ё", 0, -1, Qt::MatchStartsWith},
      {"Ё", 5, 1, Qt::MatchStartsWith | Qt::MatchWrap},
      {"", 3, 2, Qt::MatchStartsWith | Qt::MatchWrap},
      {"кот ", 0, -1, Qt::MatchStartsWith},
      {"ko", 4, -1, Qt::MatchStartsWith | Qt::MatchWrap},
      {"ř", 0, -1, Qt::MatchStartsWith | Qt::MatchWrap},
      {"kk", 6, 1, Qt::MatchStartsWith},
      {"к", 3, 1, Qt::MatchStartsWith},
      {"кит", 0, 1, Qt::MatchStartsWith | Qt::MatchWrap},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const QModelIndex start = model.index(c.start);
    const auto fast = Rows(model.match(start, Qt::DisplayRole, text, c.hits, c.flags));
    // The qualified name bypasses the model's own match() and runs Qt's row-by-row comparison, the
    // reference for the fast result.
    const auto plain = Rows(model.QAbstractListModel::match(start, Qt::DisplayRole, text, c.hits, c.flags));
    EXPECT_EQ(fast, plain) << c.text << " from " << c.start;
  }
  // A few by hand, so that both cannot be wrong together.
  EXPECT_EQ(
      Rows(model.match(model.index(2), Qt::DisplayRole, QStringLiteral("к"), 1, Qt::MatchStartsWith | Qt::MatchWrap)),
      std::vector<int>{3});
  // Case is ignored without Qt::MatchCaseSensitive, so ё finds both Ёж in row 2 and ёлка in row 5.
  EXPECT_EQ(Rows(model.match(model.index(0), Qt::DisplayRole, QStringLiteral("ё"), -1, Qt::MatchStartsWith)),
            (std::vector<int>{2, 5}));
  // Rows 4 to 6 hold no match, so the search wraps to the top and finds Кот и кит in row 0, then
  // Кот in row 1.
  EXPECT_EQ(Rows(model.match(model.index(4), Qt::DisplayRole, QStringLiteral("кот"), -1,
                             Qt::MatchStartsWith | Qt::MatchWrap)),
            (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace spravka
