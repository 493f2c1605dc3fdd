// Marking the searched text in the page on screen. Placeholders until the
// find-in-page engine provides the text ranges; both report "no document".
#include "app/Unit1.h"

namespace spravka {

int TForm1::HighlightText(const QString&, bool, bool) { return -1; }

int TForm1::LocateText(const std::string&) { return -1; }

}  // namespace spravka
