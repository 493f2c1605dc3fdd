#include <gtest/gtest.h>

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

#include "ui/about/about_dialog.h"
#include "core/book/book_config.h"
#include "ui/common/text_convert.h"
#include "gui/gui_support.h"
#include "support/temp_book.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

using test::FormFixture;
using test::TempBook;

// The publisher's details as the sample book's author wrote them down.
std::map<QString, QString> AboutDetails() {
  QFile file(QStringLiteral(SPRAVKA_ABOUT_DETAILS));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << SPRAVKA_ABOUT_DETAILS;
  std::map<QString, QString> details;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || eq < 0) continue;
    details[trimmed.left(eq)] = trimmed.mid(eq + 1);
  }
  return details;
}

QString Detail(const char* key) {
  static const std::map<QString, QString> details = AboutDetails();
  const auto it = details.find(QString::fromLatin1(key));
  EXPECT_NE(it, details.end()) << key;
  return it == details.end() ? QString() : it->second;
}

TempBook BookTitled(const char* title) {
  TempBook book;
  book.WriteText("Data/Shared/config.ini", std::string("[Information]\r\nvalue=") + title + "\r\nid=T-1\r\n");
  book.WriteText("Data/Shared/index.cfg", "Страница<file=p1.htm>\r\n");
  book.WriteText("Data/Information/p1.htm", "<html><body>Страница</body></html>");
  for (const char* list :
       {"Data/Cfg/Lb.bs", "Data/Cfg/LB_1.BS", "Data/Cfg/cross.cd", "Data/Cfg/text.cd", "Data/Cfg/page.cd"}) {
    book.WriteText(list, "");
  }
  return book;
}

// Runs the dialog's real modal loop and does `action` from inside it;
// returns the modal result.
int RunModalAndDo(AboutDialog& dialog, std::function<void(AboutDialog&)> action) {
  int result = -1;
  dialog.SetModalRunner([&](QDialog& shown) {
    QTimer::singleShot(0, &shown, [&] { action(dialog); });
    result = shown.exec();
    return result;
  });
  dialog.ShowModal();
  return result;
}

// Closes the dialog from inside the loop when a test forgot to.
void CloseIfOpen(AboutDialog& dialog) {
  if (dialog.isVisible()) dialog.BtnOk->click();
}

TEST(About, FixedTextsAreTheBooksOwnDetails) {
  AboutDialog dialog;
  dialog.show();
  const struct {
    QWidget* widget;
    QString expected;
  } cases[] = {
      {dialog.Label4, Detail("rights")},
      {dialog.Memo1, Detail("statement_line1_uk") + QLatin1Char('\n') + Detail("statement_line2_uk")},
      {dialog.SeSkinLabel1, Detail("phone_line_uk")},
      {dialog.SeSkinLabel2, QStringLiteral("E-mail:")},
      {dialog.SeSkinLabel3, Detail("email")},
      {dialog.SeSkinLabel4, Detail("web_label")},
      {dialog.BtnOk, QStringLiteral("OK")},
  };
  for (const auto& c : cases) {
    const auto* label = qobject_cast<QLabel*>(c.widget);
    const QString text = label ? label->text() : qobject_cast<QPushButton*>(c.widget)->text();
    EXPECT_EQ(text, c.expected) << c.widget->objectName().toStdString();
  }
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе"));
  EXPECT_EQ(dialog.SeSkinGroupBox1->title(), QStringLiteral("Контактная информация"));
  EXPECT_TRUE(Detail("phone_line_uk").contains(Detail("phone")));
}

