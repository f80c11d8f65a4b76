/*
 * Reads the addresses of a local test web server from environment variables and builds URLs for
 * its plain, untrusted, trusted and closed ports. It places files by writing them under its root
 * folder and reads back what was asked from requests.log in that folder. running_ tells whether
 * every setting was present. TrustedTestAuthority puts a certificate into the current user's Root
 * store for its lifetime and takes it out again on destruction.
 */
#include "tests/support/loopback_web.h"

#include <wincrypt.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/picture_files.h"

namespace cp::test {
namespace {

// An unset variable gives an empty string, and that keeps running_ false.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::wstring wideEnvironment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    // The call returns the length without the terminating zero, the size needed when the buffer is
    // too small, or 0 when the variable is unset. Any length of MAX_PATH or more therefore yields
    // an empty string.
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

// The current user's root store, opened for changes.
HCERTSTORE userRootStore() {
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
}

}  // namespace

LoopbackWeb::LoopbackWeb()
    : httpPort_(environment("COUPONPASTE_TEST_HTTP_PORT")),
      untrustedPort_(environment("COUPONPASTE_TEST_UNTRUSTED_PORT")),
      trustedPort_(environment("COUPONPASTE_TEST_TRUSTED_PORT")),
      closedPort_(environment("COUPONPASTE_TEST_CLOSED_PORT")),
      root_(wideEnvironment(L"COUPONPASTE_TEST_WEB_ROOT")) {
    // When decoding fails, authority_ stays empty, and that alone makes running_ false.
    const std::optional<std::string> der = fromBase64(environment("COUPONPASTE_TEST_AUTHORITY"));
    if (der) authority_ = *der;
    // All six settings must be non-empty.
    running_ = !httpPort_.empty() && !untrustedPort_.empty() && !trustedPort_.empty() &&
               !closedPort_.empty() && !root_.empty() && !authority_.empty();
}

std::string LoopbackWeb::http(const std::string& path) const {
    return "http://127.0.0.1:" + httpPort_ + path;
}
std::string LoopbackWeb::untrusted(const std::string& path) const {
    return "https://127.0.0.1:" + untrustedPort_ + path;
}
std::string LoopbackWeb::trusted(const std::string& path) const {
    return "https://127.0.0.1:" + trustedPort_ + path;
}
std::string LoopbackWeb::closed(const std::string& path) const {
    return "http://127.0.0.1:" + closedPort_ + path;
}

bool LoopbackWeb::serve(const std::wstring& name, const std::string& bytes) const {
    // The result is writeFile's, for the path root_\name.
    return writeFile(root_ + L"\\" + name, bytes);
}

std::vector<std::string> LoopbackWeb::requests() const {
    std::vector<std::string> lines;
    // A missing log gives an empty list. In binary mode, any '\r' stays at the end of each line.
    std::ifstream log(std::filesystem::path(root_ + L"\\requests.log"), std::ios::binary);
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

bool LoopbackWeb::wasAsked(const std::string& pathStart) const {
    for (const std::string& line : requests()) {
        // The path column follows the first tab. With no tab, npos + 1 wraps to 0 and the line is
        // compared from its start. For example, "GET\t/a.png" matches a pathStart of "/a".
        const std::size_t path = line.find('\t') + 1;
        if (line.compare(path, pathStart.size(), pathStart) == 0) return true;
    }
    return false;
}

TrustedTestAuthority::TrustedTestAuthority(const std::string& certificate)
    : certificate_(certificate) {
    const HCERTSTORE root = userRootStore();
    if (!root) return;
    // CERT_STORE_ADD_REPLACE_EXISTING makes adding a certificate that is already there succeed.
    // added_ limits the destructor's removal to a successful add.
    added_ = CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING,
                                              reinterpret_cast<const BYTE*>(certificate_.data()),
                                              static_cast<DWORD>(certificate_.size()),
                                              CERT_STORE_ADD_REPLACE_EXISTING, nullptr) != FALSE;
    // Only the handle is closed; the certificate stays in the system store.
    CertCloseStore(root, 0);
}

TrustedTestAuthority::~TrustedTestAuthority() {
    if (!added_) return;
    const HCERTSTORE root = userRootStore();
    if (!root) return;
    // A context built from the same DER bytes serves as the key for CERT_FIND_EXISTING.
    const PCCERT_CONTEXT encoded = CertCreateCertificateContext(
        X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(certificate_.data()),
        static_cast<DWORD>(certificate_.size()));
    if (encoded) {
        // The store's own copy is deleted; deleting frees the context found.
        if (const PCCERT_CONTEXT found = CertFindCertificateInStore(
                root, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, encoded, nullptr)) {
            CertDeleteCertificateFromStore(found);
        }
        CertFreeCertificateContext(encoded);
    }
    CertCloseStore(root, 0);
}

}  // namespace cp::test
