/*
 * Builds a JSON picture of what the running program shows: the page, the navigation history, the
 * counts of hits and every visible window with its named widgets. The full snapshot gathers the
 * parts of the main window by object name, then describes each top-level window, which in turn
 * describes its children through one function that adds fields by widget type. Positions are given
 * in device pixels of the screen, and -1 stands for "none" in selection and topic fields.
 * Everything is read from live widgets, so it has to run on the GUI thread.
 */
#include "app/state_snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/main_window.h"
#include "ui/contents/contents_tab.h"
#include "ui/crossword/crossword_tab.h"
#include "ui/dictionary/dictionary_windows.h"
#include "ui/page/hit_stepper.h"
#include "ui/page/page_commands.h"
#include "ui/page/page_view.h"
#include "ui/search/search_tab.h"

namespace spravka {
namespace {

// Limits only the quoted texts; the count beside them goes on past it.
constexpr int kMaxRedTexts = 20;

// Turns a rectangle in the widget's own coordinates into screen pixels. At a ratio of 1.5 a global
// x of 101 becomes 152 (151.5 rounded) and a width of 20 becomes 30. Each value is rounded by
// itself, so x + w can differ by one from the rounded right edge.
QJsonObject ScreenRect(const QWidget& widget, const QRect& local) {
  const qreal ratio = widget.devicePixelRatioF();
  const QPoint topLeft = widget.mapToGlobal(local.topLeft());
  return {{QStringLiteral("x"), qRound(topLeft.x() * ratio)},
          {QStringLiteral("y"), qRound(topLeft.y() * ratio)},
          {QStringLiteral("w"), qRound(local.width() * ratio)},
          {QStringLiteral("h"), qRound(local.height() * ratio)}};
}

// Qt separates the paragraphs of a selection with U+2029 and soft line breaks with U+2028; both
// become plain newlines here.
QString PlainSelection(const QTextCursor& cursor) {
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

// The style is checked because a format without a background still has a brush with a colour. Only
// opaque pure red counts: QColor's comparison includes the alpha channel.
bool IsRed(const QBrush& brush) { return brush.style() != Qt::NoBrush && brush.color() == QColor(255, 0, 0); }

// Stretches of text with a red background, whether the colour sits in the
// document's character formats or in the view's extra selections.
void AddRedStretches(const QTextEdit& view, QJsonObject& out) {
  QJsonArray texts;
  int stretches = 0;
  auto add = [&](const QString& text) {
    ++stretches;
    if (texts.size() < kMaxRedTexts) texts.append(text);
  };
  const QTextDocument& document = *view.document();
  QString run;
  // The document position just after the current run; -1 until the first red fragment is met.
  int runEnd = -1;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      if (!IsRed(fragment.charFormat().background())) continue;
      // A change of format, such as a bold word, splits a red stretch into fragments. One at 10 of
      // length 5 and the next at 15 are joined; a next one at 16 or later starts a new run. A
      // paragraph end takes up one position, so a run never crosses it.
      if (fragment.position() != runEnd && runEnd >= 0) {
        add(run);
        run.clear();
      }
      run += fragment.text();
      runEnd = fragment.position() + fragment.length();
    }
  }
  // The loop closes a run only when the next one begins, so the last is still open here.
  if (runEnd >= 0) add(run);
  // Each red extra selection counts as a stretch of its own, even over text already counted from
  // the document.
  for (const QTextEdit::ExtraSelection& selection : view.extraSelections()) {
    if (IsRed(selection.format.background())) add(PlainSelection(selection.cursor));
  }
  out.insert(QStringLiteral("redStretches"), stretches);
  out.insert(QStringLiteral("redTexts"), texts);
}

// QPlainTextEdit and QTextEdit have no common text-editing base class, so the caller passes the
// pieces the two have alike. cursorRect must belong to the selection's start, not to the cursor's
// own place, which may be its end.
void AddTextView(const QTextCursor& cursor, const QRect& cursorRect, const QScrollBar& scroll, int length,
                 QJsonObject& out) {
  out.insert(QStringLiteral("selectedText"), PlainSelection(cursor));
  out.insert(QStringLiteral("selectionStart"), cursor.hasSelection() ? cursor.selectionStart() : -1);
  // Where the selection's first line is in the view: 0 is the top edge.
  out.insert(QStringLiteral("selectionTop"), cursor.hasSelection() ? cursorRect.top() : -1);
  out.insert(QStringLiteral("scroll"), scroll.value());
  out.insert(QStringLiteral("scrollMax"), scroll.maximum());
  out.insert(QStringLiteral("textLength"), length);
}

// What the page view shows, as the page last reported it.
void AddPageView(const PageView& view, QJsonObject& out) {
  const PageView::ViewState& state = view.State();
  const QString& text = view.PageText();
  QString selected = view.SelectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  out.insert(QStringLiteral("textPixelSize"), qRound(state.textPixelSize));
  out.insert(QStringLiteral("selectedText"), selected);
  // With nothing selected, the start and the top are both reported as -1, whatever the view still
  // holds for them.
  const bool hasSelection = !selected.isEmpty();
  out.insert(QStringLiteral("selectionStart"), hasSelection ? view.Selection().start : -1);
  out.insert(QStringLiteral("selectionTop"), hasSelection ? state.selectionTop : -1);
  out.insert(QStringLiteral("scroll"), state.scroll);
  out.insert(QStringLiteral("scrollMax"), state.scrollMax);
  out.insert(QStringLiteral("textLength"), static_cast<int>(text.size()));
  QJsonArray texts;
  for (const TextBookmark& mark : view.Marks()) {
    if (texts.size() >= kMaxRedTexts) break;
    // A mark's end is exclusive: one from 5 to 9 quotes the four characters from 5 on.
    texts.append(text.mid(mark.start, mark.end - mark.start));
  }
  out.insert(QStringLiteral("redStretches"), static_cast<int>(view.Marks().size()));
  out.insert(QStringLiteral("redTexts"), texts);
}

QJsonArray TreeItemsInView(const QTreeWidget& tree) {
  QJsonArray items;
  const QRect view = tree.viewport()->rect();
  // The iterator takes only a non-const tree; nothing is changed through it. It visits the whole
  // tree, collapsed branches included.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
    const QTreeWidgetItem* item = *it;
    const QRect rect = tree.visualItemRect(item);
    // An item inside a collapsed branch has no valid rectangle, and one scrolled out of sight does
    // not meet the viewport; both are left out.
    if (!rect.isValid() || !rect.intersects(view)) continue;
    bool ok = false;
    // A node whose data does not convert to a number is reported with topic -1.
    const int topic = item->data(0, Qt::UserRole).toInt(&ok);
    items.append(QJsonObject{{QStringLiteral("text"), item->text(0)},
                             {QStringLiteral("topic"), ok ? topic : -1},
                             {QStringLiteral("selected"), item->isSelected()},
                             {QStringLiteral("expanded"), item->isExpanded()},
                             {QStringLiteral("children"), item->childCount()},
                             {QStringLiteral("geometry"), ScreenRect(*tree.viewport(), rect)}});
  }
  return items;
}

