// The main window's side of the About dialog.
#include <QToolButton>

#include "about/UnitAbout.h"
#include "app/Unit1.h"

namespace spravka {

void TForm1::CreateFormAbout() {
  FormAbout = new TFormAbout(this);
  connect(BtnAbout, &QToolButton::clicked, this, &TForm1::BtnAboutClick);
}

void TForm1::BtnAboutClick() { FormAbout->ShowModal(); }

}  // namespace spravka
