#pragma once

#include <QObject>

class QCheckBox;

namespace spravka {

// The "Все формы слова" box of a search and the two boxes it overrides:
// while it is on, "Слово целиком" is on and "С учетом регистра" off, both
// greyed, as the mode means; off again, the two get back the reader's
// states. Without the system's Russian dictionary the box stays off and
// greyed, its tooltip saying why. The object lives as long as the box.
class FormsModeBoxes final : public QObject {
 public:
  FormsModeBoxes(QCheckBox* forms, QCheckBox* wholeWord, QCheckBox* matchCase);

 private:
  void Toggled(bool on);

  QCheckBox* wholeWord_;
  QCheckBox* matchCase_;
  bool wordBefore_ = false;
  bool caseBefore_ = false;
};

}  // namespace spravka
