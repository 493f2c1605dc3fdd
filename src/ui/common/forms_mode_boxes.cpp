/*
 * Ties two check boxes to a third: turning it on saves their states, then forces and locks them,
 * and turning it off restores what was saved.
 */
#include "ui/common/forms_mode_boxes.h"

#include <QCheckBox>

#include "core/text/word_forms.h"

namespace spravka {

FormsModeBoxes::FormsModeBoxes(QCheckBox* forms, QCheckBox* wholeWord, QCheckBox* matchCase)
    : QObject(forms), wholeWord_(wholeWord), matchCase_(matchCase) {
  if (WordForms::DefaultDictionary().empty()) {
    forms->setEnabled(false);
    forms->setToolTip(QStringLiteral("Нет словаря русского языка (пакет hunspell-ru): формы слов не найти"));
  } else {
    forms->setToolTip(QStringLiteral("Слой, слоя, слоями; кнопка, кнопок; ё и е как одна буква"));
  }
  connect(forms, &QCheckBox::toggled, this, &FormsModeBoxes::Toggled);
}

void FormsModeBoxes::Toggled(bool on) {
  if (on) {
    // Saved before the boxes are forced: read afterwards, they would give back true and false
    // whatever the reader had chosen.
    wordBefore_ = wholeWord_->isChecked();
    caseBefore_ = matchCase_->isChecked();
    wholeWord_->setChecked(true);
    matchCase_->setChecked(false);
  } else {
    wholeWord_->setChecked(wordBefore_);
    matchCase_->setChecked(caseBefore_);
  }
  // setChecked works on a disabled box too, so locking can come last.
  wholeWord_->setEnabled(!on);
  matchCase_->setEnabled(!on);
}

}  // namespace spravka
