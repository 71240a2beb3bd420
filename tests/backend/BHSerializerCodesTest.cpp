// The device and rack codes of the cloud save, both ways, as the wire contract fixes them: one fixture per fact,
// known losses included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/BHSerializer.h"
#include "platform/core/Clock.h"
#include "support/GameTest.h"

namespace {

using T = DeviceType;
using S = DeviceState;
using G = BHIngredient;

class BHSerializerCodesTest : public testing_support::GameTest {
 protected:
  // A device of the type in that state holding those ingredients (their whole recipe elements).
  static BHDevice device(T type, S state, std::vector<G> ingredients = {}, std::function<void(BHDevice&)> more = {}) {
    BHDevice made(type);
    made.state = state;
    for (G ingredient : ingredients) BHSerializer::addIngredientElements(made, ingredient);
    if (more) more(made);
    return made;
  }
  static std::vector<G> ingredientsOf(const BHDevice& made) {
    std::vector<G> found;
    for (const auto& element : made.addedRecipeElements) {
      if (found.empty() || found.back() != element.ingredient) found.push_back(element.ingredient);
    }
    return found;
  }
};

TEST_F(BHSerializerCodesTest, EveryEmptyDeviceIsZeroAndZeroOrNothingIsEmpty) {
  for (T type : allCases<T>()) {
    EXPECT_EQ(BHSerializer::deviceStateCode(BHDevice(type)), 0) << rawValue(type);
    for (auto code : {std::optional<int64_t>(), std::optional<int64_t>(0)}) {
      const auto rebuilt = BHSerializer::deviceFromServer(type, code, 1000);
      EXPECT_EQ(rebuilt->state, S::empty) << rawValue(type);
      EXPECT_TRUE(rebuilt->addedRecipeElements.empty()) << rawValue(type);
      EXPECT_FALSE(rebuilt->productionStartDate) << rawValue(type);
    }
  }
}

TEST_F(BHSerializerCodesTest, DevicesWriteTheirCodes) {
  const plat::Date now = plat::now();
  auto longAgo = [now](BHDevice& d) { d.productionStartDate = plat::Date{now.sinceEpoch - 100'000}; };
  struct Case {
    const char* what;
    BHDevice made;
    int64_t code;
  };
  const std::vector<Case> cases{
      {"filled grinder", device(T::grinder, S::filled, {G::bluntwrap, G::weed}), 3},
      {"grinder with weed", device(T::grinder, S::filled, {G::weed}), 2},
      {"full grinder", device(T::grinder, S::full), 3},
      {"grinder tapped 4 times", device(T::grinder, S::action, {}, [](BHDevice& d) { d.taps = 4; }), 8},
      {"ready grinder with taps left", device(T::goldgrinder, S::ready, {}, [](BHDevice& d) { d.taps = 2; }), 16},
      {"waxkit over, no taps", device(T::waxkit, S::action, {}, longAgo), 9},
      {"waxkit over, 3 taps", device(T::waxkit, S::action, {}, [&](BHDevice& d) { longAgo(d), d.taps = 3; }), 12},
      {"crystallizer still working",
       device(T::crystallizer, S::action, {}, [now](BHDevice& d) { d.productionStartDate = now; }), 48},
      {"producing press", device(T::press, S::action), 5},
      {"filled chocolator", device(T::chocolator, S::filled, {G::milk, G::alienweed}), 10},
      {"space crystallizer with fertilizer", device(T::spacecrystallizer, S::filled, {G::alienfertilizer}), 32},
      {"vacuumizer with spacecake and water", device(T::vacuumizer, S::filled, {G::spacecake, G::water}), 7},
      {"shaker with water only", device(T::shaker, S::filled, {G::water}), 6},
      {"shaker with crystal and chocolate", device(T::shaker, S::filled, {G::crystal, G::chocolate}), 7},
      {"oven with both", device(T::oven, S::filled, {G::alienweed, G::bakingmix}), 4},
      {"oven with alien weed", device(T::oven, S::filled, {G::alienweed}), 3},
      {"bubble-hash pot in action", device(T::bubblehashpot, S::action, {}, [](BHDevice& d) { d.swipes = 12; }), 12},
      {"hash swiped 3 times", device(T::hash, S::action, {}, [](BHDevice& d) { d.swipes = 3; }), 7},
      {"ready hash with 5 swipes", device(T::hash, S::ready, {}, [](BHDevice& d) { d.swipes = 5; }), 24},
      {"ready hash", device(T::hash, S::ready), 19},
      {"hash press in action", device(T::hashpress, S::action), 0},
      {"ready chocolator", device(T::chocolator, S::ready), 17},
  };
  for (const auto& c : cases) EXPECT_EQ(BHSerializer::deviceStateCode(c.made), c.code) << c.what;
}

TEST_F(BHSerializerCodesTest, CodesRebuildDevices) {
  struct Case {
    const char* what;
    T type;
    int64_t code;
    std::optional<double> start;
    S state;
    std::vector<G> ingredients;
    int64_t taps, swipes;
    std::optional<plat::Date> started;
  };
  const std::vector<Case> cases{
      {"grinder 3 is full, not filled", T::grinder, 3, {}, S::full, {}, 0, 0, {}},
      // A filled code brings the ingredients back; the state stays as a new device has it.
      {"grinder with wrap", T::grinder, 1, {}, S::empty, {G::bluntwrap}, 0, 0, {}},
      {"grinder tapped", T::grinder, 8, 500, S::action, {}, 4, 0, {}},
      {"waxkit over", T::waxkit, 9, 500, S::action, {}, 1, 1, {}},
      {"waxkit working", T::waxkit, 8, 500, S::action, {}, 0, 0, plat::Date{500}},
      {"press producing", T::press, 5, 1234, S::action, {}, 0, 0, plat::Date{1234}},
      {"press without start", T::press, 5, {}, S::action, {}, 0, 0, plat::Date{0}},
      {"bubble-hash pot", T::bubblehashpot, 12, {}, S::empty, {}, 0, 12, {}},
      {"hash swiped 3 times", T::hash, 7, {}, S::action, {}, 0, 4, {}},
      {"ready hash with swipes left", T::hash, 24, {}, S::empty, {}, 0, 0, {}},
      {"ready hash", T::hash, 19, {}, S::ready, {}, 0, 0, {}},
      {"shaker with water reads as working", T::shaker, 6, 500, S::action, {}, 0, 0, plat::Date{500}},
      {"shaker with crystal reads water too", T::shaker, 3, {}, S::empty, {G::crystal, G::water}, 0, 0, {}},
      {"shaker with chocolate reads water too", T::shaker, 4, {}, S::empty, {G::chocolate, G::water}, 0, 0, {}},
      {"oven 4", T::oven, 4, {}, S::empty, {G::bakingmix}, 0, 0, {}},
      {"oven 3", T::oven, 3, {}, S::empty, {G::alienweed}, 0, 0, {}},
      {"vacuumizer", T::vacuumizer, 7, {}, S::empty, {G::spacecake, G::water}, 0, 0, {}},
      {"space crystallizer", T::spacecrystallizer, 33, {}, S::empty, {G::weed, G::alienfertilizer}, 0, 0, {}},
      {"icemaker", T::icemaker, 1, {}, S::empty, {}, 0, 0, {}},
      {"ready crystallizer", T::crystallizer, 61, {}, S::ready, {}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    const auto rebuilt = BHSerializer::deviceFromServer(c.type, c.code, c.start);
    EXPECT_EQ(rebuilt->type, c.type) << c.what;
    EXPECT_EQ(rebuilt->state, c.state) << c.what;
    EXPECT_EQ(rebuilt->isProducing, c.state == S::action) << c.what;
    EXPECT_EQ(ingredientsOf(*rebuilt), c.ingredients) << c.what;
    EXPECT_EQ(rebuilt->taps, c.taps) << c.what;
    EXPECT_EQ(rebuilt->swipes, c.swipes) << c.what;
    EXPECT_EQ(rebuilt->productionStartDate, c.started) << c.what;
  }
}

TEST_F(BHSerializerCodesTest, RacksTravelAsTheirStateNumber) {
  BHRack rack(RackType::left);
  EXPECT_EQ(BHSerializer::rackStateCode(rack), 0);
  rack.state = RackState::produce;
  EXPECT_EQ(BHSerializer::rackStateCode(rack), 1);
  rack.state = RackState::ready;
  EXPECT_EQ(BHSerializer::rackStateCode(rack), 2);

  const auto producing = BHSerializer::rackFromServer(RackType::center, 1, std::nullopt, true);
  EXPECT_EQ(producing->type, RackType::center);
  EXPECT_EQ(producing->state, RackState::produce);
  EXPECT_TRUE(producing->isProducing);
  EXPECT_EQ(producing->startDate, plat::Date{0}) << "1 January 1970 without a start";
  EXPECT_TRUE(producing->adWasShown);
  EXPECT_EQ(BHSerializer::rackFromServer(RackType::right, 1, 5000, false)->startDate, plat::Date{5000});
  EXPECT_EQ(BHSerializer::rackFromServer(RackType::right, 2, 5000, false)->state, RackState::ready);
  for (auto code : {std::optional<int64_t>(5), std::optional<int64_t>(0), std::optional<int64_t>()}) {
    const auto idle = BHSerializer::rackFromServer(RackType::right, code, 5000, true);
    EXPECT_EQ(idle->state, RackState::empty);
    EXPECT_FALSE(idle->isProducing);
    EXPECT_FALSE(idle->startDate);
    EXPECT_EQ(idle->adWasShown, code.has_value()) << "the ads flag comes only with a code";
  }
}

}  // namespace