// The installed program sets its version (main.cpp); the title shows it.
TEST(About, TitleShowsTheProgramsVersion) {
  QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
  const AboutDialog dialog;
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

TEST(About, FixedSizeOnTopAndCentredOnTheScreen) {
  AboutDialog dialog;
  EXPECT_EQ(dialog.size(), QSize(502, 225));
  EXPECT_EQ(dialog.minimumSize(), QSize(502, 225));
  EXPECT_EQ(dialog.maximumSize(), QSize(502, 225));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPoint centre = dialog.screen()->availableGeometry().center();
  EXPECT_LE((dialog.frameGeometry().center() - centre).manhattanLength(), 1);
}

TEST(About, ControlsStandWhereTheFormPutsThem) {
  AboutDialog dialog;
  dialog.show();
  const struct {
    QWidget* widget;
    QRect geometry;  // an empty size: sized to its content
  } cases[] = {
      // clang-format off
      {dialog.imLogo, {8, 10, 89, 89}},
      {dialog.laVersion, {112, 8, 0, 0}},
      {dialog.Label4, {112, 28, 0, 0}},
      {dialog.SeSkinGroupBox1, {112, 112, 385, 73}},
      {dialog.SeSkinLabel1, {16, 22, 0, 0}},
      {dialog.SeSkinLabel2, {16, 44, 0, 0}},
      {dialog.SeSkinLabel3, {60, 44, 0, 0}},
      {dialog.SeSkinLabel4, {196, 44, 0, 0}},
      {dialog.BtnOk, {421, 193, 75, 25}},
      // clang-format on
  };
  for (const auto& c : cases) {
    const std::string name = c.widget->objectName().toStdString();
    if (c.geometry.width() > 0) {
      EXPECT_EQ(c.widget->geometry(), c.geometry) << name;
    } else {
      EXPECT_EQ(c.widget->pos(), c.geometry.topLeft()) << name;
    }
  }
  for (QWidget* inGroup : {dialog.SeSkinLabel1, dialog.SeSkinLabel2, dialog.SeSkinLabel3, dialog.SeSkinLabel4}) {
    EXPECT_EQ(inGroup->parentWidget(), dialog.SeSkinGroupBox1);
  }
}

TEST(About, TextsFitAndDoNotOverlap) {
  AboutDialog dialog;
  dialog.laVersion->setText(QStringLiteral("Сад и огород. Справочник садовода"));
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
  EXPECT_LT(dialog.laVersion->geometry().bottom(), dialog.Label4->geometry().top());
  EXPECT_LT(dialog.Label4->geometry().bottom(), dialog.Memo1->geometry().top());
  EXPECT_LT(dialog.Memo1->geometry().bottom(), dialog.SeSkinGroupBox1->geometry().top());
  EXPECT_LE(dialog.SeSkinLabel3->geometry().right(), dialog.SeSkinLabel4->geometry().left());
}

// A title longer than its label wraps; the texts below make room for it.
TEST(About, ALongTitleWrapsAndEverythingStaysInTheDialog) {
  const QString titles[] = {
      QStringLiteral("Сад и огород"),
      QStringLiteral("Большой справочник садовода и огородника: плодовые, ягодные и декоративные культуры средней полосы"),
      QStringLiteral("Большой справочник садовода и огородника: плодовые, ягодные и декоративные культуры средней полосы, "
                     "овощи открытого и защищённого грунта, цветы, газоны, удобрения, вредители и болезни растений"),
  };
  for (const QString& title : titles) {
    AboutDialog dialog;
    dialog.laVersion->setText(title);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::string what = title.left(20).toStdString();
    const QLabel* label = dialog.laVersion;
    EXPECT_EQ(label->text(), title) << what;
    EXPECT_LE(label->geometry().right(), dialog.rect().right()) << what;
    // Tall enough for all its lines.
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << what;
    if (label->fontMetrics().horizontalAdvance(title) > label->width()) {
      EXPECT_GT(label->height(), label->fontMetrics().height()) << what;
    }
    const QWidget* below[] = {dialog.laVersion, dialog.Label4, dialog.Memo1, dialog.SeSkinGroupBox1, dialog.BtnOk};
    for (std::size_t i = 0; i + 1 < std::size(below); ++i) {
      EXPECT_LT(below[i]->geometry().bottom(), below[i + 1]->geometry().top())
          << what << ": " << below[i]->objectName().toStdString();
    }
    for (const QWidget* w : below) EXPECT_TRUE(dialog.rect().contains(w->geometry())) << what;
    EXPECT_EQ(dialog.width(), 502) << what;
  }
}

TEST(About, LookOfTitleCaptionAndLinks) {
  AboutDialog dialog;
  dialog.show();
  EXPECT_TRUE(dialog.laVersion->font().bold());
  EXPECT_TRUE(dialog.SeSkinGroupBox1->font().bold());
  EXPECT_FALSE(dialog.Label4->font().bold());
  EXPECT_FALSE(dialog.SeSkinLabel1->font().bold());
  for (QLabel* link : {dialog.SeSkinLabel3, dialog.SeSkinLabel4}) {
    const std::string name = link->objectName().toStdString();
    EXPECT_FALSE(link->font().bold()) << name;
    EXPECT_TRUE(link->font().underline()) << name;
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::darkBlue)) << name;
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
  }
  EXPECT_FALSE(dialog.SeSkinLabel2->font().underline());
}

