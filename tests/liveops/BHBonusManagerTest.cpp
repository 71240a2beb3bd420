// The bonus manager: the energy refill around the hour away, the daily bonus notifications and the wheel they
// open, what survives a relaunch, and prizes paid and shown.
#include "app/BHAppWindow.h"
#include "liveops/BHBonusManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Helpers.h"
#include "hud/HudFixture.h"
#include "liveops/BHAdsManager.h"
#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/core/Strings.h"
#include "platform/services/LocalNotifications.h"
#include "platform/view/Window.h"
#include "profile/containers/BHShopContainer.h"
#include "ui/BHAlertView.h"
#include "ui/BHShopTarget.h"

namespace liveops_test {
namespace {

using Manager = BHBonusManager;

// The first screen of the window's navigation: it declares the wheel's segue and counts who asked for it.
class WheelHost : public plat::ViewController {
 public:
  void prepareForSegue(plat::Segue&, const std::any& sender) override {
    ++wheelOpenings;
    fromManager = fromManager && std::any_cast<BHBonusManager*>(&sender) != nullptr;
  }
  int wheelOpenings = 0;
  bool fromManager = true;
};

class BonusManagerTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    plat::Storyboard::define(
        "BonusTest",
        {plat::SceneTemplate("host", [] { return std::make_shared<WheelHost>(); },
                             {plat::SegueTemplate("WeedOfFortuneSegue", plat::SegueKind::Present, "wheel")}),
         plat::SceneTemplate("wheel", [] { return std::make_shared<plat::ViewController>(); })});
    host = std::dynamic_pointer_cast<WheelHost>(plat::Storyboard::named("BonusTest")->instantiate("host"));
    app.setRoot(std::make_shared<plat::NavigationController>(host));
    window = std::static_pointer_cast<plat::Window>(app.window().shared_from_this());
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>(window));
    app.drain();
  }
  // A new start of the managers within one test.
  static void resetShared() {
    BHBonusManager::resetShared();
    BHWeedOfFortune::resetShared();
    BHAlertView::resetShowingFlags();
    BHAdsManager::resetShared();
  }

  // Local wall time on 10 March 2027, plus whole days.
  static plat::Date at(int hour, int minute, int days = 0) { return march(10 + days, hour, minute); }
  void setTime(plat::Date date) { app.clock().set(date); }
  void setHigh(int64_t high) { BHProfile::user()->setHigh(high); }
  // The game goes to the background at noon with that high.
  void leaveWithHigh(int64_t high) {
    setTime(at(12, 0));
    setHigh(high);
    Manager::shared().scheduleEnergyNotification();
  }
  int64_t high() const { return BHProfile::user()->high(); }

  // What the application delegate runs on becoming active, in its order.
  static void activate() {
    auto& m = Manager::shared();
    m.refillEnergyIfDue();
    m.refreshBonuses();
    m.collectDueBonuses();
    m.cancelEnergyNotification();
    m.cancelBonusNotifications();
    m.scheduleDailyBonusNotifications();
  }

  static std::vector<plat::LocalNotification> scheduled(std::string_view category) {
    std::vector<plat::LocalNotification> found;
    for (auto& n : plat::LocalNotifications::shared().scheduled()) {
      if (n.category == category) found.push_back(n);
    }
    return found;
  }
  std::vector<BHAlertView*> alerts() const {
    std::vector<BHAlertView*> found;
    for (const auto& view : window->subviews()) {
      if (auto* alert = dynamic_cast<BHAlertView*>(view.get())) found.push_back(alert);
    }
    return found;
  }
  static std::optional<plat::Value> storedDefault(std::string_view key) {
    return plat::Defaults::standard().getObject(key);
  }

  std::shared_ptr<WheelHost> host;
  std::shared_ptr<plat::Window> window;
};

// ---- energy refill ----------------------------------------------------------------------------------------------

