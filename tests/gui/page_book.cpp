/*
 * Writes small books for the tests and works with the page shown from them. Scripts, clicks and
 * page loads finish asynchronously, so the helpers wait for a result, for drawn frames or for the
 * view to become idle, within 20 seconds a wait. Finding a point and clicking it both wait for the
 * first frames, and both rest on RunInPage.
 */
#include "gui/page_book.h"
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "app/main_window.h"
#include "gui/wait_for.h"
#include "ui/page/page_view.h"

namespace spravka::test {

TempBook PageBook(const std::vector<BookPage>& pages, const std::vector<CrossPage>& cross) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", "[Information]\r\nvalue=Книга\r\nid=T-1\r\n");
  std::string index = "Раздел\r\n";
  // The section title takes the first index line and the pages follow, indented by a tab: pages[0]
  // becomes p1.htm, which the tests open as topic 1.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string file = "p" + std::to_string(i + 1) + ".htm";
    index += "\t" + pages[i].title + "<file=" + file + ">\r\n";
    book.WriteText("Data/Information/" + file, pages[i].html);
  }
  book.WriteText("Data/Shared/index.cfg", index);
  // The three lists are matched by line, so each crossword page must add exactly one line to every
  // one of them.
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

// The callback sets done while WaitFor is waiting. On a timeout the test fails and the result is
// an invalid QVariant. Scripts share one world apart from the page's own, so a variable set by one
// call can be read by the next.
QVariant RunInPage(PageView& view, const QString& script) {
  QVariant result;
  bool done = false;
  view.page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  EXPECT_TRUE(spravka::test::WaitFor([&] { return done; }, 20000));
  return result;
}

// The engine drops the input that comes before the page's first frames:
// once it has drawn two of them it takes clicks.
void WaitForFirstFrames(PageView& view) {
  // The counter is set up once per document; without the check, a second call would start another
  // loop and count each frame twice.
  RunInPage(view, QStringLiteral("if(window.__spravkaFrames===undefined){window.__spravkaFrames=0;"
                                 "(function f(){window.__spravkaFrames++;requestAnimationFrame(f);})();}0"));
  EXPECT_TRUE(spravka::test::WaitFor(
      [&] { return RunInPage(view, QStringLiteral("window.__spravkaFrames")).toInt() >= 2; }, 20000))
      << "the page draws no frames";
}

QPoint PagePointOf(PageView& view, const QString& text) {
  WaitForFirstFrames(view);
  // Aims at the middle of the match's second character, so the text needs at least two and must
  // lie within one text node. The JSON array supplies quoting and escapes: ["лук"] without its
  // brackets is a ready script literal.
  const QString script =
      QStringLiteral(
          "(function(t){const w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT);"
          "for(let n=w.nextNode();n;n=w.nextNode()){const i=n.data.indexOf(t);if(i<0)continue;"
          "const r=document.createRange();r.setStart(n,i+1);r.setEnd(n,i+2);"
          "const b=r.getBoundingClientRect();return [b.left+b.width/2,b.top+b.height/2];}"
          "return [-1,-1];})(%1)")
          .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
  const QVariantList at = RunInPage(view, script).toList();
  if (at.size() != 2 || at[0].toDouble() < 0) return {-1, -1};
  // The script measures in CSS pixels, the click in widget pixels: 100 at zoom 1.5 becomes 150.
  const qreal zoom = view.zoomFactor();
  return QPoint(qRound(at[0].toDouble() * zoom), qRound(at[1].toDouble() * zoom));
}

void ClickInPage(PageView& view, QPoint at) {
  WaitForFirstFrames(view);
  QWidget* surface = view.focusProxy();
  ASSERT_NE(surface, nullptr);
  QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
}

bool WaitForPage(QWidget& form, const std::function<void()>& start) {
  PageView* view = Page(form);
  // The spy must exist before start(), which may complete the page at once. wait() only sees later
  // signals, hence the count check first.
  QSignalSpy done(view, &PageView::DocumentComplete);
  start();
  if (done.count() == 0 && !done.wait(20000)) return false;
  // The marking or the selection the page's completion asked for.
  return spravka::test::WaitFor([&] { return view->Idle(); }, 20000);
}

}  // namespace spravka::test
