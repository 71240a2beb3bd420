#include <gtest/gtest.h>

#include <functional>

#include "TaskTestSupport.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "tasks/classes/BHSellTasks.h"
#include "tasks/classes/BHSmokeTasks.h"

using namespace tasks_test;

namespace {

BHClientGroupParameters group(BHClientGroup clientGroup, int64_t count, bool strict = false) {
  return {clientGroup, strict, strict, count};
}

struct ClientTasksCase {
  const char* name;
  std::function<std::shared_ptr<BHClientTask>()> make;
  std::vector<Step> steps;
  int64_t progress;
  bool completed;
};

template <class Task, class... Extra>
std::function<std::shared_ptr<BHClientTask>()> task(BHClientGroupParameters parameters, Extra... extra) {
  return [=] { return std::make_shared<Task>(1, 10, BHLevel::Tutorial, "k", parameters, extra...); };
}

}  // namespace

class BHClientTasksTest : public TaskTest {
 protected:
  void run(const std::vector<ClientTasksCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      auto t = onBoard(c.make());
      board->completed.clear();
      feed(*t, c.steps);
      EXPECT_EQ(t->progress(), c.progress);
      EXPECT_EQ(t->completed, c.completed);
      EXPECT_EQ(board->completed.size(), c.completed ? 1u : 0u);
    }
  }
};

TEST_F(BHClientTasksTest, SalesAndSendingAwayCountByGroup) {
  const BHClient m = male(), m2 = male(1), f = female(), a = alien();
  using G = BHClientGroup;
  run({
      {"times: a sale outside the group is ignored",
       task<BHSellTimesTask>(group(G::Males, 3)),
       {{sale(m), true}, {sale(f), false}, {sale(m), true}, {sale(m), true}},
       3,
       true},
      {"times in a row: a sale outside the group starts over",
       task<BHSellTimesTask>(group(G::Males, 3, true)),
       {{sale(m), true}, {sale(f), true}},
       0,
       false},
      {"times in a row: sending a group client away starts over",
       task<BHSellTimesTask>(group(G::Males, 3, true)),
       {{sale(m), true}, {sendAway(m), true}},
       0,
       false},
      {"times in a row: sending another client away changes nothing",
       task<BHSellTimesTask>(group(G::Males, 3, true)),
       {{sale(m), true}, {sendAway(f), false}},
       1,
       false},
      {"units", task<BHSellCountTask>(group(G::Humans, 30)), {{sale(m, 12), true}, {sale(f, 20), true}}, 32, true},
      {"units ignore the strict flags",
       task<BHSellCountTask>(group(G::Males, 30, true)),
       {{sale(m, 12), true}, {sale(f, 20), false}, {sendAway(m), false}},
       12,
       false},
      {"different clients",
       task<BHSellClientsTask>(group(G::Humans, 2)),
       {{sale(m), true}, {sale(m), true}, {sale(f), true}},
       2,
       true},
      {"sent away", task<BHPissOffTask>(group(G::Males, 2)), {{sendAway(m), true}, {sendAway(f), false}}, 1, false},
      {"sent away in a row: any sale starts over",
       task<BHPissOffTask>(group(G::Males, 3, true)),
       {{sendAway(m), true}, {sale(a), true}},
       0,
       false},
      {"sent away only to the group",
       task<BHPissOffTask>(group(G::Males, 3, true)),
       {{sendAway(m), true}, {sendAway(f), true}},
       0,
       false},
      {"different sent away: the same client twice starts over",
       task<BHPissOffDifferentTask>(group(G::Humans, 3)),
       {{sendAway(m), true}, {sendAway(f), true}, {sendAway(m), true}},
       0,
       false},
      {"different sent away",
       task<BHPissOffDifferentTask>(group(G::Males, 2)),
       {{sendAway(m), true}, {sendAway(m2), true}},
       2,
       true},
      {"edibles: only the product and the group count",
       task<BHSellEdibleExtractTask>(group(G::Humans, 8), std::vector{BHEdible::blunt}),
       {{BHTaskEvent::SellEdibleExtractToClient{m, 10, 4, 0, BHEdible::rosin}, false},
        {BHTaskEvent::SellEdibleExtractToClient{a, 10, 4, 0, BHEdible::blunt}, false},
        {BHTaskEvent::SellEdibleExtractToClient{m, 10, 4, 0, BHEdible::blunt}, true},
        {sale(m, 4), false}},
       4,
       false},
  });
}

