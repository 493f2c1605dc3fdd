/*
 * Maps key presses to the main window's actions, and typed characters to the letter key that
 * carries them. LetterKeyOf gives a capital's code, the same numbering the table uses for letters,
 * so its result can serve as the virtualKey of ShortcutFor. Both are plain lookups without state.
 */
#include "core/page/shortcut_table.h"

#include <array>

namespace spravka {
namespace {

struct ShortcutRow {
  int key;
  int modifiers;
  ShortcutAction action;
};

// The first matching row wins, so each pair of key and modifiers should stand here once.
constexpr std::array<ShortcutRow, 7> kShortcuts{{
    {VirtualKey::Left, ModifierBit::Ctrl | ModifierBit::Alt, ShortcutAction::GoBack},
    {VirtualKey::Right, ModifierBit::Ctrl | ModifierBit::Alt, ShortcutAction::GoForward},
    {VirtualKey::F, ModifierBit::Ctrl, ShortcutAction::FindDialog},
    {VirtualKey::D, ModifierBit::Ctrl, ShortcutAction::DicDialog},
    {VirtualKey::P, ModifierBit::Ctrl, ShortcutAction::Print},
    {VirtualKey::F3, 0, ShortcutAction::NextHit},
    {VirtualKey::F3, ModifierBit::Shift, ShortcutAction::PreviousHit},
}};

// The Cyrillic letters А..Я (U+0410..U+042F) and the Latin key each sits on.
constexpr char kRussianKeys[33] = "F,DULT;PBQRKVYJGHCNEA[WXIO]SM'.Z";
//                                 АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ

char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= U'\u0430' && c <= U'\u044F') return c - 32;
  // These small letters lie 80 above their capitals: U+0456 becomes U+0406, which LetterKeyOf
  // looks for.
  if (c >= U'\u0450' && c <= U'\u045F') return c - 80;
  return c;
}

}  // namespace

ShortcutAction ShortcutFor(int virtualKey, int modifiers) {
  for (const ShortcutRow& row : kShortcuts) {
    if (row.key == virtualKey && row.modifiers == modifiers) return row.action;
  }
  return ShortcutAction::None;
}

int LetterKeyOf(char32_t character) {
  const char32_t c = ToUpper(character);
  if (c >= U'A' && c <= U'Z') return static_cast<int>(c);
  char key = 0;
  if (c >= U'\u0410' && c <= U'\u042F')
    key = kRussianKeys[c - U'\u0410'];
  else if (c == U'\u0406')
    key = 'S';  // Ukrainian І sits where Ы is
  // Letters on punctuation keys give 0: 'Б' finds ',' in the table.
  return key >= 'A' && key <= 'Z' ? key : 0;
}

}  // namespace spravka