TEST_F(BonusManagerTest, LeavingWithTheHighAt49OrLessSchedulesTheRefillAnHourAhead) {
  leaveWithHigh(49);
  auto energy = scheduled(Manager::kEnergyCategory);
  ASSERT_EQ(energy.size(), 1u);
  EXPECT_EQ(energy[0].fireDate, at(13, 0));
  EXPECT_EQ(energy[0].userInfo.at("high"), plat::Value(1));
  const auto* text = energy[0].userInfo.at("text").getIf<std::string>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->find("50"), std::string::npos) << *text;
  EXPECT_NE(energy[0].body.find("50"), std::string::npos) << energy[0].body;
  EXPECT_FALSE(energy[0].timeZone);
  EXPECT_EQ(plat::Defaults::standard().getDouble(Manager::kEnergyRefillIntervalKey), at(13, 0).sinceEpoch);
  ASSERT_TRUE(Manager::shared().energy);
  EXPECT_EQ(Manager::shared().energy->date, at(13, 0));
  EXPECT_TRUE(plat::Defaults::standard().getDict(Manager::kEnergyCategory));

  // At 50 nothing is scheduled and an earlier refill time is left as it was.
  plat::Defaults::standard().remove(Manager::kEnergyCategory);
  Manager::resetShared();
  plat::LocalNotifications::shared().cancelAll();
  plat::Defaults::standard().set(Manager::kEnergyRefillIntervalKey, 123.0);
  setHigh(50);
  Manager::shared().scheduleEnergyNotification();
  EXPECT_TRUE(scheduled(Manager::kEnergyCategory).empty());
  EXPECT_EQ(plat::Defaults::standard().getDouble(Manager::kEnergyRefillIntervalKey), 123.0);
  EXPECT_FALSE(Manager::shared().energy);
}

TEST_F(BonusManagerTest, ComingBackWithinTheHourDropsTheRefill) {
  leaveWithHigh(30);
  setTime(at(12, 59));
  activate();
  app.drain();
  EXPECT_EQ(high(), 30);
  EXPECT_TRUE(alerts().empty());
  EXPECT_TRUE(scheduled(Manager::kEnergyCategory).empty());
  EXPECT_FALSE(Manager::shared().energy);
  EXPECT_FALSE(storedDefault(Manager::kEnergyRefillIntervalKey));
  EXPECT_FALSE(storedDefault(Manager::kEnergyCategory));
}

TEST_F(BonusManagerTest, ComingBackAfterTheHourTopsTheHighUpTo50WithOnePopup) {
  leaveWithHigh(30);
  setTime(at(13, 1));
  activate();
  app.advance(0.5);
  EXPECT_EQ(high(), 50);
  auto shown = alerts();
  ASSERT_EQ(shown.size(), 1u);
  const std::string message = shown[0]->message.value_or("");
  EXPECT_TRUE(message ==
                  fillingPlaceholders(plat::Localizer::shared().text("notify_high_refill_content1_popup"), {50}) ||
              message == fillingPlaceholders(plat::Localizer::shared().text("notify_high_refill_content2_popup"), {50}))
      << message;
  EXPECT_FALSE(storedDefault(Manager::kEnergyRefillIntervalKey));
}

TEST_F(BonusManagerTest, ATappedEnergyNotificationPaysItsAmountThenTopsUp) {
  leaveWithHigh(30);
  const auto tapped = scheduled(Manager::kEnergyCategory).at(0);
  ASSERT_EQ(tapped.userInfo.at("high"), plat::Value(20));
  setHigh(10);
  setTime(at(12, 30));
  // An alert already up (the notification prompt) gives way to the refill's.
  auto prompt = std::make_shared<BHAlertView>(BHAlertView::Arguments{.title = "Prompt", .frame = window->bounds()});
  prompt->markShowing(BHAlertView::ShowingFlag::notification);
  prompt->show();

  Manager::shared().handleNotification(tapped);
  EXPECT_EQ(prompt->superview(), nullptr);
  EXPECT_FALSE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));
  EXPECT_EQ(high(), 50);
  EXPECT_FALSE(Manager::shared().energy);
  activate();
  app.advance(0.5);
  EXPECT_EQ(high(), 50);
  auto shown = alerts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->message, *tapped.userInfo.at("text").getIf<std::string>());
  EXPECT_FALSE(storedDefault(Manager::kEnergyRefillIntervalKey));

  // A payload without an integer amount pays nothing.
  setHigh(10);
  auto broken = tapped;
  broken.userInfo["high"] = plat::Value("twenty");
  Manager::shared().handleNotification(broken);
  EXPECT_EQ(high(), 10);
}

