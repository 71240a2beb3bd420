#pragma once
// The endless client tasks: selling to a group (times, in a row, units, different clients) and smoking with a
// group (joints, the bong, both in one visit, in a row, with different clients), each at its slice's level.
#include "tasks/generators/BHTaskGenerator.h"

class BHSellClientsTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHSellClientsTaskGenerator();
  int64_t idCount() const override { return 20000; }

  const std::vector<BHLevel> levels;
  const std::vector<int64_t> timesCountValues;
  const std::vector<int64_t> clientsValues;
  const std::vector<int64_t> aliensValues;
  const std::vector<int64_t> countValues;
  const std::vector<double> expValues;
  const std::vector<double> expValuesCount;

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};

class BHSmokeClientsTaskGenerator : public BHBaseTaskGenerator {
 public:
  BHSmokeClientsTaskGenerator();
  int64_t idCount() const override { return 2000; }

  const std::vector<BHLevel> levelsForSlices;
  const std::vector<double> xpSlices;
  const std::vector<int64_t> countsSimple;
  const std::vector<int64_t> countsDifferent;

 protected:
  std::shared_ptr<BHTask> taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                      const BHTaskPlayer& player) override;
};
