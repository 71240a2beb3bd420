#pragma once
// Where the game's backend is and how its bodies are sealed, as this installation is set up: the settings
// backend.baseUrl (an https origin; empty: no backend, the game plays offline), backend.bodyKey (16 or 32 ASCII
// characters, whose bytes are the AES key) and backend.bodyIv (16 characters, whose bytes are the IV). The key and
// IV default to the values the game ships, which the backend shares; neither is ever logged.
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace plat {

// A body on the wire: AES-CBC with PKCS#7 under the shared key and IV, in standard base64 (padded, one line).
class BodyCipher {
 public:
  BodyCipher(std::string key, std::string iv);
  // The cipher alone, without base64; an error (domain "crypto") for a key or IV of the wrong length or, when
  // decrypting, bad padding.
  Result<Bytes> encrypt(BytesView plain) const;
  Result<Bytes> decrypt(BytesView sealed) const;
  Result<std::string> seal(std::string_view plain) const;
  // Strict base64, then the cipher; an error for anything else (domain "crypto").
  Result<std::string> open(std::string_view sealed) const;

 private:
  std::string key_, iv_;
};

struct BackendSettings {
  std::string baseUrl;
  BodyCipher cipher;
  static BackendSettings current();
};

}  // namespace plat
