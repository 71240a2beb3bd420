#include "platform/net/Backend.h"

#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/net/Crypto.h"

namespace plat {

namespace {

// The values the game ships; a backend of this game holds the same.
constexpr std::string_view kShippedBodyKey = "hV3n-Bud7xQ2wL9k";
constexpr std::string_view kShippedBodyIv = "5f3a9c07e1d24b86";

BytesView textBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

}  // namespace

BodyCipher::BodyCipher(std::string key, std::string iv) : key_(std::move(key)), iv_(std::move(iv)) {}

Result<Bytes> BodyCipher::encrypt(BytesView plain) const {
  return crypto::aesCbcEncrypt(textBytes(key_), textBytes(iv_), plain);
}

Result<Bytes> BodyCipher::decrypt(BytesView sealed) const {
  return crypto::aesCbcDecrypt(textBytes(key_), textBytes(iv_), sealed);
}

Result<std::string> BodyCipher::seal(std::string_view plain) const {
  auto sealed = encrypt(textBytes(plain));
  if (!sealed) return sealed.error();
  return text::base64(*sealed);
}

Result<std::string> BodyCipher::open(std::string_view sealed) const {
  auto bytes = text::unbase64(sealed);
  if (!bytes) return makeError("crypto", "the body is not base64");
  auto plain = decrypt(*bytes);
  if (!plain) return plain.error();
  return std::string(plain->begin(), plain->end());
}

BackendSettings BackendSettings::current() {
  const auto& settings = Settings::shared();
  return {settings.get("backend.baseUrl", ""), BodyCipher(settings.get("backend.bodyKey", std::string(kShippedBodyKey)),
                                                          settings.get("backend.bodyIv", std::string(kShippedBodyIv)))};
}

}  // namespace plat
