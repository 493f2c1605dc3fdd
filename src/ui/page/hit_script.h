#pragma once

#include <QColor>
#include <QString>

namespace spravka {

// The page's part of stepping through the red words, run in our script's
// world once the document is parsed: window.__sprHits.current(start, end)
// shows that stretch as the current hit over its red marks and answers where
// it is in the view ({top, bottom} in CSS pixels, or null). The same style
// keeps a selection in the reader's highlight colours while another window
// holds the focus, where the engine would draw it a faint grey.
QString HitScriptSource(const QColor& selectionBackground, const QColor& selectionText);

}  // namespace spravka
