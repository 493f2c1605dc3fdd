#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "app/skin_message.h"
#include "gui/gui_support.h"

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

}  // namespace
}  // namespace spravka
