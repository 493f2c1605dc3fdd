/*
 * Chooses a keyboard switcher at run time: the XKB one when Qt runs on an X11 display, otherwise
 * one that does nothing, so callers need no check of their own. The XKB one reads the symbols name
 * from the server, has it split into groups and locks the group picked.
 */
#include "app/keyboard_layout.h"

#include <QGuiApplication>

#include "app/keyboard_groups.h"

#ifdef SPRAVKA_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace spravka {
namespace {

class NoKeyboardLayout final : public KeyboardLayout {
 public:
  void SelectKeyboardLayout() override {}
};

#ifdef SPRAVKA_HAVE_X11
class XkbKeyboardLayout final : public KeyboardLayout {
 public:
  explicit XkbKeyboardLayout(Display* display) : display_(display) {}

  void SelectKeyboardLayout() override {
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc) return;
    std::vector<std::string> groups;
    if (XkbGetNames(display_, XkbSymbolsNameMask, desc) == Success && desc->names && desc->names->symbols) {
      if (char* name = XGetAtomName(display_, desc->names->symbols)) {
        // The groups are copied into strings, so the name can be freed right after.
        groups = ParseXkbSymbolsGroups(name);
        XFree(name);
      }
    }
    XkbFreeKeyboard(desc, 0, True);
    const int group = PickKeyboardGroup(groups);
    if (group < 0) return;
    XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(group));
    // XkbLockGroup only queues a request; without the flush the switch could wait until something
    // else sends the queue.
    XFlush(display_);
  }

 private:
  // Borrowed from Qt and not closed here.
  Display* display_;
};
#endif

}  // namespace

std::unique_ptr<KeyboardLayout> CreateKeyboardLayout() {
#ifdef SPRAVKA_HAVE_X11
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    if (Display* display = x11->display()) return std::make_unique<XkbKeyboardLayout>(display);
  }
#endif
  return std::make_unique<NoKeyboardLayout>();
}

}  // namespace spravka