QJsonArray ListItemsInView(const QListView& list) {
  QJsonArray items;
  const QAbstractItemModel* model = list.model();
  const QItemSelectionModel* selection = list.selectionModel();
  const QRect view = list.viewport()->rect();
  const QModelIndex first = list.indexAt(QPoint(1, 1));
  const int rows = model ? model->rowCount() : 0;
  // Begins at the row under the view's top left corner, so a long list is not walked from its
  // start. When no row lies there, it begins at 0 and the tests below sort out the rows.
  for (int row = first.isValid() ? first.row() : 0; row < rows; ++row) {
    const QModelIndex index = model->index(row, 0);
    const QRect rect = list.visualRect(index);
    // Rows run downwards, so the first one below the view ends the search.
    if (rect.top() > view.bottom()) break;
    if (!rect.intersects(view)) continue;
    items.append(QJsonObject{{QStringLiteral("row"), row},
                             {QStringLiteral("text"), index.data().toString()},
                             {QStringLiteral("selected"), selection && selection->isSelected(index)},
                             {QStringLiteral("geometry"), ScreenRect(*list.viewport(), rect)}});
  }
  return items;
}

// The common fields come first, then those of the first type in the chain that matches. Subclasses
// match through their base, so a QTextBrowser is described as a QTextEdit; a widget of no listed
// type keeps just the common fields.
QJsonObject WidgetSnapshot(const QWidget& widget) {
  QJsonObject out{{QStringLiteral("class"), QString::fromLatin1(widget.metaObject()->className())},
                  {QStringLiteral("enabled"), widget.isEnabled()},
                  {QStringLiteral("visible"), widget.isVisible()},
                  {QStringLiteral("focus"), widget.hasFocus()},
                  {QStringLiteral("geometry"), ScreenRect(widget, widget.rect())}};
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    out.insert(QStringLiteral("text"), button->text());
    out.insert(QStringLiteral("checked"), button->isChecked());
    out.insert(QStringLiteral("down"), button->isDown());
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    out.insert(QStringLiteral("text"), edit->text());
    out.insert(QStringLiteral("selectedText"), edit->selectedText());
  } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    out.insert(QStringLiteral("text"), label->text());
  } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    out.insert(QStringLiteral("text"), group->title());
  } else if (const auto* bar = qobject_cast<const QProgressBar*>(&widget)) {
    out.insert(QStringLiteral("value"), bar->value());
    out.insert(QStringLiteral("maximum"), bar->maximum());
  } else if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
    QJsonArray pages;
    for (int i = 0; i < tabs->count(); ++i) {
      // A tab's rectangle is in the tab bar's coordinates, so it is converted from the bar and not
      // from the tab widget.
      pages.append(QJsonObject{{QStringLiteral("text"), tabs->tabText(i)},
                               {QStringLiteral("geometry"), ScreenRect(*tabs->tabBar(), tabs->tabBar()->tabRect(i))}});
    }
    out.insert(QStringLiteral("current"), tabs->currentIndex());
    out.insert(QStringLiteral("currentText"), tabs->tabText(tabs->currentIndex()));
    out.insert(QStringLiteral("tabs"), pages);
  } else if (const auto* tree = qobject_cast<const QTreeWidget*>(&widget)) {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    const QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.first();
    bool ok = false;
    // Without a selected item ok stays false, and the topic comes out as -1 just as for an item
    // without a number.
    const int topic = item ? item->data(0, Qt::UserRole).toInt(&ok) : -1;
    out.insert(QStringLiteral("selectedText"), item ? item->text(0) : QString());
    out.insert(QStringLiteral("selectedTopic"), ok ? topic : -1);
    out.insert(QStringLiteral("items"), TreeItemsInView(*tree));
  } else if (const auto* list = qobject_cast<const QListView*>(&widget)) {
    const QModelIndexList selected =
        list->selectionModel() ? list->selectionModel()->selectedIndexes() : QModelIndexList();
    out.insert(QStringLiteral("count"), list->model() ? list->model()->rowCount() : 0);
    out.insert(QStringLiteral("selectedRow"), selected.isEmpty() ? -1 : selected.first().row());
    out.insert(QStringLiteral("selectedText"), selected.isEmpty() ? QString() : selected.first().data().toString());
    out.insert(QStringLiteral("items"), ListItemsInView(*list));
  } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) {
    QTextCursor start = plain->textCursor();
    // textCursor() returns a copy, so moving it to the selection's start leaves the reader's
    // cursor and selection alone.
    start.setPosition(start.selectionStart());
    // characterCount() includes the paragraph end Qt keeps after the last block, hence the 1 taken
    // off: "abc" counts as 4 and is reported as 3.
    AddTextView(plain->textCursor(), plain->cursorRect(start), *plain->verticalScrollBar(),
                plain->document()->characterCount() - 1, out);
  } else if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) {
    QTextCursor start = text->textCursor();
    start.setPosition(start.selectionStart());
    AddTextView(text->textCursor(), text->cursorRect(start), *text->verticalScrollBar(),
                text->document()->characterCount() - 1, out);
    AddRedStretches(*text, out);
  }
  return out;
}

