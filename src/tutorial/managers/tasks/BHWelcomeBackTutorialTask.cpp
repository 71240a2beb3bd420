#include "tutorial/tasks/BHWelcomeBackTutorialTask.h"

#include <algorithm>
#include <array>

#include "catalogue/BHClientConfig.h"
#include "common/Helpers.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"

namespace {

using Type = BHTutorialTaskType;

// Items that are used up, or that the game brings in its own way, are never the reason to come back.
constexpr std::array kItemsNeverAdvertised{BHItem::Barrow, BHItem::Books,  BHItem::BushRemove, BHItem::License,
                                           BHItem::Phone,  BHItem::Pills,  BHItem::Superpower, BHItem::SpaVoucher,
                                           BHItem::Miner,  BHItem::Hoodoo, BHItem::NeonLamp};

std::shared_ptr<BHTutorialBubbleText> offerBubble(const std::string& itemTitle, const std::string& clientDoorName) {
  const std::string format = plat::Localizer::shared().text("welcome_back_buy_client_item_format");
  return std::make_shared<BHTutorialBubbleText>(BHTutorialBubbleText{
      .closeable = true,
      .rawText = fillingPlaceholders(format, {plat::Value(itemTitle), plat::Value(clientDoorName)})});
}

}  // namespace

BHWelcomeBackBuyClientItemTutorialTask::BHWelcomeBackBuyClientItemTutorialTask(const std::string& itemTitle,
                                                                               const std::string& clientDoorName)
    : BHSingleBubbleTask(Type::WelcomeBackBuyClientItem, offerBubble(itemTitle, clientDoorName)) {}

std::vector<std::pair<BHClient, BHItemOffer>> eligibleClientItemOffers(const BHProfile& player) {
  std::vector<std::pair<BHClient, BHItemOffer>> offers;
  const int64_t cash = player.totalCash();
  const int level = rawValue(player.level());
  for (const auto& [client, offer] : itemOffers()) {
    if (player.items().contains(offer.item) || offer.price >= cash || level < rawValue(offer.level)) continue;
    if (std::find(kItemsNeverAdvertised.begin(), kItemsNeverAdvertised.end(), offer.item) !=
        kItemsNeverAdvertised.end()) {
      continue;
    }
    offers.emplace_back(client, offer);
  }
  return offers;
}

std::shared_ptr<BHTutorialTask> makeWelcomeBackOfferNotice(const BHProfile& player) {
  const auto offers = eligibleClientItemOffers(player);
  if (offers.empty()) return std::make_shared<BHWelcomeBackTasksTutorialTask>();
  const auto& [client, offer] = *plat::Random::shared().pick(offers);
  const BHClientItemTexts* texts = BHClientConfig::item(offer.item);
  return std::make_shared<BHWelcomeBackBuyClientItemTutorialTask>(texts ? texts->title : std::string(),
                                                                  doorName(client));
}
