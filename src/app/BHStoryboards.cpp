#include "app/BHStoryboards.h"

#include <map>
#include <string_view>
#include <utility>

#include "app/BHAppDelegate.h"
#include "app/BHAppWindow.h"
#include "app/BHFirstLaunchPopupViewController.h"
#include "app/BHLoadingViewController.h"
#include "app/BHMainViewController.h"
#include "app/BHPauseViewController.h"
#include "app/BHPrivacyPolicyPopUpViewController.h"
#include "app/BHResourcesManager.h"
#include "app/BHWhatsNewViewController.h"
#include "audio/BHJukeboxViewController.h"
#include "backend/BHDeleteAccountViewController.h"
#include "backend/BHLoginViewController.h"
#include "backend/BHNoGameCenterViewController.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSegue.h"
#include "clients/BHClientDescriptionViewController.h"
#include "clients/BHClientItemViewController.h"
#include "clients/BHHashClientViewController.h"
#include "clients/BHLockerClientViewController.h"
#include "clients/BHRVClientViewController.h"
#include "clients/BHSpacebarClientViewController.h"
#include "clients/BHWeedClientViewController.h"
#include "common/Helpers.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "devices/WeedMachineViewController.h"
#include "hud/BHCurrencyStores.h"
#include "hud/BHDailyVipBonusPopup.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHATTViewController.h"
#include "liveops/BHAdsPopupViewController.h"
#include "minigames/BHBasketballGameViewController.h"
#include "minigames/BHWeedOfFortuneViewController.h"
#include "plants/BHAlienWeedViewController.h"
#include "plants/BHBackyardViewController.h"
#include "plants/BHBasementWeedViewController.h"
#include "plants/BHWeedInfoViewController.h"
#include "plants/BHWeedViewController.h"
#include "platform/view/NavigationController.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "progression/BHAchivementsViewController.h"
#include "progression/BHClaimEventRewardViewController.h"
#include "progression/BHComicsListViewController.h"
#include "progression/BHComicsViewController.h"
#include "progression/BHEventViewController.h"
#include "progression/BHFriendsComicsViewController.h"
#include "progression/BHLevelCompleteViewController.h"
#include "rooms_home/BHBasementLockViewController.h"
#include "rooms_home/BHBasementViewController.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "rooms_outer/BHBackyardRoomViewController.h"
#include "rooms_outer/BHLockerRoomViewController.h"
#include "rooms_outer/BHRVViewController.h"
#include "rooms_outer/BHSpacebarViewController.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"
#include "rooms_outer/BHWarpViewController.h"
#include "runner/BHSkatersGameViewController.h"
#include "shop/BHFreeStuffViewController.h"
#include "shop/BHInventoryViewController.h"
#include "shop/BHShopItemViewController.h"
#include "shop/BHShopViewController.h"
#include "social/BHGiftViewController.h"
#include "social/BHGiftsMessageViewController.h"
#include "social/BHGiftsViewController.h"
#include "social/BHNewFriendsViewController.h"
#include "social/BHProfileViewController.h"
#include "social/BHSearchFriendsViewController.h"
#include "social/BHVisitsLogViewController.h"
#include "tasks/BHTaskCompleteViewController.h"
#include "ui/BHEmptyPopupViewController.h"
#include "ui/BHHatChangeViewController.h"

namespace {

std::map<std::string, BHScreens::Factory, std::less<>>& registry() {
  static std::map<std::string, BHScreens::Factory, std::less<>> factories;
  return factories;
}

constexpr double kReplaceRootFade = 0.5;

}  // namespace

void BHReplaceRootSegue::perform() {
  auto* nav = dynamic_cast<plat::NavigationController*>(&source());
  if (!nav) return;
  auto destination = this->destination();
  plat::anim::crossDissolve(nav->view(), {.duration = kReplaceRootFade, .curve = plat::Curve::EaseInOut},
                            [nav, destination] { nav->setViewControllers({destination}, false); });
}

plat::ViewControllerPtr BHScreens::make(std::string_view identifier) {
  auto it = registry().find(identifier);
  if (it != registry().end() && it->second) {
    if (auto screen = it->second()) return screen;
  }
  return nullptr;
}

