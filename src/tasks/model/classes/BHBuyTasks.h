#pragma once
// Tasks that complete on a purchase, on playing a record or on production. The buying tasks also know when
// their purchase is no longer worth offering (owned, bettered, or no free place), and then count as done.
#include <optional>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHVinyl.h"
#include "tasks/classes/BHCountedTask.h"

// Buy one shop item, named by its shop identifier (the goal is 1; progress under "c").
class BHBuyShopItemTask : public BHCountedTask {
 public:
  BHBuyShopItemTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey, std::string itemIapId);
  const std::string itemIapId;

  // The level of the shop item with that identifier; Tutorial when the shop has none or its level names none.
  static BHLevel shopLevel(std::string_view iapId);

  // Item title, 1, progress.
  std::string taskDescription(const BHTaskPlayer& player) const override;
  // A customisation owned or bettered, or a pot with no empty place left, completes it quietly; else the level.
  bool isOutdated(const BHTaskPlayer& player) override;
  // Alien items need the key, records the speakers and turntable, the floor line the new floor, the seventh
  // seed pack the cutters.
  bool isAvailable(const BHTaskPlayer& player) const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Buy one item from the client who offers it; from any client, also when the task names one.
class BHBuyClientItemTask : public BHTask {
 public:
  // Level from the client who offers the item (Tutorial when none does), no client named.
  BHBuyClientItemTask(int64_t id, int64_t xp, BHItem item, std::string descriptionPatternKey);
  // A client named in the text and a fixed level.
  BHBuyClientItemTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey, BHItem item,
                      std::optional<BHClient> client);
  const BHItem item;
  const std::optional<BHClient> client;

  // With a named client and a client text for the item: the pattern with the item title and the client's first
  // name. Otherwise the plain text of the key, without the pattern of Config.plist.
  std::string taskDescription(const BHTaskPlayer& player) const override;
  // Owned, or nothing left for it to do (bushes, boxes, miner places), completes it quietly; books and pills
  // stay; the level never outdates it.
  bool isOutdated(const BHTaskPlayer& player) override;

  // The level at which a client offers the item; Tutorial when no client does.
  static BHLevel offerLevel(BHItem item);

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Start one of the listed records (any record when the list is empty); needs speakers and turntable.
class BHPlayVinylTask : public BHCountedTask {
 public:
  BHPlayVinylTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey,
                  std::vector<BHVinyl> vinyls);
  const std::vector<BHVinyl> vinyls;

  // Record name, 1, progress.
  std::string taskDescription(const BHTaskPlayer& player) const override;
  bool isAvailable(const BHTaskPlayer& player) const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Make `count` units of one product (the first of `edible`): each production of it adds its fixed yield. The
// progress is stored under "c" like every counted task, so it survives a restart. Never outdated.
class BHMakeEdibleExtractTask : public BHCountedTask {
 public:
  BHMakeEdibleExtractTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey, int64_t count,
                          std::vector<BHEdible> edible);
  const int64_t count;
  const std::vector<BHEdible> edible;

  // Goal, product name for the goal, progress, goal.
  std::string taskDescription(const BHTaskPlayer& player) const override;
  bool isOutdated(const BHTaskPlayer&) override { return false; }

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};
