#include "core/book/byte_search.h"

#include <gtest/gtest.h>

#include <string>

namespace spravka {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Either byte found first wherever it stands: in the vector blocks, at a
// block's edge, in the tail, and not before from.
TEST(ByteSearch, FindsTheFirstOfEitherByte) {
  for (std::size_t length = 0; length < 70; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const char found : {'\r', '\n'}) {
        std::string text(length, 'x');
        text[at] = found;
        for (std::size_t from = 0; from <= length + 1; ++from) {
          const std::size_t expected = from <= at ? at : npos;
          ASSERT_EQ(FindEitherByte(text, from, '\r', '\n'), expected)
              << "length " << length << " at " << at << " from " << from;
        }
      }
    }
  }
  EXPECT_EQ(FindEitherByte("", 0, '\r', '\n'), npos);
  EXPECT_EQ(FindEitherByte(std::string(40, 'x'), 0, '\r', '\n'), npos);
  EXPECT_EQ(FindEitherByte("ab\n\rcd", 0, '\r', '\n'), 2u);
  EXPECT_EQ(FindEitherByte(std::string("a\0b\xFF", 4), 0, '\xFF', '\0'), 1u);
}

// Every occurrence counted, in the vector blocks and the tail alike.
TEST(ByteSearch, CountsEveryOccurrence) {
  for (std::size_t length = 0; length < 70; ++length) {
    std::string text(length, 'x');
    std::size_t expected = 0;
    for (std::size_t i = 0; i < length; i += 1 + i % 3) {
      text[i] = '\n';
      ++expected;
    }
    EXPECT_EQ(CountByte(text, '\n'), expected) << "length " << length;
    EXPECT_EQ(CountByte(text, 'x'), length - expected) << "length " << length;
  }
  EXPECT_EQ(CountByte(std::string(33, '\xFF'), '\xFF'), 33u);
  // Past the 255 blocks a lane can count before it is summed.
  EXPECT_EQ(CountByte(std::string(16 * 600 + 5, '\n'), '\n'), 16u * 600 + 5);
  EXPECT_EQ(CountByte("", '\n'), 0u);
}

}  // namespace
}  // namespace spravka
