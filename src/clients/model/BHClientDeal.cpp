#include "clients/BHClientDeal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "catalogue/BHClientDeals.h"
#include "common/HexColor.h"
#include "platform/core/Log.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::optional<int64_t> clientDealInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The deal a phrase fixes in its last field; none when it fixes none.
std::optional<BHDealAmounts> phraseDeal(const std::string& phrase) {
  const auto fields = split(phrase, '|');
  if (fields.size() < 2) return std::nullopt;
  const auto parts = split(fields.back(), '=');
  if (parts.size() != 2) return std::nullopt;
  const auto amount = clientDealInteger(parts[0]);
  const auto price = clientDealInteger(parts[1]);
  if (!amount || !price) {
    plat::logError("clients: the deal \"" + std::string(fields.back()) + "\" of a phrase is not two integers");
    return std::nullopt;
  }
  return BHDealAmounts{*amount, *price};
}

int64_t roundedAwayFromZero(float value) { return static_cast<int64_t>(std::lround(value)); }

}  // namespace

BHDealAmounts dealAmounts(const BHDealInputs& in) {
  if (in.phrase) {
    if (auto fixed = phraseDeal(*in.phrase)) return *fixed;
  }
  if (isDean(in.client)) return {(in.respect * 90 / 100 + 10) / 10 * 10, 0};
  switch (in.client) {
    case BHClient::Dae: return {0, -200 * in.levelValue};
    case BHClient::MrMalone:
    case BHClient::Lumen8: return {0, -150 * in.levelValue};
    case BHClient::RickyBarrel:
    case BHClient::FizzCorvo: return {0, -100 * in.levelValue};
    default: break;
  }
  const BHBaseDeal base = baseDeal(in.client);
  if (base.amount <= 0) return {};
  // Single precision on purpose: the figures players know were computed so.
  const float respect = static_cast<float>(in.respect);
  const float scaled = static_cast<float>(in.respect > 0 ? base.amount : 0) * (respect * 1.5f * 0.01f + 0.5f) *
                       (static_cast<float>(in.levelValue) / 109.0f + 1.0f);
  const int64_t amount = roundedAwayFromZero(scaled) + (in.smokedUpOnMaxRespect ? 1 : 0);
  const float unit = static_cast<float>(base.price) / static_cast<float>(base.amount);
  const float price = unit * (in.wasServed ? 1.5f : 1.0f) * static_cast<float>(amount);
  return {amount, roundedAwayFromZero(price)};
}

int64_t smokeLimit(BHClient client) {
  using C = BHClient;
  static const std::set<BHClient> two{C::Bob,    C::HazeCrew,  C::Ian,       C::Jose,  C::Lora,      C::Lucy,
                                      C::Milton, C::MrWhitman, C::MsWinslow, C::Nancy, C::Zentoria,  C::Granny,
                                      C::Melony, C::Hemp,      C::Santa,     C::Kim,   C::Philly,    C::Brickbeat,
                                      C::AlienA, C::AlienE,    C::AlienG,    C::Tonny, C::Astronaut, C::RuskDelano};
  static const std::set<BHClient> one{C::Naomi, C::Pebble77};
  if (two.contains(client)) return 2;
  return one.contains(client) ? 1 : 0;
}

int64_t actionXp(BHClientAction action) {
  const auto& xp = actionAmounts();
  auto it = xp.find(action);
  return it == xp.end() ? 0 : it->second;
}

bool isFavouriteAction(BHClient client, BHClientAction action, std::span<const BHClientAction> smokes) {
  const auto& changes = respectChanges(client);
  auto change = [&](BHClientAction a) {
    auto it = changes.find(a);
    return it == changes.end() ? int64_t{0} : it->second;
  };
  int64_t best = smokes.empty() ? 0 : change(smokes.front());
  for (BHClientAction smoke : smokes) best = std::max(best, change(smoke));
  return change(action) == best;
}

bool isFavouriteAction(BHClient client, BHClientAction action) {
  static constexpr BHClientAction kSmokes[] = {BHClientAction::Joint,     BHClientAction::Bong,
                                               BHClientAction::Vape,      BHClientAction::Pipe,
                                               BHClientAction::AlienVape, BHClientAction::DabShot};
  return isFavouriteAction(client, action, kSmokes);
}

