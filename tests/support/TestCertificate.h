// A self-signed certificate made at run time for loopback TLS servers: the tests trust it as
// their own authority, so nothing is kept on disk between runs.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace tests::support {

class TestCertificate {
public:
    // For the IP addresses given (each a subjectAltName "IP:" entry), valid from an hour ago
    // for a day; a test failure when OpenSSL cannot make it.
    explicit TestCertificate(const std::vector<std::string>& ipAddresses);

    // Lent: owned by this object.
    [[nodiscard]] X509* Certificate() const { return certificate.get(); }
    [[nodiscard]] EVP_PKEY* Key() const { return key.get(); }
    // The certificate as PEM text, the form of a client's CA file.
    [[nodiscard]] std::string Pem() const;

private:
    struct KeyFree {
        void operator()(EVP_PKEY* k) const noexcept { EVP_PKEY_free(k); }
    };
    struct CertificateFree {
        void operator()(X509* c) const noexcept { X509_free(c); }
    };
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertificateFree> certificate;
};

}  // namespace tests::support
