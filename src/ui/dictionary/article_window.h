#pragma once

#include <QDialog>

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace spravka {

// The article window: the plain text of one dictionary article, read-only,
// and "Закрыть". Modeless, on top, resizable; closing it hides it.
class ArticleWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ArticleWindow(QWidget* parent);
  Q_DISABLE_COPY_MOVE(ArticleWindow)

  QPlainTextEdit* RichEdit1 = nullptr;
  QPushButton* CloseBtn = nullptr;

  void CloseBtnClick();
  bool FormKeyPress(const QKeyEvent& event);  // true when the key was used
  void FormResize();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace spravka
