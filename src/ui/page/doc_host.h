#pragma once

#include <QPoint>

class QMenu;

namespace spravka {

// What a loaded page asks of the program that shows it. The page view holds
// the handler of its document until the next document replaces it.
class DocHostUIHandler {
 public:
  // What was under the mouse when the page asked for a context menu.
  enum class MenuKind { Default, Image, Anchor, TextSelection };

  DocHostUIHandler() = default;
  virtual ~DocHostUIHandler() = default;
  Q_DISABLE_COPY_MOVE(DocHostUIHandler)

  // True when the host showed its own menu; the view then shows none.
  virtual bool ShowContextMenu(MenuKind kind, const QPoint& screenPos) = 0;
};

// The program's host: every context menu of a page is the program's menu.
class PageHost final : public DocHostUIHandler {
 public:
  PageHost() = default;
  ~PageHost() override = default;

  QMenu* menu = nullptr;  // not owned

  bool ShowContextMenu(MenuKind kind, const QPoint& screenPos) override;
};

}  // namespace spravka
