#include "clients/BHEdibleOrders.h"

#include <algorithm>

#include "catalogue/DeviceType.h"
#include "common/HexColor.h"
#include "platform/core/Random.h"

namespace {

// The device item that makes each edible the RV may ask for, and the level from which that device is no longer
// locked by level. Edibles not listed are never locked.
struct RVDevice {
  BHItem item;
  BHLevel unlocked;
};
std::optional<RVDevice> rvDevice(BHEdible edible) {
  using E = BHEdible;
  using I = BHItem;
  using L = BHLevel;
  switch (edible) {
    case E::blunt: return RVDevice{I::Grinder, L::grinder};
    case E::rosin: return RVDevice{I::Press, L::press};
    case E::spacecake: return RVDevice{I::Oven, L::oven};
    case E::wax: return RVDevice{I::WaxKit, L::waxMaker};
    case E::tincture: return RVDevice{I::Distillery, L::distillery};
    case E::chocolate: return RVDevice{I::Chocolator, L::chocoMaker};
    case E::crystal: return RVDevice{I::Crystallizer, L::crystallizer};
    case E::jelloshot: return RVDevice{I::JelloFreezer, L::jellofreezer};
    case E::alienblunt: return RVDevice{I::Aliengrinder, L::aliengrinder};
    case E::stardust: return RVDevice{I::Crusher, L::crusher};
    case E::goo: return RVDevice{I::Vacuumizer, L::vacuumizer};
    case E::bigbangcocktail: return RVDevice{I::Shaker, L::shaker};
    case E::goldblunt: return RVDevice{I::GoldGrinder, L::Shop};
    default: return std::nullopt;
  }
}

constexpr int64_t kWishListMax = 4;

const plat::Color& greyBlue() {
  static const plat::Color color = colorFromHexString("A3B8D3");
  return color;
}
BHDealLinePart cashPart(int64_t cash) {
  static const plat::Color yellow = colorFromHexString("FFF580");
  return {std::to_string(cash) + " cash", yellow};
}

}  // namespace

int64_t BHShownFarm::count(BHEdible edible) const {
  auto it = edibles.find(edible);
  return it == edibles.end() ? 0 : it->second;
}

std::vector<BHEdible> repeatedProducts(const BHProductTable& table) {
  std::vector<BHEdible> all;
  for (const auto& [edible, count] : table)
    all.insert(all.end(), static_cast<size_t>(std::max<int64_t>(count, 0)), edible);
  return all;
}

// ---- RV ----------------------------------------------------------------------------------------------------

int64_t wishListLength(BHClient client, int64_t respect) {
  if (respect <= 0) {
    using C = BHClient;
    static const std::set<BHClient> alwaysWant{C::Charlotte, C::Christiana, C::Olivia, C::Hawk, C::Deshawn};
    return alwaysWant.contains(client) ? 1 : 0;
  }
  return std::min<int64_t>((respect + 24) / 25, kWishListMax);
}

bool isWantedInRV(BHEdible edible, const BHShownFarm& farm) {
  const auto device = rvDevice(edible);
  if (!device) return true;
  const bool lockedByLevel = rawValue(farm.level) < rawValue(device->unlocked);
  return !lockedByLevel || farm.items.contains(device->item) || farm.count(edible) >= 1;
}

BHWishList makeWishList(const BHProductTable& table, int64_t length, const BHShownFarm& farm) {
  BHProductTable wanted;
  std::ranges::copy_if(table, std::back_inserter(wanted),
                       [&farm](const auto& entry) { return isWantedInRV(entry.first, farm); });
  std::vector<BHEdible> drawn = repeatedProducts(wanted);
  plat::Random::shared().shuffle(drawn.begin(), drawn.end());
  while (static_cast<int64_t>(drawn.size()) < kWishListMax) drawn.push_back(BHEdible::blunt);
  drawn.resize(static_cast<size_t>(std::clamp<int64_t>(length, 0, static_cast<int64_t>(drawn.size()))));
  BHWishList list{std::move(drawn), 0};
  for (BHEdible edible : list.edibles) list.cost += edibleUnitPrice(edible);
  return list;
}

BHShoppingCart::BHShoppingCart(BHWishList list, std::map<BHEdible, int64_t> stock)
    : list_(std::move(list)), filled_(list_.edibles.size(), false), stock_(std::move(stock)) {}

BHShoppingCart::Tap BHShoppingCart::add(BHEdible edible) {
  auto held = stock_.find(edible);
  if (held == stock_.end()) return Tap::OutOfStock;
  if (held->second <= 0) return Tap::Ignored;
  for (size_t i = 0; i < list_.edibles.size(); ++i) {
    if (list_.edibles[i] != edible || filled_[i]) continue;
    filled_[i] = true;
    if (--held->second == 0) stock_.erase(held);
    return Tap::Filled;
  }
  return Tap::Ignored;
}

