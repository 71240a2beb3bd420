// .strings tables: the game's texts, in UTF-8, UTF-16 or a property list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto table = plat::StringsTable::parse({data, size}, "fuzz.strings");
  if (!table) {
    if (table.error().message.empty()) std::abort();  // an error always says what is wrong
    return 0;
  }
  (void)table.value().lookup("key");
  (void)table.value().lookup("");
  return 0;
}
