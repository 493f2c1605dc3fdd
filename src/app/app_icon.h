#pragma once

#include <QIcon>

namespace spravka {

// The program's own icon, in every size the desktop entry installs.
QIcon ApplicationIcon();

}  // namespace spravka
