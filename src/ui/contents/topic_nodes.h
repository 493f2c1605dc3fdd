#pragma once

#include <cstddef>

class QTreeWidgetItem;

namespace spravka {

class MainWindow;

// The tree node of each contents line. Nodes are made on first use: when
// their parent first opens, or when one is asked for here, so that a large
// contents file starts as fast as a small one. nullptr for a line without a
// node (an empty line) and outside the lines.
class TopicNodeList final {
 public:
  explicit TopicNodeList(MainWindow& form) : form_(form) {}
  TopicNodeList(const TopicNodeList&) = delete;
  TopicNodeList& operator=(const TopicNodeList&) = delete;

  QTreeWidgetItem* operator[](std::size_t topic) const;
  QTreeWidgetItem* at(std::size_t topic) const { return (*this)[topic]; }
  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  MainWindow& form_;
};

}  // namespace spravka
