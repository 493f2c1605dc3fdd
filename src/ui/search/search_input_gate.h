#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace spravka {

// While a search runs its loop on the GUI thread, the loop lets every event
// through; this application filter, alive for the loop's life, keeps the
// reader's input to what may act meanwhile: the page view's scrolling (wheel
// and scrolling keys) and the splitters' handles. Everything else the reader
// presses, clicks or types is dropped, so no second search starts and no
// result opens. A window's close is put off until the gate ends, when it is
// closed again: nothing the loop uses goes away under it.
class SearchInputGate final : public QObject {
  Q_OBJECT

 public:
  SearchInputGate();
  ~SearchInputGate() override;
  Q_DISABLE_COPY_MOVE(SearchInputGate)

  // The windows a close was put off for; they close when the gate is gone.
  std::vector<QPointer<QWidget>> TakeDeferredCloses();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> deferredCloses_;
};

}  // namespace spravka
