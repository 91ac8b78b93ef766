/*
 * Makes a P-256 key and a certificate signed with it, and keeps both as PEM text for tests that
 * need a TLS server. The constructor does all the work in order: fill in the fields, add the
 * extensions, sign, then write the results out. A failure in a step checked by require throws, so
 * the test stops there.
 */
#include "test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace sonavela::testing {

namespace {

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void addExtension(X509* cert, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is both issuer and subject here, as it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  // Position -1 appends. The certificate takes its own copy, so ext is still ours to free.
  require(ext && X509_add_ext(cert, ext, -1), "extension");
  X509_EXTENSION_free(ext);
}

template <class Write>
std::string pem(Write write) {
  Owned<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
  require(bio && write(bio.get()), "PEM");
  char* data = nullptr;
  // The pointer leads into the BIO's own buffer, so the text must be copied before bio is freed.
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(size));
}

}  // namespace

TestCertificate::TestCertificate(const std::vector<std::string>& hostNames) {
  Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
  Owned<X509, X509_free> cert(X509_new());
  require(key && cert, "allocation");
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Sonavela test"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  std::string names;
  // The hosts a.test and b.test give "DNS:a.test,DNS:b.test".
  for (const std::string& host : hostNames) names += (names.empty() ? "DNS:" : ",DNS:") + host;
  addExtension(cert.get(), NID_subject_alt_name, names);
  addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
  // Signing comes last because the signature covers every field set above; a later change would
  // invalidate it.
  require(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing");

  certificatePem_ = pem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
  keyPem_ = pem([&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  std::ofstream(file(), std::ios::binary) << certificatePem_;
}

}  // namespace sonavela::testing
