// Selects the keyboard layout as the viewer does at start-up and prints the
// XKB group that is active afterwards.
#include <QGuiApplication>
#include <cstdio>

#include "app/keyboard_layout.h"

// X11 after Qt: its macros clash with Qt's names.
#include <X11/XKBlib.h>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) {
    std::fprintf(stderr, "no X11 display\n");
    return 2;
  }
  XkbLockGroup(display, XkbUseCoreKbd, 0);
  XSync(display, False);
  spravka::CreateKeyboardLayout()->SelectKeyboardLayout();
  XSync(display, False);
  XkbStateRec state;
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return 2;
  std::printf("%d\n", state.group);
  return 0;
}
