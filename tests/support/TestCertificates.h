#pragma once
// Certificates made at run time for loopback HTTPS: an authority of its own and a server certificate it signs for
// 127.0.0.1. Nothing of them is ever committed; the keys stay in memory, and only the authority's certificate is
// written (a PEM file), for clients to trust through net.caFile.
#include <openssl/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Result.h"

namespace testing_support {

class TestCertificates {
 public:
  // Valid from an hour ago for two days; the authority's PEM goes to <folder>/<name>.pem.
  static plat::Result<TestCertificates> make(const std::filesystem::path& folder, const std::string& name = "test-ca");

  const std::filesystem::path& caFile() const { return caFile_; }
  X509* serverCertificate() const { return server_.get(); }
  EVP_PKEY* serverKey() const { return serverKey_.get(); }

 private:
  std::shared_ptr<X509> server_;
  std::shared_ptr<EVP_PKEY> serverKey_;
  std::filesystem::path caFile_;
};

}  // namespace testing_support
