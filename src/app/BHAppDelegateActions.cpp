// The action words of pushes and in-game messages: screens to open, gifts to grant, the store page.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/BHAppDelegate.h"
#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHShopItem.h"
#include "common/Helpers.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/core/Url.h"
#include "platform/services/System.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "shop/BHShopLinks.h"
#include "tasks/BHTasksManager.h"
#include "ui/BHShopTarget.h"

namespace {

enum class ActionKind { Screen, ItemGift, CashGift, RateUs };

struct ActionWord {
  std::string_view word;
  ActionKind kind;
  BHSegue segue = BHSegue::ShopSegue;
  std::optional<std::string_view> section{};
};

// Searched in this order; the first word found in the text decides.
constexpr std::array<ActionWord, 13> kActionWords{{
    {"x2cash", ActionKind::Screen, BHSegue::BankSegue},
    {"50off", ActionKind::Screen, BHSegue::BankSegue},
    {"x2high", ActionKind::Screen, BHSegue::HighSegue},
    {"gift_item", ActionKind::ItemGift},
    {"watering", ActionKind::Screen, BHSegue::ShopSegue, "watering"},
    {"seeds", ActionKind::Screen, BHSegue::ShopSegue, "seeds"},
    {"pots", ActionKind::Screen, BHSegue::ShopSegue, "pots"},
    {"fertilizers", ActionKind::Screen, BHSegue::ShopSegue, "fertilizers"},
    {"customize", ActionKind::Screen, BHSegue::ShopSegue, "customizes"},
    {"vinyl", ActionKind::Screen, BHSegue::ShopSegue, "vinyl"},
    {"bundles", ActionKind::Screen, BHSegue::ShopSegue, "bundles"},
    {"gift_cash", ActionKind::CashGift},
    {"rateUs", ActionKind::RateUs},
}};

// The value after the one "=" of the text. A text with more than one (gift_cash=5=6=7) is refused rather than
// read as its second piece: a payload that says more than one thing grants nothing.
std::optional<std::string> actionValue(std::string_view action) {
  auto pieces = plat::text::split(action, "=");
  if (pieces.size() == 2) return pieces[1];
  plat::logWarning("push action: \"" + std::string(action) + "\" refused (" +
                   (pieces.size() < 2 ? "no value" : "more than one value") + ")");
  return std::nullopt;
}

// A gift is the backend's or a campaign's to give, but a payload can be forged: no amount beyond the configured
// bound is granted. Items come only in positive counts; cash may come as 0 or be taken back (a negative amount),
// within the same bound.
std::optional<int64_t> grantableAmount(std::string_view kind, int64_t amount, bool mayTake) {
  const int64_t bound = plat::Settings::shared().get<int64_t>("push.maxGiftAmount", 100000);
  const int64_t least = mayTake ? -std::max<int64_t>(bound, 0) : 1;  // a negative bound allows nothing
  if (amount >= least && amount <= bound) return amount;
  plat::logWarning("push action: " + std::string(kind) + " of " + std::to_string(amount) +
                   " refused (allowed: " + std::to_string(least) + " to " + std::to_string(bound) + ")");
  return std::nullopt;
}

// A text that holds none of the words does nothing; the log says so, and names a word the text holds in another
// case (GIFT_CASH=7 for gift_cash), since the words are matched as written.
void logIgnoredAction(std::string_view action, std::string_view holdsNone) {
  std::string message = "push action: \"" + plat::text::printable(action.substr(0, 80)) + "\" ignored: it holds " +
                        std::string(holdsNone);
  const std::string lowered = plat::text::lower(action);
  for (const auto& entry : kActionWords) {
    if (lowered.find(plat::text::lower(entry.word)) == std::string::npos) continue;
    message += " (the words are matched as written: \"" + std::string(entry.word) + "\")";
    break;
  }
  plat::logWarning(message);
}

}  // namespace

void BHAppDelegate::handleNotificationAction(std::string_view action) {
  if (!carryOutAction(action)) logIgnoredAction(action, "no action word");
}

void BHAppDelegate::followLaunchAction(std::string_view action) {
  const bool link = handleDeepLink(action) || namesAnActivity(action);
  if (!carryOutAction(action) && !link) logIgnoredAction(action, "no action or link word");
}

bool BHAppDelegate::carryOutAction(std::string_view action) {
  for (const auto& entry : kActionWords) {
    if (action.find(entry.word) == std::string_view::npos) continue;
    switch (entry.kind) {
      case ActionKind::Screen:
        openScreenForAction(std::string(rawValue(entry.segue)),
                            entry.section ? std::optional<std::string>(*entry.section) : std::nullopt);
        break;
      case ActionKind::ItemGift:
        if (auto value = actionValue(action)) grantItemGift(*value);
        break;
      case ActionKind::CashGift:
        if (auto value = actionValue(action)) grantCashGift(*value);
        break;
      case ActionKind::RateUs:
        if (auto url = plat::Url::parse(gameStorePage())) plat::UrlOpener::shared().open(*url);
        break;
    }
    return true;
  }
  return false;
}

void BHAppDelegate::openScreenForAction(std::string segue, std::optional<std::string> section) {
  BHShopTarget::shared() = {std::move(section), std::nullopt};
  const auto kind = fromRaw<BHSegue>(segue);
  if (!kind) return;
  auto first = BHAppWindow::shared().rootController();
  if (first && first->canPerformSegue(rawValue(*kind))) {
    performSegue(*first, *kind, sharedPtr());
  } else {
    pendingScreen = *kind;
  }
}

void BHAppDelegate::grantItemGift(std::string_view value) {
  auto item = BHShopConfig::itemWithIapId("bh2_" + std::string(value));
  if (!item) {
    plat::logWarning("push action: gift_item of \"" + std::string(value) + "\" refused (no such shop item)");
    return;
  }
  auto count = grantableAmount("gift_item", item->count, false);
  if (!count) return;
  BHProfile::user()->addStock(item->key, *count);
  showGiftAlert(fillingPlaceholders(plat::Localizer::shared().text("bonus_item_message_format"), {item->title}));
}

void BHAppDelegate::grantCashGift(std::string_view value) {
  auto parsed = plat::text::parseInt(value);
  if (!parsed) {
    plat::logWarning("push action: gift_cash of \"" + std::string(value) +
                     "\" refused (not a whole number within the 64-bit range)");
    return;
  }
  auto amount = grantableAmount("gift_cash", *parsed, true);
  if (!amount) return;
  auto user = BHProfile::user();
  user->addXp(0);
  user->addCash(*amount);
  user->addWeed(0);
  user->addAlienWeed(0);
  user->addCoins(0);
  user->addHigh(0);
  user->writeValueKeys();
  user->announceChanged();
  // Only cash that came in can reach a holding goal.
  BHTasksManager::shared().handleEvent(BHTaskEvent::Accumulate{*amount > 0 ? user->totalCash() : 0});
  showGiftAlert(fillingPlaceholders(plat::Localizer::shared().text("bonus_cash_message_format"), {*amount}));
}
