#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TaskTestSupport.h"
#include "catalogue/BHShopConfig.h"
#include "tasks/BHTaskController.h"
#include "tasks/classes/BHBuyTasks.h"

using namespace tasks_test;

namespace {

class TaskTextsTest : public TaskTest {
 protected:
  // A text the board can show: the key found a text, and every placeholder was filled.
  void expectShown(const BHTask& task) {
    const std::string text = task.boardText(player);
    SCOPED_TRACE(std::to_string(task.id) + " " + task.descriptionPatternKey + ": " + text);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(task.descriptionPatternKey), std::string::npos) << "no text for the key";
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(%\d*\$?[ds@])"))) << "a placeholder left";
  }
};

TEST_F(TaskTextsTest, EveryRepositoryTaskAndEveryGeneratedKindHasItsText) {
  BHTaskController controller(std::make_shared<BHProfileTaskPlayer>());
  for (const auto& task : controller.taskRepo[BHTaskGroup::Mine]) {
    expectShown(*task);
    if (auto* shop = dynamic_cast<BHBuyShopItemTask*>(task.get())) {
      EXPECT_TRUE(BHShopConfig::itemWithIapId(shop->itemIapId)) << shop->itemIapId << " is no shop item";
    }
  }
  size_t kinds = 0;
  for (const auto& generator : controller.taskGenerators[BHTaskGroup::Mine]) {
    auto* base = dynamic_cast<BHBaseTaskGenerator*>(generator.get());
    ASSERT_NE(base, nullptr);
    for (size_t slice = 0; slice < base->tasksForSlices().size(); ++slice) {
      for (int kind = 0; kind < 32; ++kind) {
        if (auto task = base->makeTask(kind, slice, player)) {
          expectShown(*task);
          ++kinds;
        }
      }
    }
  }
  EXPECT_GT(kinds, 0u);
}

}  // namespace
