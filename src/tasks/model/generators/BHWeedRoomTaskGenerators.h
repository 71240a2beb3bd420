#pragma once
// The weed room's endless tasks: harvesting (any strain, one strain, some in a row) and fertilising.
#include "tasks/generators/BHTaskGenerator.h"

class BHGrowWeedTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHGrowWeedTaskGenerator();
  int64_t idCount() const override { return 2000; }

  const std::vector<BHLevel> levelsForSlices;
  const std::vector<double> xpSlices;
  // Harvests asked for by occurrence, shared by every instance.
  static const std::vector<int64_t>& harvestCounts();

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};

class BHFertilizeTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHFertilizeTaskGenerator();
  int64_t idCount() const override { return 2000; }

  const std::vector<BHLevel> levelsForSlices;
  const std::vector<double> xpSlices;
  const std::vector<int64_t> countsSimple;
  const std::vector<int64_t> countsAll;

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};

// The level of the shop's seed pack "bh2_seeds_<n>"; Tutorial when there is none.
BHLevel seedPackLevel(int n);
// The thirteen weed-room strains, Bush to XMas.
const std::vector<BHWeedType>& weedRoomStrains();
