#include "platform/net/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <memory>
#include <string>

namespace plat::crypto {

namespace {

constexpr size_t kBlock = 16;

using AesContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Result<Bytes> aesCbc(BytesView key, BytesView iv, BytesView input, bool encrypt) {
  const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc() : key.size() == 32 ? EVP_aes_256_cbc() : nullptr;
  if (!cipher) return makeError("crypto", "an AES key has 16 or 32 bytes, not " + std::to_string(key.size()));
  if (iv.size() != kBlock) return makeError("crypto", "an AES IV has 16 bytes, not " + std::to_string(iv.size()));
  // OpenSSL counts in int; the padding adds at most one block.
  if (input.size() > static_cast<size_t>(INT_MAX) - kBlock) return makeError("crypto", "too much data to encrypt");
  if (!encrypt && input.size() % kBlock != 0) return makeError("crypto", "the data is no whole number of blocks");

  AesContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  Bytes out(input.size() + kBlock);
  int written = 0, tail = 0;
  const bool done =
      context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
      EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
      EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) == 1;
  if (!done) return makeError("crypto", encrypt ? "encryption failed" : "the data does not decrypt (bad padding)");
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
  return out;
}

}  // namespace

Result<Bytes> aesCbcEncrypt(BytesView key, BytesView iv, BytesView plain) { return aesCbc(key, iv, plain, true); }

Result<Bytes> aesCbcDecrypt(BytesView key, BytesView iv, BytesView cipher) { return aesCbc(key, iv, cipher, false); }

Result<Bytes> randomBytes(size_t count) {
  Bytes out(count);
  if (count > static_cast<size_t>(INT_MAX) || RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    return makeError("crypto", "the system gave no random bytes");
  }
  return out;
}

Bytes sha256(BytesView bytes) {
  Bytes digest(SHA256_DIGEST_LENGTH);
  SHA256(bytes.data(), bytes.size(), digest.data());
  return digest;
}

}  // namespace plat::crypto
