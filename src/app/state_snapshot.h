#pragma once

#include <QJsonObject>
#include <QString>

class QWidget;

namespace spravka {

class MainWindow;

// What the reader sees, as JSON, for tests that drive the real binary and
// click where it says (tests/smoke/state_query.sh):
//   "page":    location, busy, zoom, textPixelSize, selectedText, selectionTop, scroll, redStretches, redTexts,
//              currentHit (the red word F3 went to, 1-based, 0 for none), currentHitTop, currentHitBottom
//   "history": pos, len, entries [{index, origin}]
//   "zoomLevel", "pendingOrigin", "lastSearchQuery", "activeTab", "treeTopic"
//   "windows": every visible window by object name (a nameless one by class
//              and number), each with title, winId, active, modal, geometry and
//              "widgets": its named widgets by object name with class,
//              enabled, visible, focus, geometry and what their kind shows
//              (text, checked, items in view, tabs, selection).
// Geometry is {x, y, w, h} in screen pixels, for tools that click there.
QJsonObject StateSnapshot(MainWindow& form);

// The snapshot as one line of JSON with its line end: the answer to the
// state query's request "json" (app/state_query.h).
QString StateSnapshotLine(MainWindow& form);

// The snapshot of one window and its named widgets.
QJsonObject WindowSnapshot(const QWidget& window);

}  // namespace spravka
