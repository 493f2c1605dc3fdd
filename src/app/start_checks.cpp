/*
 * Decides, before any application object exists, whether the viewer may start: whether the page
 * engine's sandbox allows the current user, and whether a display answers. The display check works
 * out a list of candidate platforms from the options and the environment, then probes each in turn
 * with a short connection until one answers. Failures are returned as text for the caller to
 * report.
 */
#include "app/start_checks.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>
#include <QtGlobal>
#include <cstring>
#include <string_view>

#ifdef SPRAVKA_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace spravka {
namespace {

std::string Environment(const char* name) { return qEnvironmentVariable(name).toStdString(); }

// The value of a Qt option (-name V, --name V, -name=V), or nullopt.
std::optional<std::string> QtOption(const std::vector<std::string>& argv, std::string_view name) {
  // Starts at 1 to pass over the program name; the first match with a value wins.
  for (std::size_t i = 1; i < argv.size(); ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (!arg.starts_with('-') || arg.substr(1, name.size()) != name) continue;
    // For "display", "-display :1" leaves an empty rest and takes the next argument, "-display=:1"
    // takes what follows the sign, and "-displayx" leaves "x" and is passed over.
    const std::string_view rest = arg.substr(1 + name.size());
    if (rest.empty() && i + 1 < argv.size()) return argv[i + 1];
    if (rest.starts_with('=')) return std::string(rest.substr(1));
  }
  return std::nullopt;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further separator the part runs to the end of the text, and start then moves past
    // the size, which ends the loop. Empty parts are dropped: "a;;b" gives "a" and "b".
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Why the X server of `display` does not answer, or "" when it does.
std::string XProblem(const std::string& display) {
  if (display.empty()) return "DISPLAY is not set";
#ifdef SPRAVKA_HAVE_X11
  if (Display* opened = XOpenDisplay(display.c_str())) {
    XCloseDisplay(opened);
    return {};
  }
  return "cannot open the X display " + display;
#else
  return {};  // Qt finds out itself
#endif
}

std::string WaylandProblem(const std::string& name) {
  if (name.empty()) return "WAYLAND_DISPLAY is not set";
  std::string path = name;
  if (!name.starts_with('/')) {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return "XDG_RUNTIME_DIR is not set for the Wayland display " + name;
    path = runtime + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path as long as the array is refused too, since the copy below needs one more byte for the
  // terminating zero.
  if (path.size() >= sizeof(address.sun_path)) return "the Wayland display's path is too long: " + path;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "cannot open a socket for the Wayland display " + path;
  // An accepted connection is proof enough; nothing is sent, and the socket is closed either way.
  const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return answered ? std::string() : "cannot connect to the Wayland display " + path;
}

bool HasWaylandPlugin() {
  QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
  for (const QString& folder : folders) {
    if (!QDir(folder + QStringLiteral("/platforms"))
             .entryList({QStringLiteral("libqwayland*")}, QDir::Files)
             .isEmpty()) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool SandboxOff(bool noSandboxOption) {
  if (noSandboxOption || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return true;
  for (const std::string& flag : Split(Environment("QTWEBENGINE_CHROMIUM_FLAGS"), ' ')) {
    if (flag == "--no-sandbox") return true;
  }
  return false;
}

std::optional<std::string> RootRefusal(bool runsAsRoot, bool sandboxOff) {
  if (!runsAsRoot || sandboxOff) return std::nullopt;
  return "spravka: the page engine's sandbox cannot run as root: run spravka as a normal user, "
         "or give --no-sandbox to run it without the sandbox";
}

// Looks for the plugin on disk; the overload takes the answer as an argument, so it can be tried
// without one installed.
DisplayCheck CheckDisplay(const std::vector<std::string>& argv) { return CheckDisplay(argv, HasWaylandPlugin()); }

DisplayCheck CheckDisplay(const std::vector<std::string>& argv, bool hasWaylandPlugin) {
  const std::string xDisplay = QtOption(argv, "display").value_or(Environment("DISPLAY"));
  const std::string wayland = Environment("WAYLAND_DISPLAY");
  std::vector<std::string> platforms;
  bool chosen = true;
  // An option given on the command line replaces QT_QPA_PLATFORM altogether; the two lists are not
  // merged.
  if (const auto option = QtOption(argv, "platform")) {
    platforms = Split(*option, ';');
  } else {
    platforms = Split(Environment("QT_QPA_PLATFORM"), ';');
  }
  // Drops a platform's own parameters: "xcb:name=value" is compared as "xcb".
  for (std::string& platform : platforms) platform = platform.substr(0, platform.find(':'));
  if (platforms.empty()) {
    chosen = false;
    if (xDisplay.empty() && wayland.empty()) return {"neither DISPLAY nor WAYLAND_DISPLAY is set", {}};
    // A Wayland session first, as Qt takes it; X (or its Wayland bridge) after.
    if (!wayland.empty()) platforms.emplace_back("wayland");
    if (!xDisplay.empty() || wayland.empty()) platforms.emplace_back("xcb");
  }

  std::string problems;
  for (const std::string& platform : platforms) {
    std::string problem;
    if (platform == "xcb") {
      problem = XProblem(xDisplay);
    } else if (platform.starts_with("wayland")) {
      problem = hasWaylandPlugin ? WaylandProblem(wayland) : "this Qt has no Wayland platform plugin";
    } else {
      // Ends the check with success even when earlier entries failed: "xcb;offscreen" passes
      // without an X server.
      return {};  // one that needs no display of ours to check
    }
    // The name is returned only for a list made up here. With a dead Wayland display and a live X
    // one, the first probe fails, the second answers, and the result names "xcb" with no problem
    // text.
    if (problem.empty()) return {{}, chosen ? std::string() : platform};
    problems += (problems.empty() ? "" : "; ") + problem;
  }
  // Reached only when every candidate failed; the reasons are joined with "; " in the order tried.
  return {problems, {}};
}

}  // namespace spravka