// ---- daily bonus ------------------------------------------------------------------------------------------------

TEST_F(BonusManagerTest, DailyBonusesAreScheduledAt1620ForTodayWhileAheadAndTheNext20Days) {
  struct Row {
    int hour;
    size_t count;
    int firstDay;
  };
  for (const Row& row : {Row{15, 21, 0}, Row{17, 20, 1}}) {
    resetShared();
    plat::LocalNotifications::shared().cancelAll();
    setTime(at(row.hour, 0));
    activate();
    auto daily = scheduled(Manager::kBonusCategory);
    ASSERT_EQ(daily.size(), row.count) << row.hour;
    for (size_t i = 0; i < daily.size(); ++i) {
      EXPECT_EQ(daily[i].fireDate, at(16, 20, row.firstDay + static_cast<int>(i))) << row.hour << " " << i;
      EXPECT_TRUE(daily[i].userInfo.empty());
      EXPECT_EQ(daily[i].timeZone, "Europe/Berlin");
    }
    ASSERT_EQ(Manager::shared().bonuses.size(), row.count);
    EXPECT_EQ(Manager::shared().bonuses.front().date, daily.front().fireDate);
    EXPECT_EQ(plat::Defaults::standard().getArray(Manager::kBonusCategory)->size(), row.count);
  }
}

TEST_F(BonusManagerTest, PassedDailyBonusesOpenTheWheelOnceWithOneFreeSpin) {
  BHShopTarget::shared().section = "vinyls";
  BHShopTarget::shared().item = "vinyl_1";
  setTime(at(15, 0));
  activate();
  setTime(at(17, 0, 1));  // today's and tomorrow's times have passed
  activate();
  EXPECT_EQ(host->wheelOpenings, 0) << "the wheel opens on a later turn";
  app.advance(1);
  EXPECT_EQ(host->wheelOpenings, 1);
  EXPECT_TRUE(host->fromManager);
  const auto& wheel = BHWeedOfFortune::shared();
  EXPECT_EQ(wheel.state, BHWeedOfFortuneState::freeSpin);
  EXPECT_EQ(wheel.avaliableSpins, 1);
  EXPECT_EQ(plat::Defaults::standard().getInt("weed_of_fortune_avaliable_spins"), 1);
  EXPECT_FALSE(BHShopTarget::shared().section);
  EXPECT_FALSE(BHShopTarget::shared().item);
  // The day after tomorrow onwards is scheduled again.
  EXPECT_EQ(scheduled(Manager::kBonusCategory).size(), 20u);
}

TEST_F(BonusManagerTest, MegaSpinsAreLeftAloneWhenTheWheelOpens) {
  auto& wheel = BHWeedOfFortune::shared();
  wheel.state = BHWeedOfFortuneState::megaSpins;
  wheel.avaliableSpins = 3;
  setTime(at(15, 0));
  activate();
  setTime(at(16, 30));
  activate();
  app.advance(1);
  EXPECT_EQ(host->wheelOpenings, 1);
  EXPECT_EQ(wheel.state, BHWeedOfFortuneState::megaSpins);
  EXPECT_EQ(wheel.avaliableSpins, 3);
}