TEST(About, LogoIsTheBooksLogo) {
  AboutDialog dialog;
  const QImage shown = dialog.imLogo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage logo = QImage(QStringLiteral(SPRAVKA_ABOUT_LOGO)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(logo.isNull());
  EXPECT_EQ(shown.size(), QSize(89, 89));
  EXPECT_EQ(shown, logo);
  EXPECT_EQ(dialog.imLogo->size(), QSize(89, 89));
  EXPECT_FALSE(dialog.imLogo->autoFillBackground());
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
  TempBook markup = BookTitled("<b>Книга</b> &amp; справочник");
  const std::filesystem::path books[] = {SPRAVKA_SAMPLE_BOOK, plain.root(), markup.root()};
  for (const auto& book : books) {
    const QString title = FromCp1251(ReadBookConfig(BookDir(book)).bookTitle);
    ASSERT_FALSE(title.isEmpty()) << book;
    FormFixture f(book);
    f.Show();
    EXPECT_EQ(f->FormAbout->laVersion->text(), title) << book;  // written before the dialog ever shows
    QString shownTitle;
    RunModalAndDo(*f->FormAbout, [&](AboutDialog& d) {
      shownTitle = d.laVersion->text();
      d.BtnOk->click();
    });
    EXPECT_EQ(shownTitle, title) << book;
    EXPECT_EQ(f->FormAbout->laVersion->textFormat(), Qt::PlainText);
  }
}

TEST(About, WithoutATitleTheTopLineIsEmpty) {
  {
    AboutDialog dialog;  // never configured
    EXPECT_EQ(dialog.laVersion->text(), QStringLiteral("SeSkinLabel1"));
    dialog.show();
    EXPECT_EQ(dialog.laVersion->text(), QString());
  }
  {
    TempBook book = BookTitled("");  // the configuration fails before any title is written
    FormFixture f(book.root());
    f.Show();
    ASSERT_EQ(f.exitCode, -1);
    QString shownTitle = QStringLiteral("(not shown)");
    RunModalAndDo(*f->FormAbout, [&](AboutDialog& d) {
      shownTitle = d.laVersion->text();
      d.BtnOk->click();
    });
    EXPECT_EQ(shownTitle, QString());
  }
}

TEST(About, StatementIsSetAnewOnEveryShowing) {
  AboutDialog dialog;
  EXPECT_EQ(dialog.Memo1->text(), QString());
  const QString statement = Detail("statement_line1_uk") + QLatin1Char('\n') + Detail("statement_line2_uk");
  for (int showing = 0; showing < 2; ++showing) {
    dialog.show();
    EXPECT_EQ(dialog.Memo1->text(), statement) << showing;
    dialog.Memo1->setText(QStringLiteral("spoilt"));
    dialog.hide();
  }
}

TEST(About, OkEscapeAndTheFrameCloseEndTheDialog) {
  const struct {
    const char* what;
    std::function<void(AboutDialog&)> action;
    int result;
  } cases[] = {
      {"OK clicked", [](AboutDialog& d) { QTest::mouseClick(d.BtnOk, Qt::LeftButton); }, AboutDialog::kModalOk},
      {"OK by Space", [](AboutDialog& d) { QTest::keyClick(d.BtnOk, Qt::Key_Space); }, AboutDialog::kModalOk},
      {"Escape on the button", [](AboutDialog& d) { QTest::keyClick(d.BtnOk, Qt::Key_Escape); },
       AboutDialog::kModalCancel},
      {"Escape on the dialog", [](AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, AboutDialog::kModalCancel},
      {"Escape on a label", [](AboutDialog& d) { QTest::keyClick(d.SeSkinLabel1, Qt::Key_Escape); },
       AboutDialog::kModalCancel},
      {"frame closed", [](AboutDialog& d) { d.close(); }, AboutDialog::kModalCancel},
  };
  TempBook book = BookTitled("Малая книга");
  FormFixture f(book.root());
  f.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f->CppWebBrowser1->LocationURL().isEmpty(); }));
  const QString title = f->windowTitle();
  const int tab = f->SeSkinPageControl1->currentIndex();
  const QString location = f->CppWebBrowser1->LocationURL();
  const QString page = f->CppWebBrowser1->PageText();
  QTreeWidget* const tree = f.Find<QTreeWidget>("TreeCat");
  QTreeWidgetItem* const node = tree->currentItem();
  for (const auto& c : cases) {
    const int result = RunModalAndDo(*f->FormAbout, [&](AboutDialog& d) {
      c.action(d);
      CloseIfOpen(d);
    });
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_FALSE(f->FormAbout->isVisible()) << c.what;
    EXPECT_TRUE(f->isVisible()) << c.what;
    EXPECT_EQ(f->windowTitle(), title) << c.what;
    EXPECT_EQ(f->SeSkinPageControl1->currentIndex(), tab) << c.what;
    EXPECT_EQ(f->CppWebBrowser1->LocationURL(), location) << c.what;
    EXPECT_EQ(f->CppWebBrowser1->PageText(), page) << c.what;
    EXPECT_EQ(tree->currentItem(), node) << c.what;
  }
  EXPECT_TRUE(f.messages.empty());
  EXPECT_FALSE(f.exitCode.has_value());
}

