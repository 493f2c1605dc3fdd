/*
 * Checks two lookups without a window: ShortcutFor turns a key code and a set of modifiers into an
 * action, and LetterKeyOf turns a character of either alphabet into the Latin letter key it sits
 * on. Both tests walk a table of cases, and a failed row prints its input.
 */
#include "core/page/shortcut_table.h"

#include <gtest/gtest.h>

namespace spravka {
namespace {

// Separate bits, so that a row can join them with | into one set; 0 stands for no modifier.
constexpr int kShift = ModifierBit::Shift;
constexpr int kCtrl = ModifierBit::Ctrl;
constexpr int kAlt = ModifierBit::Alt;

TEST(ShortcutTable, ExactModifierSets) {
  const struct {
    int key;
    int modifiers;
    ShortcutAction action;
  } cases[] = {
      {VirtualKey::Left, kCtrl | kAlt, ShortcutAction::GoBack},
      {VirtualKey::Right, kCtrl | kAlt, ShortcutAction::GoForward},
      {VirtualKey::F, kCtrl, ShortcutAction::FindDialog},
      {VirtualKey::D, kCtrl, ShortcutAction::DicDialog},
      {VirtualKey::P, kCtrl, ShortcutAction::Print},
      {VirtualKey::F3, 0, ShortcutAction::NextHit},
      {VirtualKey::F3, kShift, ShortcutAction::PreviousHit},
      {VirtualKey::F3, kCtrl, ShortcutAction::None},
      {VirtualKey::F3, kAlt, ShortcutAction::None},
      {VirtualKey::F3, kCtrl | kShift, ShortcutAction::None},
      // An extra or a missing modifier spoils the match.
      {VirtualKey::F, kCtrl | kShift, ShortcutAction::None},
      {VirtualKey::F, kAlt, ShortcutAction::None},
      {VirtualKey::F, kCtrl | kAlt, ShortcutAction::None},
      {VirtualKey::F, 0, ShortcutAction::None},
      {VirtualKey::Left, kAlt, ShortcutAction::None},
      {VirtualKey::Left, kCtrl, ShortcutAction::None},
      {VirtualKey::Left, kCtrl | kAlt | kShift, ShortcutAction::None},
      {VirtualKey::Right, kAlt, ShortcutAction::None},
      {VirtualKey::P, kCtrl | kShift, ShortcutAction::None},
      {VirtualKey::D, kCtrl | kAlt, ShortcutAction::None},
      {VirtualKey::Up, kCtrl | kAlt, ShortcutAction::None},
      {VirtualKey::Backspace, 0, ShortcutAction::None},
      {0, kCtrl, ShortcutAction::None},
  };
  for (const auto& c : cases) {
    // The set has to match as a whole: F3 gives NextHit with 0 and PreviousHit with Shift, but
    // None with Ctrl and Shift together.
    EXPECT_EQ(ShortcutFor(c.key, c.modifiers), c.action) << "key " << c.key << " modifiers " << c.modifiers;
  }
}

TEST(ShortcutTable, LetterKeysOfBothAlphabets) {
  // Upper and lower case share a key, so both U'а' and U'А' give 'F'; 0 means that the character
  // has no letter key.
  const struct {
    char32_t character;
    int key;
  } cases[] = {
      {U'F', 'F'}, {U'f', 'F'}, {U'p', 'P'}, {U'D', 'D'}, {U'а', 'F'}, {U'А', 'F'},
      {U'в', 'D'}, {U'З', 'P'}, {U'й', 'Q'}, {U'я', 'Z'}, {U'ы', 'S'}, {U'і', 'S'},  // Ukrainian і on the Ы key
      {U'б', 0},   {U'ж', 0},   {U'ё', 0},   {U'х', 0},                              // keys that carry no Latin letter
      {U'1', 0},   {U'-', 0},   {U'ä', 0},   {U'\0', 0},
  };
  for (const auto& c : cases) {
    // The cast prints the character as a number, so a failure on U'а' reads U+430.
    EXPECT_EQ(LetterKeyOf(c.character), c.key) << "U+" << std::hex << static_cast<unsigned>(c.character);
  }
}

}  // namespace
}  // namespace spravka
