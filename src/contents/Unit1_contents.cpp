// The contents tree of the main window: loading it and selecting its nodes.
#include <QTreeWidget>

#include "app/Unit1.h"
#include "app/text_convert.h"
#include "app/toolbar_icons.h"
#include "contents/contents_parser.h"

namespace spravka {
namespace {

constexpr int kTopicRole = Qt::UserRole;

QTreeWidgetItem* SelectedNode(const QTreeWidget* tree) {
  const QList<QTreeWidgetItem*> selected = tree->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

}  // namespace

void TForm1::ConnectContents() {
  TreeCat->setUniformRowHeights(true);
  // The selection, not the current item: a view that gets the focus makes its
  // first row current on its own, which must open nothing.
  connect(TreeCat, &QTreeWidget::itemSelectionChanged, this, [this] { TreeCatChange(SelectedNode(TreeCat)); });
  connect(TreeCat, &QTreeWidget::itemCollapsed, this, &TForm1::TreeCatCollapsing);
}

bool TForm1::LoadContents() {
  Contents contents;
  std::string error;
  const bool loaded = LoadContentsFile(AppDir, contents, error);
  TopicTitles = std::move(contents.TopicTitles);
  TopicFiles = std::move(contents.TopicFiles);
  TopicNodes.assign(TopicTitles.size(), nullptr);
  if (!loaded) {
    SkinMessage.ShowException(QString::fromStdString(error));
    return false;
  }
  for (const ContentsReport& report : contents.reports) SkinMessage.ShowPlain(FromCp1251(ContentsReportText(report)));

  // The nodes are made apart from the tree and handed over at once: a tree of
  // 20,000 lines then costs one insertion instead of 20,000.
  const QIcon folder = ToolbarIcon(ToolIcon::Folder);
  const QIcon page = ToolbarIcon(ToolIcon::Page);
  QList<QTreeWidgetItem*> topLevel;
  for (std::size_t i = 0; i < contents.lines.size(); ++i) {
    const ContentsLine& line = contents.lines[i];
    if (!line.HasNode()) continue;
    auto* node = new QTreeWidgetItem(QStringList(FromCp1251(TopicTitles[i])));
    node->setData(0, kTopicRole, static_cast<int>(i));
    node->setIcon(0, TopicFiles[i].empty() ? folder : page);
    if (line.parent >= 0) TopicNodes[static_cast<std::size_t>(line.parent)]->addChild(node);
    else topLevel.append(node);
    TopicNodes[i] = node;
  }
  TreeCat->addTopLevelItems(topLevel);
  SelectTopicNode(0);
  return true;
}

void TForm1::SelectTopicNode(int topic) {
  if (topic < 0 || static_cast<std::size_t>(topic) >= TopicTitles.size()) return;
  QTreeWidgetItem* node = TopicNodes[static_cast<std::size_t>(topic)];
  if (!node || SelectedNode(TreeCat) == node) return;
  for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
  TreeCat->scrollToItem(node);
  TreeCat->setCurrentItem(node);  // selects it, which raises the selection change
}

void TForm1::TreeCatChange(QTreeWidgetItem* node) {
  int topic = static_cast<int>(TopicTitles.size());
  if (node) {
    bool ok = false;
    const int stored = node->data(0, kTopicRole).toInt(&ok);
    if (ok && stored >= 0 && static_cast<std::size_t>(stored) < TopicNodes.size() &&
        TopicNodes[static_cast<std::size_t>(stored)] == node) {
      topic = stored;
    }
  }
  OpenTopic(topic, OriginContents);
}

void TForm1::TreeCatCollapsing(QTreeWidgetItem*) {
  // Every node may be collapsed.
}

}  // namespace spravka
