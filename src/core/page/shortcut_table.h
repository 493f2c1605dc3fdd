#pragma once

namespace spravka {

// Key codes as the shortcut table names them (the codes of a PC keyboard's
// virtual keys; letters are their capitals).
namespace VirtualKey {
constexpr int Backspace = 8;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int D = 68;
constexpr int F = 70;
constexpr int P = 80;
constexpr int Numpad0 = 96;
constexpr int Numpad6 = 102;
constexpr int F3 = 114;
}  // namespace VirtualKey

// Modifier bits of a key press: bit 0 Shift, bit 1 Ctrl, bit 2 Alt.
namespace ModifierBit {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
}  // namespace ModifierBit

enum class ShortcutAction { None, GoBack, GoForward, FindDialog, DicDialog, Print, NextHit, PreviousHit };

// The main window's shortcut for a key and its exact modifier set: an extra
// modifier spoils a match. Example: (70, Ctrl) -> FindDialog, (70, Ctrl+Shift) -> None.
ShortcutAction ShortcutFor(int virtualKey, int modifiers);

// The letter key that carries a character: Latin letters give their own key,
// Russian and Ukrainian letters the key they sit on in the standard Cyrillic
// layout ('а' -> 'F', 'з' -> 'P'); anything else 0. Shortcuts then work
// whichever of the layouts the program switches to is active.
int LetterKeyOf(char32_t character);

}  // namespace spravka
