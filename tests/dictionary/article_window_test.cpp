#include <gtest/gtest.h>

#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <map>

#include "app/main_window.h"
#include "core/dictionary/dictionary_article.h"
#include "dictionary/dictionary_gui_support.h"
#include "gui/wait_for.h"
#include "ui/common/text_convert.h"
#include "ui/dictionary/article_text.h"
#include "ui/dictionary/rich_edit_find.h"

namespace spravka {
namespace {

using namespace spravka::test;

// Lines "Строка 1." .. "Строка n." with extra text on chosen lines.
std::string Lines(int n, const std::map<int, std::string>& extra) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "Строка " + std::to_string(i) + ".";
    if (auto it = extra.find(i); it != extra.end()) text += " " + it->second;
    text += "\r\n";
  }
  return text;
}

// Entries: 0 Тройной (three times), 1 Гумус (only in other cases), 2 Севооборот
// (last line only), 3 Кабан (missing file), 4 Абажур, 5 Пропуск (no name).
TempBook Articles() {
  TempBook book = DictionaryBook("Тройной\r\nГумус\r\nСевооборот\r\nКабан\r\nАбажур\r\nПропуск\r\n",
                                 "troynoy\r\ngumus\r\nsevooborot\r\nkaban\r\nabazhur\r\n");
  book.WriteText("Data/term/troynoy.txt",
                 Lines(120, {{30, "Тройной узел."}, {45, "Снова Тройной."}, {60, "Тройной в третий раз."}}));
  book.WriteText("Data/term/gumus.txt", "ГУМУС — перегной.\r\nгумус улучшает почву.\r\n");
  book.WriteText("Data/term/sevooborot.txt", Lines(90, {{90, "Севооборот."}}));
  book.WriteText("Data/term/abazhur.txt", "Абажур — колпак для лампы.\r\n");
  return book;
}

// QWidget::isActiveWindow also holds for a dialog while its parent is active.
bool BecomesActive(QWidget& window) {
  return spravka::test::WaitFor([&] { return QApplication::activeWindow() == &window; });
}

int TopLine(const QPlainTextEdit& edit) { return edit.verticalScrollBar()->value(); }

// The text of the line drawn at the top of the view.
QString TopLineText(const QPlainTextEdit& edit) { return edit.cursorForPosition(QPoint(4, 4)).block().text(); }

QString LineText(const QPlainTextEdit& edit, int position) { return edit.document()->findBlock(position).text(); }

TEST(ArticleWindow, HeadwordSelectedAtItsFirstOccurrenceWithItsLineAtTheTop) {
  TempBook book = Articles();
  int layouts = 0;
  FormFixture f(book.root(), std::make_unique<CountingKeyboard>(layouts));
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("тройной"), true);
  const int layoutsBefore = layouts;
  ClickRow(f, 0);

  const ArticleControls article = Article(f);
  QPlainTextEdit& edit = *article.RichEdit1;
  ASSERT_TRUE(article.window->isVisible());
  EXPECT_TRUE(f.messages.empty());
  EXPECT_TRUE(edit.toPlainText().startsWith(QStringLiteral("Строка 1.\nСтрока 2.\n")));
  const QTextCursor cursor = edit.textCursor();
  EXPECT_EQ(cursor.selectedText(), QStringLiteral("Тройной"));
  EXPECT_EQ(LineText(edit, cursor.selectionStart()), QStringLiteral("Строка 30. Тройной узел."));
  EXPECT_EQ(TopLine(edit), VisualLineOf(edit, cursor.selectionStart()));
  EXPECT_EQ(TopLineText(edit), QStringLiteral("Строка 30. Тройной узел."));
  EXPECT_GT(layouts, layoutsBefore);  // the Russian layout again when an article is shown
  // After the mouse-up the article window has the focus, in its text view.
  EXPECT_TRUE(BecomesActive(*article.window));
  EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == &edit; }));

  // Another click reloads the article and selects the first occurrence again.
  QTextCursor elsewhere(edit.document());
  elsewhere.setPosition(edit.document()->characterCount() - 5);
  edit.setTextCursor(elsewhere);
  edit.verticalScrollBar()->setValue(0);
  ClickRow(f, 0);
  EXPECT_EQ(LineText(edit, edit.textCursor().selectionStart()), QStringLiteral("Строка 30. Тройной узел."));
  EXPECT_EQ(TopLineText(edit), QStringLiteral("Строка 30. Тройной узел."));
}

