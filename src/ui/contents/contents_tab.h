#pragma once

#include <QIcon>
#include <QWidget>
#include <vector>

#include "core/book/book_lists.h"
#include "core/contents/contents_parser.h"

class QTreeWidgetItem;

namespace spravka {

class ContentsTree;

// The contents tab: the tree of the book's contents lines. Nodes are made on
// first use, when their parent first opens or when one is asked for, so that
// a contents file of 20,000 lines starts as fast as a small one. The lines
// belong to whoever loaded them; the tab only reads them.
class ContentsTab final : public QWidget {
  Q_OBJECT

 public:
  // The three lists have one entry per contents line (Contents of
  // core/contents/contents_parser.h) and must outlive the tab.
  ContentsTab(const StringList& titles, const StringList& files, const std::vector<ContentsLine>& lines,
              QWidget* parent = nullptr);
  ~ContentsTab() override;
  Q_DISABLE_COPY_MOVE(ContentsTab)

  // Makes the top level afresh from the lines as they are now; selects nothing.
  void ShowTopics();

  // Selects the node of a topic, opening its ancestors and scrolling to it.
  // Nothing for a line without a node, outside the lines, or when it is the
  // selected one already: then no openTopicRequested either.
  void SelectTopicNode(int topic);

  // The topic of the selected node; -1 when none is selected.
  int SelectedTopic() const;

  // The node of a topic, made (with its ancestors' children) when needed;
  // nullptr for a line without a node and outside the lines.
  QTreeWidgetItem* TopicNode(int topic);
  // Whether the node of a topic exists yet, without making it.
  bool TopicNodeMade(int topic) const;

 Q_SIGNALS:
  // The selection moved to the node of a topic: the reader clicked it or
  // moved to it with a key, or SelectTopicNode chose it; or the reader
  // pressed the selected node's row again (whoever opens topics decides
  // whether its page is on screen already).
  void openTopicRequested(int topic);

 private:
  QTreeWidgetItem* MakeTopicNode(int topic);
  void MakeChildNodes(int topic);
  bool IsLine(int topic) const;
  void OpenChosenTopic(QTreeWidgetItem* node);

  const StringList& titles_;
  const StringList& files_;
  const std::vector<ContentsLine>& lines_;
  ContentsTree* tree_ = nullptr;             // object name TreeCat
  std::vector<QIcon> nodePictures_;          // 0 folder, 1 page; drawn on first use
  std::vector<QTreeWidgetItem*> madeNodes_;  // per line; nullptr until made
};

}  // namespace spravka
