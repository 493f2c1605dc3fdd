/*
 * Runs the keeper of keyboard groups through scripted sequences of window events and checks which
 * group it asks to lock after each. Apply turns a scripted step into the matching call, and the
 * single test compares the answer with the step's expected one. The keeper carries state from step
 * to step, so the order within a case is part of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keyboard/keyboard_groups.h"

namespace spravka {
namespace {

// One event the keeper sees and the group it must lock (-1: none).
struct Step {
  enum Kind { Select, Activated, Deactivated, Finished } kind;
  // Select with -1 stands for a keyboard without a suitable group; the steps after it then expect
  // -1 too.
  int group;  // the group wanted (Select) or the current one
  int locked;
};

int Apply(KeyboardGroupKeeper& keeper, const Step& step) {
  switch (step.kind) {
    case Step::Select:
      return keeper.Select(step.group);
    case Step::Activated:
      return keeper.Activated(step.group);
    case Step::Deactivated:
      return keeper.Deactivated(step.group);
    case Step::Finished:
      return keeper.Finished(step.group);
  }
  // No step expects -2, so a kind without a branch above would fail its comparison.
  return -2;
}

// In the first case Select 2 locks nothing yet, Activated with group 0 current locks 2, and
// Deactivated then locks 0, the group found on activation.
TEST(KeyboardGroupKeeper, TheReadersGroupComesBackOutsideTheProgram) {
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"start-up selects before the window is active, the switch waits for the focus",
       {{Step::Select, 2, -1},
        {Step::Activated, 0, 2},
        {Step::Deactivated, 2, 0},
        {Step::Activated, 0, 2},
        {Step::Finished, 2, 0}}},
      {"selected while active: at once; the focus elsewhere gives the reader's group back",
       {{Step::Activated, 1, -1}, {Step::Select, 2, 2}, {Step::Deactivated, 2, 1}, {Step::Finished, 1, -1}}},
      {"the reader chose another group inside the program: it is the program's from then on",
       {{Step::Activated, 0, -1}, {Step::Select, 2, 2}, {Step::Deactivated, 1, 0}, {Step::Activated, 0, 1}}},
      {"the reader switched elsewhere: that is what comes back",
       {{Step::Select, 2, -1},
        {Step::Activated, 0, 2},
        {Step::Deactivated, 2, 0},
        {Step::Activated, 1, 2},
        {Step::Deactivated, 2, 1}}},
      {"the reader already has the program's group: nothing to lock",
       {{Step::Activated, 2, -1}, {Step::Select, 2, 2}, {Step::Deactivated, 2, -1}, {Step::Activated, 2, -1}}},
      {"no Russian or Ukrainian group: the keyboard is never touched",
       {{Step::Select, -1, -1}, {Step::Activated, 0, -1}, {Step::Deactivated, 1, -1}, {Step::Finished, 0, -1}}},
      {"repeated states change nothing",
       {{Step::Select, 1, -1},
        {Step::Activated, 0, 1},
        {Step::Activated, 1, -1},
        {Step::Deactivated, 1, 0},
        {Step::Deactivated, 0, -1},
        {Step::Finished, 0, -1}}},
      {"ending while active gives the reader's group back once",
       {{Step::Activated, 0, -1}, {Step::Select, 1, 1}, {Step::Finished, 1, 0}, {Step::Finished, 0, -1}}},
  };
  for (const auto& c : cases) {
    // A fresh keeper for each case, or the group remembered from the previous one would alter the
    // answers.
    KeyboardGroupKeeper keeper;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(Apply(keeper, c.steps[i]), c.steps[i].locked) << c.name << ", step " << i;
    }
  }
}

}  // namespace
}  // namespace spravka