TEST_F(BonusManagerTest, ATappedDailyBonusOpensTheWheelOnce) {
  setTime(at(15, 0));
  activate();
  setTime(at(16, 21));
  const auto tapped = scheduled(Manager::kBonusCategory).at(0);
  Manager::shared().handleNotification(tapped);
  EXPECT_TRUE(Manager::shared().bonuses.empty());
  activate();
  app.advance(1);
  EXPECT_EQ(host->wheelOpenings, 1);
  EXPECT_EQ(BHWeedOfFortune::shared().avaliableSpins, 1);

  // Without a root navigation the spin is granted all the same.
  app.setRoot(std::make_shared<plat::ViewController>());
  BHWeedOfFortune::shared().avaliableSpins = 0;
  Manager::shared().handleNotification(tapped);
  app.advance(1);
  EXPECT_EQ(BHWeedOfFortune::shared().avaliableSpins, 1);
}

TEST_F(BonusManagerTest, ActivationCancelsItemNotificationsAndBothKindsButNoOthers) {
  auto& notifications = plat::LocalNotifications::shared();
  leaveWithHigh(10);
  notifications.schedule({.id = "offer", .userInfo = {{"item", "vinyl_1"}}, .fireDate = at(18, 0)});
  notifications.schedule({.id = "harvest", .userInfo = {{"type", "harvest_indoor"}}, .fireDate = at(18, 0)});
  notifications.schedule({.id = "old bonus", .category = Manager::kBonusCategory, .fireDate = at(12, 0, 30)});
  activate();
  std::vector<std::string> ids;
  for (const auto& n : notifications.scheduled()) {
    if (n.category != Manager::kBonusCategory) ids.push_back(n.id);
  }
  EXPECT_EQ(ids, std::vector<std::string>{"harvest"});
  EXPECT_EQ(scheduled(Manager::kBonusCategory).size(), 21u);
}

// ---- what survives a relaunch -------------------------------------------------------------------------------------

TEST_F(BonusManagerTest, RememberedNotificationsAreReadOnceAtTheNextStart) {
  leaveWithHigh(10);
  Manager::shared().scheduleDailyBonusNotifications();
  const auto energy = Manager::shared().energy;
  const auto bonuses = Manager::shared().bonuses;
  Manager::resetShared();

  auto& relaunched = Manager::shared();
  ASSERT_TRUE(relaunched.energy);
  EXPECT_EQ(relaunched.energy->userInfo, energy->userInfo);
  EXPECT_EQ(relaunched.energy->title, energy->title);
  EXPECT_EQ(relaunched.energy->date, energy->date);
  ASSERT_EQ(relaunched.bonuses.size(), bonuses.size());
  EXPECT_EQ(relaunched.bonuses.back().date, bonuses.back().date);
  EXPECT_FALSE(storedDefault(Manager::kEnergyCategory));
  EXPECT_FALSE(storedDefault(Manager::kBonusCategory));
}

TEST_F(BonusManagerTest, StrangeRememberedValuesAreIgnoredOrTakeTheirDefaults) {
  setTime(at(12, 0));
  auto& defaults = plat::Defaults::standard();
  defaults.set(Manager::kEnergyCategory, "not a record");
  defaults.set(Manager::kBonusCategory, plat::Value::Array{plat::Value::Dict{}, plat::Value(7)});
  EXPECT_FALSE(Manager::shared().energy);
  EXPECT_TRUE(Manager::shared().bonuses.empty());
  EXPECT_FALSE(storedDefault(Manager::kEnergyCategory));
  EXPECT_FALSE(storedDefault(Manager::kBonusCategory));

  Manager::resetShared();
  defaults.set(Manager::kEnergyCategory,
               plat::Value::Dict{{"date", "tomorrow"}, {"title", 3}, {"userInfo", plat::Value::Array{}}});
  defaults.set(Manager::kBonusCategory, plat::Value::Array{plat::Value::Dict{{"date", at(16, 20)}}});
  auto& manager = Manager::shared();
  ASSERT_TRUE(manager.energy);
  EXPECT_EQ(manager.energy->date, at(12, 0));
  EXPECT_EQ(manager.energy->title, "");
  EXPECT_TRUE(manager.energy->userInfo.empty());
  ASSERT_EQ(manager.bonuses.size(), 1u);
  EXPECT_EQ(manager.bonuses[0].date, at(16, 20));

  // A due energy record without an amount pays nothing and is dropped.
  setHigh(10);
  setTime(at(12, 1));
  manager.collectDueBonuses();
  EXPECT_EQ(high(), 10);
  EXPECT_FALSE(manager.energy);
}