TEST(ArticleWindow, FindInRichEditGoesOnFromTheSelection) {
  TempBook book = Articles();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("тройной"), true);
  ClickRow(f, 0);
  QPlainTextEdit& edit = *Article(f).RichEdit1;
  const QString word = QStringLiteral("Тройной");
  const char* expected[] = {"Строка 45. Снова Тройной.", "Строка 60. Тройной в третий раз."};
  for (const char* line : expected) {
    Windows(f).FindInRichEdit(edit, word);
    EXPECT_EQ(edit.textCursor().selectedText(), word);
    EXPECT_EQ(LineText(edit, edit.textCursor().selectionStart()), QString::fromUtf8(line));
    EXPECT_EQ(TopLineText(edit), QString::fromUtf8(line));
  }
  // No further occurrence: the selection and the view stay.
  const int selectionStart = edit.textCursor().selectionStart();
  const int top = TopLine(edit);
  Windows(f).FindInRichEdit(edit, word);
  EXPECT_EQ(edit.textCursor().selectionStart(), selectionStart);
  EXPECT_EQ(TopLine(edit), top);
  // The search matches case exactly.
  edit.setTextCursor(QTextCursor(edit.document()));
  Windows(f).FindInRichEdit(edit, QStringLiteral("тройной"));
  EXPECT_FALSE(edit.textCursor().hasSelection());
}

TEST(ArticleWindow, HeadwordInAnotherCaseSelectsNothing) {
  TempBook book = Articles();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("гумус"), true);
  ClickRow(f, 0);
  QPlainTextEdit& edit = *Article(f).RichEdit1;
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("ГУМУС — перегной.\nгумус улучшает почву.\n"));
  EXPECT_FALSE(edit.textCursor().hasSelection());
  EXPECT_EQ(edit.textCursor().position(), 0);
  EXPECT_EQ(TopLine(edit), 0);
}

TEST(ArticleWindow, HeadwordNearTheEndScrollsAsFarAsTheViewCan) {
  TempBook book = Articles();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("севооборот"), true);
  ClickRow(f, 0);
  QPlainTextEdit& edit = *Article(f).RichEdit1;
  ASSERT_EQ(edit.textCursor().selectedText(), QStringLiteral("Севооборот"));
  const QScrollBar& bar = *edit.verticalScrollBar();
  EXPECT_GT(bar.maximum(), 0);
  EXPECT_EQ(bar.value(), bar.maximum());
  EXPECT_GT(VisualLineOf(edit, edit.textCursor().selectionStart()), TopLine(edit));
}

TEST(ArticleWindow, UnreadableArticleNamesThePathAndKeepsTheText) {
  TempBook book = Articles();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("абажур"), true);
  ClickRow(f, 0);
  const ArticleControls article = Article(f);
  const QString kept = article.RichEdit1->toPlainText();
  ASSERT_EQ(kept, QStringLiteral("Абажур — колпак для лампы.\n"));

  const std::string root = book.root().string();
  // A file named only ".txt" is no article of a headword without a name.
  book.WriteText("Data/term/.txt", "Чужая статья.\r\n");
  const struct {
    const char* query;
    std::string message;
  } cases[] = {
      {"кабан", "Cannot open file " + root + "/data/Term/kaban.txt"},  // no such file
      {"пропуск", "List index out of bounds (5)"},                     // the name list is one line short
  };
  for (const auto& c : cases) {
    article.window->close();
    f.messages.clear();
    Search(f, QString::fromUtf8(c.query), true);
    ClickRow(f, 0);
    ASSERT_EQ(f.messages.size(), 1u) << c.query;
    EXPECT_EQ(f.messages[0].kind, SkinMessage::Kind::Exception);
    EXPECT_EQ(f.messages[0].text, QString::fromStdString(c.message));
    EXPECT_TRUE(article.window->isVisible()) << c.query;  // shown before the load failed
    EXPECT_EQ(article.RichEdit1->toPlainText(), kept) << c.query;
  }
}

TEST(ArticleWindow, ResizeLaysOutTheTwoControls) {
  TempBook book = Articles();
  FormFixture f(book.root());
  const ArticleControls article = Article(f);
  article.window->show();
  const QSize sizes[] = {{380, 362}, {500, 400}, {381, 300}, {200, 120}, {10, 10}};
  for (const QSize size : sizes) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    article.window->resize(size);
    // The window never gets smaller than its two controls need.
    QTRY_COMPARE(article.window->size(), size.expandedTo(article.window->minimumSizeHint()));
    ExpectTextAboveCentredButton(article);
    EXPECT_GT(article.RichEdit1->height(), 0);
  }
}

