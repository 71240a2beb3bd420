#include "profile/containers/BHEdiblesContainer.h"

#include "profile/ProfileValueReading.h"

void BHProfile::loadEdibles() {
  auto entries = profile_values::integerEntries(storage().objectForKey("kEdibles"));
  if (!entries) return;
  std::map<BHEdible, int64_t> edibles;
  for (const auto& [key, count] : *entries) {
    if (auto edible = fromRaw<BHEdible>(key)) edibles.insert_or_assign(*edible, count);
  }
  ediblesContainer->edibles = std::move(edibles);
}

// Only a stored Bool says anything; the backyard writes it when the spaceship is fuelled or has flown.
void BHProfile::loadSpaceshipReady() {
  auto stored = storage().objectForKey("kSpaceship");
  if (const bool* ready = stored ? stored->getIf<bool>() : nullptr) ediblesContainer->spaceshipReady = *ready;
}