TEST_F(BHClientTasksTest, SmokingCountsWhenTheVisitEnds) {
  const BHClient m = male(), f = female(), a = alien();
  using G = BHClientGroup;
  const std::set<BHClientAction> jointAndBong{BHClientAction::Joint, BHClientAction::Bong};
  run({
      {"joint: a sale or a sending away ends the visit",
       task<BHJointTask>(group(G::Humans, 2)),
       {{open(m), false}, {joint(m), false}, {sale(m), true}, {open(f), false}, {joint(f), false}, {sendAway(f), true}},
       2,
       true},
      {"joint: a visit without one counts nothing",
       task<BHJointTask>(group(G::Humans, 2)),
       {{open(m), false}, {sale(m), true}},
       0,
       false},
      {"joint in a row: a visit without one starts over",
       task<BHJointTask>(group(G::Humans, 3, true)),
       {{open(m), false}, {joint(m), false}, {sale(m), true}, {open(m), false}, {sale(m), true}},
       0,
       false},
      {"joint only to the group: a joint outside it starts over",
       task<BHJointTask>(group(G::Males, 3, true)),
       {{open(m), false}, {joint(m), false}, {sale(m), true}, {open(f), false}, {joint(f), false}, {sale(f), true}},
       0,
       false},
      {"joint only to the group: a visit outside it without one changes nothing",
       task<BHJointTask>(group(G::Males, 3, true)),
       {{open(m), false}, {joint(m), false}, {sale(m), true}, {open(f), false}, {sale(f), true}},
       1,
       false},
      {"a smoke before the opening is forgotten",
       task<BHJointTask>(group(G::Humans, 3)),
       {{joint(m), false}, {open(m), false}, {sale(m), true}},
       0,
       false},
      {"a sale with no client remembered is outside the group",
       task<BHJointTask>(group(G::Humans, 3)),
       {{joint(m), false}, {sale(m), true}},
       0,
       false},
      {"the bong is not a joint",
       task<BHJointTask>(group(G::Humans, 3)),
       {{open(m), false}, {bong(m), false}, {sale(m), true}},
       0,
       false},
      {"bong with different clients",
       task<BHBongByClientTask>(group(G::Humans, 2)),
       {{open(m), false},
        {bong(m), false},
        {sale(m), true},
        {open(m), false},
        {bong(m), false},
        {sale(m), true},
        {open(f), false},
        {bong(f), false},
        {sale(f), true}},
       2,
       true},
      {"mixed: both kinds in one visit, the visit kept for a second ending",
       task<BHMixSmokeTask>(group(G::Humans, 5), jointAndBong),
       {{open(m), false},
        {joint(m), false},
        {sale(m), true},
        {open(m), false},
        {joint(m), false},
        {bong(m), false},
        {sale(m), true},
        {sale(m), true}},
       2,
       false},
      {"mixed in a row: a visit with one kind starts over",
       task<BHMixSmokeTask>(group(G::Humans, 5, true), jointAndBong),
       {{open(m), false},
        {joint(m), false},
        {bong(m), false},
        {sale(m), true},
        {open(m), false},
        {joint(m), false},
        {sale(m), true}},
       0,
       false},
      {"mixed with no kinds counts every group visit",
       task<BHMixSmokeTask>(group(G::Humans, 5), std::set<BHClientAction>{}),
       {{open(m), false}, {sale(m), true}, {open(a), false}, {sale(a), true}},
       1,
       false},
  });
}

TEST_F(BHClientTasksTest, AGroupTaskIsOfferedOnlyWhileItsGroupMayAppear) {
  const struct {
    BHClientGroup group;
    BHPortalState portal;
    bool available;
  } cases[] = {{BHClientGroup::Males, BHPortalState::Closed, true},
               {BHClientGroup::Aliens, BHPortalState::Torn, false},
               {BHClientGroup::Aliens, BHPortalState::Opened, true},
               {BHClientGroup::Specials, BHPortalState::Opened, false}};
  for (const auto& c : cases) {
    BHProfile::user()->alienWeedContainer->portalState = c.portal;
    EXPECT_EQ(BHSellTimesTask(1, 10, BHLevel::Tutorial, "k", group(c.group, 3)).isAvailable(player), c.available)
        << rawValue(c.group);
  }
  BHSellEdibleExtractTask edible(1, 10, BHLevel::Tutorial, "k", group(BHClientGroup::Specials, 3), {BHEdible::wax});
  BHProfile::user()->setLevel(BHLevel::Fractal);
  EXPECT_TRUE(edible.isAvailable(player));
  EXPECT_FALSE(edible.isOutdated(player));
}

TEST_F(BHClientTasksTest, TheProgressTextFillsGroupGoalAndProgress) {
  BHTask::setDescriptionPatternsForTesting(
      {{"task_fixture_sell", "%2$d to %1$s (%3$d)"}, {"task_fixture_edible", "%1$d %2$s to %3$s (%4$d)"}});
  BHSellCountTask sell(1, 10, BHLevel::Tutorial, "task_fixture_sell", group(BHClientGroup::Females, 30));
  sell.handle(sale(female(), 12), player);
  EXPECT_EQ(sell.taskDescription(player), "30 to female clients (12)");
  BHSellEdibleExtractTask edible(1, 10, BHLevel::Tutorial, "task_fixture_edible", group(BHClientGroup::Aliens, 1),
                                 {BHEdible::blunt});
  EXPECT_EQ(edible.taskDescription(player), "1 Blunt to aliens (0)");
}