// Makes a key not yet in windows, so the caller must insert each window before asking for the next
// key. A second window named "Box" becomes "Box#1"; unnamed ones are numbered by class from the
// start, as in "QMessageBox#1".
QString WindowKey(const QWidget& window, QJsonObject& windows) {
  QString key = window.objectName();
  if (key.isEmpty() || windows.contains(key)) {
    const QString base = key.isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : key;
    for (int n = 1;; ++n) {
      key = QStringLiteral("%1#%2").arg(base).arg(n);
      if (!windows.contains(key)) break;
    }
  }
  return key;
}

}  // namespace

QJsonObject WindowSnapshot(const QWidget& window) {
  QJsonObject out = WidgetSnapshot(window);
  out.insert(QStringLiteral("title"), window.windowTitle());
  // effectiveWinId() does not force a native window into being, so taking a snapshot does not
  // alter the window. It is written as a string because a JSON number read as a double is exact
  // only up to 2^53.
  out.insert(QStringLiteral("winId"), QString::number(window.effectiveWinId()));
  out.insert(QStringLiteral("active"), window.isActiveWindow());
  out.insert(QStringLiteral("modal"), window.isModal());
  const qreal ratio = window.devicePixelRatioF();
  // Includes the title bar and borders the window system adds, while "geometry" covers only the
  // window's inside.
  const QRect frame = window.frameGeometry();
  out.insert(QStringLiteral("frame"), QJsonObject{{QStringLiteral("x"), qRound(frame.x() * ratio)},
                                                  {QStringLiteral("y"), qRound(frame.y() * ratio)},
                                                  {QStringLiteral("w"), qRound(frame.width() * ratio)},
                                                  {QStringLiteral("h"), qRound(frame.height() * ratio)}});
  if (const auto* box = qobject_cast<const QMessageBox*>(&window)) out.insert(QStringLiteral("text"), box->text());
  QJsonObject widgets;
  // The search goes through all levels, so nested widgets end up side by side in one flat object.
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    const QString name = child->objectName();
    // Leaves out unnamed widgets, Qt's internal ones with the "qt_" prefix, and those inside a
    // dialog that is a child of this window but a window of its own.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || child->window() != &window) continue;
    QString key = name;
    // A repeated name is numbered from 2: "Edit", "Edit#2", "Edit#3".
    for (int n = 2; widgets.contains(key); ++n) key = QStringLiteral("%1#%2").arg(name).arg(n);
    widgets.insert(key, WidgetSnapshot(*child));
  }
  out.insert(QStringLiteral("widgets"), widgets);
  return out;
}

