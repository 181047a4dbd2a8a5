// Key, certificate and signature through OpenSSL's API.
#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace tests::support {

namespace {

struct BioFree {
    void operator()(BIO* b) const noexcept { BIO_free(b); }
};
struct ExtensionFree {
    void operator()(X509_EXTENSION* e) const noexcept { X509_EXTENSION_free(e); }
};

bool AddExtension(X509* certificate, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const std::unique_ptr<X509_EXTENSION, ExtensionFree> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

}  // namespace

TestCertificate::TestCertificate(const std::vector<std::string>& ipAddresses)
    : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")), certificate(X509_new())
{
    std::string names;
    for (const std::string& address : ipAddresses)
        names += (names.empty() ? "IP:" : ",IP:") + address;
    X509* c = certificate.get();
    const auto commonName = reinterpret_cast<const unsigned char*>("loopback");
    const bool made = key && c && X509_set_version(c, 2) == 1
                      && ASN1_INTEGER_set(X509_get_serialNumber(c), 1) == 1
                      && X509_gmtime_adj(X509_getm_notBefore(c), -3600) != nullptr
                      && X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600) != nullptr
                      && X509_set_pubkey(c, key.get()) == 1
                      && X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_ASC, commonName, -1,
                                                    -1, 0) == 1
                      && X509_set_issuer_name(c, X509_get_subject_name(c)) == 1
                      && AddExtension(c, NID_basic_constraints, "critical,CA:TRUE")
                      && AddExtension(c, NID_subject_alt_name, names)
                      && X509_sign(c, key.get(), EVP_sha256()) > 0;
    if (!made)
        ADD_FAILURE() << "OpenSSL could not make a test certificate";
}

std::string TestCertificate::Pem() const
{
    const std::unique_ptr<BIO, BioFree> memory(BIO_new(BIO_s_mem()));
    if (!memory || !certificate || PEM_write_bio_X509(memory.get(), certificate.get()) != 1)
        return {};
    BUF_MEM* buffer = nullptr;
    BIO_get_mem_ptr(memory.get(), &buffer);
    return buffer == nullptr ? std::string() : std::string(buffer->data, buffer->length);
}

}  // namespace tests::support
