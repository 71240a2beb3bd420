#pragma once
// Tasks that follow client visits: a visit opens with OpenClient, the player may smoke with the client (joint,
// bong, vaporizer), and the sale or the sending away ends it. The tasks remember the visit's client and which
// smoke kinds were used, and count when the visit ends. They share the client-group rules of the selling tasks.
#include <optional>
#include <set>

#include "platform/core/Json.h"
#include "tasks/classes/BHSellTasks.h"

enum class BHSmokeKind : uint8_t { Joint, Bong, Vaporizer };

// A visit followed for one smoke kind: its client and whether the kind was used (jointed, bonged or
// vaporized), stored as "cl" and the kind's flag key ("j", "b", "v"; older texts "jointed", "bonged", "vapor").
class BHSmokeVisitTask : public BHClientTask {
 public:
  BHSmokeVisitTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey,
                   BHClientGroupParameters group, BHSmokeKind kind);
  const BHSmokeKind kind;

  std::optional<BHClient> client;
  bool smoked = false;

  void reset() override;

 protected:
  // Takes an opening or a smoke of the kind; true when the event was one of those.
  bool followVisit(const BHTaskEvent& event);
  // Forgets the visit that just ended.
  void endVisit();
  void restoreVisit(const plat::Json& object);
  void writeVisit(plat::Json& object) const;
};

// A smoking task class fixed to one kind.
template <class Base, BHSmokeKind Kind>
class BHSmokeTaskOfKind : public Base {
 public:
  BHSmokeTaskOfKind(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                    BHClientGroupParameters group)
      : Base(taskId, taskXp, taskLevel, std::move(patternKey), group, Kind) {}
};

// Visits of group clients with one smoke kind (BHJointTask, BHBongTask, BHVaporizeTask).
class BHSingleSmokeTask : public BHSmokeVisitTask {
 public:
  using BHSmokeVisitTask::BHSmokeVisitTask;
  int64_t currentCount = 0;

  int64_t progress() const override { return currentCount; }
  void reset() override;
  void restore(std::string_view state) override;
  std::string state() const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

using BHJointTask = BHSmokeTaskOfKind<BHSingleSmokeTask, BHSmokeKind::Joint>;
using BHBongTask = BHSmokeTaskOfKind<BHSingleSmokeTask, BHSmokeKind::Bong>;
using BHVaporizeTask = BHSmokeTaskOfKind<BHSingleSmokeTask, BHSmokeKind::Vaporizer>;

// Different group clients who smoked one kind with the player (BHJointByClientTask, BHBongByClientTask).
class BHSmokeByClientTask : public BHSmokeVisitTask {
 public:
  using BHSmokeVisitTask::BHSmokeVisitTask;
  std::set<BHClient> clients;

  int64_t progress() const override { return static_cast<int64_t>(clients.size()); }
  void reset() override;
  void restore(std::string_view state) override;
  std::string state() const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

using BHJointByClientTask = BHSmokeTaskOfKind<BHSmokeByClientTask, BHSmokeKind::Joint>;
using BHBongByClientTask = BHSmokeTaskOfKind<BHSmokeByClientTask, BHSmokeKind::Bong>;

// Visits of group clients in which every kind of `smokeTypes` (Joint, Bong, Vape; other actions are not
// looked at) was used. The visit's client and kinds stay until the next OpenClient, so a second ending
// without a new opening is judged on the same visit.
class BHMixSmokeTask : public BHClientTask {
 public:
  BHMixSmokeTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey,
                 BHClientGroupParameters group, std::set<BHClientAction> smokeTypes);
  const std::set<BHClientAction> smokeTypes;

  std::optional<BHClient> client;
  bool joint = false, bong = false, vaporizer = false;
  int64_t currentCount = 0;

  int64_t progress() const override { return currentCount; }
  void reset() override;
  void restore(std::string_view state) override;
  std::string state() const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};
