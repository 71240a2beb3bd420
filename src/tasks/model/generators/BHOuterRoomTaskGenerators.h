#pragma once
// The endless tasks of the rooms beyond the weed room: the alien room (its key, its garbage boxes, planting
// alien weed) and the backyard (its wild bushes, harvesting backyard weed). Both deal from the same 22 masks;
// the backyard shuffles them.
#include "tasks/generators/BHTaskGenerator.h"

class BHGrowAlienWeedTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHGrowAlienWeedTaskGenerator();
  int64_t idCount() const override { return 2000; }

  const std::vector<BHLevel> levelsForSlices;
  const std::vector<double> xpSlices;
  const std::vector<double> xpSlicesAll;

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};

class BHGrowBackyardWeedTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHGrowBackyardWeedTaskGenerator();
  int64_t idCount() const override { return 2000; }

  const std::vector<BHLevel> levelsForSlices;
  const std::vector<double> xpSlices;

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};