void BHScreens::registerScreen(std::string identifier, Factory factory) {
  registry().insert_or_assign(std::move(identifier), std::move(factory));
}

std::vector<std::string> BHScreens::identifiers() {
  std::vector<std::string> ids;
  for (const auto& [id, factory] : registry()) ids.push_back(id);
  return ids;
}

namespace {

using plat::SceneTemplate;
using plat::SegueKind;
using plat::SegueTemplate;

SceneTemplate scene(std::string id, std::vector<SegueTemplate> segues = {}) {
  return SceneTemplate(
      id, [id] { return BHScreens::make(id); }, std::move(segues));
}

SegueTemplate replaceRoot(BHSegue segue, std::string destination) {
  return SegueTemplate(std::string(rawValue(segue)), SegueKind::Custom, std::move(destination))
      .madeBy([id = std::string(rawValue(segue))](plat::ViewController& source, plat::ViewControllerPtr dst) {
        return std::make_unique<BHReplaceRootSegue>(id, source, std::move(dst));
      });
}

// Screens presented over another: faded in (the presenter's preparation may hand them its own fade) over what
// stays underneath.
SegueTemplate present(BHSegue segue, std::string destination) {
  return SegueTemplate(std::string(rawValue(segue)), SegueKind::Present, std::move(destination))
      .withStyle(plat::ModalStyle::Custom)
      .withTransition(plat::TransitionStyle::CrossDissolve);
}

// The mini-games, over the whole game: the screens under them go (and the lesson's bubble with the dashboard, which
// comes back as they end).
SegueTemplate presentGame(BHSegue segue, std::string destination) {
  return SegueTemplate(std::string(rawValue(segue)), SegueKind::Present, std::move(destination))
      .withStyle(plat::ModalStyle::FullScreen)
      .withTransition(plat::TransitionStyle::CrossDissolve);
}

SegueTemplate presentNamed(std::string segue, std::string destination) {
  return SegueTemplate(std::move(segue), SegueKind::Present, std::move(destination))
      .withStyle(plat::ModalStyle::Custom)
      .withTransition(plat::TransitionStyle::CrossDissolve);
}

// The cash and coin banks, for every screen where a price can be more than the player has.
std::vector<SegueTemplate> storeSegues(std::vector<SegueTemplate> others) {
  others.push_back(present(BHSegue::BankSegue, BHBankViewController::kIdentifier));
  others.push_back(present(BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier));
  return others;
}

constexpr char kLoading[] = "BHLoadingViewController";
constexpr char kMain[] = "BHMainViewController";

}  // namespace

