#include "platform/net/Crypto.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/ServiceSupport.h"

namespace {

plat::Bytes fromHex(std::string_view text) { return plat::services::unhex(text).value(); }

// NIST SP 800-38A, F.2.1 and F.2.5: four blocks of plaintext under AES-128 and AES-256 in CBC mode. PKCS#7 then
// adds one whole block of padding after them.
TEST(CryptoTest, AesCbcMatchesTheNistVectors) {
  const auto iv = fromHex("000102030405060708090a0b0c0d0e0f");
  const auto plain = fromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  struct Case {
    const char *key, *cipher;
  };
  for (const Case& c : {Case{"2b7e151628aed2a6abf7158809cf4f3c",
                             "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                             "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
                        Case{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                             "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                             "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"}}) {
    const auto key = fromHex(c.key);
    auto sealed = plat::crypto::aesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(sealed) << c.key;
    ASSERT_EQ(sealed->size(), plain.size() + 16) << "a whole block of padding";
    EXPECT_EQ(plat::Bytes(sealed->begin(), sealed->begin() + 64), fromHex(c.cipher)) << c.key;
    auto opened = plat::crypto::aesCbcDecrypt(key, iv, *sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, plain);
  }
}

TEST(CryptoTest, PaddingFillsTheLastBlockAndComesOffAgain) {
  const plat::Bytes key(16, 7), iv(16, 9);
  for (auto [length, sealedLength] : {std::pair{0, 16}, {15, 16}, {16, 32}, {17, 32}}) {
    const plat::Bytes plain(length, 'x');
    auto sealed = plat::crypto::aesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(sealed) << length;
    EXPECT_EQ(sealed->size(), size_t(sealedLength)) << length;
    auto opened = plat::crypto::aesCbcDecrypt(key, iv, *sealed);
    ASSERT_TRUE(opened) << length;
    EXPECT_EQ(*opened, plain) << length;
  }
}

TEST(CryptoTest, RefusesBadPaddingKeysAndLengths) {
  const plat::Bytes key(16, 7), iv(16, 9);
  // The first block alone decrypts to sixteen zero bytes: a last byte of 0 is no padding.
  auto sealed = plat::crypto::aesCbcEncrypt(key, iv, plat::Bytes(16, 0));
  ASSERT_TRUE(sealed);
  EXPECT_FALSE(plat::crypto::aesCbcDecrypt(key, iv, plat::BytesView(sealed->data(), 16)));
  EXPECT_FALSE(plat::crypto::aesCbcDecrypt(key, iv, plat::BytesView(sealed->data(), 17))) << "not whole blocks";
  EXPECT_FALSE(plat::crypto::aesCbcDecrypt(key, iv, plat::Bytes{})) << "nothing to decrypt";
  EXPECT_FALSE(plat::crypto::aesCbcEncrypt(plat::Bytes(24, 1), iv, plat::Bytes(3))) << "no AES-192 key";
  EXPECT_FALSE(plat::crypto::aesCbcEncrypt(key, plat::Bytes(15, 1), plat::Bytes(3))) << "short IV";
}

TEST(CryptoTest, RandomBytesComeInTheCountAskedFor) {
  auto a = plat::crypto::randomBytes(32), b = plat::crypto::randomBytes(32);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 32u);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(plat::crypto::randomBytes(0)->empty());
}

}  // namespace
