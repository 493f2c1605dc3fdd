// What the window tells a test that runs the real viewer (app/state_query.h).
#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>

#include "app/main_window.h"
#include "app/state_snapshot.h"
#include "ui/contents/contents_tab.h"
#include "ui/page/page_view.h"

namespace spravka {
namespace {

// One line per value: line breaks become " | ", and long texts are cut.
QString OneLine(QString text, qsizetype limit = 200) {
  // The pair goes first: taken after the single characters, "\r\n" would leave two separators
  // instead of one.
  text.replace(QLatin1String("\r\n"), QLatin1String(" | "));
  text.replace(QLatin1Char('\n'), QLatin1String(" | "));
  text.replace(QLatin1Char('\r'), QLatin1String(" | "));
  text.replace(QChar::ParagraphSeparator, QLatin1String(" | "));
  text.replace(QChar::LineSeparator, QLatin1String(" | "));
  // A text of 250 characters becomes its first 200 plus the ellipsis, 201 in all; one of exactly
  // 200 stays whole.
  if (text.size() > limit) text = text.left(limit) + QStringLiteral("…");
  return text;
}

QString PageStart(const QString& text) {
  // Cutting to 400 first spares the whitespace clean-up the whole page. simplified() then turns
  // line breaks into spaces too, so OneLine has only its length limit left to apply.
  QString start = text.left(400);
  start.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return OneLine(start.simplified());
}

QString ModalBox() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return {};
  if (auto* box = qobject_cast<QMessageBox*>(modal))
    return OneLine(box->windowTitle() + QStringLiteral(": ") + box->text());
  return OneLine(modal->windowTitle());
}

}  // namespace

QString MainWindow::AnswerStateQuery(const std::string& request) {
  if (request == "json") return StateSnapshotLine(*this);
  constexpr std::string_view kSelect = "select ";
  if (request.starts_with(kSelect)) {
    bool ok = false;
    // "select 12" leaves "12", and topic 12 is selected before the state is described, so the
    // answer already reflects the click. Text that is no number selects nothing and still gets the
    // state as its answer.
    const int topic = QString::fromStdString(request.substr(kSelect.size())).trimmed().toInt(&ok);
    if (ok) contentsTab_->SelectTopicNode(topic);
  }
  return DescribeState();
}

QString MainWindow::DescribeState() const {
  QStringList lines;
  auto add = [&lines](const char* key, const QString& value) {
    lines << QString::fromUtf8(key) + QLatin1Char('=') + value;
  };
  add("title", OneLine(windowTitle()));
  add("shown", showSequenceDone_ ? QStringLiteral("1") : QStringLiteral("0"));
  add("topics", QString::number(book_.TopicTitles.size()));
  add("tab", QString::number(tabs_->currentIndex()));
  add("location", OneLine(pageView_->LocationURL()));
  add("busy", pageView_->Idle() ? QStringLiteral("0") : QStringLiteral("1"));
  add("page", PageStart(pageView_->PageText()));
  add("images", pageView_->State().images);
  // A background load may still be filling both lists, so their sizes can be read only once it has
  // ended; an early query blocks here until then.
  WaitForLists();
  add("dic", QStringLiteral("%1/%2").arg(book_.Dic.DicWords.size()).arg(book_.Dic.DicFiles.size()));
  add("cross", QStringLiteral("%1/%2/%3")
                   .arg(book_.Cross.CrossWords.size())
                   .arg(book_.Cross.CrossTexts.size())
                   .arg(book_.Cross.CrossPages.size()));
  add("modal", ModalBox());
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace spravka
