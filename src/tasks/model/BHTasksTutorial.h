#pragma once
// What the boards ask of the tutorial, which stands above them: while the first level's tutorial points at the
// blackboard, the board holds only the task it points at. The app installs the tutorial's answer; until then,
// and after game::testing::reset(), the tutorial is at no such step.
#include <memory>

class BHTasksTutorial {
 public:
  virtual ~BHTasksTutorial() = default;
  // The first level's tutorial has asked the player to tap the blackboard and not yet said that tasks are the
  // way up.
  virtual bool pointsAtBlackboard() const = 0;

  static const BHTasksTutorial& shared();
  static void install(std::shared_ptr<const BHTasksTutorial> tutorial);
};
