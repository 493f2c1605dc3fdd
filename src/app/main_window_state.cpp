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
  text.replace(QLatin1String("\r\n"), QLatin1String(" | "));
  text.replace(QLatin1Char('\n'), QLatin1String(" | "));
  text.replace(QLatin1Char('\r'), QLatin1String(" | "));
  text.replace(QChar::ParagraphSeparator, QLatin1String(" | "));
  text.replace(QChar::LineSeparator, QLatin1String(" | "));
  if (text.size() > limit) text = text.left(limit) + QStringLiteral("…");
  return text;
}

QString PageStart(const QString& text) {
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
    const int topic = QString::fromStdString(request.substr(kSelect.size())).trimmed().toInt(&ok);
    if (ok) TabMain->SelectTopicNode(topic);
  }
  return DescribeState();
}

QString MainWindow::DescribeState() const {
  QStringList lines;
  auto add = [&lines](const char* key, const QString& value) {
    lines << QString::fromUtf8(key) + QLatin1Char('=') + value;
  };
  add("title", OneLine(windowTitle()));
  add("shown", ShowSequenceDone ? QStringLiteral("1") : QStringLiteral("0"));
  add("topics", QString::number(TopicTitles.size()));
  add("tab", QString::number(SeSkinPageControl1->currentIndex()));
  add("location", OneLine(CppWebBrowser1->LocationURL()));
  add("busy", CppWebBrowser1->Idle() ? QStringLiteral("0") : QStringLiteral("1"));
  add("page", PageStart(CppWebBrowser1->PageText()));
  add("images", CppWebBrowser1->State().images);
  WaitForLists();
  add("dic", QStringLiteral("%1/%2").arg(Dic.DicWords.size()).arg(Dic.DicFiles.size()));
  add("cross", QStringLiteral("%1/%2/%3")
                   .arg(Cross.CrossWords.size())
                   .arg(Cross.CrossTexts.size())
                   .arg(Cross.CrossPages.size()));
  add("modal", ModalBox());
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace spravka
