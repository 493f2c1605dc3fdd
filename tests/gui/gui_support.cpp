#include "gui/gui_support.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTest>

#include "gui/wait_for.h"
#include "gui/web_profile.h"
#include "ui/common/keyboard_layout.h"

namespace spravka::test {

FormFixture::FormFixture(const std::filesystem::path& book, std::unique_ptr<KeyboardLayout> keyboard,
                         std::function<void(const ListsGate&)> listsLoadHold)
    : waitForLists_(!listsLoadHold) {
  MainWindow::Options options;
  options.listsLoadHold = std::move(listsLoadHold);
  options.appDir = book;
  options.webProfile = &WebProfile();
  options.exitProcess = [this](int code) { exitCode = code; };
  options.keyboard = std::move(keyboard);
  form_ = std::make_unique<MainWindow>(std::move(options));
  form_->SkinMessage.SetPresenter([this](SkinMessage::Kind kind, const QString& text) {
    messages.push_back({kind, text});
  });
}

FormFixture::~FormFixture() = default;

void FormFixture::Show() {
  form_->show();
  (void)QTest::qWaitForWindowExposed(form_.get());
  if (waitForLists_) form_->WaitForLists();  // tests read the lists as they please
}

int LineCount(const QAbstractItemView& list) { return list.model() ? list.model()->rowCount() : 0; }

QString LineText(const QAbstractItemView& list, int line) {
  return list.model() ? list.model()->index(line, 0).data().toString() : QString();
}

QStringList Lines(const QAbstractItemView& list) {
  QStringList lines;
  for (int i = 0; i < LineCount(list); ++i) lines << LineText(list, i);
  return lines;
}

int CurrentLine(const QAbstractItemView& list) {
  const QModelIndex current = list.currentIndex();
  return current.isValid() ? current.row() : -1;
}

QList<int> SelectedLines(const QAbstractItemView& list) {
  QList<int> lines;
  if (list.selectionModel()) {
    for (const QModelIndex& index : list.selectionModel()->selectedIndexes()) lines << index.row();
  }
  return lines;
}

QPoint LineCentre(const QAbstractItemView* list, int line) {
  return list->visualRect(list->model()->index(line, 0)).center();
}

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace spravka::test
