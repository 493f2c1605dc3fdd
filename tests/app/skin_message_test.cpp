#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/gui_support.h"
#include "gui/wait_for.h"
#include "support/temp_book.h"
#include "ui/common/skin_message.h"

namespace spravka {
namespace {

TEST(SkinMessageBox, TheSkinnedKindsWearTheSkinAndThePlainOnesDoNot) {
  using Kind = SkinMessage::Kind;
  struct Case {
    Kind kind;
    const char* title;
    QMessageBox::Icon icon;
    bool skinned;
  } cases[] = {
      {Kind::Information, "Информация", QMessageBox::Information, true},
      {Kind::Error, "Ошибка", QMessageBox::Critical, true},
      {Kind::Plain, "Справка", QMessageBox::NoIcon, false},
      {Kind::Exception, "Справка", QMessageBox::Critical, false},
  };
  for (const Case& c : cases) {
    const auto box = SkinMessage::MakeBox(c.kind, QStringLiteral("Поиск в документе завершен."), nullptr);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(box->text(), QStringLiteral("Поиск в документе завершен."));
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->property("skinObject").toString() == QStringLiteral("Form"), c.skinned) << c.title;
    EXPECT_EQ(box->font().bold(), c.skinned) << c.title;
    // The skinned box's OK is a plain button like those of the other windows.
    if (c.skinned) {
      EXPECT_TRUE(box->button(QMessageBox::Ok)->icon().isNull()) << c.title;
    }
  }
}

// Book text in a box is shown as typed: no markup is rendered and no picture
// it names is loaded.
TEST(SkinMessageBox, BookTextIsShownAsTyped) {
  test::TempBook dir;
  const std::string picture = (dir.root() / "big.png").string();
  QImage(400, 400, QImage::Format_RGB32).save(QString::fromStdString(picture));
  const QString texts[] = {
      QStringLiteral("Cannot open file /book/data/Term/<img src=\"%1\">.txt").arg(QString::fromStdString(picture)),
      QStringLiteral("<b>Жирный</b> &amp; <i>наклонный</i>"),
      QStringLiteral("<html><body><h1>Заголовок</h1></body></html>"),
  };
  for (const SkinMessage::Kind kind : {SkinMessage::Kind::Information, SkinMessage::Kind::Error,
                                       SkinMessage::Kind::Plain, SkinMessage::Kind::Exception}) {
    for (const QString& text : texts) {
      const auto box = SkinMessage::MakeBox(kind, text, nullptr);
      box->show();
      const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_TRUE(label);
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << text.toStdString();
      EXPECT_EQ(label->text(), text);
      // The picture would make the label hundreds of pixels high.
      EXPECT_LT(label->sizeHint().height(), 100) << text.toStdString();
      box->hide();
    }
  }
}

// Clicks OK in the box as soon as it is up.
void AnswerTheBox() {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    timer->deleteLater();
  });
  timer->start();
}

// The box belongs to the main window, but the keys were in another one: when
// the box goes they are there again, in the control that had them.
TEST(SkinMessageBox, TheKeyboardGoesBackWhereItWas) {
  QWidget owner;
  owner.setObjectName(QStringLiteral("Owner"));
  owner.resize(300, 200);
  owner.show();
  QWidget other;
  other.setObjectName(QStringLiteral("Other"));
  auto* layout = new QVBoxLayout(&other);
  auto* first = new QLineEdit(&other);
  auto* second = new QLineEdit(&other);
  layout->addWidget(first);
  layout->addWidget(second);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  for (QWidget* window : {&owner, &other}) {
    QApplication::setActiveWindow(&other);
    second->setFocus();
    ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == second; }));
    if (window == &owner) {
      // Now the keys were in the owner itself.
      QApplication::setActiveWindow(&owner);
      ASSERT_TRUE(spravka::test::WaitFor([&] { return QApplication::activeWindow() == &owner; }));
    }
    AnswerTheBox();
    SkinMessage::RunBox(SkinMessage::Kind::Information, QStringLiteral("Поиск в документе завершен."), &owner);
    EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::activeWindow() == window; }))
        << window->objectName().toStdString();
    if (window == &other) {
      EXPECT_TRUE(spravka::test::WaitFor([&] { return QApplication::focusWidget() == second; }));
    }
  }
}

}  // namespace
}  // namespace spravka