void defineStoryboards() {
  // A redefinition starts from the game's own screens: whatever was registered since is forgotten.
  registry().clear();
  registry().insert_or_assign(BHScreens::Start, [] {
    auto login = std::make_shared<BHLoginViewController>();
    login->shell = {.resourcesLoaded = [] { return BHResourcesManager::shared().loaded(); },
                    .showLoading = [] { BHAppDelegate::shared().showLoadingScreen(); },
                    .showMain = [] { BHAppDelegate::shared().showMainScreen(); },
                    .prepareEvent =
                        [](plat::ViewController& destination, std::optional<BHAppEventType> event) {
                          if (auto* screen = dynamic_cast<BHEventViewController*>(&destination)) {
                            screen->currentEventType = event;
                          }
                        }};
    return login;
  });
  registry().insert_or_assign("BHDeleteAccountViewController",
                              [] { return std::make_shared<BHDeleteAccountViewController>(); });
  registry().insert_or_assign("BHComicsViewController", [] { return std::make_shared<BHComicsViewController>(); });
  registry().insert_or_assign("BHLevelCompleteViewController",
                              [] { return std::make_shared<BHLevelCompleteViewController>(); });
  registry().insert_or_assign("BHAchivementsViewController",
                              [] { return std::make_shared<BHAchivementsViewController>(); });
  registry().insert_or_assign("BHEventViewController", [] { return std::make_shared<BHEventViewController>(); });
  registry().insert_or_assign(BHClaimEventRewardViewController::kIdentifier,
                              [] { return std::make_shared<BHClaimEventRewardViewController>(); });
  registry().insert_or_assign("BHComicsListViewController",
                              [] { return std::make_shared<BHComicsListViewController>(); });
  registry().insert_or_assign("BHFriendsComicsViewController",
                              [] { return std::make_shared<BHFriendsComicsViewController>(); });
  registry().insert_or_assign(kLoading, [] { return std::make_shared<BHLoadingViewController>(); });
  registry().insert_or_assign(kMain, [] { return std::make_shared<BHMainViewController>(); });
  registry().insert_or_assign("BHVisitsLogViewController",
                              [] { return std::make_shared<BHVisitsLogViewController>(); });
  registry().insert_or_assign(BHProfileViewController::kIdentifier,
                              [] { return std::make_shared<BHProfileViewController>(); });
  registry().insert_or_assign(BHSearchFriendsViewController::kIdentifier,
                              [] { return std::make_shared<BHSearchFriendsViewController>(); });
  registry().insert_or_assign("BHNewFriendsViewController", [] {
    auto friends = std::make_shared<BHNewFriendsViewController>();
    friends->openGifts = [](const std::map<std::string, std::string>& gift) {
      auto main = std::dynamic_pointer_cast<BHMainViewController>(BHAppWindow::shared().rootController());
      auto dashboard = main ? main->dashboardViewController.lock() : nullptr;
      if (dashboard) dashboard->performSegue(rawValue(BHSegue::GiftsSegue), gift);
    };
    friends->resourcesLoaded = [] { return BHResourcesManager::shared().loaded(); };
    friends->showLoading = [] { BHAppDelegate::shared().showLoadingScreen(); };
    return friends;
  });
  registry().insert_or_assign("BHPauseViewController", [] { return std::make_shared<BHPauseViewController>(); });
  registry().insert_or_assign("BHWhatsNewViewController", [] { return std::make_shared<BHWhatsNewViewController>(); });
  registry().insert_or_assign("BHPrivacyPolicyPopUpViewController",
                              [] { return std::make_shared<BHPrivacyPolicyPopUpViewController>(); });
  registry().insert_or_assign("BHFirstLaunchPopupViewController",
                              [] { return std::make_shared<BHFirstLaunchPopupViewController>(); });
  registry().insert_or_assign("BHHatChangeViewController",
                              [] { return std::make_shared<BHHatChangeViewController>(); });
  registry().insert_or_assign("BHJukeboxViewController", [] { return std::make_shared<BHJukeboxViewController>(); });
  registry().insert_or_assign(BHBankViewController::kIdentifier,
                              [] { return std::make_shared<BHBankViewController>(); });
  registry().insert_or_assign(BHHighViewController::kIdentifier,
                              [] { return std::make_shared<BHHighViewController>(); });
  registry().insert_or_assign(BHCoinBankViewController::kIdentifier,
                              [] { return std::make_shared<BHCoinBankViewController>(); });
  registry().insert_or_assign(BHDailyVipBonusPopup::kIdentifier,
                              [] { return std::make_shared<BHDailyVipBonusPopup>(); });
  registry().insert_or_assign(BHScreens::Dashboard, [] {
    auto dashboard = BHDashboardViewController::make();
    dashboard->whatsNewCheck = [](plat::ViewController& shown) {
      BHWhatsNewViewController::showWhatsNewIfNeeded(shown);
    };
    return dashboard;
  });
  registry().insert_or_assign("BHWeedClientViewController",
                              [] { return std::make_shared<BHWeedClientViewController>(); });
  registry().insert_or_assign("BHLockerClientViewController",
                              [] { return std::make_shared<BHLockerClientViewController>(); });
  registry().insert_or_assign("BHRVClientViewController", [] { return std::make_shared<BHRVClientViewController>(); });
  registry().insert_or_assign("BHSpacebarClientViewController",
                              [] { return std::make_shared<BHSpacebarClientViewController>(); });
  registry().insert_or_assign("BHClientItemViewController",
                              [] { return std::make_shared<BHClientItemViewController>(); });
  registry().insert_or_assign("BHClientDescriptionViewController",
                              [] { return std::make_shared<BHClientDescriptionViewController>(); });
  registry().insert_or_assign("BHInventoryViewController",
                              [] { return std::make_shared<BHInventoryViewController>(); });
  registry().insert_or_assign("BHShopItemViewController", [] { return std::make_shared<BHShopItemViewController>(); });
  registry().insert_or_assign("BHFreeStuffViewController",
                              [] { return std::make_shared<BHFreeStuffViewController>(); });
  registry().insert_or_assign("BHSpaceshipTravelViewController",
                              [] { return std::make_shared<BHSpaceshipTravelViewController>(); });
  registry().insert_or_assign("BHLockerRoomViewController",
                              [] { return std::make_shared<BHLockerRoomViewController>(); });
  registry().insert_or_assign("BHAlienWeedViewController",
                              [] { return std::make_shared<BHAlienWeedViewController>(); });
  registry().insert_or_assign("BHATTViewController", [] { return std::make_shared<BHATTViewController>(); });
  registry().insert_or_assign("BHAdsPopupViewController", [] { return std::make_shared<BHAdsPopupViewController>(); });
  registry().insert_or_assign("BHWeedInfoViewController", [] { return std::make_shared<BHWeedInfoViewController>(); });
  registry().insert_or_assign("BHOutOfProductInfoViewController",
                              [] { return std::make_shared<BHOutOfProductInfoViewController>(); });
  registry().insert_or_assign("WeedMachineViewController",
                              [] { return std::make_shared<WeedMachineViewController>(); });
  registry().insert_or_assign(BHBackyardRoomViewController::kIdentifier,
                              [] { return std::make_shared<BHBackyardRoomViewController>(); });
  registry().insert_or_assign("BHBackyardViewController", [] { return std::make_shared<BHBackyardViewController>(); });
  registry().insert_or_assign("BHNoGameCenterViewController",
                              [] { return std::make_shared<BHNoGameCenterViewController>(); });
  registry().insert_or_assign("BHWarpViewController", [] { return std::make_shared<BHWarpViewController>(); });
  registry().insert_or_assign(std::string(storyboardIdentifier(BHRoom::RV)),
                              [] { return std::make_shared<BHRVViewController>(); });
  registry().insert_or_assign(std::string(storyboardIdentifier(BHRoom::Spacebar)),
                              [] { return std::make_shared<BHSpacebarViewController>(); });
  registry().insert_or_assign(BHWeedRoomViewController::kIdentifier,
                              [] { return std::make_shared<BHWeedRoomViewController>(); });
  registry().insert_or_assign("BHShopViewController", [] { return std::make_shared<BHShopViewController>(); });
  registry().insert_or_assign("BHWeedViewController", [] { return std::make_shared<BHWeedViewController>(); });
  registry().insert_or_assign("BHBasementLockViewController",
                              [] { return std::make_shared<BHBasementLockViewController>(); });
  registry().insert_or_assign("BHEmptyPopupViewController",
                              [] { return std::make_shared<BHEmptyPopupViewController>(); });
  registry().insert_or_assign(BHBasementViewController::kIdentifier,
                              [] { return std::make_shared<BHBasementViewController>(); });
  registry().insert_or_assign("BHBasementWeedViewController",
                              [] { return std::make_shared<BHBasementWeedViewController>(); });
  registry().insert_or_assign("BHHashClientViewController",
                              [] { return std::make_shared<BHHashClientViewController>(); });
  registry().insert_or_assign(BHTaskCompleteViewController::kIdentifier,
                              [] { return std::make_shared<BHTaskCompleteViewController>(); });
  registry().insert_or_assign(BHWeedOfFortuneViewController::kIdentifier,
                              [] { return std::make_shared<BHWeedOfFortuneViewController>(); });
  registry().insert_or_assign(BHBasketballGameViewController::kIdentifier,
                              [] { return std::make_shared<BHBasketballGameViewController>(); });
  BHBasketballGameScene::defineSceneFiles();
  registry().insert_or_assign("BHGiftsViewController", [] { return std::make_shared<BHGiftsViewController>(); });
  registry().insert_or_assign("BHGiftsMessageViewController",
                              [] { return std::make_shared<BHGiftsMessageViewController>(); });
  registry().insert_or_assign("BHGiftViewController", [] { return std::make_shared<BHGiftViewController>(); });
  registry().insert_or_assign(BHSkatersGameViewController::kIdentifier,
                              [] { return std::make_shared<BHSkatersGameViewController>(); });

  std::vector<SceneTemplate> main;
  main.emplace_back(
      "BHNavigationController",
      // The start screen comes from its scene, so it has the scene's segues (the privacy pop-up, links).
      [] {
        return std::make_shared<plat::NavigationController>(
            plat::Storyboard::named("Main")->instantiate(BHScreens::Start));
      },
      std::vector<SegueTemplate>{replaceRoot(BHSegue::StartSegue, BHScreens::Start),
                                 replaceRoot(BHSegue::LoadingSegue, kLoading), replaceRoot(BHSegue::MainSegue, kMain)},
      true);
  main.push_back(
      scene(BHScreens::Start, {present(BHSegue::PrivacyPolicy, "BHPrivacyPolicyPopUpViewController"),
                               present(BHSegue::MinigameEventSegue, "BHEventViewController"),
                               present(BHSegue::WeedOfFortuneSegue, "BHWeedOfFortuneViewController"),
                               presentGame(BHSegue::OpenSkatersGame, BHSkatersGameViewController::kIdentifier),
                               presentGame(BHSegue::OpenBasketballGame, "BHBasketballGameViewController")}));
  main.push_back(scene(kLoading));
  main.push_back(scene(
      kMain,
      {SegueTemplate("DashboardEmbedSegue", SegueKind::Embed, BHScreens::Dashboard).inContainer("main.dashboard"),
       present(BHSegue::NewLevelSegue, "BHLevelCompleteViewController"),
       present(BHSegue::TaskCompleteSegue, "BHTaskCompleteViewController"),
       present(BHSegue::ComicsSegue, "BHComicsViewController"), present(BHSegue::ShopSegue, "BHShopViewController"),
       present(BHSegue::BankSegue, BHBankViewController::kIdentifier),
       present(BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier),
       present(BHSegue::HighSegue, BHHighViewController::kIdentifier),
       present(BHSegue::GoHomeSegue, "BHFriendsComicsViewController"), present(BHSegue::LoadResourcesSegue, kLoading),
       present(BHSegue::WeedOfFortuneSegue, "BHWeedOfFortuneViewController"),
       present(BHSegue::VipDailyBonusSegue, "BHDailyVipBonusPopup"),
       present(BHSegue::MinigameEventSegue, "BHEventViewController"),
       presentGame(BHSegue::OpenSkatersGame, "BHSkatersGameViewController"),
       presentGame(BHSegue::OpenBasketballGame, "BHBasketballGameViewController")}));
  main.push_back(
      scene(BHScreens::Dashboard, {present(BHSegue::PauseSegue, "BHPauseViewController"),
                                   present(BHSegue::WhatsnewSegue, "BHWhatsNewViewController"),
                                   present(BHSegue::WeedInfoSegue, "BHWeedInfoViewController"),
                                   present(BHSegue::BlackboardSegue, BHTaskCompleteViewController::kIdentifier),
                                   present(BHSegue::GiftsSegue, "BHGiftsViewController"),
                                   present(BHSegue::WrapGiftSegue, "BHGiftsMessageViewController"),
                                   present(BHSegue::BackFromFriendSegue, "BHFriendsComicsViewController"),
                                   present(BHSegue::SpaceshipTravelSegue, "BHSpaceshipTravelViewController"),
                                   present(BHSegue::FriendsSegue, "BHNewFriendsViewController"),
                                   present(BHSegue::NewFriendsSegue, "BHNewFriendsViewController"),
                                   present(BHSegue::CoinBankSegue, BHCoinBankViewController::kIdentifier)}));
  // Nothing of the inventory's own performs "OpenShopItem": its holdings show their texts in an alert.
  main.push_back(scene("BHInventoryViewController",
                       storeSegues({present(BHSegue::ItemSegue, "BHClientItemViewController"),
                                    present(BHSegue::OpenShopItem, "BHShopItemViewController"),
                                    present(BHSegue::ClientDescriptionSegue, "BHClientDescriptionViewController")})));
  main.push_back(scene("BHShopItemViewController"));
  main.push_back(scene("BHPauseViewController", {presentNamed("ComicsListSegue", "BHComicsListViewController"),
                                                 presentNamed("OpenInventorySegue", "BHInventoryViewController"),
                                                 presentNamed("HatChangeSegue", "BHHatChangeViewController"),
                                                 presentNamed("DeleteAccountSegue", "BHDeleteAccountViewController"),
                                                 present(BHSegue::MinigameEventSegue, "BHEventViewController"),
                                                 present(BHSegue::NoGamecenterSegue, "BHNoGameCenterViewController")}));
  for (BHRoom room : allCases<BHRoom>()) {
    std::vector<SegueTemplate> segues;
    if (room == BHRoom::Spacebar) segues.push_back(presentNamed("JukeboxSegue", "BHJukeboxViewController"));
    if (room == BHRoom::Spacebar)
      segues.push_back(presentNamed(std::string(rawValue(BHSegue::WeedInfoSegue)), "BHOutOfProductInfoViewController"));
    if (room == BHRoom::Backyard) {
      segues.push_back(presentNamed(std::string(rawValue(BHSegue::WeedMachineSegue)), "WeedMachineViewController"));
      segues.push_back(
          SegueTemplate(std::string(rawValue(BHSegue::PlantsSegue)), SegueKind::Embed, "BHBackyardViewController")
              .inContainer("backyard.plants"));
      segues.push_back(present(BHSegue::SpaceshipTravelSegue, "BHSpaceshipTravelViewController"));
    }
    if (room == BHRoom::Weed) {
      segues.push_back(present(BHSegue::ClientSegue, "BHWeedClientViewController"));
      segues.push_back(
          SegueTemplate(std::string(rawValue(BHSegue::PlantsSegue)), SegueKind::Embed, "BHWeedViewController")
              .inContainer("weedRoom.plants"));
      for (auto [segue, destination] : std::initializer_list<std::pair<BHSegue, const char*>>{
               {BHSegue::AchivementsSegue, "BHAchivementsViewController"},
               {BHSegue::OpenBlackboardSegue, "BHTaskCompleteViewController"},
               {BHSegue::OpenGiftSegue, "BHGiftViewController"},
               {BHSegue::OpenEvacuationPlanSegue, "BHEmptyPopupViewController"},
               {BHSegue::ItemSegue, "BHClientItemViewController"},
               {BHSegue::OpenInventorySegue, "BHInventoryViewController"},
               {BHSegue::BasementLockViewSegue, "BHBasementLockViewController"},
               {BHSegue::WeedOfFortuneSegue, "BHWeedOfFortuneViewController"},
               {BHSegue::VisitsLogSeque, "BHVisitsLogViewController"}})
        segues.push_back(present(segue, destination));
    }
    if (room == BHRoom::Locker) {
      segues.push_back(present(BHSegue::ClientSegue, "BHLockerClientViewController"));
      segues.push_back(
          SegueTemplate(std::string(rawValue(BHSegue::PlantsSegue)), SegueKind::Embed, "BHAlienWeedViewController")
              .inContainer("locker.plants"));
    }
    if (room == BHRoom::Basement) {
      segues.push_back(present(BHSegue::ClientSegue, "BHHashClientViewController"));
      segues.push_back(present(BHSegue::ItemSegue, "BHClientItemViewController"));
      segues.push_back(
          SegueTemplate(std::string(rawValue(BHSegue::PlantsSegue)), SegueKind::Embed, "BHBasementWeedViewController")
              .inContainer("basement.plants"));
    }
    if (room == BHRoom::RV) segues.push_back(present(BHSegue::ClientSegue, "BHRVClientViewController"));
    if (room == BHRoom::Spacebar) {
      segues.push_back(present(BHSegue::ClientSegue, "BHSpacebarClientViewController"));
      segues.push_back(present(BHSegue::SpaceshipTravelSegue, "BHSpaceshipTravelViewController"));
    }
    main.push_back(scene(std::string(storyboardIdentifier(room)), std::move(segues)));
  }
  for (const char* id : {"BHWeedClientViewController", "BHLockerClientViewController", "BHRVClientViewController",
                         "BHSpacebarClientViewController", "BHHashClientViewController"}) {
    main.push_back(scene(id, storeSegues({present(BHSegue::ItemSegue, "BHClientItemViewController"),
                                          present(BHSegue::WeedInfoSegue, "BHOutOfProductInfoViewController"),
                                          present(BHSegue::ComicsSegue, "BHComicsViewController"),
                                          present(BHSegue::WeedOfFortuneSegue, "BHWeedOfFortuneViewController"),
                                          present(BHSegue::WarpSegue, "BHWarpViewController")})));
  }
  main.push_back(scene("BHJukeboxViewController", storeSegues({})));
  main.push_back(scene("BHClientItemViewController", storeSegues({})));
  main.push_back(
      scene("BHShopViewController", storeSegues({present(BHSegue::FreeStuffSegue, "BHFreeStuffViewController")})));
  main.push_back(scene(BHBasketballGameViewController::kIdentifier,
                       {present(BHSegue::ShopSegue, "BHShopViewController"),
                        present(BHSegue::ClaimRewardEventSegue, BHClaimEventRewardViewController::kIdentifier)}));
  // The event screen starts the way to compete; the screens that record a result show the medal it won.
  main.push_back(
      scene("BHEventViewController", {presentGame(BHSegue::OpenSkatersGame, BHSkatersGameViewController::kIdentifier),
                                      presentGame(BHSegue::OpenBasketballGame, "BHBasketballGameViewController"),
                                      present(BHSegue::NewFriendsSegue, "BHNewFriendsViewController")}));
  main.push_back(scene(BHSkatersGameViewController::kIdentifier,
                       {present(BHSegue::FriendsSegue, "BHNewFriendsViewController"),
                        present(BHSegue::ClaimRewardEventSegue, BHClaimEventRewardViewController::kIdentifier)}));
  main.push_back(scene("BHNewFriendsViewController",
                       {present(BHSegue::ClaimRewardEventSegue, BHClaimEventRewardViewController::kIdentifier),
                        present(BHSegue::SearchFriensSegue, "BHSearchFriendsViewController"),
                        present(BHSegue::ProfileSegue, "BHProfileViewController"),
                        present(BHSegue::GoToFriendsSegue, "BHFriendsComicsViewController"),
                        present(BHSegue::SpaceshipTravelSegue, "BHSpaceshipTravelViewController")}));
  main.push_back(scene(BHClaimEventRewardViewController::kIdentifier));
  main.push_back(scene("BHSearchFriendsViewController"));
  main.push_back(scene("BHProfileViewController"));
  main.push_back(scene("BHComicsListViewController", {presentNamed("ComicsFromListSegue", "BHComicsViewController")}));
  for (const char* id : {"BHLevelCompleteViewController", "BHTaskCompleteViewController",
                         "BHComicsViewController",        "BHFriendsComicsViewController",
                         "BHWeedOfFortuneViewController", "BHDailyVipBonusPopup",
                         "BHWhatsNewViewController",      "BHPrivacyPolicyPopUpViewController",
                         "BHHatChangeViewController",     "BHDeleteAccountViewController",
                         "BHNoGameCenterViewController",  "BHWeedInfoViewController",
                         "BHWarpViewController",          "BHClientDescriptionViewController",
                         "BHGiftsViewController",         "BHSpaceshipTravelViewController",
                         "BHAchivementsViewController",   "BHGiftViewController",
                         "BHEmptyPopupViewController",    "BHBasementLockViewController",
                         "BHFreeStuffViewController",     "BHWeedViewController",
                         "BHVisitsLogViewController"}) {
    main.push_back(scene(id));
  }
  for (const char* id :
       {BHBankViewController::kIdentifier, BHHighViewController::kIdentifier, BHCoinBankViewController::kIdentifier}) {
    main.push_back(scene(id));
  }
  main.push_back(scene("BHOutOfProductInfoViewController"));
  main.push_back(scene("WeedMachineViewController"));
  main.push_back(scene("BHBackyardViewController"));
  main.push_back(scene("BHAlienWeedViewController"));
  main.push_back(scene("BHBasementWeedViewController"));
  main.push_back(scene("BHGiftsMessageViewController"));
  plat::Storyboard::define("Main", std::move(main));
  for (const char* name : {"Shops_iPhone", "Shops_iPad"}) {
    plat::Storyboard::define(name, {scene("BHFirstLaunchPopupViewController"), scene("BHAdsPopupViewController")});
  }
  for (const char* name : {"Infos_iPhone", "Infos_iPad"})
    plat::Storyboard::define(name, {scene("BHATTViewController")});
}
