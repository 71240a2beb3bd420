#include "clients/BHLockerClientRules.h"

#include <cmath>

#include "clients/BHClientDeal.h"

bool lockerSmokeShown(BHClientAction smoke, std::optional<int> bodyKind, const std::set<BHItem>& items,
                      const std::set<BHClientAction>& done) {
  if (bodyKind == 5 || done.contains(smoke)) return false;
  if (smoke == BHClientAction::DabShot) return items.contains(BHItem::DabRig);
  if (smoke == BHClientAction::AlienVape) return items.contains(BHItem::AlienVaporizer);
  return smoke == BHClientAction::Pipe;
}

plat::Font alienPhraseFont(BHClient client, bool translatorOwned, double baseSize, double widthScale) {
  BHClientTextFont entry = translatorOwned ? regularClientTextFont() : smallClientTextFont();
  if (!translatorOwned) {
    const auto& own = textFonts();
    if (auto it = own.find(client); it != own.end()) entry = it->second;
  }
  return entry.font->withSize(std::ceil(entry.scale * baseSize * widthScale));
}

int64_t alienWeedSaleXp(BHClient client, int64_t amount) {
  return client == BHClient::DeanAlien ? 2 * amount : actionXp(BHClientAction::Sell);
}

namespace {
bool animatedAlien(BHClient client) { return client == BHClient::AlienFlower || client == BHClient::AlienWheel; }
std::string picture(BHClient client, std::string_view suffix) {
  return "pic_" + std::string(rawValue(client)) + std::string(suffix);
}
}  // namespace

std::vector<std::string> stagedStonedPictures(BHClient client, int64_t smokes, bool christmas) {
  const int64_t limit = smokeLimit(client);
  if (limit == 0 || animatedAlien(client) || (client == BHClient::AlienA && christmas)) return {};
  std::vector<std::string> stages;
  if (smokes > limit) stages.push_back(picture(client, "_2"));
  if (limit == 1 && smokes > 2) stages.push_back(picture(client, "_3"));
  return stages;
}

std::optional<std::string> stonedPicture(BHClient client, bool christmas) {
  if (client == BHClient::None || animatedAlien(client)) return std::nullopt;
  return picture(client, client == BHClient::AlienA && christmas ? "_1_christmas" : "_1");
}

std::optional<BHStonedFrames> stonedFrames(BHClient client) {
  if (client == BHClient::AlienFlower) return BHStonedFrames{{picture(client, "_0"), picture(client, "_1")}, 1.0};
  if (client == BHClient::AlienWheel)
    return BHStonedFrames{{picture(client, "_0"), picture(client, "_1"), picture(client, "_2")}, 0.7};
  return std::nullopt;
}