TEST(ArticleWindow, EscapeAndCloseHideOnlyTheArticleWindow) {
  TempBook book = Articles();
  FormFixture f(book.root());
  f.Show();
  const ArticleControls article = Article(f);
  const struct {
    const char* how;
    std::function<void()> close;
  } closings[] = {
      {"Escape in the text", [&] { QTest::keyClick(article.RichEdit1, Qt::Key_Escape); }},
      {"Escape on the button", [&] { QTest::keyClick(article.CloseBtn, Qt::Key_Escape); }},
      {"Закрыть", [&] { QTest::mouseClick(article.CloseBtn, Qt::LeftButton); }},
      {"frame", [&] { article.window->close(); }},
  };
  for (const auto& c : closings) {
    QTest::mouseClick(DicButton(f), Qt::LeftButton);
    Search(f, QStringLiteral("абажур"), true);
    ClickRow(f, 0);
    ASSERT_TRUE(article.window->isVisible()) << c.how;
    c.close();
    EXPECT_FALSE(article.window->isVisible()) << c.how;
    EXPECT_TRUE(Dialog(f).window->isVisible()) << c.how;
    EXPECT_TRUE(DicButton(f)->isChecked()) << c.how;
    QTest::mouseClick(DicButton(f), Qt::LeftButton);
    ASSERT_FALSE(Dialog(f).window->isVisible());
  }
}

TEST(ArticleWindow, MouseUpAfterAnOpeningClickActivatesTheArticleWindow) {
  TempBook book = Articles();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  const DialogControls dialog = Dialog(f);
  const ArticleControls article = Article(f);
  Search(f, QStringLiteral("а"), false);
  ASSERT_GE(dialog.SeSkinListBox1->count(), 2);
  ClickRow(f, 0);
  ASSERT_TRUE(BecomesActive(*article.window));

  // With the article window already open and the dialog active, a click on a
  // headword hands the focus back to the article.
  dialog.window->activateWindow();
  ASSERT_TRUE(BecomesActive(*dialog.window));
  ClickRow(f, 1);
  EXPECT_TRUE(BecomesActive(*article.window));

  // A release that opened nothing leaves the focus where it is.
  dialog.window->activateWindow();
  ASSERT_TRUE(BecomesActive(*dialog.window));
  const QString shown = article.RichEdit1->toPlainText();
  DicListBox& list = *dialog.SeSkinListBox1;
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.visualRect(list.model()->index(0, 0)).center());
  list.clearSelection();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(4, list.viewport()->height() - 2));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), dialog.window);
  EXPECT_EQ(article.RichEdit1->toPlainText(), shown);
}

TEST(ArticleWindow, DoubleClickOpensTheArticle) {
  TempBook book = Articles();
  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("абажур"), true);
  DicListBox& list = *Dialog(f).SeSkinListBox1;
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 0)).center());
  EXPECT_TRUE(Article(f).window->isVisible());
  EXPECT_EQ(Article(f).RichEdit1->textCursor().selectedText(), QStringLiteral("Абажур"));
}

