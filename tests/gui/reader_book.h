#pragma once

#include <QApplication>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <string>

#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/page/page_view.h"

namespace spravka::test {

// Topic 0 a folder; topics 1..4 pages p1..p4 titled "Тема 1".."Тема 4"
// holding "сад" 4, 3, 2, 1 times, so that the results list them in that
// order. Crossword words and dictionary headwords "кот", "кит", "кат",
// "кут", whose pages k1..k4 and articles a1..a4 say which they are.
inline TempBook ReaderBook() {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-13\r\n");
  std::string index = "Раздел\r\n";
  const char* words[] = {"кот", "кит", "кат", "кут"};
  std::string cross, texts, pages, heads, names;
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    index += "\tТема " + n + "<file=p" + n + ".htm>\r\n";
    std::string body;
    for (int k = 0; k < 5 - i; ++k) body += "сад ";
    book.WriteText("Data/Information/p" + n + ".htm", "<html><body><p>Тема " + n + ": " + body + "</p></body></html>");
    book.WriteText("Data/page/k" + n + ".htm",
                   "<html><body><p>Слово " + std::string(words[i - 1]) + "</p></body></html>");
    book.WriteText("Data/Term/a" + n + ".txt", "Статья " + n + ": " + words[i - 1] + "\r\n");
    cross += std::string(words[i - 1]) + "\r\n";
    texts += std::string(words[i - 1]) + "\r\n";
    pages += "k" + n + "\r\n";
    heads += std::string(words[i - 1]) + "\r\n";
    names += "a" + n + "\r\n";
  }
  book.WriteText("Data/Shared/index.cfg", index);
  book.WriteText("Data/Cfg/cross.cd", cross);
  book.WriteText("Data/Cfg/text.cd", texts);
  book.WriteText("Data/Cfg/page.cd", pages);
  book.WriteText("Data/Cfg/Lb.bs", heads);
  book.WriteText("Data/Cfg/LB_1.BS", names);
  return book;
}

template <typename Widget>
Widget* Named(QWidget* root, const char* name) {
  return root->findChild<Widget*>(QString::fromLatin1(name));
}

// Waits until the page view has nothing in flight.
inline bool PageSettled(QWidget& form) {
  return spravka::test::WaitFor([&] { return !Page(form)->Busy(); }, 5000);
}

// The file name of the page on screen ("p2.htm"), as the location ends.
inline QString ShownPage(QWidget& form) {
  const QString location = Page(form)->LocationURL();
  return location.mid(location.lastIndexOf(QRegularExpression(QStringLiteral("[\\\\/]"))) + 1);
}

}  // namespace spravka::test