int64_t BHShoppingCart::stock(BHEdible edible) const {
  auto it = stock_.find(edible);
  return it == stock_.end() ? 0 : it->second;
}

bool BHShoppingCart::isComplete() const {
  return !filled_.empty() && std::ranges::all_of(filled_, [](bool f) { return f; });
}

std::vector<BHEdible> BHShoppingCart::distinctWanted() const {
  std::vector<BHEdible> distinct;
  for (BHEdible edible : list_.edibles)
    if (std::ranges::find(distinct, edible) == distinct.end()) distinct.push_back(edible);
  return distinct;
}

std::vector<BHEdible> BHShoppingCart::missing() const {
  std::vector<BHEdible> empty;
  for (size_t i = 0; i < list_.edibles.size(); ++i)
    if (!filled_[i]) empty.push_back(list_.edibles[i]);
  return empty;
}

int64_t spaPrice(BHLevel level) { return 300 * static_cast<int64_t>(rawValue(level)); }

std::vector<BHDealLinePart> cartPriceLine(int64_t cost) {
  auto price = cashPart(cost);
  price.text = " " + price.text;
  return {{"for", greyBlue()}, price};
}

std::vector<BHDealLinePart> noCartLine(BHClient client, BHLevel level) {
  if (client == BHClient::Olivia) return {{"pay ", greyBlue()}, cashPart(spaPrice(level))};
  static const plat::Color green = colorFromHexString("3affce"), red = colorFromHexString("e06e6e");
  return {{"takes ", greyBlue()}, {"NOTHING", green}, {" because of ", greyBlue()}, {"NO respect", red}};
}

// ---- spacebar ------------------------------------------------------------------------------------------------

int64_t spacebarOrderAmount(BHClient client) {
  if (client == BHClient::AlienF) return 3;
  return client == BHClient::FizzCorvo ? 2 : 1;
}

int64_t spacebarOrderXp(BHClient client) { return 5 * spacebarOrderAmount(client); }

int64_t lockedProductChance(int64_t levelsAhead) {
  if (levelsAhead <= 1) return 25;
  return levelsAhead == 2 ? 10 : 2;
}

bool isOfferableInSpacebar(BHEdible product, const BHShownFarm& farm) {
  const auto device = fromRaw<BHItem>(name(producingDevice(product)));
  if (!device) return false;
  const int levelsAhead = rawValue(requiredLevel(product)) - rawValue(farm.level);
  const bool locked = levelsAhead > 0 && !farm.items.contains(*device);
  if (!locked || farm.count(product) > 0) return true;
  return plat::Random::shared().below(100) < lockedProductChance(levelsAhead);
}

BHSpaceOrder makeSpaceOrder(BHClient client, const BHProductTable& table, const BHShownFarm& farm) {
  std::vector<BHEdible> offerable;
  for (BHEdible product : repeatedProducts(table))
    if (isOfferableInSpacebar(product, farm)) offerable.push_back(product);
  const BHEdible* drawn = plat::Random::shared().pick(offerable);
  const BHEdible product = drawn ? *drawn : BHEdible::jelloshot;
  const int64_t amount = spacebarOrderAmount(client);
  return {product, amount, edibleUnitPrice(product) * amount};
}

std::vector<BHDealLinePart> spaceOrderLine(const BHSpaceOrder& order) {
  static const plat::Color red = colorFromHexString("e06e6e");
  const std::string product = order.amount < 2
                                  ? productTitle(order.product)
                                  : std::to_string(order.amount) + " " + localizedName(order.amount, order.product);
  return {{"takes ", greyBlue()}, {product, red}, {" for ", greyBlue()}, cashPart(order.cash)};
}

std::optional<BHSound> drinkSound(BHEdible product) {
  switch (product) {
    case BHEdible::alienblunt: return BHSound::Joint;
    case BHEdible::stardust: return BHSound::StardustUse;
    case BHEdible::jelloshot: return BHSound::JelloshotUse;
    case BHEdible::goo: return BHSound::GooUse;
    case BHEdible::bigbangcocktail: return BHSound::BigBangCocktailUse;
    default: return std::nullopt;
  }
}

int64_t spacebarJukeboxFactor(std::optional<JukeboxSound> playing, BHEdible product) {
  if (!playing) return 1;
  return xpMultiplier(JukeboxContext::Sale, product, *playing).value_or(1);
}

double glassX(double barWidth, double width, size_t index, bool pad) {
  const double k = pad ? 3 : 5;
  return barWidth - barWidth / k - width * static_cast<double>(index) - width;
}
