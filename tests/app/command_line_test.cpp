/*
 * Pins down how a list of arguments, program name first, becomes a ViewerCommandLine: an action to
 * take, the values that go with it, and a message for help, version or refusal. The parser can be
 * run at two moments, and its second argument tells it whether Qt's own options are still in the
 * list. If they are, words it doesn't know must not lead to a refusal. The tables give one command
 * line per row with the result expected of it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/command_line.h"

namespace spravka {
namespace {

using Action = ViewerCommandLine::Action;

TEST(ViewerCommandLine, ParsesEachForm) {
  // The version is state shared by the whole process. It is set to a known value for the --version
  // row and cleared at the end, so later tests don't see it.
  QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
  // Some options depend on others: --topic is refused without --print-pdf, and refused with it
  // when the number is negative. An option that isn't given leaves nullopt for the PDF and 0 for
  // the topic.
  const struct {
    std::vector<std::string> argv;
    Action action;
    std::string book;
    std::optional<QString> printPdf;
    int topic;
    // Only help must begin with this text. Version and refusal messages need only contain it,
    // since other words may come first, and Run rows don't compare it.
    QString messageStart;
  } cases[] = {
      {{"spravka"}, Action::Run, "", std::nullopt, 0, {}},
      {{"spravka", "/srv/book"}, Action::Run, "/srv/book", std::nullopt, 0, {}},
      // A folder name that is not UTF-8 keeps its bytes.
      {{"spravka", "/srv/\xff\xfe"}, Action::Run, "/srv/\xff\xfe", std::nullopt, 0, {}},
      {{"spravka", "--", "--odd-name"}, Action::Run, "--odd-name", std::nullopt, 0, {}},
      {{"spravka", "--print-pdf", "out.pdf", "--topic", "3", "b"}, Action::Run, "b", QStringLiteral("out.pdf"), 3, {}},
      {{"spravka", "--print-pdf=out.pdf", "b"}, Action::Run, "b", QStringLiteral("out.pdf"), 0, {}},
      {{"spravka", "--help"}, Action::ShowHelp, "", std::nullopt, 0, QStringLiteral("Usage: ")},
      {{"spravka", "-h", "b"}, Action::ShowHelp, "", std::nullopt, 0, QStringLiteral("Usage: ")},
      {{"spravka", "--help-all"}, Action::ShowHelp, "", std::nullopt, 0, QStringLiteral("Usage: ")},
      {{"spravka", "--version"}, Action::ShowVersion, "", std::nullopt, 0, QStringLiteral(" 9.8.7\nword forms: ")},
      {{"spravka", "--nonsense"}, Action::Refuse, "", std::nullopt, 0, QStringLiteral("Unknown option")},
      {{"spravka", "a", "b"}, Action::Refuse, "", std::nullopt, 0, QStringLiteral("give one book folder")},
      {{"spravka", "--topic", "1", "b"}, Action::Refuse, "", std::nullopt, 0, QStringLiteral("--topic goes with")},
      {{"spravka", "--print-pdf", "o.pdf", "--topic", "-1"},
       Action::Refuse,
       "",
       QStringLiteral("o.pdf"),
       0,
       QStringLiteral("--topic takes")},
      {{"spravka", "--print-pdf"}, Action::Refuse, "", std::nullopt, 0, QStringLiteral("Missing value")},
  };
  for (const auto& c : cases) {
    const ViewerCommandLine line = ParseViewerCommandLine(c.argv);
    // The first row holds the program name alone, so argv[1] can't be read unchecked.
    const std::string name = c.argv.size() > 1 ? c.argv[1] : "(none)";
    EXPECT_EQ(line.action, c.action) << name << ": " << line.message.toStdString();
    // The book, PDF and topic are compared for Run rows alone; what other rows list for them has
    // no effect.
    if (c.action == Action::Run) {
      EXPECT_EQ(line.book, c.book) << name;
      EXPECT_EQ(line.printPdf, c.printPdf) << name;
      EXPECT_EQ(line.topic, c.topic) << name;
    } else if (c.action == Action::ShowHelp) {
      EXPECT_TRUE(line.message.startsWith(c.messageStart)) << line.message.toStdString();
    } else {
      EXPECT_TRUE(line.message.contains(c.messageStart)) << name << ": " << line.message.toStdString();
    }
  }
  QCoreApplication::setApplicationVersion(QString());
}

// --help-all says what it adds to --help: Qt's own options.
TEST(ViewerCommandLine, HelpAllNamesQtsOptions) {
  const QString help = ParseViewerCommandLine({"spravka", "--help"}).message;
  const QString all = ParseViewerCommandLine({"spravka", "--help-all"}).message;
  // The longer help must repeat the short one in full and add to its end.
  EXPECT_TRUE(all.startsWith(help));
  // Without this check the loop below could pass on text that the short help already had.
  EXPECT_FALSE(help.contains(QStringLiteral("-platform NAME")));
  for (const char* option : {"-platform NAME", "-style NAME", "-reverse"}) {
    EXPECT_TRUE(all.contains(QString::fromLatin1(option))) << option << ": " << all.toStdString();
  }
}

// Before QApplication has taken Qt's options out, they are let pass.
TEST(ViewerCommandLine, BeforeQtOnlyHelpAndVersionCount) {
  // With Qt's options still in place, offscreen and b look like two book folders, which the
  // ordinary parse refuses. Here the line must still count as Run.
  EXPECT_EQ(ParseViewerCommandLine({"spravka", "-platform", "offscreen", "b"}, true).action, Action::Run);
  EXPECT_EQ(ParseViewerCommandLine({"spravka", "-style", "fusion", "--help"}, true).action, Action::ShowHelp);
  // The program's own options are read even in this early pass, so printPdf is already filled
  // before Qt has taken -reverse away.
  const auto line = ParseViewerCommandLine({"spravka", "-reverse", "--print-pdf", "o.pdf"}, true);
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_TRUE(line.printPdf.has_value());
}

// --no-sandbox is read before Qt takes its options and after.
TEST(ViewerCommandLine, NoSandbox) {
  // The flag counts before or after the folder and beside other options. After -- it is a plain
  // folder name, so noSandbox stays false.
  const struct {
    std::vector<std::string> argv;
    bool qtOptionsLeft;
    bool noSandbox;
  } cases[] = {
      {{"spravka", "--no-sandbox", "b"}, false, true},
      {{"spravka", "b", "--no-sandbox"}, false, true},
      {{"spravka", "-platform", "offscreen", "--no-sandbox"}, true, true},
      {{"spravka", "--no-sandbox", "--print-pdf", "o.pdf"}, true, true},
      {{"spravka", "b"}, false, false},
      {{"spravka", "--", "--no-sandbox"}, false, false},  // a book of that name
  };
  for (const auto& c : cases) {
    const ViewerCommandLine line = ParseViewerCommandLine(c.argv, c.qtOptionsLeft);
    // The flag must not change the action: each of these lines still runs.
    EXPECT_EQ(line.action, Action::Run) << c.argv.back() << ": " << line.message.toStdString();
    EXPECT_EQ(line.noSandbox, c.noSandbox) << c.argv.back();
  }
  EXPECT_TRUE(ParseViewerCommandLine({"spravka", "--help"}).message.contains(QStringLiteral("--no-sandbox")));
}

}  // namespace
}  // namespace spravka
