#pragma once
// Symmetric encryption, digests and random bytes over OpenSSL: AES in CBC mode with PKCS#7 padding (what the backend's
// bodies use), and bytes from the system's cryptographic random source. Thread-safe.
#include <cstddef>

#include "platform/core/Result.h"

namespace plat::crypto {

// AES-128 for a 16-byte key, AES-256 for a 32-byte key; the IV is 16 bytes. Any other length is an error
// (domain "crypto"), as is padding that does not check out when decrypting.
Result<Bytes> aesCbcEncrypt(BytesView key, BytesView iv, BytesView plain);
Result<Bytes> aesCbcDecrypt(BytesView key, BytesView iv, BytesView cipher);

// `count` bytes from the system's cryptographic source; an error when it has none to give.
Result<Bytes> randomBytes(size_t count);

// The SHA-256 digest of the bytes (32 bytes).
Bytes sha256(BytesView bytes);

}  // namespace plat::crypto
