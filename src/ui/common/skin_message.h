#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace spravka {

// The modal message boxes of the program. Every box goes through one
// presenter, which tests replace to capture what would be shown.
class SkinMessage final {
 public:
  enum class Kind {
    Information,  // ShowSkinMessage
    Error,        // ShowSkinError
    Plain,        // the plain box of contents errors
    Exception,    // a failed start-up step
  };
  using Presenter = std::function<void(Kind, const QString&)>;

  explicit SkinMessage(QWidget* owner);

  void ShowSkinMessage(const QString& text) const { presenter_(Kind::Information, text); }
  void ShowSkinError(const QString& text) const { presenter_(Kind::Error, text); }
  void ShowPlain(const QString& text) const { presenter_(Kind::Plain, text); }
  void ShowException(const QString& text) const { presenter_(Kind::Exception, text); }

  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  // The box the default presenter runs: the two skinned kinds wear the
  // skin's window look, the other two are the plain platform box. The text
  // is plain: book text in it is shown as typed, never as markup.
  static std::unique_ptr<QMessageBox> MakeBox(Kind kind, const QString& text, QWidget* owner);

  // The default presenter: runs the box modally, then gives the keyboard
  // back to the window and the control that had it, whatever the platform
  // (or no window manager) activates when the box goes.
  static void RunBox(Kind kind, const QString& text, QWidget* owner);

 private:
  Presenter presenter_;
};

}  // namespace spravka
