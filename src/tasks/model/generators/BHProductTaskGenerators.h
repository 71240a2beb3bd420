#pragma once
// The endless tasks of the production devices: selling an edible or extract to a group, making a product, and
// selling the space products to aliens. Each kind has the level of the device that makes its product.
#include "tasks/generators/BHTaskGenerator.h"

class BHSellEdibleExtractTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHSellEdibleExtractTaskGenerator();
  int64_t idCount() const override { return 20000; }

  // Units asked for by occurrence (each value twice, 10 to 115); past its end the last value holds.
  static const std::vector<int64_t>& saleCounts();

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};

class BHMakeEdibleExtractTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHMakeEdibleExtractTaskGenerator();
  int64_t idCount() const override { return 20000; }

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};

class BHSellSpaceProductSpaceGenerator : public BHBaseTaskGenerator {
 public:
  BHSellSpaceProductSpaceGenerator();
  int64_t idCount() const override { return 20000; }

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};
