/*
 * Picks a keyboard group for the program and puts the earlier one back, through a keeper that
 * decides and an X11 class that carries it out. Each change of the application's state reads the
 * current group, hands it to the keeper and locks whatever group the keeper answers. A negative
 * number means "unknown" when read and "leave it alone" when locking. Where there is no X11
 * display, the object created does nothing.
 */
#include "ui/common/keyboard_layout.h"

#include <QGuiApplication>

#include "core/keyboard/keyboard_groups.h"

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
// The XKB group is one for the whole X session: it is switched when the
// program's windows get the focus and given back when they lose it.
class XkbKeyboardLayout final : public KeyboardLayout {
 public:
  explicit XkbKeyboardLayout(Display* display) : display_(display) {
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &context_,
                     [this](Qt::ApplicationState state) { Follow(state); });
    // The signal reports changes only, so the state at construction is passed on by hand.
    Follow(qGuiApp->applicationState());
  }
  ~XkbKeyboardLayout() override { Lock(keeper_.Finished(CurrentGroup())); }

  void SelectKeyboardLayout() override { Lock(keeper_.Select(PickKeyboardGroup(GroupLayouts()))); }

 private:
  void Follow(Qt::ApplicationState state) {
    const int current = CurrentGroup();
    Lock(state == Qt::ApplicationActive ? keeper_.Activated(current) : keeper_.Deactivated(current));
  }

  int CurrentGroup() const {
    XkbStateRec state;
    return XkbGetState(display_, XkbUseCoreKbd, &state) == Success ? state.group : -1;
  }

  std::vector<std::string> GroupLayouts() const {
    std::vector<std::string> groups;
    // The description starts empty; XkbGetNames fills in just the symbols name, whose text lists
    // the groups. Each failure on the way gives an empty list.
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc) return groups;
    if (XkbGetNames(display_, XkbSymbolsNameMask, desc) == Success && desc->names && desc->names->symbols) {
      if (char* name = XGetAtomName(display_, desc->names->symbols)) {
        groups = ParseXkbSymbolsGroups(name);
        XFree(name);
      }
    }
    // True frees the description with all its parts, the names included.
    XkbFreeKeyboard(desc, 0, True);
    return groups;
  }

  void Lock(int group) {
    if (group < 0) return;
    XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(group));
    // Xlib buffers requests; without the flush the switch could wait for some later call, or be
    // late when focus is already gone.
    XFlush(display_);
  }

  Display* display_;
  KeyboardGroupKeeper keeper_;
  QObject context_;  // ends the connection with this object
};
#endif

}  // namespace

std::unique_ptr<KeyboardLayout> CreateKeyboardLayout() {
#ifdef SPRAVKA_HAVE_X11
  // The native interface is null when Qt runs on another platform plugin, so a build with X11
  // still falls through to the empty implementation there.
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    if (Display* display = x11->display()) return std::make_unique<XkbKeyboardLayout>(display);
  }
#endif
  return std::make_unique<NoKeyboardLayout>();
}

}  // namespace spravka
