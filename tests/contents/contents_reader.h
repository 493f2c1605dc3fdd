#pragma once

// The contents tree as a reader uses it: found by object name, nodes opened
// by their arrows and chosen by a left click.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "gui/gui_support.h"
#include "ui/contents/contents_tab.h"

namespace spravka::test {

// The window's contents tab, or the window when it is the tab itself.
inline ContentsTab* ContentsTabOf(QWidget& window) {
  if (auto* tab = qobject_cast<ContentsTab*>(&window)) return tab;
  return Find<ContentsTab>(window, "TabMain");
}
inline QTreeWidget* ContentsTreeOf(QWidget& window) { return Find<QTreeWidget>(window, "TreeCat"); }

// Where the reader clicks to open or close a node: its arrow, left of the row.
inline QPoint ArrowOf(QTreeWidget& tree, QTreeWidgetItem* node) {
  const QRect row = tree.visualItemRect(node);
  return QPoint(row.left() - tree.indentation() / 2, row.center().y());
}

// Clicks the arrow of every closed ancestor of the node, from the top down,
// scrolling each into view first as the reader would.
inline void OpenAncestors(QTreeWidget& tree, QTreeWidgetItem* node) {
  std::vector<QTreeWidgetItem*> closed;
  for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) {
    if (!up->isExpanded()) closed.push_back(up);
  }
  for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
    tree.scrollToItem(*it);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, ArrowOf(tree, *it));
    ASSERT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
  }
}

// A left click on a node's row, once it is in view.
inline void ClickNode(QTreeWidget& tree, QTreeWidgetItem* node) {
  ASSERT_NE(node, nullptr);
  OpenAncestors(tree, node);
  tree.scrollToItem(node);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
}

// A left click on the node of a topic in the window's contents tab.
inline void ClickTopicNode(QWidget& window, int topic) {
  ContentsTab* tab = ContentsTabOf(window);
  QTreeWidget* tree = ContentsTreeOf(window);
  ASSERT_TRUE(tab && tree);
  ClickNode(*tree, tab->TopicNode(topic));
}

}  // namespace spravka::test
