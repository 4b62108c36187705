/*
 * Creates an elliptic-curve key and a self-signed certificate with OpenSSL unless both files
 * already exist. The key and the signed certificate are first completed in memory, so a failure
 * while building them leaves the files untouched; then the key is written, and the certificate
 * after it. check turns failed steps into exceptions, and the smart pointers free the OpenSSL
 * objects when one is thrown.
 */
#include "certificate.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr long kValidDays = 825;

// The free function is a template argument, so the deleter holds no data and each OpenSSL type
// gets its own.
template <class T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("certificate generation failed: ") + what);
}

// The certificate is passed as both issuer and subject, so key identifiers are worked out from its
// own public key, which must be set before. X509_add_ext stores a copy, hence the local extension
// is freed here; -1 appends it at the end.
void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    check(extension != nullptr, value);
    check(X509_add_ext(certificate, extension.get(), -1) == 1, value);
}

CertPtr makeCertificate(EVP_PKEY* key) {
    CertPtr certificate(X509_new());
    check(certificate != nullptr, "X509_new");
    X509* cert = certificate.get();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    check(X509_set_version(cert, 2) == 1, "version");

    // Random serials need no stored counter to differ from one certificate to the next; 127 random
    // bits remain after the mask.
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    serial[0] &= 0x7f; // serial numbers must be positive
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    check(serialNumber != nullptr &&
              BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert)) != nullptr,
          "serial");
    // The number was copied into the certificate's own serial field, so this one is still ours to
    // free.
    BN_free(serialNumber);

    // A day of slack before now tolerates a client clock that is slightly behind.
    check(X509_gmtime_adj(X509_getm_notBefore(cert), -24L * 3600) != nullptr, "notBefore");
    // 825 days are 71280000 seconds, which fits a 32-bit long.
    check(X509_gmtime_adj(X509_getm_notAfter(cert), kValidDays * 24 * 3600) != nullptr, "notAfter");

    X509_NAME* name = X509_get_subject_name(cert);
    const auto* commonName = reinterpret_cast<const unsigned char*>("127.0.0.1");
    const auto* organisation = reinterpret_cast<const unsigned char*>("studyquill-service (local)");
    check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, organisation, -1, -1, 0) == 1, "O");
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) == 1, "CN");
    // Copies the name as it is now, so the entries must be added first. Equal issuer and subject
    // mark the certificate as self-issued.
    check(X509_set_issuer_name(cert, name) == 1, "issuer");
    check(X509_set_pubkey(cert, key) == 1, "pubkey");

    // Self-signed and trusted as its own anchor, hence CA:TRUE, like `openssl req -x509`.
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert, NID_ext_key_usage, "serverAuth");
    addExtension(cert, NID_subject_key_identifier, "hash");
    // Takes the identifier from the issuer, here the same certificate, so the subject key
    // identifier must already have been added.
    addExtension(cert, NID_authority_key_identifier, "keyid:always");
    // Clients compare the host they connect to with these entries, so both ways of addressing the
    // local machine are listed.
    addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");

    // Must come last, because the signature covers everything set above. It returns the
    // signature's length, hence the test for more than zero.
    check(X509_sign(cert, key, EVP_sha256()) > 0, "sign");
    return certificate;
}

// Opens for writing with the given mode from the first byte on, so the private key is
// never readable by others, not even briefly.
std::FILE* openForWriting(const std::filesystem::path& file, mode_t mode) {
    // The mode given to open counts only for a new file and is reduced by the umask; fchmod then
    // sets the exact bits in either case.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        throw std::runtime_error("cannot write " + file.string());
    ::fchmod(fd, mode);
    std::FILE* stream = ::fdopen(fd, "w");
    // On success the stream owns the descriptor and fclose closes it; on failure it must be closed
    // here.
    if (!stream) {
        ::close(fd);
        throw std::runtime_error("cannot write " + file.string());
    }
    return stream;
}
} // namespace

void ensureSelfSignedCertificate(const std::filesystem::path& certificateFile,
                                 const std::filesystem::path& keyFile) {
    // If one file is missing both are replaced, since a certificate fits only the key it was made
    // from.
    if (std::filesystem::exists(certificateFile) && std::filesystem::exists(keyFile))
        return;

    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    const CertPtr certificate = makeCertificate(key.get());

    std::FILE* keyStream = openForWriting(keyFile, 0600);
    const bool keyWritten =
        PEM_write_PrivateKey(keyStream, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose stands first so that the stream is closed even after a failed write. It also flushes
    // the buffer, so a full disk may show up only here.
    check(std::fclose(keyStream) == 0 && keyWritten, "writing the key");

    std::FILE* certStream = openForWriting(certificateFile, 0644);
    const bool certWritten = PEM_write_X509(certStream, certificate.get()) == 1;
    check(std::fclose(certStream) == 0 && certWritten, "writing the certificate");
}
