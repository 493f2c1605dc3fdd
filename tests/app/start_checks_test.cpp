/*
 * Checks two start-up decisions: whether a run as root is refused, and whether a display can be
 * opened. Both depend on environment variables, so each table row first builds an Environment,
 * which clears the listed variables, sets the row's own and puts the old values back when the
 * iteration ends. The answer of SandboxOff is fed to RootRefusal, while CheckDisplay returns a
 * problem text and a platform name. For the display rows a real listening socket plays the Wayland
 * side that answers, and an unused X display number the side that does not.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/start_checks.h"
#include "support/temp_book.h"

namespace spravka {
namespace {

// Sets the variables a case names and unsets the others of the list; the
// test's own environment comes back afterwards.
class Environment {
 public:
  // Clears the whole list before setting anything, so a row sees its own values and not those of
  // the desktop the test runs on. A name in values has to be in kNames too, because the destructor
  // restores only what was saved here.
  explicit Environment(const std::map<std::string, std::string>& values) {
    for (const char* name : kNames) {
      saved_[name] = qgetenv(name);
      qunsetenv(name);
    }
    for (const auto& [name, value] : values) qputenv(name.c_str(), QByteArray::fromStdString(value));
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      // qgetenv gives a null array for an unset variable and an empty one for a variable set to
      // nothing; isNull keeps the two apart, so an unset variable is not brought back as an empty
      // one.
      if (value.isNull())
        qunsetenv(name.c_str());
      else
        qputenv(name.c_str(), value);
    }
  }

 private:
  static constexpr const char* kNames[] = {"DISPLAY",
                                           "WAYLAND_DISPLAY",
                                           "QT_QPA_PLATFORM",
                                           "XDG_RUNTIME_DIR",
                                           "QTWEBENGINE_DISABLE_SANDBOX",
                                           "QTWEBENGINE_CHROMIUM_FLAGS"};
  std::map<std::string, QByteArray> saved_;
};

// A listening socket where a compositor would be.
class FakeCompositor {
 public:
  // Listening is enough to be probed: the kernel completes a client's connect while it waits in
  // the queue, so nothing here has to call accept.
  explicit FakeCompositor(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the zeroed structure supplies the
    // terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    listening_ =
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 && ::listen(fd_, 4) == 0;
  }
  ~FakeCompositor() { ::close(fd_); }
  bool listening() const { return listening_; }

 private:
  int fd_ = -1;
  bool listening_ = false;
};

// The option and either variable can turn the sandbox off. The flag has to match as a whole word:
// "--disable-gpu --no-sandbox" counts, "--no-sandboxes" does not.
TEST(StartChecks, RootRunsOnlyWithTheSandboxOff) {
  const struct {
    std::map<std::string, std::string> environment;
    bool option;
    bool off;
  } cases[] = {
      {{}, false, false},
      {{}, true, true},
      {{{"QTWEBENGINE_DISABLE_SANDBOX", "1"}}, false, true},
      {{{"QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox"}}, false, true},
      {{{"QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandboxes"}}, false, false},
  };
  for (const auto& c : cases) {
    // Needs a name: an unnamed temporary would restore the environment at the end of this
    // statement, before SandboxOff runs.
    const Environment environment(c.environment);
    const bool off = SandboxOff(c.option);
    EXPECT_EQ(off, c.off) << c.option;
    // Without root there must be no refusal, whatever the sandbox state.
    EXPECT_EQ(RootRefusal(false, off), std::nullopt);
    const auto refusal = RootRefusal(true, off);
    ASSERT_EQ(refusal.has_value(), !c.off);
    if (refusal) {
      EXPECT_EQ(*refusal,
                "spravka: the page engine's sandbox cannot run as root: run spravka as a normal user, "
                "or give --no-sandbox to run it without the sandbox");
    }
  }
}

// An absolute WAYLAND_DISPLAY is used as it is, a bare name is joined to XDG_RUNTIME_DIR:
// wayland-9 becomes <runtime>/wayland-9. Arguments count like variables and win over them, so
// --platform=xcb beats an offscreen QT_QPA_PLATFORM and then fails for want of DISPLAY. The
// platform is filled in only where Wayland answered and the reader had chosen none.
TEST(StartChecks, ADisplayIsProbedAsQtWouldOpenIt) {
  const test::TempBook dir;
  const std::string live = (dir.root() / "live-0").string();
  const FakeCompositor compositor(live);
  ASSERT_TRUE(compositor.listening());
  const std::string runtime = dir.root().string();
  // No X server answers there.
  const std::string deadX = ":97";
  // A local X server for :97 would have its socket under this name; one left there could change
  // what the probe reports.
  ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X97"));
  const struct {
    std::map<std::string, std::string> environment;
    std::vector<std::string> argv;
    bool waylandPlugin;
    std::string problem;
    std::string platform;
  } cases[] = {
      {{}, {"spravka"}, true, "neither DISPLAY nor WAYLAND_DISPLAY is set", ""},
      {{{"DISPLAY", deadX}}, {"spravka"}, true, "cannot open the X display :97", ""},
      {{}, {"spravka", "-display", deadX, "b"}, true, "cannot open the X display :97", ""},
      {{{"QT_QPA_PLATFORM", "xcb"}}, {"spravka"}, true, "DISPLAY is not set", ""},
      {{{"WAYLAND_DISPLAY", live}}, {"spravka"}, true, "", "wayland"},
      {{{"WAYLAND_DISPLAY", "live-0"}, {"XDG_RUNTIME_DIR", runtime}}, {"spravka"}, true, "", "wayland"},
      {{{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", runtime}},
       {"spravka"},
       true,
       "cannot connect to the Wayland display " + runtime + "/wayland-9",
       ""},
      {{{"WAYLAND_DISPLAY", "wayland-9"}},
       {"spravka"},
       true,
       "XDG_RUNTIME_DIR is not set for the Wayland display wayland-9",
       ""},
      {{{"WAYLAND_DISPLAY", live}}, {"spravka"}, false, "this Qt has no Wayland platform plugin", ""},
      // Both are tried, Wayland first; either may answer.
      {{{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", runtime}, {"DISPLAY", deadX}},
       {"spravka"},
       true,
       "cannot connect to the Wayland display " + runtime + "/wayland-9; cannot open the X display :97",
       ""},
      {{{"WAYLAND_DISPLAY", live}, {"DISPLAY", deadX}}, {"spravka"}, true, "", "wayland"},
      // A platform chosen by the reader stays theirs.
      {{{"QT_QPA_PLATFORM", "xcb;wayland"}, {"WAYLAND_DISPLAY", live}}, {"spravka"}, true, "", ""},
      {{{"QT_QPA_PLATFORM", "offscreen:configfile=x.json"}}, {"spravka"}, true, "", ""},
      {{}, {"spravka", "-platform", "offscreen"}, true, "", ""},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {"spravka", "--platform=xcb"}, true, "DISPLAY is not set", ""},
  };
  for (const auto& c : cases) {
    const Environment environment(c.environment);
    const DisplayCheck check = CheckDisplay(c.argv, c.waylandPlugin);
    std::string said;
    // The rows have no names, so a failure is labelled with the row's variables and arguments.
    for (const auto& [name, value] : c.environment) said += name + "=" + value + " ";
    for (const auto& arg : c.argv) said += arg + " ";
    EXPECT_EQ(check.problem, c.problem) << said;
    EXPECT_EQ(check.platform, c.platform) << said;
  }
}

}  // namespace
}  // namespace spravka
