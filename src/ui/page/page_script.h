#pragma once

#include <QString>

namespace spravka {

// Our script in the page, run in a world of its own that the page's scripts
// cannot see. It reads the page's visible text with a map back to its text
// nodes, and selects, scrolls to and marks stretches of that text by offsets
// (functions of window.__spr in that world); it tells the view of the
// document's load and the reader's outside links over the page's web
// channel (PageBridge). The script is page_script.js, built into the program
// as a string.
const QString& PageScriptSource();

}  // namespace spravka