// Every headword of the sample book: its article opens without a message, the
// first exact occurrence is selected with its line at the top where the view
// can scroll that far, and a headword found only in other cases selects nothing.
TEST(ArticleWindow, EverySampleHeadword) {
  FormFixture f(SPRAVKA_SAMPLE_BOOK);
  f.Show();
  OpenDialog(f);
  const BookDir book(SPRAVKA_SAMPLE_BOOK);
  QPlainTextEdit& edit = *Article(f).RichEdit1;
  int selected = 0;
  int unmarked = 0;
  for (std::size_t entry = 0; entry < f.window().Book().Dic.DicWords.size(); ++entry) {
    const QString headword = FromCp1251(f.window().Book().Dic.DicWords[entry]);
    Search(f, headword, true);
    const int row = static_cast<int>(
        std::find(Windows(f).Hits().begin(), Windows(f).Hits().end(), static_cast<std::int32_t>(entry)) -
        Windows(f).Hits().begin());
    ASSERT_LT(row, Windows(f).Hits().count()) << headword.toStdString();
    ClickRow(f, row);
    ASSERT_TRUE(f.messages.empty()) << f.messages.front().text.toStdString();

    std::string text;
    std::string error;
    ASSERT_TRUE(ReadDicArticle(book, f.window().Book().Dic, entry, text, error)) << error;
    std::string lines;  // the article with its line breaks as the view counts them
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      lines.push_back(text[i] == '\r' ? '\n' : text[i]);
    }
    const std::size_t at = lines.find(f.window().Book().Dic.DicWords[entry]);
    const QTextCursor cursor = edit.textCursor();
    if (at == std::string::npos) {
      ++unmarked;
      EXPECT_FALSE(cursor.hasSelection()) << headword.toStdString();
      EXPECT_EQ(TopLine(edit), 0) << headword.toStdString();
      continue;
    }
    ++selected;
    EXPECT_EQ(cursor.selectionStart(), static_cast<int>(at)) << headword.toStdString();
    EXPECT_EQ(cursor.selectedText(), headword);
    const QScrollBar& bar = *edit.verticalScrollBar();
    EXPECT_EQ(TopLine(edit), std::min(VisualLineOf(edit, cursor.selectionStart()), bar.maximum()))
        << headword.toStdString();
  }
  EXPECT_GT(selected, 100);
  EXPECT_GE(unmarked, 1);  // Гумус
}

TEST(FindExactInDocument, Positions) {
  QTextDocument document(QStringLiteral("аб Аб\nАб\u00A0x аб"));
  const struct {
    const char* word;
    int from;
    int found;
  } cases[] = {
      {"Аб", 0, 3},    {"Аб", 3, 3},    {"Аб", 4, 6}, {"аб", 1, 11},   {"Аб\u00A0x", 0, 6},
      {"Аб x", 0, -1}, {"б\nА", 0, -1}, {"", 0, -1},  {"Аб", 100, -1}, {"Аб", -5, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindExactInDocument(document, QString::fromUtf8(c.word), c.from), c.found) << c.word << ' ' << c.from;
  }
}

// An article of one 5 MB line: shown in blocks of bounded length, yet the
// headword at its end is found, selected whole (across a block break) with
// its line at the top, and a copy gives the article's own text.
TEST(ArticleWindow, AnArticleOfOneHugeLineOpensWithItsHeadwordSelected) {
  TempBook book = DictionaryBook("Кабан\r\nЛось\r\n", "kaban\r\nlos\r\n");
  const std::string letter = test::Cp1251("ж");
  const std::string headword = test::Cp1251("Кабан");
  // A line of one unbroken word, so the blocks break at their length, and
  // the headword stands across such a break.
  const std::size_t at = 1000 * static_cast<std::size_t>(kArticleBlockLength) - 2;
  std::string line(at, letter[0]);
  line += headword;
  line.append((5u << 20) - line.size(), letter[0]);
  book.Write("Data/term/kaban.txt", line);
  book.Write("Data/term/los.txt", std::string(5u << 20, 'a') + "\r\n" + test::Cp1251("Лось."));

  FormFixture f(book.root());
  f.Show();
  OpenDialog(f);
  Search(f, QStringLiteral("кабан"), true);
  ClickRow(f, 0);
  QPlainTextEdit& edit = *Article(f).RichEdit1;
  ASSERT_TRUE(Article(f).window->isVisible());
  EXPECT_TRUE(f.messages.empty());
  EXPECT_GT(edit.document()->blockCount(), 1000);
  const QTextCursor cursor = edit.textCursor();
  EXPECT_EQ(ArticleTextBetween(*edit.document(), cursor.selectionStart(), cursor.selectionEnd()),
            QStringLiteral("Кабан"));
  EXPECT_EQ(ArticleTextBetween(*edit.document(), 0, cursor.selectionStart()).size(), static_cast<qsizetype>(at));
  EXPECT_EQ(TopLine(edit), VisualLineOf(edit, cursor.selectionStart()));

  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Кабан"));
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), FromCp1251(line));

  // The next article replaces it; a line break of its own stays one.
  Search(f, QStringLiteral("лось"), true);
  ClickRow(f, 0);
  EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("Лось"));
  const QTextDocument& document = *edit.document();
  EXPECT_EQ(ArticleTextBetween(document, 0, document.characterCount() - 1),
            QString(5 << 20, u'a') + QStringLiteral("\nЛось."));
}

}  // namespace
}  // namespace spravka
