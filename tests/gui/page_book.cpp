#include "gui/page_book.h"

#include <QSignalSpy>

#include "app/Unit1.h"
#include "viewer/page_view.h"

namespace spravka::test {

TempBook PageBook(const std::vector<BookPage>& pages, const std::vector<CrossPage>& cross) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  std::string index = "Раздел\r\n";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string file = "p" + std::to_string(i + 1) + ".htm";
    index += "\t" + pages[i].title + "<file=" + file + ">\r\n";
    book.WriteText("Data/Information/" + file, pages[i].html);
  }
  book.WriteText("Data/Shared/index.cfg", index);
  std::string words, texts, files;
  for (const CrossPage& page : cross) {
    words += page.word + "\r\n";
    texts += page.text + "\r\n";
    files += page.page + "\r\n";
    book.WriteText("Data/page/" + page.page + ".htm", page.html);
  }
  if (cross.empty()) words = texts = files = "x\r\n";
  book.WriteText("Data/Cfg/cross.cd", words);
  book.WriteText("Data/Cfg/text.cd", texts);
  book.WriteText("Data/Cfg/page.cd", files);
  book.WriteText("Data/Cfg/Lb.bs", "x\r\n");
  book.WriteText("Data/Cfg/LB_1.BS", "x\r\n");
  return book;
}

bool WaitForPage(TForm1& form, const std::function<void()>& start) {
  QSignalSpy done(form.CppWebBrowser1, &PageView::DocumentComplete);
  start();
  return done.count() > 0 || done.wait(5000);
}

}  // namespace spravka::test
