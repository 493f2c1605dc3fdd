// A book given by a relative path: messages name its files by full path.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/book/book_location.h"
#include "gui/reader_book.h"

namespace spravka {
namespace {

namespace fs = std::filesystem;
using namespace spravka::test;

TEST(BookPaths, AMissingListIsNamedByItsFullPathWhenTheBookWasGivenRelative) {
  TempBook book = ReaderBook();
  book.Remove("Data/Cfg/Lb.bs");
  const fs::path previous = fs::current_path();
  fs::current_path(book.root().parent_path());
  const fs::path chosen = ChooseBookDir(book.root().filename().string(), "/nowhere");
  fs::current_path(previous);  // the program may change directory; the path it was given must hold

  FormFixture f(chosen);
  f.Show();
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].text,
            QStringLiteral("Cannot open file ") + QString::fromStdString((book.root() / "data/Cfg/Lb.bs").string()));
}

}  // namespace
}  // namespace spravka
