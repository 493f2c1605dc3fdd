#pragma once

#include <QTextBrowser>

namespace spravka {

// The page view: our own browser over QTextBrowser. It keeps no history of
// its own; the program keeps the one history.
class PageView final : public QTextBrowser {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(PageView)
};

}  // namespace spravka
