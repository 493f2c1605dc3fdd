#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <cstdio>

#include "find/UnitFind.h"
#include "gui/gui_support.h"
#include "gui/page_book.h"
#include "viewer/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;

// Lines "Строка 000" .. "Строка 299", one under the other.
std::string Lines() {
  std::string html = "<html><body style=\"margin:8px\">";
  for (int i = 0; i < 300; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", i);
    html += std::string("<p style=\"margin:0\">Строка ") + number + "</p>";
  }
  return html + "</body></html>";
}

const std::vector<test::BookPage> kPages = {
    {"Лук", "<html><body><p>Лук лук ЛУК лук луковица.</p><p>Лук2 и лук.</p></body></html>"},
    {"Строки", Lines()},
};

// Types a text key by key, as the reader does; any letter, not only ASCII.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class FindDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<FormFixture>(book_.root());
    fixture_->Show();
    ASSERT_TRUE(fixture_->messages.empty());
    ASSERT_TRUE(test::WaitForPage(form(), [&] { form().OpenTopic(1, OriginContents); }));
  }
  TForm1& form() { return fixture_->form(); }
  TFormFind& dialog() { return *form().FormFind; }
  QToolButton* button() { return form().SeSkinBtnFind; }
  // The page's selection once the page has applied it.
  struct Selection {
    PageView* view;
    bool hasSelection() const { return !view->SelectedText().isEmpty(); }
    QString selectedText() const { return view->SelectedText(); }
    int selectionStart() const { return view->Selection().start; }
  };
  Selection selection() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return form().CppWebBrowser1->Idle(); }, 20000));
    return Selection{form().CppWebBrowser1};
  }
  void Show() {
    QTest::mouseClick(button(), Qt::LeftButton);
    ASSERT_TRUE(dialog().isVisible());
  }
  // The dialog's corner: the main window's left edge and bottom edge.
  void ExpectAtTheBottomLeftCorner() {
    const QRect main = form().frameGeometry();
    const QRect find = dialog().frameGeometry();
    EXPECT_EQ(find.left(), main.left());
    EXPECT_EQ(find.top(), main.top() + main.height() - find.height());
  }

  test::TempBook book_ = test::PageBook(kPages);
  std::unique_ptr<FormFixture> fixture_;
};

TEST_F(FindDialog, StartsHiddenWithItsControlsInTheirStartState) {
  ASSERT_NE(form().FormFind, nullptr);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().parentWidget(), &form());
  EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Поиск текста"));
  EXPECT_EQ(dialog().size(), QSize(290, 123));
  EXPECT_EQ(dialog().minimumSize(), dialog().maximumSize());
  EXPECT_TRUE(dialog().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(dialog().isModal());
  EXPECT_EQ(dialog().SeSkinLabel1->text(), QStringLiteral("Найти:"));
  EXPECT_TRUE(dialog().EditFind->text().isEmpty());
  EXPECT_EQ(dialog().SeSkinCheckBoxWord->text(), QStringLiteral("Слово целиком"));
  EXPECT_EQ(dialog().SeSkinCheckBoxRegister->text(), QStringLiteral("С учетом регистра"));
  EXPECT_FALSE(dialog().SeSkinCheckBoxWord->isChecked());
  EXPECT_FALSE(dialog().SeSkinCheckBoxRegister->isChecked());
  EXPECT_EQ(dialog().SeSkinGroupBox1->title(), QStringLiteral("Направление"));
  EXPECT_EQ(dialog().RadioUp->parentWidget(), dialog().SeSkinGroupBox1);
  EXPECT_EQ(dialog().RadioUp->text(), QStringLiteral("Вверх"));
  EXPECT_EQ(dialog().RadioDown->text(), QStringLiteral("Вниз"));
  EXPECT_FALSE(dialog().RadioUp->isChecked());
  EXPECT_TRUE(dialog().RadioDown->isChecked());
  EXPECT_EQ(dialog().BtnFind->text(), QStringLiteral("Найти"));
  EXPECT_TRUE(dialog().BtnFind->isDefault());
  EXPECT_FALSE(dialog().BtnFind->isEnabled());
  EXPECT_EQ(dialog().SeSkinBtnCancel->text(), QStringLiteral("Закрыть"));
  EXPECT_FALSE(dialog().GroupBoxSkinned());
  // The dialog's options are its own, not those of the search tab.
  EXPECT_NE(dialog().SeSkinCheckBoxWord, form().SeSkinCheckBoxWord);
  EXPECT_FALSE(button()->isChecked());
  for (QWidget* child : dialog().findChildren<QWidget*>()) {
    EXPECT_TRUE(dialog().rect().contains(child->geometry()) || child->parentWidget() != &dialog())
        << child->objectName().toStdString();
  }
}

