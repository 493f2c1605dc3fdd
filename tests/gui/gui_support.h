#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/Unit1.h"
#include "app/skin_message.h"

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace spravka::test {

// A main window on a book, with its message boxes and process exit captured.
class FormFixture final {
 public:
  struct Message {
    SkinMessage::Kind kind;
    QString text;
  };

  explicit FormFixture(const std::filesystem::path& book, std::unique_ptr<KeyboardLayout> keyboard = nullptr);
  ~FormFixture();

  TForm1& form() { return *form_; }
  TForm1* operator->() { return form_.get(); }
  // Shows the window and waits until it is exposed.
  void Show();

  std::vector<Message> messages;
  std::optional<int> exitCode;

 private:
  std::unique_ptr<TForm1> form_;
};

// Types text key by key, each key with its text; QTest::keyClicks takes only ASCII.
void TypeText(QWidget* widget, const QString& text);

}  // namespace spravka::test
