#pragma once

class QPushButton;
class QWidget;

namespace spravka {

// The default button of a page that is no dialog: Enter typed on a control
// of the page that takes no Enter itself (a check box, say) presses the
// button when it is enabled and shown. Controls that take Enter keep it.
void BindDefaultButton(QWidget* page, QPushButton* button);

}  // namespace spravka
