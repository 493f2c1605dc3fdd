/*
 * Checks, with tables of cases, how a link is joined to the path of the page holding it and how a
 * page's charset is read from its HTML. Joined paths use backslashes and keep the letter case of
 * their parts, and charset names come back in lower case.
 */
#include "core/page/book_link.h"

#include <gtest/gtest.h>

namespace spravka {
namespace {

TEST(BookLink, JoinsRelativeToThePagesFolder) {
  const struct {
    const char* page;
    const char* link;
    const char* joined;
  } cases[] = {
      {"\\Data\\Information\\p01.htm", "p02.htm", "\\Data\\Information\\p02.htm"},
      {"\\Data\\Information\\p01.htm", "Img/Roza.PNG", "\\Data\\Information\\Img\\Roza.PNG"},
      {"\\Data\\Information\\p01.htm", "./sub\\x.htm", "\\Data\\Information\\sub\\x.htm"},
      {"\\Data\\Information\\p01.htm", "../../data/page/k.htm", "\\data\\page\\k.htm"},
      {"\\Data\\Information\\p01.htm", "../../../../x.htm", "\\x.htm"},  // never above the book
      {"\\Data\\Information\\p01.htm", "/data/page/k.htm", "\\data\\page\\k.htm"},
      {"\\Data\\Information\\p01.htm", "\\Data\\x.htm", "\\Data\\x.htm"},
      {"", "p02.htm", "\\p02.htm"},
      {"\\Data\\Information\\p01.htm", "", "\\Data\\Information"},
  };
  // Two steps up from \Data\Information reach the book's root, so ../../data/page/k.htm gives
  // \data\page\k.htm; further steps up are dropped. An empty link gives the page's folder, without
  // the page's name or a closing backslash.
  for (const auto& c : cases) EXPECT_EQ(JoinBookPath(c.page, c.link), c.joined) << c.page << " + " << c.link;
}

TEST(BookLink, DeclaredCharset) {
  const struct {
    const char* html;
    const char* charset;
  } cases[] = {
      {"<html><head><title>x</title></head>", ""},
      {"<meta charset=\"utf-8\">", "utf-8"},
      {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Windows-1251\">", "windows-1251"},
      {"<meta http-equiv=Content-Type content='text/html; charset = KOI8-R'>", "koi8-r"},
      {"<meta name=\"description\" content=\"charset in words\"><meta charset=utf8>", "utf8"},
      {"<p>charset=utf-8</p>", ""},  // only a meta tag declares it
      {"<meta charset=", ""},
  };
  // The word charset inside a description is passed over and the next meta tag is used. A tag that
  // breaks off after the equals sign counts as no declaration.
  for (const auto& c : cases) EXPECT_EQ(DeclaredCharset(c.html), c.charset) << c.html;
  // An empty name is what a page without a declaration yields, and such pages are read as 1251.
  EXPECT_TRUE(IsCp1251Charset(""));
  EXPECT_TRUE(IsCp1251Charset("windows-1251"));
  EXPECT_FALSE(IsCp1251Charset("utf-8"));
}

}  // namespace
}  // namespace spravka
