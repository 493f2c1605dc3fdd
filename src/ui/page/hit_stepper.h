#pragma once

#include <QObject>
#include <QRect>
#include <vector>

class QLabel;
class QWidget;

namespace spravka {

class PageView;

// Steps through the red words of the page on screen: each step scrolls the
// next (or previous) one into view and shows it as the current hit, in a
// colour of its own over the red; after the last comes the first. A new page
// or new marks start again before the first. A small counter "3 из 53" at
// the bottom right of the view tells where the reader is; it is hidden while
// the page has no red words.
class HitStepper final : public QObject {
  Q_OBJECT

 public:
  // The counter is a child of `counterParent` (the view's window), kept over
  // the view's bottom-right corner.
  HitStepper(PageView& view, QWidget& counterParent);
  Q_DISABLE_COPY_MOVE(HitStepper)

  // One step; false, and nothing done, when the page has no red words.
  // `covers`: windows over the page (global coordinates), kept clear of the hit.
  bool Step(bool backward, const std::vector<QRect>& covers = {});

  int Count() const;                        // the red words of the page
  int Current() const { return current_; }  // 1-based; 0 before the first step
  // Where the current hit was in the view just after its step (view pixels,
  // 0 the top edge); top -1 while there is none or the page has not said.
  int CurrentTop() const { return current_ ? top_ : -1; }
  int CurrentBottom() const { return current_ ? bottom_ : -1; }
  QLabel* Counter() const { return counter_; }

 Q_SIGNALS:
  // Current() or Count() changed, or the page told where the hit is.
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Reset();
  void ShowCounter();
  void PlaceCounter();

  PageView& view_;
  QLabel* counter_ = nullptr;
  int current_ = 0;
  int top_ = -1;
  int bottom_ = -1;
  quint64 step_ = 0;  // an answer of the page for an older step is dropped
};

}  // namespace spravka
