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
  writeDictionary(out);
  return out;
}

void BHWeed::writeDictionary(plat::Value::Dict& dictionary) const {
  writeEntries(dictionary, weedKeys());
  auto flag = [&dictionary](std::string_view key, const std::optional<bool>& value) {
    if (value) {
      dictionary.insert_or_assign(std::string(key), plat::Value(*value));
    } else if (auto it = dictionary.find(key); it != dictionary.end()) {
      dictionary.erase(it);
    }
  };
  flag("halloween_weed", isHalloweenWeed);
  flag("halloween_pot", isHalloweenPot);
  flag("halloween_chair", isHalloweenChair);
}
