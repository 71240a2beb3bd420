#include "shop/BHShopLinks.h"

#include "platform/core/Settings.h"

std::string gameStorePage() {
  const auto& settings = plat::Settings::shared();
  return settings.get("app.storePageUrl", "itms-apps://itunes.apple.com/app/id") + settings.get("app.storeId", "");
}

std::string soundtrackPage() { return plat::Settings::shared().get("links.music", "https://www.budhaven.game/music"); }

namespace {

std::string fixedRecordPage(BHVinyl vinyl) { return soundtrackPage() + "/" + std::string(rawValue(vinyl)); }

}  // namespace

std::optional<std::string> recordStorePage(BHVinyl vinyl) {
  if (auto link = storeLink(vinyl)) return link;
  if (vinyl == BHVinyl::AllNight || vinyl == BHVinyl::TopOff) return fixedRecordPage(vinyl);
  return std::nullopt;
}

std::optional<std::string> recordStreamPage(BHVinyl vinyl) {
  if (auto link = streamLink(vinyl)) return link;
  if (vinyl == BHVinyl::Lunaverde) return fixedRecordPage(vinyl);
  return std::nullopt;
}
