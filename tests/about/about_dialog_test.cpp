/*
 * Checks the About dialog in two settings: built alone for its texts, layout, colours and logo,
 * and inside the main window for the title, the button that opens it and what closing it leaves
 * behind. Expected texts are read from a details file by key, so the publisher's data is not
 * repeated in the cases. Modal cases replace the dialog's runner with one that queues an action
 * and then enters the real event loop, so the action must end the dialog or the test does not
 * return. Application font, palette, style sheet and version are process-wide, and the tests that
 * change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <vector>

#include "core/book/book_config.h"
#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/about/about_dialog.h"
#include "ui/common/text_convert.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// The publisher's details as the sample book's author wrote them down.
std::map<QString, QString> AboutDetails() {
  // A file that cannot be opened records a failure and the function goes on with no lines, so the
  // map comes back empty and each later lookup reports its own key as missing.
  QFile file(QStringLiteral(SPRAVKA_ABOUT_DETAILS));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << SPRAVKA_ABOUT_DETAILS;
  std::map<QString, QString> details;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    // Blank lines, comments and lines without an equals sign are passed over. Only the first sign
    // splits, so "a=b=c" gives key "a" and value "b=c". Spaces around the sign are kept: "a = b"
    // gives key "a " with a trailing space, which no lookup for "a" would find.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || eq < 0) continue;
    // A key given twice keeps its last value.
    details[trimmed.left(eq)] = trimmed.mid(eq + 1);
  }
  return details;
}

// The file is read once, on the first call, and shared by all tests in the process. A missing key
// fails the test without stopping it and yields an empty string, so the remaining comparisons
// still run.
QString Detail(const char* key) {
  static const std::map<QString, QString> details = AboutDetails();
  const auto it = details.find(QString::fromLatin1(key));
  EXPECT_NE(it, details.end()) << key;
  return it == details.end() ? QString() : it->second;
}

// Builds a book with one topic and one page, in which only the title varies. An empty title is
// allowed and leaves "value=" with nothing after it, which is how the failing configuration is
// produced. Callers keep the result in a local declared before the fixture, so that it is
// destroyed after the fixture that reads it.
TempBook BookTitled(const char* title) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", std::string("[Information]\r\nvalue=") + title + "\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg", "Страница<file=p1.htm>\r\n");
  book.WriteText("Data/Information/p1.htm", "<html><body>Страница</body></html>");
  // These lists are present but empty, so that the contents come from the single line of
  // index.cfg.
  for (const char* list :
       {"Data/Cfg/Lb.bs", "Data/Cfg/LB_1.BS", "Data/Cfg/cross.cd", "Data/Cfg/text.cd", "Data/Cfg/page.cd"}) {
    book.WriteText(list, "");
  }
  return book;
}

// A control of the dialog, as the reader and the skin know it.
template <class T = QLabel>
T* In(AboutDialog& dialog, const char* name) {
  return test::Find<T>(dialog, name);
}
QLabel* Title(AboutDialog& dialog) { return In(dialog, "laVersion"); }
QPushButton* Ok(AboutDialog& dialog) { return In<QPushButton>(dialog, "BtnOk"); }
QGroupBox* Contacts(AboutDialog& dialog) { return In<QGroupBox>(dialog, "SeSkinGroupBox1"); }
// The main window's About dialog.
AboutDialog& FormAbout(FormFixture& f) { return *f.Find<AboutDialog>("FormAbout"); }

// Runs the dialog's real modal loop and does `action` from inside it;
// returns the modal result.
int RunModalAndDo(AboutDialog& dialog, std::function<void(AboutDialog&)> action) {
  // The result stays -1 when ShowModal does not reach the runner, which tells a dialog that never
  // ran from one that was closed.
  int result = -1;
  dialog.SetModalRunner([&](QDialog& shown) {
    // The zero timer is queued before exec starts and can fire only once the loop runs, so the
    // action meets a dialog that is already modal. With the dialog as its context, the timer is
    // dropped if the dialog is destroyed first. The references captured here hold because exec
    // returns before this function does.
    QTimer::singleShot(0, &shown, [&] { action(dialog); });
    result = shown.exec();
    return result;
  });
  dialog.ShowModal();
  return result;
}

// Closes the dialog from inside the loop when a test forgot to.
void CloseIfOpen(AboutDialog& dialog) {
  // An action that has already ended the dialog leaves it hidden and nothing is clicked. If the
  // action failed to end it, the click makes the result kModalOk, so a case expecting kModalCancel
  // fails instead of hanging in the loop.
  if (dialog.isVisible()) Ok(dialog)->click();
}

TEST(About, FixedTextsAreTheBooksOwnDetails) {
  AboutDialog dialog;
  // Shown before the table is built, because the statement in Memo1 is empty until the dialog is
  // shown.
  dialog.show();
  const struct {
    QWidget* widget;
    QString expected;
  } cases[] = {
      {In(dialog, "Label4"), Detail("rights")},
      {In(dialog, "Memo1"), Detail("statement_line1_uk") + QLatin1Char('\n') + Detail("statement_line2_uk")},
      {In(dialog, "SeSkinLabel1"), Detail("phone_line_uk")},
      {In(dialog, "SeSkinLabel2"), QStringLiteral("E-mail:")},
      {In(dialog, "SeSkinLabel3"), Detail("email")},
      {In(dialog, "SeSkinLabel4"), Detail("web_label")},
      {Ok(dialog), QStringLiteral("OK")},
  };
  for (const auto& c : cases) {
    // The table mixes labels with one button; a cast to QLabel that gives null selects the
    // button's text.
    const auto* label = qobject_cast<QLabel*>(c.widget);
    const QString text = label ? label->text() : qobject_cast<QPushButton*>(c.widget)->text();
    EXPECT_EQ(text, c.expected) << c.widget->objectName().toStdString();
  }
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе"));
  EXPECT_EQ(Contacts(dialog)->title(), QStringLiteral("Контактная информация"));
  // Checks the details file against itself: the line shown to the reader must contain the bare
  // number kept under the other key.
  EXPECT_TRUE(Detail("phone_line_uk").contains(Detail("phone")));
}

// The installed program sets its version (main.cpp); the title shows it.
TEST(About, TitleShowsTheProgramsVersion) {
  QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
  const AboutDialog dialog;
  // Cleared as soon as the dialog is built, which shows that the title is composed in the
  // constructor. Left set, the version would also appear in the titles of later dialogs, and the
  // test expecting the bare title would fail.
  QCoreApplication::setApplicationVersion(QString());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе — версия 1.2.3"));
}

TEST(About, LinksOpenTheirAddresses) {
  EXPECT_EQ(AboutDialog::EmailUrl(), QUrl(QStringLiteral("mailto:") + Detail("email")));
  EXPECT_EQ(AboutDialog::WebUrl(), QUrl(Detail("web_url")));
  EXPECT_EQ(AboutDialog::WebUrl().scheme(), QStringLiteral("https"));
  // The label shows the address without its scheme.
  EXPECT_EQ(AboutDialog::WebUrl().host(), Detail("web_label"));
}

// Sized by its contents and not resizable; at the default font about the
// size it always had.
TEST(About, SizedByItsContentsOnTopAndCentredOnTheScreen) {
  AboutDialog dialog;
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // The title is set before showing because the dialog takes its size from its contents; the
  // height checked below includes this line.
  dialog.SetBookTitle(QStringLiteral("Сад и огород"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_NEAR(dialog.width(), 502, 4);
  EXPECT_NEAR(dialog.height(), 225, 4);
  // Equal minimum and maximum sizes are what keep the reader from resizing the window.
  EXPECT_EQ(dialog.minimumSize(), dialog.size());
  EXPECT_EQ(dialog.maximumSize(), dialog.size());
  const QPoint centre = dialog.screen()->availableGeometry().center();
  // The frame is measured, not the client area, so the title bar counts in the centring. The
  // allowance covers integer halving: one axis may be off by one pixel, but not both, since the
  // two distances are added.
  EXPECT_LE((dialog.frameGeometry().center() - centre).manhattanLength(), 1);
}

TEST(About, TheLogoIsOnTheLeftTheTextsInAColumnOkAtTheBottomRight) {
  AboutDialog dialog;
  dialog.SetBookTitle(QStringLiteral("Сад и огород"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QRect logo = In(dialog, "imLogo")->geometry();
  EXPECT_EQ(logo.size(), QSize(89, 89));
  EXPECT_LT(logo.left(), 16);
  EXPECT_LT(logo.top(), 16);
  const QWidget* column[] = {Title(dialog), In(dialog, "Label4"), In(dialog, "Memo1"), Contacts(dialog)};
  for (const QWidget* w : column) {
    const std::string name = w->objectName().toStdString();
    // QRect's right edge is the last pixel inside it, so a logo 89 wide at left 10 ends at 98 and
    // a column starting at 99 passes.
    EXPECT_GT(w->geometry().left(), logo.right()) << name;
    EXPECT_EQ(w->geometry().left(), column[0]->geometry().left()) << name;
    EXPECT_EQ(w->width(), column[0]->width()) << name;
  }
  EXPECT_LE(Title(dialog)->geometry().top(), logo.top());
  const QRect ok = Ok(dialog)->geometry();
  EXPECT_GT(ok.top(), Contacts(dialog)->geometry().bottom());
  // With a dialog 502 wide, a right edge at 490 gives exactly 12 and passes, leaving the 11 pixel
  // columns 491 to 501 free beside the button.
  EXPECT_LE(dialog.width() - ok.right(), 12);
  EXPECT_LE(dialog.height() - ok.bottom(), 12);
  // The contacts: the phone above, the mail and the site side by side below it.
  for (const char* name : {"SeSkinLabel1", "SeSkinLabel2", "SeSkinLabel3", "SeSkinLabel4"}) {
    // Geometry is in the parent's coordinates, so the four labels can be compared with one another
    // below only because they share this parent.
    EXPECT_EQ(In(dialog, name)->parentWidget(), Contacts(dialog)) << name;
  }
  EXPECT_LT(In(dialog, "SeSkinLabel1")->geometry().bottom(), In(dialog, "SeSkinLabel2")->geometry().top());
  EXPECT_LT(In(dialog, "SeSkinLabel2")->geometry().right(), In(dialog, "SeSkinLabel3")->geometry().left());
  EXPECT_LT(In(dialog, "SeSkinLabel3")->geometry().right(), In(dialog, "SeSkinLabel4")->geometry().left());
  EXPECT_EQ(In(dialog, "SeSkinLabel3")->geometry().top(), In(dialog, "SeSkinLabel4")->geometry().top());
}

// With a larger font every text is shown whole and nothing overlaps; the
// dialog grows to hold them.
TEST(About, ALargerFontGrowsTheDialogAndCutsNothing) {
  const QFont previous = QApplication::font();
  QSize before;
  // Zero stands for the font the run started with and only supplies the first size to compare
  // with. The sizes must rise from pass to pass, since each one is compared with the one before:
  // 24 against 16, not against the default.
  for (const int points : {0, 16, 24}) {
    SCOPED_TRACE(points);
    if (points > 0) {
      QFont larger = previous;
      larger.setPointSize(points);
      QApplication::setFont(larger);
    }
    AboutDialog dialog;
    dialog.SetBookTitle(QStringLiteral("Сад и огород. Справочник садовода"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (points > 0) {
      EXPECT_GT(dialog.width(), before.width());
      EXPECT_GT(dialog.height(), before.height());
    }
    before = dialog.size();
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
      // Unnamed widgets and those Qt names itself with "qt_" are internal parts of other controls,
      // not controls laid out by the dialog.
      if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
      controls.push_back(w);
      const std::string name = w->objectName().toStdString();
      EXPECT_TRUE(dialog.rect().contains(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()))) << name;
      const auto* label = qobject_cast<QLabel*>(w);
      // A wrapping label may be narrower than its one-line hint, so it is judged by the height its
      // text needs at the width it got. The others must reach their hint in both directions.
      if (label && label->wordWrap()) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
      } else {
        EXPECT_GE(w->width(), w->sizeHint().width()) << name;
        EXPECT_GE(w->height(), w->sizeHint().height()) << name;
      }
    }
    for (QWidget* a : controls) {
      for (QWidget* b : controls) {
        // Only siblings are compared: a group box rightly contains its labels, and rectangles of
        // widgets with different parents are in different coordinates.
        if (a == b || a->parentWidget() != b->parentWidget()) continue;
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
      }
    }
  }
  // The font belongs to the whole application; without this, later tests would measure their
  // dialogs at 24 points.
  QApplication::setFont(previous);
}

TEST(About, EveryControlHasAnAccessibleName) {
  AboutDialog dialog;
  dialog.SetBookTitle(QStringLiteral("Сад и огород"));
  dialog.show();
  // The logo has no text to read out, and a link's text alone would not say what a click does, so
  // these three need names of their own. The other names equal the text on screen.
  const struct {
    const char* name;
    QString accessible;
  } cases[] = {
      {"imLogo", QStringLiteral("Логотип издательства")},
      {"laVersion", QStringLiteral("Сад и огород")},
      {"Label4", Detail("rights")},
      {"Memo1", Detail("statement_line1_uk") + QLatin1Char('\n') + Detail("statement_line2_uk")},
      {"SeSkinGroupBox1", QStringLiteral("Контактная информация")},
      {"SeSkinLabel1", Detail("phone_line_uk")},
      {"SeSkinLabel2", QStringLiteral("E-mail:")},
      {"SeSkinLabel3", QStringLiteral("Написать письмо: ") + Detail("email")},
      {"SeSkinLabel4", QStringLiteral("Сайт издательства: ") + Detail("web_label")},
      {"BtnOk", QStringLiteral("OK")},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(In<QWidget>(dialog, c.name));
    ASSERT_NE(accessible, nullptr) << c.name;
    EXPECT_EQ(accessible->text(QAccessible::Name), c.accessible) << c.name;
  }
}

TEST(About, TextsFitAndDoNotOverlap) {
  AboutDialog dialog;
  dialog.SetBookTitle(QStringLiteral("Сад и огород. Справочник садовода"));
  dialog.show();
  const QRect client = dialog.rect();
  // Every text is shown whole, inside the dialog.
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    const QRect inDialog(label->mapTo(&dialog, QPoint(0, 0)), label->size());
    EXPECT_TRUE(client.contains(inDialog)) << label->objectName().toStdString();
    if (label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->objectName().toStdString();
    } else if (!label->text().isEmpty()) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    }
  }
  EXPECT_LT(Title(dialog)->geometry().bottom(), In(dialog, "Label4")->geometry().top());
  EXPECT_LT(In(dialog, "Label4")->geometry().bottom(), In(dialog, "Memo1")->geometry().top());
  EXPECT_LT(In(dialog, "Memo1")->geometry().bottom(), Contacts(dialog)->geometry().top());
  EXPECT_LE(In(dialog, "SeSkinLabel3")->geometry().right(), In(dialog, "SeSkinLabel4")->geometry().left());
}

// A title longer than its label wraps; the texts below make room for it.
TEST(About, ALongTitleWrapsAndEverythingStaysInTheDialog) {
  // The shortest title must stay first, because the first pass sets the width that the longer ones
  // are held to.
  const QString titles[] = {
      QStringLiteral("Сад и огород"),
      QStringLiteral(
          "Большой справочник садовода и огородника: плодовые, ягодные и декоративные культуры средней полосы"),
      QStringLiteral(
          "Большой справочник садовода и огородника: плодовые, ягодные и декоративные культуры средней полосы, "
          "овощи открытого и защищённого грунта, цветы, газоны, удобрения, вредители и болезни растений"),
  };
  int width = 0;  // the dialog's width with the shortest title
  for (const QString& title : titles) {
    AboutDialog dialog;
    dialog.SetBookTitle(title);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::string what = title.left(20).toStdString();
    const QLabel* label = Title(dialog);
    EXPECT_EQ(label->text(), title) << what;
    EXPECT_LE(label->geometry().right(), dialog.rect().right()) << what;
    // Tall enough for all its lines.
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << what;
    // A title wider than the label on one line must take more than one line's height. The
    // condition lets a title that fits stay on a single line, whatever the font of the run.
    if (label->fontMetrics().horizontalAdvance(title) > label->width()) {
      EXPECT_GT(label->height(), label->fontMetrics().height()) << what;
    }
    const QWidget* below[] = {Title(dialog), In(dialog, "Label4"), In(dialog, "Memo1"), Contacts(dialog), Ok(dialog)};
    // Compares neighbours from the top down, so five controls give four pairs; the bound on i + 1
    // keeps the last step inside the array.
    for (std::size_t i = 0; i + 1 < std::size(below); ++i) {
      EXPECT_LT(below[i]->geometry().bottom(), below[i + 1]->geometry().top())
          << what << ": " << below[i]->objectName().toStdString();
    }
    for (const QWidget* w : below) EXPECT_TRUE(dialog.rect().contains(w->geometry())) << what;
    if (width == 0) width = dialog.width();
    EXPECT_EQ(dialog.width(), width) << what;  // taller, never wider
  }
}

TEST(About, LookOfTitleCaptionAndLinks) {
  AboutDialog dialog;
  dialog.show();
  EXPECT_TRUE(Title(dialog)->font().bold());
  EXPECT_TRUE(Contacts(dialog)->font().bold());
  EXPECT_FALSE(In(dialog, "Label4")->font().bold());
  // Widgets inherit their parent's font, so the bold caption of the contacts box would make its
  // labels bold too unless they set their own weight.
  EXPECT_FALSE(In(dialog, "SeSkinLabel1")->font().bold());
  for (QLabel* link : {In(dialog, "SeSkinLabel3"), In(dialog, "SeSkinLabel4")}) {
    const std::string name = link->objectName().toStdString();
    EXPECT_FALSE(link->font().bold()) << name;
    EXPECT_TRUE(link->font().underline()) << name;
    // The role is checked, not a colour: it makes the label look its colour up in the palette,
    // which the palette test below depends on.
    EXPECT_EQ(link->foregroundRole(), QPalette::Link) << name;
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
  }
  EXPECT_FALSE(In(dialog, "SeSkinLabel2")->font().underline());
  EXPECT_EQ(In(dialog, "SeSkinLabel2")->foregroundRole(), QPalette::WindowText);
}

// The links wear the palette's colour of links, so a dark palette keeps them
// legible; a skin gives them its own colour through the labels' colour.
TEST(About, LinksTakeTheirColourFromThePaletteOrTheSkin) {
  const QPalette previous = QApplication::palette();
  QPalette dark = previous;
  dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Link, QColor(0x80, 0xc0, 0xff));
  // Set before the dialog is built, so the labels get the dark palette from the start.
  QApplication::setPalette(dark);
  {
    AboutDialog dialog;
    dialog.show();
    for (const char* name : {"SeSkinLabel3", "SeSkinLabel4"}) {
      QLabel* link = In(dialog, name);
      EXPECT_EQ(link->palette().color(link->foregroundRole()), QColor(0x80, 0xc0, 0xff)) << name;
    }
  }
  // Restored before the skin is tried, so that the second half does not run on the dark colours.
  QApplication::setPalette(previous);

  const QString sheet = qApp->styleSheet();
  // The rule picks the labels by object name, so renaming either of them would cut it off from
  // skins as well as from this test.
  qApp->setStyleSheet(QStringLiteral("QLabel#SeSkinLabel3, QLabel#SeSkinLabel4 { color: #000080; }"));
  {
    AboutDialog dialog;
    // The style sheet's colour reaches a widget's palette when the widget is polished for showing,
    // so it is read only after this call.
    dialog.show();
    for (const char* name : {"SeSkinLabel3", "SeSkinLabel4"}) {
      QLabel* link = In(dialog, name);
      EXPECT_EQ(link->palette().color(link->foregroundRole()), QColor(0x00, 0x00, 0x80)) << name;
    }
  }
  qApp->setStyleSheet(sheet);
}

TEST(About, LogoIsTheBooksLogo) {
  AboutDialog dialog;
  dialog.show();
  const QLabel* label = In(dialog, "imLogo");
  const QPixmap shown = label->pixmap();
  EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(89, 89));
  EXPECT_EQ(label->size(), QSize(89, 89));
  // The drawing for the screen's density (a test run may scale the screen).
  const bool dense = dialog.devicePixelRatio() > 1.0;
  const QImage logo = QImage(QString::fromUtf8(dense ? SPRAVKA_ABOUT_LOGO_2X : SPRAVKA_ABOUT_LOGO))
                          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(logo.isNull());
  // Only at these two ratios is a picture shown pixel for pixel. At a ratio such as 1.5 it has
  // been scaled, and only the size checks above apply. Both images are in the same format because
  // QImage finds images of different formats unequal.
  if (dialog.devicePixelRatio() == 1.0 || dialog.devicePixelRatio() == 2.0) {
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32), logo);
  }
  EXPECT_FALSE(label->autoFillBackground());
}

TEST(About, LogoHasTheDetailForDenseScreens) {
  const struct {
    qreal ratio;
    const char* file;
    QSize pixels;
  } cases[] = {
      {1.0, SPRAVKA_ABOUT_LOGO, {89, 89}},
      {2.0, SPRAVKA_ABOUT_LOGO_2X, {178, 178}},
  };
  for (const auto& c : cases) {
    const QPixmap logo = AboutDialog::LogoPixmap(c.ratio);
    EXPECT_EQ(logo.size(), c.pixels) << c.ratio;
    // The pixel size divided by the ratio must give the same size on screen: 178 / 2 = 89, as with
    // 89 / 1.
    EXPECT_EQ(logo.deviceIndependentSize().toSize(), QSize(89, 89)) << c.ratio;
    const QImage drawn = QImage(QString::fromUtf8(c.file)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull()) << c.file;
    EXPECT_EQ(logo.toImage().convertToFormat(QImage::Format_ARGB32), drawn) << c.ratio;
  }
  // In between, the larger picture is scaled down, never the smaller one up.
  EXPECT_EQ(AboutDialog::LogoPixmap(1.5).size(), QSize(134, 134));
}

TEST(About, TitleComesFromTheConfiguration) {
  TempBook plain = BookTitled("Малая книга");
  // Tags and an entity in the title must appear as typed. A label left to detect rich text would
  // show a bold word and a bare ampersand, hence the plain text format checked at the end.
  TempBook markup = BookTitled("<b>Книга</b> &amp; справочник");
  const std::filesystem::path books[] = {SPRAVKA_SAMPLE_BOOK, plain.root(), markup.root()};
  for (const auto& book : books) {
    const QString title = FromCp1251(ReadBookConfig(BookDir(book)).bookTitle);
    // An empty title here would let the comparisons below pass on two empty strings.
    ASSERT_FALSE(title.isEmpty()) << book;
    FormFixture f(book);
    f.Show();
    EXPECT_EQ(Title(FormAbout(f))->text(), title) << book;  // written before the dialog ever shows
    QString shownTitle;
    RunModalAndDo(FormAbout(f), [&](AboutDialog& d) {
      shownTitle = Title(d)->text();
      Ok(d)->click();
    });
    EXPECT_EQ(shownTitle, title) << book;
    EXPECT_EQ(Title(FormAbout(f))->textFormat(), Qt::PlainText);
  }
}

TEST(About, WithoutATitleTheTopLineIsEmpty) {
  {
    AboutDialog dialog;  // never configured
    // The label holds this placeholder until the first showing; with no title configured, showing
    // has to clear it so that the reader does not see it.
    EXPECT_EQ(Title(dialog)->text(), QStringLiteral("SeSkinLabel1"));
    dialog.show();
    EXPECT_EQ(Title(dialog)->text(), QString());
  }
  {
    TempBook book = BookTitled("");  // the configuration fails before any title is written
    FormFixture f(book.root());
    f.Show();
    // Makes sure the start really failed; otherwise the rest would not test a dialog whose title
    // was never written.
    ASSERT_EQ(f.exitCode, -1);
    // A value the dialog cannot show, so an action that never ran is not taken for an empty title.
    QString shownTitle = QStringLiteral("(not shown)");
    RunModalAndDo(FormAbout(f), [&](AboutDialog& d) {
      shownTitle = Title(d)->text();
      Ok(d)->click();
    });
    EXPECT_EQ(shownTitle, QString());
  }
}

TEST(About, StatementIsSetAnewOnEveryShowing) {
  AboutDialog dialog;
  EXPECT_EQ(In(dialog, "Memo1")->text(), QString());
  const QString statement = Detail("statement_line1_uk") + QLatin1Char('\n') + Detail("statement_line2_uk");
  for (int showing = 0; showing < 2; ++showing) {
    dialog.show();
    EXPECT_EQ(In(dialog, "Memo1")->text(), statement) << showing;
    // Overwrites the text so that the second pass can succeed only if showing writes the statement
    // again, not because the first text survived.
    In(dialog, "Memo1")->setText(QStringLiteral("spoilt"));
    dialog.hide();
  }
}

TEST(About, OkEscapeAndTheFrameCloseEndTheDialog) {
  const struct {
    const char* what;
    std::function<void(AboutDialog&)> action;
    int result;
  } cases[] = {
      {"OK clicked", [](AboutDialog& d) { QTest::mouseClick(Ok(d), Qt::LeftButton); }, AboutDialog::kModalOk},
      {"OK by Space", [](AboutDialog& d) { QTest::keyClick(Ok(d), Qt::Key_Space); }, AboutDialog::kModalOk},
      {"Escape on the button", [](AboutDialog& d) { QTest::keyClick(Ok(d), Qt::Key_Escape); },
       AboutDialog::kModalCancel},
      {"Escape on the dialog", [](AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, AboutDialog::kModalCancel},
      {"Escape on a label", [](AboutDialog& d) { QTest::keyClick(In(d, "SeSkinLabel1"), Qt::Key_Escape); },
       AboutDialog::kModalCancel},
      {"frame closed", [](AboutDialog& d) { d.close(); }, AboutDialog::kModalCancel},
  };
  // One window and one dialog serve all the cases, so each case also checks that the dialog opens
  // again after the previous way of closing it.
  TempBook book = BookTitled("Малая книга");
  FormFixture f(book.root());
  f.Show();
  // The first page in and its text read, so that the text compared below is the page's.
  PageView* view = f.Find<PageView>("CppWebBrowser1");
  ASSERT_TRUE(spravka::test::WaitFor([&] { return !view->LocationURL().isEmpty() && view->Idle(); }, 20000));
  const QString title = f->windowTitle();
  const int tab = f.Find<QTabWidget>("SeSkinPageControl1")->currentIndex();
  const QString location = f.Find<PageView>("CppWebBrowser1")->LocationURL();
  const QString page = f.Find<PageView>("CppWebBrowser1")->PageText();
  // The item is compared by pointer, so a tree rebuilt with the same texts would count as a
  // change.
  QTreeWidgetItem* const node = f.Find<QTreeWidget>("TreeCat")->currentItem();
  for (const auto& c : cases) {
    const int result = RunModalAndDo(FormAbout(f), [&](AboutDialog& d) {
      c.action(d);
      CloseIfOpen(d);
    });
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_FALSE(FormAbout(f).isVisible()) << c.what;
    EXPECT_TRUE(f->isVisible()) << c.what;
    EXPECT_EQ(f->windowTitle(), title) << c.what;
    EXPECT_EQ(f.Find<QTabWidget>("SeSkinPageControl1")->currentIndex(), tab) << c.what;
    EXPECT_EQ(f.Find<PageView>("CppWebBrowser1")->LocationURL(), location) << c.what;
    EXPECT_EQ(f.Find<PageView>("CppWebBrowser1")->PageText(), page) << c.what;
    EXPECT_EQ(f.Find<QTreeWidget>("TreeCat")->currentItem(), node) << c.what;
  }
  EXPECT_TRUE(f.messages.empty());
  // No exit code means that ending the dialog, by whichever way, did not end the program.
  EXPECT_FALSE(f.exitCode.has_value());
}

TEST(About, OtherKeysLeaveTheDialogOpen) {
  AboutDialog dialog;
  bool stillOpen = false;
  RunModalAndDo(dialog, [&](AboutDialog& d) {
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_F1, Qt::Key_Left, Qt::Key_Tab}) QTest::keyClick(Ok(d), key);
    // Noted before the closing call below, which hides the dialog in any case.
    stillOpen = d.isVisible();
    CloseIfOpen(d);
  });
  EXPECT_TRUE(stillOpen);
}

TEST(About, LinkClickHandsItsAddressToTheDesktopAndStaysOpen) {
  const struct {
    const char* link;
    QString url;
  } cases[] = {
      {"SeSkinLabel3", QStringLiteral("mailto:") + Detail("email")},
      {"SeSkinLabel4", Detail("web_url")},
  };
  for (const auto& c : cases) {
    AboutDialog dialog;
    std::vector<QUrl> opened;
    // Collects the addresses in place of the desktop, so that no mail program or browser is
    // started by the test.
    dialog.SetUrlOpener([&](const QUrl& url) { opened.push_back(url); });
    bool openAfterClick = false;
    std::size_t afterRightClick = 0;
    const int result = RunModalAndDo(dialog, [&](AboutDialog& d) {
      QLabel* link = In(d, c.link);
      // The right click comes first, so the count taken after it must be zero and the one address
      // found at the end can only come from the left click.
      QTest::mouseClick(link, Qt::RightButton);
      afterRightClick = opened.size();
      QTest::mouseClick(link, Qt::LeftButton);
      openAfterClick = d.isVisible();
      CloseIfOpen(d);
    });
    EXPECT_EQ(afterRightClick, 0u) << c.url.toStdString();
    // Stops here on any other count, since the next line reads the first element.
    ASSERT_EQ(opened.size(), 1u) << c.url.toStdString();
    EXPECT_EQ(opened[0], QUrl(c.url));
    EXPECT_TRUE(openAfterClick) << c.url.toStdString();
    EXPECT_EQ(result, AboutDialog::kModalOk);  // ended by OK, not by the link
  }
}

TEST(About, ClickOutsideTheLinksOpensNothing) {
  AboutDialog dialog;
  int opened = 0;
  dialog.SetUrlOpener([&](const QUrl&) { ++opened; });
  RunModalAndDo(dialog, [&](AboutDialog& d) {
    for (QWidget* other : std::initializer_list<QWidget*>{In(d, "SeSkinLabel1"), In(d, "SeSkinLabel2"), In(d, "Label4"),
                                                          In(d, "imLogo"), Contacts(d), &d}) {
      // QTest sends the click to the widget it is given, at its centre by default, so the contacts
      // box and the dialog receive theirs even where a child lies over that point.
      QTest::mouseClick(other, Qt::LeftButton);
    }
    QTest::mouseDClick(&d, Qt::LeftButton, {}, QPoint(300, 200));  // the background's double click does nothing
    EXPECT_TRUE(d.isVisible());
    CloseIfOpen(d);
  });
  EXPECT_EQ(opened, 0);
}

TEST(About, AboutButtonShowsTheDialogModally) {
  TempBook book = BookTitled("Малая книга");
  FormFixture f(book.root());
  f.Show();
  int runs = 0;
  bool modal = false;
  QWidget* activeModal = nullptr;
  FormAbout(f).SetModalRunner([&](QDialog& d) {
    ++runs;
    // Modality is read from inside the loop, since there is no active modal widget once exec has
    // returned.
    QTimer::singleShot(0, &d, [&] {
      modal = d.isModal();
      activeModal = QApplication::activeModalWidget();
      d.accept();
    });
    return d.exec();
  });
  // The click returns only after the dialog has ended, because exec runs nested inside the
  // button's handler; the values below are set by then.
  QTest::mouseClick(f.Find<QToolButton>("BtnAbout"), Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(modal);
  EXPECT_EQ(activeModal, &FormAbout(f));
  EXPECT_FALSE(FormAbout(f).isVisible());
}

TEST(About, CreatedHiddenWithTheMainWindowAfterTheOtherDialogs) {
  TempBook book = BookTitled("Малая книга");
  FormFixture f(book.root());
  ASSERT_NE(f.Find<AboutDialog>("FormAbout"), nullptr);
  EXPECT_FALSE(FormAbout(f).isVisible());
  EXPECT_EQ(FormAbout(f).parentWidget(), &f.form());
  // Children are listed in the order they were created, so the last direct child dialog is the
  // newest. Dialogs owned by other dialogs are left out.
  const QList<QDialog*> dialogs = f->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
  ASSERT_FALSE(dialogs.isEmpty());
  EXPECT_EQ(dialogs.back(), &FormAbout(f));
  f.Show();
  EXPECT_FALSE(FormAbout(f).isVisible());  // showing the main window leaves it hidden
}

}  // namespace
}  // namespace spravka
