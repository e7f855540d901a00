/*
 * Makes random tokens and SHA-256 digests with OpenSSL, both written as hexadecimal through one
 * helper; a failed OpenSSL call throws instead of returning a partial result.
 */
#include "server/Secrets.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace server {

namespace {

std::string hex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half goes first: 0xa7 becomes "a7".
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 15]);
    }
    return text;
}

} // namespace

std::string randomToken()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes");
    return hex(bytes.data(), bytes.size());
}

std::string digestOf(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("digest failed");
    // Only the bytes EVP_Digest reports are written: 32 for SHA-256, giving 64 characters, though
    // the buffer is larger.
    return hex(digest.data(), size);
}

} // namespace server