// ---- prizes -----------------------------------------------------------------------------------------------------

TEST_F(BonusManagerTest, AGrantPaysAtOnceAndShowsThePrize) {
  plat::ImageCatalog::shared().setForTesting({{"prize", {80, 80}}});
  struct Row {
    int64_t cash;
    bool overlay;
  };
  for (const Row& row : {Row{0, false}, Row{250, true}}) {
    SCOPED_TRACE(row.cash);
    auto user = BHProfile::user();
    const int64_t cashBefore = user->totalCash();
    plat::Defaults::standard().remove("kCash");
    const BHBonusItem item{.stockItems = {{"watering_big", 2}, {"vinyl_3", 1}}, .cash = row.cash, .imageName = "prize"};
    auto& stock = user->shopContainer->stock;
    const int64_t bigBefore = stock["watering_big"], vinylBefore = stock["vinyl_3"];

    Manager::shared().grantBonus(item, "Prize", "You won", std::nullopt, std::nullopt, nullptr, row.overlay);
    EXPECT_EQ(user->totalCash(), cashBefore + row.cash);
    EXPECT_EQ(storedValue("kCash").has_value(), row.cash > 0);
    EXPECT_EQ(stock["watering_big"], bigBefore + 2);
    EXPECT_EQ(stock["vinyl_3"], vinylBefore + 1);

    app.advance(0.5);
    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title, "Prize");
    EXPECT_EQ(shown[0]->messageLabel->textColor(), plat::Color::white());
    ASSERT_FALSE(shown[0]->imageViews.empty());
    const auto& first = shown[0]->imageViews.front();
    const auto copies =
        std::count_if(shown[0]->contentView->subviews().begin(), shown[0]->contentView->subviews().end(),
                      [&](const plat::ViewPtr& view) { return view->frame() == first->frame().offsetBy(15, 15); });
    EXPECT_EQ(copies, row.overlay ? 1 : 0);
    ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
    app.advance(0.5);
    EXPECT_TRUE(alerts().empty());
  }

  // No window: no alert, still paid.
  BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
  const int64_t cashBefore = BHProfile::user()->totalCash();
  Manager::shared().grantBonus(BHBonusItem{.cash = 10}, "Prize", "You won");
  EXPECT_EQ(BHProfile::user()->totalCash(), cashBefore + 10);
  EXPECT_TRUE(alerts().empty());
}

TEST_F(BonusManagerTest, TheFirstExtraButtonAsksForTheDoublingAdFromThePresentingScreen) {
  BHAdsParameters::shared().attPrompt = false;
  auto& ads = BHAdsManager::shared();
  app.advance(1);  // the ad service starts
  struct Row {
    std::shared_ptr<plat::ViewController> presenting;
    size_t tapped;
    bool adAsked;
  };
  for (const Row& row : {Row{host, 0, false}, Row{nullptr, 1, false}, Row{host, 1, true}}) {
    SCOPED_TRACE(row.tapped);
    ads.tag.reset();
    Manager::shared().grantBonus(BHBonusItem{.cash = 1}, "Prize", "Double it?", std::vector<std::string>{"Double"},
                                 std::nullopt, row.presenting);
    app.advance(0.5);
    ASSERT_TRUE(app.tap(BHAlertView::buttonId(row.tapped)));
    app.advance(0.5);
    EXPECT_EQ(ads.tag == BHAdTag::X2Bonus, row.adAsked);
  }
}

}  // namespace
}  // namespace liveops_test