std::optional<BHCounterItem> counterItem(BHClient client) {
  switch (client) {
    case BHClient::Dae: return BHCounterItem{BHItem::Phone, "phone_action", "CALL", true};
    case BHClient::MrMalone: return BHCounterItem{BHItem::License, "license_action", "USE", true};
    case BHClient::RickyBarrel: return BHCounterItem{BHItem::Shotgun, "shotgun_action", "SHOOT", false};
    case BHClient::Olivia: return BHCounterItem{BHItem::SpaVoucher, "spa_voucher_action", "USE", true};
    case BHClient::Lumen8: return BHCounterItem{BHItem::Hoodoo, "hoodoo_action", "HOODOO", true};
    case BHClient::FizzCorvo: return BHCounterItem{BHItem::Plasmagun, "plasma_gun_action", "SHOOT", false};
    default: return std::nullopt;
  }
}

bool isDean(BHClient client) { return client == BHClient::Dean || client == BHClient::DeanAlien; }

bool speaksInPlural(BHClient client) { return variantClients().contains(client); }

int64_t edibleUnitPrice(BHEdible edible) {
  static const std::map<BHEdible, int64_t> prices{
      {BHEdible::blunt, 750},      {BHEdible::spacecake, 1500},  {BHEdible::rosin, 1200},
      {BHEdible::chocolate, 2200}, {BHEdible::tincture, 1200},   {BHEdible::wax, 2000},
      {BHEdible::crystal, 1000},   {BHEdible::alienblunt, 3000}, {BHEdible::stardust, 1600},
      {BHEdible::jelloshot, 800},  {BHEdible::goo, 1200},        {BHEdible::bigbangcocktail, 2000},
      {BHEdible::goldblunt, 750},  {BHEdible::ice, 100},         {BHEdible::hash, 200},
      {BHEdible::bubblehash, 300}};
  auto it = prices.find(edible);
  return it == prices.end() ? 0 : it->second;
}

BHDealLine dealLine(const BHDealLineInputs& in) {
  static const plat::Color kFrame = colorFromHexString("A3B8D3"), kCash = colorFromHexString("FFF580"),
                           kExperience = colorFromHexString("ccffbf"), kNoRespect = colorFromHexString("e06e6e");
  const std::string take = speaksInPlural(in.client) ? "take " : "takes ";
  auto frame = [&](std::string text) { return BHDealLinePart{std::move(text), kFrame}; };
  auto cash = [&](int64_t value) { return BHDealLinePart{std::to_string(std::llabs(value)) + " cash", kCash}; };
  if (counterItem(in.client) && in.client != BHClient::Olivia)
    return {{frame("pay "), in.product, frame(""), cash(in.deal.price)}};
  if (isDean(in.client)) {
    const int64_t xp = std::llabs(in.deal.amount) * (in.client == BHClient::DeanAlien ? 2 : 1);
    return {{frame("exchanges "), in.product, frame(" for "), {std::to_string(xp) + " XP", kExperience}}};
  }
  if (in.hashDeal && in.hashAmount > 0)
    return {{frame(take), in.product, frame(" for "), cash(in.hashAmount * edibleUnitPrice(in.hashEdible))}};
  if (in.deal.amount < 1)
    return {{frame("takes "), in.noProduct, frame(" because of "), {"NO respect", kNoRespect}}, false};
  return {{frame(take), in.product, frame(" for "), cash(in.deal.price)}};
}

std::string BHClientScreenState::text() const {
  std::string joined;
  for (BHClientAction action : actions) {
    if (!joined.empty()) joined += ',';
    joined += rawValue(action);
  }
  return std::string(rawValue(client)) + "|" + joined + "|" + (itemBought ? "1" : "0");
}

std::optional<BHClientScreenState> BHClientScreenState::parse(std::string_view text) {
  const auto fields = split(text, '|');
  if (fields.size() < 3) return std::nullopt;
  BHClientScreenState state;
  state.client = fromRaw<BHClient>(fields[0]).value_or(BHClient::None);
  for (std::string_view raw : split(fields[1], ',')) {
    if (auto action = fromRaw<BHClientAction>(raw)) state.actions.push_back(*action);
  }
  state.itemBought = fields[2] == "1";
  return state;
}
