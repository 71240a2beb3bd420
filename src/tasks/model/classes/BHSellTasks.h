#pragma once
// Tasks that count how client visits end: sales to clients of a group (times, units, different clients, units
// of one edible or extract) and clients sent away. The client-group rules here serve the smoking tasks too.
#include <optional>
#include <set>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHEdible.h"
#include "platform/core/Json.h"
#include "tasks/BHTask.h"

// Who counts and how strictly, fixed by the builder.
struct BHClientGroupParameters {
  BHClientGroup clientGroup = BHClientGroup::Humans;
  // A visit of a group client without the counted outcome drops the progress to 0.
  bool consecutiveToGroup = false;
  // The counted outcome with a client outside the group drops the progress to 0.
  bool onlyToGroup = false;
  // The goal: reached when the progress is at least this.
  int64_t count = 0;
};

// The base of every client task: the group test, the progress text (group, goal, progress), the completion
// check and the content check (the group may appear).
class BHClientTask : public BHTask {
 public:
  BHClientTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey, BHClientGroupParameters group);

  const BHClientGroup clientGroup;
  const bool consecutiveToGroup;
  const bool onlyToGroup;
  const int64_t count;

  virtual int64_t progress() const = 0;
  std::string taskDescription(const BHTaskPlayer& player) const override;
  bool isAvailable(const BHTaskPlayer& player) const override;

 protected:
  bool inGroup(std::optional<BHClient> client, const BHTaskPlayer& player) const;
  void checkCompletion();
};

// Progress is a number, stored under "c" with no older key.
class BHCountingClientTask : public BHClientTask {
 public:
  using BHClientTask::BHClientTask;
  int64_t currentCount = 0;
  int64_t progress() const override { return currentCount; }
  void reset() override;
  void restore(std::string_view state) override;
  std::string state() const override;

 protected:
  // The counted outcome happened with this client: a group client counts (true); another one breaks an
  // only-to-group count (true) or changes nothing (false).
  bool countOutcome(BHClient client, const BHTaskPlayer& player);
};

// Progress is a set of clients, stored under "c" as their keys (older texts: "clientsInProgress").
class BHClientSetTask : public BHClientTask {
 public:
  using BHClientTask::BHClientTask;
  std::set<BHClient> clientsInProgress;
  int64_t progress() const override { return static_cast<int64_t>(clientsInProgress.size()); }
  void reset() override;
  void restore(std::string_view state) override;
  std::string state() const override;
};

// One per sale to a group client. A sale outside the group breaks an only-to-group row; a group client sent
// away breaks an in-a-row one.
class BHSellTimesTask : public BHCountingClientTask {
 public:
  using BHCountingClientTask::BHCountingClientTask;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Units sold to group clients.
class BHSellCountTask : public BHCountingClientTask {
 public:
  using BHCountingClientTask::BHCountingClientTask;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Different group clients sold to.
class BHSellClientsTask : public BHClientSetTask {
 public:
  using BHClientSetTask::BHClientSetTask;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Units of one edible or extract (the first of `types`) sold to group clients. Always available, never
// outdated: the device's level gates it.
class BHSellEdibleExtractTask : public BHCountingClientTask {
 public:
  BHSellEdibleExtractTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey,
                          BHClientGroupParameters group, std::vector<BHEdible> types);
  const std::vector<BHEdible> types;

  // Goal, product name, group, progress.
  std::string taskDescription(const BHTaskPlayer& player) const override;
  bool isOutdated(const BHTaskPlayer&) override { return false; }
  bool isAvailable(const BHTaskPlayer&) const override { return true; }

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// One per group client sent away; any sale breaks an in-a-row count.
class BHPissOffTask : public BHCountingClientTask {
 public:
  using BHCountingClientTask::BHCountingClientTask;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Different group clients sent away; sending one away twice starts over.
class BHPissOffDifferentTask : public BHClientSetTask {
 public:
  using BHClientSetTask::BHClientSetTask;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// The clients of stored keys (none when the member was no array of texts); keys that name no client are
// dropped. And the keys of a set of clients, as stored.
std::set<BHClient> clientsOfKeys(const std::optional<std::vector<std::string>>& keys);
plat::Json keysOfClients(const std::set<BHClient>& clients);