TEST_F(FindDialog, FindIsEnabledExactlyForATextThatIsNotBlank) {
  struct Row {
    const char* text;
    bool enabled;
  };
  for (const Row row : {Row{"", false}, Row{"   ", false}, Row{"\t \t", false}, Row{" лук ", true}, Row{"\u00A0", true},
                        Row{"\u4E00", true}, Row{"x", true}}) {
    dialog().EditFind->setText(QString::fromUtf8(row.text));
    EXPECT_EQ(dialog().BtnFind->isEnabled(), row.enabled) << '"' << row.text << '"';
  }
}

TEST_F(FindDialog, EnterInABlankFieldDoesNothing) {
  Show();
  Type(dialog().EditFind, QStringLiteral("   "));
  QTest::keyClick(dialog().EditFind, Qt::Key_Return);
  EXPECT_FALSE(selection().hasSelection());
  EXPECT_TRUE(form().FindBookmark.isEmpty());
  EXPECT_TRUE(fixture_->messages.empty());
  EXPECT_TRUE(dialog().isVisible());
}

TEST_F(FindDialog, EnterInTheFieldFindsOnceWithTheTextAsTyped) {
  Show();
  Type(dialog().EditFind, QStringLiteral("лук "));
  QTest::keyClick(dialog().EditFind, Qt::Key_Return);
  EXPECT_EQ(selection().selectedText(), QStringLiteral("Лук "));  // not trimmed: the first hit, once
  EXPECT_EQ(selection().selectionStart(), 0);
  QTest::keyClick(dialog().EditFind, Qt::Key_Enter);
  EXPECT_EQ(selection().selectionStart(), 4);
}

TEST_F(FindDialog, FindUsesTheDialogsOptions) {
  Show();
  dialog().EditFind->setText(QStringLiteral("лук"));
  dialog().SeSkinCheckBoxWord->setChecked(true);
  dialog().SeSkinCheckBoxRegister->setChecked(true);
  dialog().RadioUp->setChecked(true);
  const QString text = form().CppWebBrowser1->PageText();
  QTest::mouseClick(dialog().BtnFind, Qt::LeftButton);
  EXPECT_EQ(selection().selectionStart(), text.lastIndexOf(QStringLiteral("лук.")));
  QTest::mouseClick(dialog().BtnFind, Qt::LeftButton);
  EXPECT_EQ(selection().selectionStart(), text.indexOf(QStringLiteral("лук луковица")));
  QTest::mouseClick(dialog().BtnFind, Qt::LeftButton);
  EXPECT_EQ(selection().selectionStart(), text.indexOf(QStringLiteral("лук ЛУК")));
  QTest::mouseClick(dialog().BtnFind, Qt::LeftButton);
  EXPECT_FALSE(selection().hasSelection());
  ASSERT_EQ(fixture_->messages.size(), 1u);
  EXPECT_EQ(fixture_->messages[0].kind, SkinMessage::Kind::Information);
  EXPECT_EQ(fixture_->messages[0].text, QStringLiteral("Поиск в документе завершен."));
  // The search tab's options played no part.
  EXPECT_FALSE(form().SeSkinCheckBoxWord->isChecked());
}

TEST_F(FindDialog, TheToolbarButtonTogglesTheDialogAndStaysDownWhileItIsShown) {
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
  QTest::mouseClick(button(), Qt::RightButton);
  QTest::mouseClick(button(), Qt::MiddleButton);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
  QTest::mouseClick(button(), Qt::LeftButton);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(button()->isChecked());
  EXPECT_FALSE(button()->isDown());
  QTest::mouseClick(button(), Qt::RightButton);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(button()->isChecked());
}

