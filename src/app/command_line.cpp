/*
 * Turns the raw argument bytes into a ViewerCommandLine and reports the outcomes that end the
 * program early. Parsing goes through QCommandLineParser, which works on QString, so arguments
 * that would lose bytes travel as marked indexes into argv and are turned back when the book
 * folder or the output name is read. Help is decided first, then the version, then errors, and
 * each exit fills the action and the message that ReportViewerCommandLine later maps to a stream
 * and an exit status.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "core/text/word_forms.h"

namespace spravka {
namespace {

// An argument whose bytes do not survive the trip through QString (a folder
// name that is not UTF-8) goes to the parser as this mark and its index.
const QString kRawMark = QStringLiteral("\u0001raw:");

}  // namespace

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& argv, bool qtOptionsLeft) {
  QStringList args;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const QByteArray bytes = QByteArray::fromStdString(argv[i]);
    QString text = QString::fromLocal8Bit(bytes);
    // With a UTF-8 locale, a folder at argv[2] holding the lone byte E2 comes back changed, so the
    // parser sees the mark followed by "2". Arguments starting with '-' stay as text, since a mark
    // in their place would hide an option from the parser.
    if (text.toLocal8Bit() != bytes && !bytes.startsWith('-')) text = kRawMark + QString::number(i);
    args.append(text);
  }
  // The inverse of the marking above: a valid index yields the untouched bytes of argv, and other
  // text is converted back to the local encoding.
  const auto bytesOf = [&](const QString& text) {
    if (text.startsWith(kRawMark)) {
      bool ok = false;
      const auto i = text.mid(kRawMark.size()).toULongLong(&ok);
      if (ok && i < argv.size()) return argv[i];
    }
    return text.toLocal8Bit().toStdString();
  };

  QCommandLineParser parser;
  // As Qt's own options are spelled: "-reverse" is one word, not -r -e -v...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Reads a reference book: its contents, a full-text search, a crossword\n"
                     "search and a dictionary. Without BOOK it reads the book beside the\n"
                     "program, else the installed sample book."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption printPdf(QStringLiteral("print-pdf"),
                                    QStringLiteral("Print a topic's page to the PDF file OUT and exit."),
                                    QStringLiteral("OUT.pdf"));
  const QCommandLineOption topic(QStringLiteral("topic"),
                                 QStringLiteral("The topic --print-pdf prints (its line in the contents, from "
                                                "0; default 0)."),
                                 QStringLiteral("N"));
  const QCommandLineOption noSandbox(
      QStringLiteral("no-sandbox"),
      QStringLiteral("Run the page engine without its sandbox, which cannot run as root. Pages "
                     "are then drawn with the program's own rights: only as root, and only for a "
                     "book you trust."));
  parser.addOption(noSandbox);
  parser.addOption(printPdf);
  parser.addOption(topic);
  parser.addPositionalArgument(QStringLiteral("BOOK"), QStringLiteral("The book's folder."), QStringLiteral("[BOOK]"));

  ViewerCommandLine line;
  // A failed parse is only remembered here, so --help or --version still answers when another
  // argument is wrong.
  const bool parsed = parser.parse(args);
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    line.action = ViewerCommandLine::Action::ShowHelp;
    // Before QApplication exists the parser cannot know the program's name.
    line.message = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("spravka"));
    // Qt lists its own options only with an application object, which
    // would need a display: they are named here instead.
    if (parser.isSet(QStringLiteral("help-all"))) {
      line.message += QStringLiteral(
          "\nQt's own options are taken as well, such as -platform NAME, -style NAME,\n"
          "-reverse and -qwindowgeometry GEOMETRY (see the Qt documentation).\n");
    }
    return line;
  }
  if (parser.isSet(version)) {
    line.action = ViewerCommandLine::Action::ShowVersion;
    // The second line names the dictionary "Все формы слова" uses, as spravka-cli's does.
    const std::filesystem::path dictionary = WordForms::DefaultDictionary();
    line.message =
        QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
        QStringLiteral("\nword forms: ") +
        (dictionary.empty() ? QStringLiteral("no Russian dictionary") : QString::fromStdString(dictionary.string())) +
        QLatin1Char('\n');
    return line;
  }
  line.noSandbox = parser.isSet(noSandbox);
  // Qt's options are unknown to this parser and their values look positional: "-platform xcb"
  // fails the parse and leaves "xcb" as a book. Neither errors nor positionals are therefore
  // judged in this pass.
  if (qtOptionsLeft) {
    // Only to know that no window is wanted.
    if (parser.isSet(printPdf)) line.printPdf = parser.value(printPdf);
    return line;
  }

  // Returns a copy of the line, with whatever fields were filled before the refusal.
  const auto refuse = [&line](const QString& reason) {
    line.action = ViewerCommandLine::Action::Refuse;
    line.message = reason;
    return line;
  };
  if (!parsed) return refuse(parser.errorText());
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) {
    return refuse(QStringLiteral("give one book folder (unexpected argument %1)")
                      .arg(QString::fromLocal8Bit(bytesOf(positional.at(1)))));
  }
  if (!positional.isEmpty()) line.book = bytesOf(positional.front());
  if (parser.isSet(printPdf)) {
    // A name given as a separate argument may have been marked, so it needs bytesOf just as the
    // book does.
    line.printPdf = QString::fromLocal8Bit(bytesOf(parser.value(printPdf)));
    if (line.printPdf->isEmpty()) return refuse(QStringLiteral("--print-pdf needs a file name"));
  }
  if (parser.isSet(topic)) {
    if (!line.printPdf) return refuse(QStringLiteral("--topic goes with --print-pdf"));
    bool ok = false;
    // toInt clears ok for text such as "abc" and for numbers too large for int; "-1" converts well
    // and is caught by the sign test.
    line.topic = parser.value(topic).toInt(&ok);
    if (!ok || line.topic < 0) {
      return refuse(QStringLiteral("--topic takes a topic's number (0 or more), not %1").arg(parser.value(topic)));
    }
  }
  return line;
}

int ReportViewerCommandLine(const ViewerCommandLine& line) {
  switch (line.action) {
    case ViewerCommandLine::Action::ShowHelp:
    case ViewerCommandLine::Action::ShowVersion:
      std::fputs(line.message.toLocal8Bit().constData(), stdout);
      // Output is buffered, so a full disk may show only at the flush; without it the status would
      // be 0 for text that was never written.
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 3;
    case ViewerCommandLine::Action::Refuse:
      std::fprintf(stderr, "spravka: %s\nTry 'spravka --help'.\n", line.message.toLocal8Bit().constData());
      return 2;
    // Nothing is printed for Run, and the 0 below is returned.
    case ViewerCommandLine::Action::Run:
      break;
  }
  return 0;
}

}  // namespace spravka