namespace {

// A part of the window by the object name the skin and the tests use.
template <class T>
const T& Part(const MainWindow& form, const char* name) {
  // Searches all levels below the form. A part of this name and type must exist, as the reference
  // returned is made from the pointer found; renaming a widget means changing the name asked for
  // here.
  const T* part = form.findChild<T*>(QString::fromLatin1(name));
  Q_ASSERT(part);
  return *part;
}

}  // namespace

QJsonObject StateSnapshot(MainWindow& form) {
  QJsonObject out;
  const PageView& view = Part<PageView>(form, "CppWebBrowser1");
  QJsonObject page = WidgetSnapshot(view);
  page.insert(QStringLiteral("location"), view.LocationURL());
  page.insert(QStringLiteral("busy"), !view.Idle());  // loading, or still applying marks or a selection
  page.insert(QStringLiteral("hasDocument"), view.HasDocument());
  page.insert(QStringLiteral("zoom"), view.ZoomLevel());
  AddPageView(view, page);
  // The red word F3 went to last (1-based, 0 for none) and where it was in the view then.
  const HitStepper& hits = Part<HitStepper>(form, "HitStepper");
  page.insert(QStringLiteral("currentHit"), hits.Current());
  page.insert(QStringLiteral("currentHitTop"), hits.CurrentTop());
  page.insert(QStringLiteral("currentHitBottom"), hits.CurrentBottom());
  out.insert(QStringLiteral("page"), page);

  const NavigationHistory& history = form.Navigation().History();
  QJsonArray entries;
  // Only the first HistoryLen entries are read; HistoryPos is reported as it stands beside them.
  for (std::int32_t i = 0; i < history.HistoryLen; ++i) {
    const HistoryEntry& entry = history.entries()[i];
    entries.append(QJsonObject{{QStringLiteral("index"), entry.index}, {QStringLiteral("origin"), entry.origin}});
  }
  out.insert(QStringLiteral("history"), QJsonObject{{QStringLiteral("pos"), history.HistoryPos},
                                                    {QStringLiteral("len"), history.HistoryLen},
                                                    {QStringLiteral("entries"), entries}});
  out.insert(QStringLiteral("zoomLevel"), Part<PageCommands>(form, "PageCommands").ZoomLevel());
  out.insert(QStringLiteral("pendingOrigin"), form.FollowUpOrigin());
  const SearchTab& search = Part<SearchTab>(form, "TabGlobSearch");
  out.insert(QStringLiteral("lastSearchQuery"), search.LastQuery().text);
  out.insert(QStringLiteral("activeTab"), Part<QTabWidget>(form, "SeSkinPageControl1").currentIndex());
  out.insert(QStringLiteral("treeTopic"), Part<ContentsTab>(form, "TabMain").SelectedTopic());
  out.insert(QStringLiteral("searchHits"), search.HitCount());
  out.insert(QStringLiteral("crossHits"), Part<CrosswordTab>(form, "KrswrdTabSheet").HitCount());
  out.insert(QStringLiteral("dicHits"), Part<DictionaryWindows>(form, "DictionaryWindows").Hits().count());

  QJsonObject windows;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    // The key has to be made before the insert, since it is checked against the windows already in
    // the object. Number suffixes follow the order in which Qt lists the windows.
    const QString key = WindowKey(*window, windows);
    windows.insert(key, WindowSnapshot(*window));
  }
  out.insert(QStringLiteral("windows"), windows);
  const QWidget* active = QApplication::activeWindow();
  // Empty both when no window of the program is active and when the active one has no object name;
  // the "active" field of each window tells the two apart.
  out.insert(QStringLiteral("activeWindow"), active ? active->objectName() : QString());
  return out;
}

QString StateSnapshotLine(MainWindow& form) {
  // The compact form has no line breaks of its own, and those inside strings are escaped, so the
  // newline added here is the only one and ends the record.
  return QString::fromUtf8(QJsonDocument(StateSnapshot(form)).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
}

}  // namespace spravka
