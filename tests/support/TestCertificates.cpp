#include "support/TestCertificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <vector>

#include "platform/net/Crypto.h"

namespace testing_support {

namespace {

using Key = std::shared_ptr<EVP_PKEY>;
using Certificate = std::shared_ptr<X509>;

Key newKey() { return Key(EVP_EC_gen("P-256"), EVP_PKEY_free); }

bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// Signed by the issuer, or by itself when there is none (the authority).
Certificate newCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey) {
  Certificate made(X509_new(), X509_free);
  auto serial = plat::crypto::randomBytes(8);
  if (!made || !serial) return nullptr;
  (*serial)[0] &= 0x7f;  // a positive serial number
  BIGNUM* number = BN_bin2bn(serial->data(), static_cast<int>(serial->size()), nullptr);
  const bool serialSet = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(made.get()));
  BN_free(number);
  X509* self = made.get();
  X509_NAME* name = X509_get_subject_name(self);
  const bool isAuthority = issuer == nullptr;
  bool ok = serialSet && X509_set_version(self, 2) == 1 && X509_gmtime_adj(X509_getm_notBefore(self), -3600) &&
            X509_gmtime_adj(X509_getm_notAfter(self), 2 * 86400) && X509_set_pubkey(self, key) == 1 &&
            X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                                       -1, 0) == 1 &&
            X509_set_issuer_name(self, isAuthority ? name : X509_get_subject_name(issuer)) == 1;
  X509* signer = isAuthority ? self : issuer;
  if (isAuthority) {
    ok = ok && addExtension(self, signer, NID_basic_constraints, "critical,CA:TRUE") &&
         addExtension(self, signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
         addExtension(self, signer, NID_subject_key_identifier, "hash");
  } else {
    ok = ok && addExtension(self, signer, NID_basic_constraints, "critical,CA:FALSE") &&
         addExtension(self, signer, NID_key_usage, "critical,digitalSignature") &&
         addExtension(self, signer, NID_ext_key_usage, "serverAuth") &&
         addExtension(self, signer, NID_subject_alt_name, "IP:127.0.0.1") &&
         addExtension(self, signer, NID_authority_key_identifier, "keyid");
  }
  ok = ok && X509_sign(self, isAuthority ? key : issuerKey, EVP_sha256()) > 0;
  return ok ? made : nullptr;
}

bool writePem(X509* certificate, const std::filesystem::path& file) {
  BIO* memory = BIO_new(BIO_s_mem());
  if (!memory) return false;
  bool ok = PEM_write_bio_X509(memory, certificate) == 1;
  char* data = nullptr;
  const long length = BIO_get_mem_data(memory, &data);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  ok = ok && length > 0 && out.write(data, length) && out.flush();
  BIO_free(memory);
  return ok;
}

}  // namespace

plat::Result<TestCertificates> TestCertificates::make(const std::filesystem::path& folder, const std::string& name) {
  Key authorityKey = newKey(), serverKey = newKey();
  if (!authorityKey || !serverKey) return plat::makeError("certificates", "no key could be made");
  Certificate authority = newCertificate(authorityKey.get(), ("budhaven " + name).c_str(), nullptr, nullptr);
  if (!authority) return plat::makeError("certificates", "the authority could not be made");
  Certificate server = newCertificate(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get());
  if (!server) return plat::makeError("certificates", "the server certificate could not be made");
  TestCertificates made;
  made.caFile_ = folder / (name + ".pem");
  if (!writePem(authority.get(), made.caFile_)) {
    return plat::makeError("certificates", "cannot write " + made.caFile_.string());
  }
  made.server_ = std::move(server);
  made.serverKey_ = std::move(serverKey);
  return made;
}

}  // namespace testing_support
