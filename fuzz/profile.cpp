// Stored profile values: what the profile and its containers read from the player's store, from a server
// copy merged into it, or from a visited friend's server data. The input is a property list whose top level is
// a dictionary of stored keys; its first byte picks the way in.
#include <cstddef>
#include <cstdint>

#include "platform/core/Defaults.h"
#include "platform/core/Plist.h"
#include "profile/BHProfile.h"
#include "support/GameSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto parsed = plat::plist::parse({data + 1, size - 1});
  if (!parsed) return 0;
  const auto* dict = parsed.value().getIf<plat::Value::Dict>();
  if (!dict) return 0;
  fuzz_support::GameSandbox sandbox;
  switch (data[0] % 3) {
    case 0: {  // the player's own store, as a damaged or old save leaves it
      auto& store = plat::Defaults::standard();
      for (const auto& [key, value] : *dict) store.set(key, value);
      (void)BHProfile::user();
      break;
    }
    case 1: (void)BHProfile::create(*dict); break;  // a cloud save merged into the store
    default: (void)BHProfile::create(*dict, true);  // a visited friend's farm
  }
  return 0;
}
