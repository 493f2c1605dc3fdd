#pragma once

#include <QTreeWidget>

namespace spravka {

// A node of the contents tree. Its title, when the row shows it cut, is its
// tooltip (whole) and its accessible description; otherwise it has neither.
class TopicItem final : public QTreeWidgetItem {
 public:
  explicit TopicItem(const QString& title) : QTreeWidgetItem(QStringList(title)) {}
  QVariant data(int column, int role) const override;
};

// The contents tree. Its selection opens a topic, so only a left press on a
// node and a key that moves the selection change it: a drag does not walk
// the selection over the rows it passes, right and middle clicks select
// nothing, and Ctrl never deselects. The selection stays visible while the
// tree has no focus, in the palette's colours for a focused one. A left
// press on the row of the node that is selected already says so, since the
// reader may want its page back after following a link away from it.
class ContentsTree final : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ContentsTree(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(ContentsTree)

  // Whether the row of a node shows its title cut (with an ellipsis or at
  // the view's edge); false for a node out of sight.
  bool TitleCut(const QTreeWidgetItem* node) const;

 Q_SIGNALS:
  void selectedNodePressed(QTreeWidgetItem* node);

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void KeepSelectionShown();
};

}  // namespace spravka
