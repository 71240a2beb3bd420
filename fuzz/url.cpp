// URLs: links the game is opened with, invite links, and addresses from settings and server replies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Whatever decodes must encode back to text that decodes to the same bytes.
  if (auto decoded = plat::Url::percentDecode(text)) {
    auto again = plat::Url::percentDecode(plat::Url::percentEncode(*decoded, plat::Url::CharSet::Unreserved));
    if (again != decoded) std::abort();
  }
  auto url = plat::Url::parse(text);
  if (!url) return 0;
  // A parsed URL writes itself out as text that parses to the same parts.
  if (plat::Url::parse(url->absoluteString()) != url) std::abort();
  for (const auto& [name, value] : url->queryItems()) (void)url->queryValue(name);
  static const plat::Url base = *plat::Url::parse("https://invite.example.org/a/b/c?q=1#f");
  (void)base.resolved(text);
  if (url->isAbsolute()) (void)url->resolved("../x/./y?z#w");
  return 0;
}
