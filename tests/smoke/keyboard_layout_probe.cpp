// The keyboard group as the real-window tests see it.
//   keyboard_layout_probe          selects the layout as the viewer does, in a
//                                  window of its own that has the focus, and
//                                  prints the XKB group active afterwards
//   keyboard_layout_probe group    prints the active group
//   keyboard_layout_probe lock N   makes group N the active one
//   keyboard_layout_probe window   another program: maps a plain X window,
//                                  prints its id and runs until killed
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/common/keyboard_layout.h"

// X11 after Qt: its macros clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

int Group(Display* display) {
  XkbStateRec state;
  return XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : -1;
}

int PlainX11(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X11 display\n");
    return 2;
  }
  const std::string mode = argv[1];
  if (mode == "group") {
    std::printf("%d\n", Group(display));
  } else if (mode == "lock" && argc == 3) {
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(std::atoi(argv[2])));
    XSync(display, False);
  } else if (mode == "window") {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0xffffff);
    XStoreName(display, window, "another program");
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("%lu\n", window);
    std::fflush(stdout);
    for (XEvent event;;) XNextEvent(display, &event);
  } else {
    std::fprintf(stderr, "usage: keyboard_layout_probe [group | lock N | window]\n");
    return 2;
  }
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return PlainX11(argc, argv);
  QGuiApplication app(argc, argv);
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) {
    std::fprintf(stderr, "no X11 display\n");
    return 2;
  }
  XkbLockGroup(display, XkbUseCoreKbd, 0);
  XSync(display, False);
  auto keyboard = spravka::CreateKeyboardLayout();
  // As at the viewer's start: selected before its window has the focus.
  keyboard->SelectKeyboardLayout();
  QWindow window;
  window.resize(200, 100);
  window.show();
  window.requestActivate();
  int status = 0;
  QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, [&](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) QTimer::singleShot(0, &app, &QCoreApplication::quit);
  });
  QTimer::singleShot(20000, &app, [&] {
    std::fprintf(stderr, "the window never got the focus\n");
    status = 2;
    app.quit();
  });
  if (app.applicationState() != Qt::ApplicationActive) app.exec();
  XSync(display, False);
  std::printf("%d\n", Group(display));
  return status;
}
