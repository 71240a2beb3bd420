// A server copy of a profile, as a Save, reload or visit reply carries it: the input is the JSON text of its entry
// list. It is read against a current level and experience taken from the first two bytes, and what it gives is
// built into a visited friend's profile and written again. Nothing crashes, and no copy is taken that is older
// than the level it is read against.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backend/BHSerializer.h"
#include "platform/core/Json.h"
#include "profile/BHProfile.h"
#include "support/GameSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  auto parsed = plat::json::parse(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), false);
  if (!parsed || !parsed->is_array()) return 0;
  auto value = plat::json::toValue(*parsed);
  const auto* entries = value ? value->getIf<plat::Value::Array>() : nullptr;
  if (!entries) return 0;
  fuzz_support::GameSandbox sandbox;
  const int64_t level = data[0] % 60;
  const auto read = BHSerializer::deserialize(*entries, "fb", "name", "game", level, data[1], data[1] % 2 == 0);
  if (read.empty()) return 0;
  const auto* taken = read.at("kLevel").getIf<int64_t>();
  if (!taken || *taken < level) std::abort();
  auto friendProfile = BHProfile::create(read, true);
  (void)BHSerializer::jsonText(BHSerializer::serialize(*friendProfile));
  return 0;
}
