/*
 * Shows the book's contents lines as a tree and asks for a topic to be opened when its node is
 * chosen. ShowTopics makes the top level and sizes madeNodes_; until it has run, no topic counts
 * as a line. Deeper nodes come from MakeChildNodes, called when a node expands or when TopicNode
 * needs a node that is not there yet. Each node carries its line's index and madeNodes_ leads back
 * from index to node, so the two must stay in step. Selection changes and repeated presses both
 * end in OpenChosenTopic.
 */
#include "ui/contents/contents_tab.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/common/skin.h"
#include "ui/common/text_convert.h"
#include "ui/common/toolbar_icons.h"
#include "ui/contents/contents_tree.h"

namespace spravka {
namespace {

// The item data role that holds the index of a node's contents line.
constexpr int kTopicRole = Qt::UserRole;

QTreeWidgetItem* SelectedNode(const QTreeWidget* tree) {
  const QList<QTreeWidgetItem*> selected = tree->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

// Gives -1 for a null node and for one without a stored index, since toInt then leaves ok false.
int TopicOf(const QTreeWidgetItem* node) {
  bool ok = false;
  const int topic = node ? node->data(0, kTopicRole).toInt(&ok) : -1;
  return ok ? topic : -1;
}

}  // namespace

ContentsTab::ContentsTab(const StringList& titles, const StringList& files, const std::vector<ContentsLine>& lines,
                         QWidget* parent)
    : QWidget(parent), titles_(titles), files_(files), lines_(lines) {
  setObjectName(QStringLiteral("TabMain"));
  setAccessibleName(QStringLiteral("Содержание"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tree_ = new ContentsTree(this);
  tree_->setObjectName(QStringLiteral("TreeCat"));
  tree_->setAccessibleName(QStringLiteral("Содержание книги"));
  SetSkinObject(tree_, "ListBox");
  tree_->setHeaderHidden(true);
  tree_->setIndentation(19);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With equal heights the view need not measure each row, which matters for a long contents list.
  tree_->setUniformRowHeights(true);
  layout->addWidget(tree_);
  setFocusProxy(tree_);

  // The selection, not the current item: a view that gets the focus makes its
  // first row current on its own, which must open nothing.
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { OpenChosenTopic(SelectedNode(tree_)); });
  // Pressing the row that is selected already changes no selection, so it needs a signal of its
  // own.
  connect(tree_, &ContentsTree::selectedNodePressed, this, &ContentsTab::OpenChosenTopic);
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { MakeChildNodes(TopicOf(node)); });
}

ContentsTab::~ContentsTab() {
  // The tree outlives this object's members while QWidget deletes it.
  disconnect(tree_, nullptr, this, nullptr);
}

void ContentsTab::ShowTopics() {
  {
    const QSignalBlocker quiet(tree_);  // emptying the tree chose nothing
    tree_->clear();
  }
  // The old pointers died with clear(), so all are reset here, and the vector takes the present
  // number of lines.
  madeNodes_.assign(lines_.size(), nullptr);
  QList<QTreeWidgetItem*> topLevel;
  int first = -1;
  // Finds the first top-level line that has a node; the others follow through nextSibling. With
  // none, first stays -1 and the tree stays empty.
  for (std::size_t i = 0; i < lines_.size() && first < 0; ++i) {
    if (lines_[i].HasNode() && lines_[i].parent < 0) first = static_cast<int>(i);
  }
  for (int i = first; i >= 0; i = lines_[static_cast<std::size_t>(i)].nextSibling) topLevel.append(MakeTopicNode(i));
  tree_->addTopLevelItems(topLevel);
}

// Checks all four lists, because a topic is used as an index into each of them, and madeNodes_
// keeps its size from the last ShowTopics even if the lines change later.
bool ContentsTab::IsLine(int topic) const {
  return topic >= 0 && static_cast<std::size_t>(topic) < lines_.size() &&
         static_cast<std::size_t>(topic) < titles_.size() && static_cast<std::size_t>(topic) < files_.size() &&
         static_cast<std::size_t>(topic) < madeNodes_.size();
}

QTreeWidgetItem* ContentsTab::MakeTopicNode(int topic) {
  if (nodePictures_.empty()) nodePictures_ = {ToolbarIcon(ToolIcon::Folder), ToolbarIcon(ToolIcon::Page)};
  const auto i = static_cast<std::size_t>(topic);
  auto* node = new TopicItem(RowText(titles_[i]));
  node->setData(0, kTopicRole, topic);
  // A line that names no file is shown as a folder, one with a file as a page.
  node->setIcon(0, nodePictures_[files_[i].empty() ? 0 : 1]);
  // The children do not exist yet, so the arrow is forced. Without it the reader could not open
  // the node, and opening it is what makes them.
  if (lines_[i].firstChild >= 0) node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  madeNodes_[i] = node;
  return node;
}

// Siblings are made together, so the first child's entry tells whether all of them exist. That
// makes repeated calls harmless, and a parent of -1 is turned away by IsLine.
void ContentsTab::MakeChildNodes(int topic) {
  if (!IsLine(topic)) return;
  QTreeWidgetItem* node = madeNodes_[static_cast<std::size_t>(topic)];
  const int first = lines_[static_cast<std::size_t>(topic)].firstChild;
  if (!node || first < 0 || madeNodes_[static_cast<std::size_t>(first)]) return;  // none, or made already
  QList<QTreeWidgetItem*> children;
  for (int c = first; c >= 0; c = lines_[static_cast<std::size_t>(c)].nextSibling) children.append(MakeTopicNode(c));
  node->addChildren(children);
  // The children are real now, so the arrow can depend on them again.
  node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* ContentsTab::TopicNode(int topic) {
  if (!IsLine(topic) || !lines_[static_cast<std::size_t>(topic)].HasNode()) return nullptr;
  if (QTreeWidgetItem* made = madeNodes_[static_cast<std::size_t>(topic)]) return made;
  // Make the children of every ancestor from the nearest one that exists down.
  std::vector<int> chain;
  for (int up = lines_[static_cast<std::size_t>(topic)].parent; up >= 0 && !madeNodes_[static_cast<std::size_t>(up)];
       up = lines_[static_cast<std::size_t>(up)].parent) {
    chain.push_back(up);
  }
  const int nearest = chain.empty() ? lines_[static_cast<std::size_t>(topic)].parent
                                    : lines_[static_cast<std::size_t>(chain.back())].parent;
  MakeChildNodes(nearest);
  // The chain was gathered upwards, so it is walked backwards: a parent needs its node before its
  // children can be added.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) MakeChildNodes(*it);
  return madeNodes_[static_cast<std::size_t>(topic)];
}

bool ContentsTab::TopicNodeMade(int topic) const {
  return IsLine(topic) && madeNodes_[static_cast<std::size_t>(topic)] != nullptr;
}

void ContentsTab::SelectTopicNode(int topic) {
  QTreeWidgetItem* node = TopicNode(topic);
  if (!node || SelectedNode(tree_) == node) return;
  // Expanding raises itemExpanded, but TopicNode has already made these children, so
  // MakeChildNodes returns at once.
  for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
  tree_->scrollToItem(node);
  tree_->setCurrentItem(node);  // selects it, which raises the selection change
}

int ContentsTab::SelectedTopic() const { return TopicOf(SelectedNode(tree_)); }

// A cleared selection arrives as a null node, becomes topic -1 and is stopped by IsLine. Comparing
// the pointer as well makes sure that the index still belongs to this very node.
void ContentsTab::OpenChosenTopic(QTreeWidgetItem* node) {
  const int topic = TopicOf(node);
  // A node of a line that is gone (the lines were emptied) opens nothing.
  if (IsLine(topic) && madeNodes_[static_cast<std::size_t>(topic)] == node) Q_EMIT openTopicRequested(topic);
}

}  // namespace spravka
