/*
 * Builds the window that shows a dictionary article: a read-only text view above a close button.
 * Keys meant for either child pass through eventFilter first, while those that reach the dialog
 * itself go to keyPressEvent. Both ask CloseOnEscape before anything else, so Escape works
 * wherever the focus is.
 */
#include "ui/dictionary/article_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/skin.h"
#include "ui/dictionary/article_text.h"

namespace spravka {

ArticleWindow::ArticleWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormDicShow"));
  setWindowTitle(QStringLiteral("Словарь"));
  SetSkinObject(this, "Form");
  // Other windows stay usable while the article is open, although this one keeps on top of them.
  setModal(false);

  textView_ = new ArticleView(this);
  textView_->setObjectName(QStringLiteral("RichEdit1"));
  textView_->setAccessibleName(QStringLiteral("Статья словаря"));
  textView_->setReadOnly(true);
  // Must follow setReadOnly, which sets these flags itself; this adds selecting with the keyboard.
  textView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A bar that is always there keeps the wrapping width the same for short and long articles.
  textView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word wider than the view wraps too: there is no horizontal scroll bar.
  textView_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Tab would otherwise stay in the text view; this way it moves on to the button.
  textView_->setTabChangesFocus(true);

  closeButton_ = new QPushButton(QStringLiteral("Закрыть"), this);
  closeButton_->setObjectName(QStringLiteral("CloseBtn"));
  closeButton_->setAccessibleName(closeButton_->text());
  closeButton_->setDefault(true);
  setTabOrder(textView_, closeButton_);

  // The text fills the window above the button; the layout gives the
  // window its minimum size.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(textView_, 1);
  layout->addWidget(closeButton_, 0, Qt::AlignHCenter);
  resize(380, 362);

  // The filter sees the children's key presses before they do.
  textView_->installEventFilter(this);
  closeButton_->installEventFilter(this);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

// Escape takes the same way out as the button, close(), instead of QDialog's own Escape handling.
// The result tells the caller whether the key was used up.
bool ArticleWindow::CloseOnEscape(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

// Returning true ends the event here, so neither the child nor the dialog gets it. Enter is
// swallowed only for the text view; on the button it goes through and presses it.
bool ArticleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (CloseOnEscape(key)) return true;
    // The text view takes Enter itself: it must not reach the default button "Закрыть".
    if (watched == textView_ && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ArticleWindow::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(*event)) QDialog::keyPressEvent(event);
}

}  // namespace spravka
