// What the window tells a test that runs the real viewer (app/state_query.h).
#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "app/Unit1.h"
#include "app/state_snapshot.h"
#include "viewer/page_view.h"

namespace spravka {
namespace {

// One line per value: line breaks become " | ", and long texts are cut.
QString OneLine(QString text, qsizetype limit = 200) {
  // CR LF goes first: handled after the single characters, one break would give two separators.
  text.replace(QLatin1String("\r\n"), QLatin1String(" | "));
  text.replace(QLatin1Char('\n'), QLatin1String(" | "));
  text.replace(QLatin1Char('\r'), QLatin1String(" | "));
  text.replace(QChar::ParagraphSeparator, QLatin1String(" | "));
  text.replace(QChar::LineSeparator, QLatin1String(" | "));
  // The limit counts UTF-16 units after the replacements, and the ellipsis comes on top: 250 units
  // become 201.
  if (text.size() > limit) text = text.left(limit) + QStringLiteral("…");
  return text;
}

// The sizes of the page's images as the document holds them (a missing one
// shows the view's small stand-in), over its first blocks and images.
QString ImageSizes(QTextDocument* document) {
  // Both limits are tested between blocks only, so a block once begun is listed whole: with 49
  // sizes so far, a block of five images brings the list to 54.
  QStringList sizes;
  int blocks = 0;
  for (QTextBlock block = document->begin(); block.isValid() && blocks < 10000 && sizes.size() < 50;
       block = block.next(), ++blocks) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
      // A resource that can't be converted to an image gives a null QImage, listed as 0x0.
      const QImage image = resource.value<QImage>();
      sizes << QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    }
  }
  return sizes.join(QLatin1Char(' '));
}

QString PageStart(QTextDocument* document) {
  QString text;
  // The last block is added whole, so the text can pass 200 here; OneLine makes the final cut.
  for (QTextBlock block = document->begin(); block.isValid() && text.size() < 200; block = block.next()) {
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += block.text();
  }
  // Done before simplified(), which then closes the gap an image leaves between two spaces.
  text.remove(QChar::ObjectReplacementCharacter);  // an image
  return OneLine(text.simplified());
}

// Gives an empty string when no modal window is open, "title: text" for a message box and the
// title alone for any other dialog.
QString ModalBox() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return {};
  if (auto* box = qobject_cast<QMessageBox*>(modal)) return OneLine(box->windowTitle() + QStringLiteral(": ") + box->text());
  return OneLine(modal->windowTitle());
}

}  // namespace

// A selection falls through to the description, so its answer shows the state after the topic was
// selected. "select 12" passes 12 on; "select x" fails the number conversion, selects nothing and
// is still answered. Apart from "json", any other request just gets the description.
QString TForm1::AnswerStateQuery(const std::string& request) {
  if (request == "json") return StateSnapshotLine(*this);
  constexpr std::string_view kSelect = "select ";
  if (request.starts_with(kSelect)) {
    bool ok = false;
    const int topic = QString::fromStdString(request.substr(kSelect.size())).trimmed().toInt(&ok);
    if (ok) SelectTopicNode(topic);
  }
  return DescribeState();
}

// Gives one key=value line per entry. Free text goes through OneLine, so a break inside a title or
// page can't start a false entry. A value may itself hold "=", so a reader must split at the first
// one.
QString TForm1::DescribeState() const {
  QStringList lines;
  auto add = [&lines](const char* key, const QString& value) {
    lines << QString::fromUtf8(key) + QLatin1Char('=') + value;
  };
  add("title", OneLine(windowTitle()));
  add("shown", ShowSequenceDone ? QStringLiteral("1") : QStringLiteral("0"));
  add("topics", QString::number(TopicTitles.size()));
  add("tab", QString::number(SeSkinPageControl1->currentIndex()));
  add("location", OneLine(CppWebBrowser1->LocationURL()));
  add("busy", CppWebBrowser1->Busy() ? QStringLiteral("1") : QStringLiteral("0"));
  add("page", PageStart(CppWebBrowser1->document()));
  add("images", ImageSizes(CppWebBrowser1->document()));
  add("dic", QStringLiteral("%1/%2").arg(Dic.DicWords.size()).arg(Dic.DicFiles.size()));
  add("cross", QStringLiteral("%1/%2/%3").arg(Cross.CrossWords.size()).arg(Cross.CrossTexts.size()).arg(Cross.CrossPages.size()));
  add("modal", ModalBox());
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace spravka
