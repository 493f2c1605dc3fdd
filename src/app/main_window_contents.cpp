// The contents tree of the main window: loading it and selecting its nodes.
#include <QTreeWidget>

#include <QTabWidget>
#include <QVBoxLayout>
#include "ui/contents/contents_tree.h"
#include "ui/common/skin.h"
#include "app/main_window.h"
#include "ui/common/text_convert.h"
#include "ui/common/toolbar_icons.h"

namespace spravka {
namespace {

constexpr int kTopicRole = Qt::UserRole;

QTreeWidgetItem* SelectedNode(const QTreeWidget* tree) {
  const QList<QTreeWidgetItem*> selected = tree->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

int TopicOf(const QTreeWidgetItem* node) {
  bool ok = false;
  const int topic = node ? node->data(0, kTopicRole).toInt(&ok) : -1;
  return ok ? topic : -1;
}

}  // namespace

void MainWindow::CreateContentsTab() {
  TabMain = new QWidget;
  TabMain->setObjectName(QStringLiteral("TabMain"));
  auto* mainLayout = new QVBoxLayout(TabMain);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  TreeCat = new ContentsTree(TabMain);
  TreeCat->setObjectName(QStringLiteral("TreeCat"));
  SetSkinObject(TreeCat, "ListBox");
  TreeCat->setHeaderHidden(true);
  TreeCat->setIndentation(19);
  TreeCat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeCat->setSelectionMode(QAbstractItemView::SingleSelection);
  QPalette treePalette = TreeCat->palette();
  treePalette.setColor(QPalette::Base, QColor(206, 199, 189));
  // The selection stays visible while the tree has no focus.
  treePalette.setColor(QPalette::Inactive, QPalette::Highlight, treePalette.color(QPalette::Active, QPalette::Highlight));
  treePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                       treePalette.color(QPalette::Active, QPalette::HighlightedText));
  TreeCat->setPalette(treePalette);
  mainLayout->addWidget(TreeCat);
  SeSkinPageControl1->addTab(TabMain, QStringLiteral("Содержание"));

}

void MainWindow::ConnectContents() {
  TreeCat->setUniformRowHeights(true);
  // The selection, not the current item: a view that gets the focus makes its
  // first row current on its own, which must open nothing.
  connect(TreeCat, &QTreeWidget::itemSelectionChanged, this, [this] { TreeCatChange(SelectedNode(TreeCat)); });
  connect(TreeCat, &QTreeWidget::itemCollapsed, this, &MainWindow::TreeCatCollapsing);
  connect(TreeCat, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { MakeChildNodes(TopicOf(node)); });
}

bool MainWindow::LoadContents() {
  Contents contents;
  std::string error;
  const bool loaded = LoadContentsFile(AppDir, contents, error);
  TopicTitles = std::move(contents.TopicTitles);
  TopicFiles = std::move(contents.TopicFiles);
  TopicLines = std::move(contents.lines);
  madeNodes_.assign(TopicTitles.size(), nullptr);
  if (!loaded) {
    SkinMessage.ShowException(QString::fromStdString(error));
    return false;
  }
  for (const ContentsReport& report : contents.reports) SkinMessage.ShowPlain(FromCp1251(ContentsReportText(report)));

  // Only the top level is made now; a node's children are made when it first
  // opens, so a book of 20,000 lines starts as fast as a small one.
  QList<QTreeWidgetItem*> topLevel;
  for (int i = contents.firstTopLevel; i >= 0; i = TopicLines[static_cast<std::size_t>(i)].nextSibling) {
    topLevel.append(MakeTopicNode(i));
  }
  TreeCat->addTopLevelItems(topLevel);
  SelectTopicNode(0);
  return true;
}

QTreeWidgetItem* MainWindow::MakeTopicNode(int topic) {
  if (nodePictures_.empty()) nodePictures_ = {ToolbarIcon(ToolIcon::Folder), ToolbarIcon(ToolIcon::Page)};
  const auto i = static_cast<std::size_t>(topic);
  auto* node = new QTreeWidgetItem(QStringList(RowText(TopicTitles[i])));
  node->setData(0, kTopicRole, topic);
  node->setIcon(0, nodePictures_[TopicFiles[i].empty() ? 0 : 1]);  // 0 folder, 1 page
  if (TopicLines[i].firstChild >= 0) node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  madeNodes_[i] = node;
  return node;
}

void MainWindow::MakeChildNodes(int topic) {
  if (topic < 0 || static_cast<std::size_t>(topic) >= TopicLines.size()) return;
  QTreeWidgetItem* node = madeNodes_[static_cast<std::size_t>(topic)];
  const int first = TopicLines[static_cast<std::size_t>(topic)].firstChild;
  if (!node || first < 0 || madeNodes_[static_cast<std::size_t>(first)]) return;  // none, or made already
  QList<QTreeWidgetItem*> children;
  for (int c = first; c >= 0; c = TopicLines[static_cast<std::size_t>(c)].nextSibling) {
    children.append(MakeTopicNode(c));
  }
  node->addChildren(children);
  node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* MainWindow::TopicNode(int topic) {
  if (topic < 0 || static_cast<std::size_t>(topic) >= TopicLines.size() ||
      static_cast<std::size_t>(topic) >= madeNodes_.size() || !TopicLines[static_cast<std::size_t>(topic)].HasNode()) {
    return nullptr;
  }
  if (QTreeWidgetItem* made = madeNodes_[static_cast<std::size_t>(topic)]) return made;
  // Make the children of every ancestor from the nearest one that exists down.
  std::vector<int> chain;
  for (int up = TopicLines[static_cast<std::size_t>(topic)].parent; up >= 0 && !madeNodes_[static_cast<std::size_t>(up)];
       up = TopicLines[static_cast<std::size_t>(up)].parent) {
    chain.push_back(up);
  }
  const int nearest = chain.empty() ? TopicLines[static_cast<std::size_t>(topic)].parent
                                    : TopicLines[static_cast<std::size_t>(chain.back())].parent;
  MakeChildNodes(nearest);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) MakeChildNodes(*it);
  return madeNodes_[static_cast<std::size_t>(topic)];
}

bool MainWindow::TopicNodeMade(int topic) const {
  return topic >= 0 && static_cast<std::size_t>(topic) < madeNodes_.size() && madeNodes_[static_cast<std::size_t>(topic)];
}

QTreeWidgetItem* TopicNodeList::operator[](std::size_t topic) const {
  return topic < size() ? form_.TopicNode(static_cast<int>(topic)) : nullptr;
}

std::size_t TopicNodeList::size() const { return form_.TopicTitles.size(); }

void MainWindow::SelectTopicNode(int topic) {
  if (topic < 0 || static_cast<std::size_t>(topic) >= TopicTitles.size()) return;
  QTreeWidgetItem* node = TopicNode(topic);
  if (!node || SelectedNode(TreeCat) == node) return;
  for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
  TreeCat->scrollToItem(node);
  TreeCat->setCurrentItem(node);  // selects it, which raises the selection change
}

void MainWindow::TreeCatChange(QTreeWidgetItem* node) {
  const int stored = TopicOf(node);
  const bool known = stored >= 0 && static_cast<std::size_t>(stored) < madeNodes_.size() &&
                     madeNodes_[static_cast<std::size_t>(stored)] == node;
  OpenTopic(known ? stored : static_cast<int>(TopicTitles.size()), OriginContents);
}

void MainWindow::TreeCatCollapsing(QTreeWidgetItem*) {
  // Every node may be collapsed.
}

}  // namespace spravka
