/*
 * Checks that the growing arrays double their capacity when the last free slot is filled, not when
 * one more item arrives, and keep what they already hold.
 */
#include <gtest/gtest.h>

#include "core/book/grow_array.h"
#include "core/book/working_arrays.h"

namespace spravka {
namespace {

TEST(GrowArray, DoublesBeforeTheLastSlotIsWritten) {
  GrowList<std::int32_t> hits(1000);
  for (std::int32_t k = 0; k < 999; ++k) hits.Append(k * 3);
  EXPECT_EQ(hits.capacity(), 1000);
  // Item 1000 lands in the last of 1000 slots, so the capacity must already be 2000 after this
  // call.
  hits.Append(999 * 3);
  EXPECT_EQ(hits.capacity(), 2000);
  for (std::int32_t k = 0; k < 1000; ++k) ASSERT_EQ(hits[k], k * 3);
  while (hits.count() < 1999) hits.Append(0);
  EXPECT_EQ(hits.capacity(), 2000);
  hits.Append(0);
  EXPECT_EQ(hits.capacity(), 4000);

  // A new search keeps the capacity reached.
  hits.Clear();
  hits.Append(7);
  EXPECT_EQ(hits.count(), 1);
  EXPECT_EQ(hits.capacity(), 4000);
}

TEST(GrowArray, HistoryStartsAt200) {
  WorkingArrays arrays;
  for (std::int32_t k = 0; k < 199; ++k) arrays.NavHistory.Write(k, {k, OriginCross});
  EXPECT_EQ(arrays.NavHistory.capacity(), 200);
  // Index 199 is the last of 200 slots; entry 198 must survive the growth.
  arrays.NavHistory.Write(199, {199, OriginSearch});
  EXPECT_EQ(arrays.NavHistory.capacity(), 400);
  EXPECT_EQ(arrays.NavHistory[198].index, 198);
  EXPECT_EQ(arrays.NavHistory[198].origin, OriginCross);
}

}  // namespace
}  // namespace spravka
