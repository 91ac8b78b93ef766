#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace sonavela::testing {

// A self-signed certificate for the given host names, made at test time; only tests that are handed
// its file trust it.
class TestCertificate {
 public:
  explicit TestCertificate(const std::vector<std::string>& hostNames);
  const std::string& certificatePem() const { return certificatePem_; }
  const std::string& keyPem() const { return keyPem_; }
  // The certificate as a PEM file, to be trusted as an authority.
  std::string file() const { return (dir_.path() / "test-ca.pem").string(); }

 private:
  TempDir dir_;
  std::string certificatePem_, keyPem_;
};

}  // namespace sonavela::testing
