#include "plants/BHWeed.h"

#include "plants/PotDictionary.h"
#include "platform/core/Random.h"

BHWeed::BHWeed() {
  auto& random = plat::Random::shared();
  isHalloweenWeed = random.coin();
  isHalloweenPot = random.coin();
  isHalloweenChair = random.coin();
}

namespace {

const BHWeed::Keys& weedKeys() {
  static const BHWeed::Keys keys{""};
  return keys;
}

}  // namespace

BHWeed BHWeed::initFromDictionary(const plat::Value::Dict& dictionary) {
  using namespace pot_dictionary;
  BHWeed pot{Blank{}};
  pot.readEntries(dictionary, weedKeys());
  pot.isHalloweenWeed = optionalFlag(dictionary, "halloween_weed");
  pot.isHalloweenPot = optionalFlag(dictionary, "halloween_pot");
  pot.isHalloweenChair = optionalFlag(dictionary, "halloween_chair");
  return pot;
}

plat::Value::Dict BHWeed::dictionary() const {
  plat::Value::Dict out;
  writeEntries(out, weedKeys());
  if (isHalloweenWeed) out.emplace("halloween_weed", *isHalloweenWeed);
  if (isHalloweenPot) out.emplace("halloween_pot", *isHalloweenPot);
  if (isHalloweenChair) out.emplace("halloween_chair", *isHalloweenChair);
  return out;
}