TEST_F(FindDialog, EveryWayOfHidingRaisesTheButton) {
  struct Way {
    const char* name;
    std::function<void(TFormFind&)> hide;
  };
  const Way ways[] = {
      {"Escape in the field", [](TFormFind& d) { QTest::keyClick(d.EditFind, Qt::Key_Escape); }},
      {"Escape on a check box", [](TFormFind& d) { QTest::keyClick(d.SeSkinCheckBoxWord, Qt::Key_Escape); }},
      {"Закрыть", [](TFormFind& d) { QTest::mouseClick(d.SeSkinBtnCancel, Qt::LeftButton); }},
      {"the close box", [](TFormFind& d) { d.close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Show();
    EXPECT_TRUE(button()->isChecked());
    way.hide(dialog());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(button()->isChecked());
  }
  EXPECT_NE(form().FormFind, nullptr);  // hidden, not destroyed
}

TEST_F(FindDialog, TheMenuItemAndShowingAgainKeepItShown) {
  form().PM_Find->trigger();
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_TRUE(button()->isChecked());
  form().ShowFindDialog(true);
  EXPECT_TRUE(dialog().isVisible());
  form().ShowFindDialog(false);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(button()->isChecked());
}

TEST_F(FindDialog, ComesBackToTheBottomLeftCornerAfterADrag) {
  Show();
  ExpectAtTheBottomLeftCorner();
  dialog().move(form().frameGeometry().left() + 300, form().frameGeometry().top() + 40);
  QTest::mouseClick(button(), Qt::LeftButton);
  QTest::mouseClick(button(), Qt::LeftButton);
  ExpectAtTheBottomLeftCorner();
  form().move(form().pos() + QPoint(25, 15));
  form().ShowFindDialog(true);
  ExpectAtTheBottomLeftCorner();
}

TEST_F(FindDialog, KeepsItsTextAndOptionsAndSelectsTheTextWhenShownAgain) {
  Show();
  Type(dialog().EditFind, QStringLiteral("лук"));
  dialog().SeSkinCheckBoxWord->setChecked(true);
  dialog().RadioUp->setChecked(true);
  QTest::keyClick(dialog().EditFind, Qt::Key_Escape);
  Show();
  EXPECT_EQ(dialog().EditFind->text(), QStringLiteral("лук"));
  EXPECT_EQ(dialog().EditFind->selectedText(), QStringLiteral("лук"));
  EXPECT_TRUE(dialog().SeSkinCheckBoxWord->isChecked());
  EXPECT_TRUE(dialog().RadioUp->isChecked());
  EXPECT_TRUE(dialog().BtnFind->isEnabled());
  QTRY_VERIFY(dialog().EditFind->hasFocus());
}

// A hit the dialog would cover is scrolled clear of it; one already clear
// of it stays where it is.
TEST_F(FindDialog, AFoundTextIsScrolledClearOfTheDialog) {
  ASSERT_TRUE(test::WaitForPage(form(), [&] { form().OpenTopic(2, OriginContents); }));
  PageView& view = *form().CppWebBrowser1;
  Show();
  const QRect page(view.mapToGlobal(QPoint(0, 0)), view.size());
  const QRect covering = dialog().frameGeometry() & page;
  ASSERT_FALSE(covering.isEmpty()) << "the dialog must cover part of the page";
  const qreal zoom = view.zoomFactor();
  // The line under the middle of the covered part, as the page is now.
  const QPoint under = view.mapFromGlobal(covering.center());
  const QString hidden =
      test::RunInPage(view, QStringLiteral("document.elementFromPoint(%1, %2).textContent")
                                .arg(under.x() / zoom)
                                .arg(under.y() / zoom))
          .toString();
  ASSERT_TRUE(hidden.startsWith(QStringLiteral("Строка "))) << hidden.toStdString();
  // The selection's first line on screen.
  auto hit = [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.Idle(); }, 20000));
    const QVariantList box =
        test::RunInPage(view, QStringLiteral("(function(){const s=getSelection();if(!s.rangeCount)return [];"
                                             "const b=s.getRangeAt(0).getClientRects()[0];"
                                             "return [b.left,b.top,b.width,b.height];})()"))
            .toList();
    if (box.size() != 4) return QRect();
    return QRect(view.mapToGlobal(QPoint(qRound(box[0].toDouble() * zoom), qRound(box[1].toDouble() * zoom))),
                 QSize(qRound(box[2].toDouble() * zoom), qRound(box[3].toDouble() * zoom)));
  };
  auto scroll = [&] { return test::RunInPage(view, QStringLiteral("Math.round(window.scrollY)")).toInt(); };

  struct Row {
    QString text;
    bool scrolls;
  };
  for (const Row& row : {Row{QStringLiteral("Строка 001"), false}, Row{hidden, true}}) {
    SCOPED_TRACE(row.text.toStdString());
    const int before = scroll();
    dialog().EditFind->clear();
    Type(dialog().EditFind, row.text);
    QTest::mouseClick(dialog().BtnFind, Qt::LeftButton);
    const QRect found = hit();
    EXPECT_EQ(view.SelectedText(), row.text);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(page.contains(found));
    EXPECT_FALSE(found.intersects(dialog().frameGeometry()));
    EXPECT_EQ(scroll() != before, row.scrolls);
  }
  EXPECT_TRUE(fixture_->messages.empty());
}

TEST_F(FindDialog, ADoubleClickOnTheFreeAreaSwitchesTheLookOfTheDirectionBox) {
  const QString previous = qApp->styleSheet();
  qApp->setStyleSheet(QStringLiteral("QGroupBox[skinObject=\"GroupBox\"] { color: #123456; }"));
  Show();
  QGroupBox* box = dialog().SeSkinGroupBox1;
  const QColor plain = box->palette().color(QPalette::WindowText);
  ASSERT_NE(plain, QColor(0x12, 0x34, 0x56));

  const QPoint free(dialog().width() - 4, dialog().height() - 3);
  ASSERT_EQ(dialog().childAt(free), nullptr);
  QTest::mouseDClick(&dialog(), Qt::LeftButton, {}, free);
  EXPECT_TRUE(dialog().GroupBoxSkinned());
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));

  QTest::mouseDClick(dialog().SeSkinLabel1, Qt::LeftButton);  // a control is no free area
  EXPECT_TRUE(dialog().GroupBoxSkinned());
  QTest::mouseDClick(&dialog(), Qt::LeftButton, {}, free);
  EXPECT_FALSE(dialog().GroupBoxSkinned());
  EXPECT_EQ(box->palette().color(QPalette::WindowText), plain);
  qApp->setStyleSheet(previous);
}

}  // namespace
}  // namespace spravka
