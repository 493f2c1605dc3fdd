#pragma once

#include <QString>

namespace spravka {

// A title as a tooltip shows it: escaped rich text, so that a title holding
// "<" or "&" shows as written and a long one wraps instead of running off
// the screen.
QString WholeTitleTip(const QString& title);

}  // namespace spravka
