#pragma once

#include <QDialog>

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace spravka {

// The article window: the plain text of one dictionary article, read-only,
// and "Закрыть" centred below it. Modeless, on top, resizable; closing it
// hides it.
class ArticleWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ArticleWindow(QWidget* parent);
  Q_DISABLE_COPY_MOVE(ArticleWindow)

  QPlainTextEdit& TextView() const { return *textView_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool CloseOnEscape(const QKeyEvent& event);  // true when the key was used

  QPlainTextEdit* textView_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace spravka
