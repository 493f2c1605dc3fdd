#include "ui/dictionary/article_window.h"

#include "ui/dictionary/article_text.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace spravka {
namespace {

constexpr int kMargin = 8;

}  // namespace

ArticleWindow::ArticleWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormDicShow"));
  setWindowTitle(QStringLiteral("Словарь"));
  setProperty("skinObject", QStringLiteral("Form"));
  setModal(false);
  QFont font = this->font();
  font.setPointSize(8);
  setFont(font);

  RichEdit1 = new ArticleView(this);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);
  RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word wider than the view wraps too: there is no horizontal scroll bar.
  RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  RichEdit1->setTabChangesFocus(true);

  CloseBtn = new QPushButton(QStringLiteral("Закрыть"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->resize(75, 25);
  CloseBtn->setDefault(true);
  setTabOrder(RichEdit1, CloseBtn);

  // The layout never asks for a negative size.
  setMinimumSize(2 * kMargin + CloseBtn->width(), 3 * kMargin + CloseBtn->height() + 1);
  resize(380, 362);

  RichEdit1->installEventFilter(this);
  CloseBtn->installEventFilter(this);
  connect(CloseBtn, &QPushButton::clicked, this, &ArticleWindow::CloseBtnClick);
}

void ArticleWindow::CloseBtnClick() { close(); }

bool ArticleWindow::FormKeyPress(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

void ArticleWindow::FormResize() {
  const int clientWidth = width();
  const int clientHeight = height();
  RichEdit1->setGeometry(kMargin, kMargin, clientWidth - 2 * kMargin, clientHeight - 3 * kMargin - CloseBtn->height());
  CloseBtn->move((clientWidth - CloseBtn->width()) / 2, 2 * kMargin + RichEdit1->height());
}

bool ArticleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (FormKeyPress(key)) return true;
    // The text view takes Enter itself: it must not reach the default button "Закрыть".
    if (watched == RichEdit1 && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ArticleWindow::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyPress(*event)) QDialog::keyPressEvent(event);
}

void ArticleWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

}  // namespace spravka
