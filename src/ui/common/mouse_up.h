#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace spravka {

// Calls handler with the released button on every mouse release over the
// widget, as a mouse-up handler of a toolbar or header button expects.
// The widget keeps its own handling of the event.
void BindMouseUp(QWidget* widget, std::function<void(Qt::MouseButton)> handler);

}  // namespace spravka
