#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TaskTestSupport.h"
#include "platform/core/Json.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHGrowTasks.h"
#include "tasks/classes/BHSellTasks.h"
#include "tasks/classes/BHSmokeTasks.h"

using namespace tasks_test;

namespace {

using MakeTask = std::function<std::shared_ptr<BHTask>()>;

const BHClientGroupParameters kHumans{BHClientGroup::Humans, false, false, 10};

MakeTask taskStateHarvest() {
  return [] {
    return std::make_shared<BHHarvestWeedTask>(1, 5, BHLevel::Tutorial, "k", std::vector{BHWeedType::Bush}, false, 10);
  };
}
template <class Task, class... Extra>
MakeTask clientTask(Extra... extra) {
  return [=] { return std::make_shared<Task>(1, 5, BHLevel::Tutorial, "k", kHumans, extra...); };
}
MakeTask makeHash() {
  return [] {
    return std::make_shared<BHMakeEdibleExtractTask>(1, 5, BHLevel::Tutorial, "k", 20, std::vector{BHEdible::hash});
  };
}

plat::Json taskStateJson(const std::string& text) { return *plat::json::parse(text); }

}  // namespace

class BHTaskStateTest : public TaskTest {};

// Each row restores `before` and then `text` into a new task and compares what it writes back.
TEST_F(BHTaskStateTest, RestoreReadsShortKeysFirstOlderKeysSecondAndOnlyTheRightTypes) {
  const std::string oversize = "{\"c\":3,\"s\":\"c\"" + std::string(5000, ' ') + "}";
  const struct {
    const char* name;
    MakeTask make;
    std::string before, text, written;
  } cases[] = {
      {"counted", taskStateHarvest(), "{}", R"({"s":"uc","c":2})", R"({"c":2,"s":"uc"})"},
      {"counted, older keys", taskStateHarvest(), "{}", R"({"current":4,"supper":"completed"})", R"({"c":4,"s":"c"})"},
      {"counted, the short key wins", taskStateHarvest(), "{}", R"({"c":2,"current":9,"s":"uc","supper":"c"})",
       R"({"c":2,"s":"uc"})"},
      {"counted, digits are no number", taskStateHarvest(), "{}", R"({"c":"2","current":"3"})", R"({"c":0,"s":"uc"})"},
      {"counted, a truth value is no number", taskStateHarvest(), "{}", R"({"c":true})", R"({"c":0,"s":"uc"})"},
      {"counted, a number is no completion", taskStateHarvest(), R"({"c":5,"s":"c"})", R"({"c":3,"s":1})",
       R"({"c":3,"s":"c"})"},
      {"counted, a plain text changes nothing", taskStateHarvest(), R"({"c":7})", "uc", R"({"c":7,"s":"uc"})"},
      {"counted, an array changes nothing", taskStateHarvest(), R"({"c":7})", "[1]", R"({"c":7,"s":"uc"})"},
      {"counted, an oversize text reads as {}", taskStateHarvest(), R"({"c":7})", oversize, R"({"c":0,"s":"uc"})"},
      {"client count has no older key", clientTask<BHSellTimesTask>(), "{}", R"({"current":4,"supper":"c"})",
       R"({"c":0,"s":"c"})"},
      {"client set, older keys, unknown clients dropped", clientTask<BHSellClientsTask>(), "{}",
       R"({"supper":"completed","clientsInProgress":["bob","nobody"]})", R"({"c":["bob"],"s":"c"})"},
      {"client set, a present short key hides the older one", clientTask<BHPissOffDifferentTask>(), "{}",
       R"({"c":5,"clientsInProgress":["bob"]})", R"({"c":[],"s":"uc"})"},
      {"client set, a mixed array reads as empty", clientTask<BHSellClientsTask>(), "{}", R"({"c":["bob",3]})",
       R"({"c":[],"s":"uc"})"},
      {"bong, older keys", clientTask<BHBongTask>(), "{}", R"({"current":2,"bonged":true})",
       R"({"b":true,"cu":2,"s":"uc"})"},
      {"bong, mistyped short keys fall back", clientTask<BHBongTask>(), "{}",
       R"({"cu":"2","b":1,"current":1,"bonged":"yes"})", R"({"b":false,"cu":1,"s":"uc"})"},
      {"joint, the visit's client", clientTask<BHJointTask>(), "{}", R"({"client":"bob","jointed":true})",
       R"({"cl":"bob","cu":0,"j":true,"s":"uc"})"},
      {"joint, an unknown client is none", clientTask<BHJointTask>(), "{}", R"({"cl":"nobody"})",
       R"({"cu":0,"j":false,"s":"uc"})"},
      {"joint clients, older keys", clientTask<BHJointByClientTask>(), "{}", R"({"current":["bob"],"jointed":true})",
       R"({"cu":["bob"],"j":true,"s":"uc"})"},
      {"mixed, older keys", clientTask<BHMixSmokeTask>(std::set<BHClientAction>{}), "{}",
       R"({"joint":true,"bonged":true,"vapor":true,"current":1})", R"({"b":true,"cu":1,"j":true,"s":"uc","v":true})"},
      {"made edibles keep their progress", makeHash(), "{}", R"({"c":10})", R"({"c":10,"s":"uc"})"},
  };
  for (const auto& c : cases) {
    auto task = c.make();
    task->restore(c.before);
    task->restore(c.text);
    EXPECT_EQ(taskStateJson(task->state()), taskStateJson(c.written)) << c.name;
  }
}

TEST_F(BHTaskStateTest, WhatATaskWritesRestoresTheSameProgress) {
  const BHClient m = male(), f = female();
  const struct {
    const char* name;
    MakeTask make;
    std::vector<BHTaskEvent> events;
  } cases[] = {
      {"harvest", taskStateHarvest(), {BHTaskEvent::HarvestWeed{BHWeedType::Bush, 0}}},
      {"sell clients", clientTask<BHSellClientsTask>(), {sale(m), sale(f)}},
      {"mixed smoke in a visit",
       clientTask<BHMixSmokeTask>(std::set{BHClientAction::Joint}),
       {open(m), joint(m), sale(m)}},
      {"bong by client", clientTask<BHBongByClientTask>(), {open(m), bong(m), sale(m), open(f), bong(f)}},
      {"made hash", makeHash(), {BHTaskEvent::MakeEdibleExtract{{{BHEdible::hash, 10}}}}},
  };
  for (const auto& c : cases) {
    auto task = c.make();
    for (const auto& event : c.events) task->handle(event, player);
    auto again = c.make();
    again->restore(task->state());
    EXPECT_EQ(again->state(), task->state()) << c.name;
  }
}

TEST_F(BHTaskStateTest, MadeEdiblesSurviveARestart) {
  auto task = makeHash()();
  EXPECT_FALSE(task->handle(BHTaskEvent::MakeEdibleExtract{{{BHEdible::hash, 10}}}, player));
  auto restarted = makeHash()();
  restarted->restore(task->state());
  EXPECT_TRUE(restarted->handle(BHTaskEvent::MakeEdibleExtract{{{BHEdible::hash, 10}}}, player));
}

TEST_F(BHTaskStateTest, ARestoredVisitIsJudgedWithoutANewOpening) {
  auto task = clientTask<BHMixSmokeTask>(std::set{BHClientAction::Joint})();
  task->restore(R"({"cl":"bob","j":true})");
  EXPECT_TRUE(task->handle(sale(BHClient::Bob), player));
  EXPECT_EQ(taskStateJson(task->state())["cu"], 1);
}
