#include "tutorial/BHTutorialManager.h"

#include <array>
#include <string>

#include "platform/core/Journal.h"

std::string_view name(BHTutorialEvent::Kind kind) {
  static constexpr std::array<std::string_view, 13> kNames{
      "BubbleClose",   "SpeakersMaxXpTip", "NewLevel",           "SpeakersCustomizeChangeTip", "SofaBought",
      "CouchBought",   "LeatherCouchBought", "FloorBought",      "FTSWallBought",              "RastaWallBought",
      "HighTechWallBought", "GraffitiBought", "HighChanged",
  };
  return kNames[static_cast<size_t>(kind)];
}

BHTutorialManager& BHTutorialManager::shared() {
  static BHTutorialManager* manager = new BHTutorialManager();
  return *manager;
}

void BHTutorialManager::handleEvent(const BHTutorialEvent& event) {
  plat::Value::Dict args;
  if (event.kind == BHTutorialEvent::Kind::HighChanged) {
    args.emplace("newHigh", event.newHigh);
    args.emplace("oldHigh", event.oldHigh);
  }
  plat::Journal::shared().record("tutorial", std::string(name(event.kind)), std::move(args));
}
