// JSON: backend replies, cloud saves, the stand-ins' files, and its bridge to property-list values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks whether a bare scalar may stand at the top level.
  const bool fragments = (data[0] & 1) != 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto parsed = plat::json::parse(text, fragments);
  if (!parsed) return 0;
  const plat::Json& json = parsed.value();
  (void)plat::json::bridgedInt(json);
  (void)plat::json::bridgedBool(json);
  (void)plat::json::bridgedDouble(json);
  const std::string compact = plat::json::compact(json);
  if (!plat::json::parse(compact, true)) std::abort();  // what we write we can read
  auto value = plat::json::toValue(json);
  if (!value) return 0;
  (void)plat::json::compact(plat::json::fromValue(value.value()));
  return 0;
}