TEST(About, OtherKeysLeaveTheDialogOpen) {
  AboutDialog dialog;
  bool stillOpen = false;
  RunModalAndDo(dialog, [&](AboutDialog& d) {
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_F1, Qt::Key_Left, Qt::Key_Tab}) QTest::keyClick(d.BtnOk, key);
    stillOpen = d.isVisible();
    CloseIfOpen(d);
  });
  EXPECT_TRUE(stillOpen);
}

TEST(About, LinkClickHandsItsAddressToTheDesktopAndStaysOpen) {
  const struct {
    QLabel* AboutDialog::*link;
    QString url;
  } cases[] = {
      {&AboutDialog::SeSkinLabel3, QStringLiteral("mailto:") + Detail("email")},
      {&AboutDialog::SeSkinLabel4, Detail("web_url")},
  };
  for (const auto& c : cases) {
    AboutDialog dialog;
    std::vector<QUrl> opened;
    dialog.SetUrlOpener([&](const QUrl& url) { opened.push_back(url); });
    bool openAfterClick = false;
    std::size_t afterRightClick = 0;
    const int result = RunModalAndDo(dialog, [&](AboutDialog& d) {
      QLabel* link = d.*c.link;
      QTest::mouseClick(link, Qt::RightButton);
      afterRightClick = opened.size();
      QTest::mouseClick(link, Qt::LeftButton);
      openAfterClick = d.isVisible();
      CloseIfOpen(d);
    });
    EXPECT_EQ(afterRightClick, 0u) << c.url.toStdString();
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
    for (QWidget* other :
         std::initializer_list<QWidget*>{d.SeSkinLabel1, d.SeSkinLabel2, d.Label4, d.imLogo, d.SeSkinGroupBox1, &d}) {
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
  f->FormAbout->SetModalRunner([&](QDialog& d) {
    ++runs;
    QTimer::singleShot(0, &d, [&] {
      modal = d.isModal();
      activeModal = QApplication::activeModalWidget();
      d.accept();
    });
    return d.exec();
  });
  QTest::mouseClick(f->BtnAbout, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(modal);
  EXPECT_EQ(activeModal, f->FormAbout);
  EXPECT_FALSE(f->FormAbout->isVisible());
}

TEST(About, CreatedHiddenWithTheMainWindowAfterTheOtherDialogs) {
  TempBook book = BookTitled("Малая книга");
  FormFixture f(book.root());
  ASSERT_NE(f->FormAbout, nullptr);
  EXPECT_FALSE(f->FormAbout->isVisible());
  EXPECT_EQ(f->FormAbout->parentWidget(), &f.form());
  const QList<QDialog*> dialogs = f->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
  ASSERT_FALSE(dialogs.isEmpty());
  EXPECT_EQ(dialogs.back(), f->FormAbout);
  f.Show();
  EXPECT_FALSE(f->FormAbout->isVisible());  // showing the main window leaves it hidden
}

}  // namespace
}  // namespace spravka
