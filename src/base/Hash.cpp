/*
 * Wraps OpenSSL's one-shot digest, HMAC and Base64 block calls in functions that take views and
 * return strings. The named digests only pick an algorithm and pass it to a shared helper, which
 * throws when OpenSSL reports failure. Decoding instead answers malformed text with an empty
 * optional.
 */
#include "base/Hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

namespace Pipstone {
namespace {

using DigestBuffer = std::array<unsigned char, EVP_MAX_MD_SIZE>;

// An empty view may hold a null pointer, so a literal stands in for it.
const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data());
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes)
{
    DigestBuffer digest{};
    unsigned size = 0;
    if (EVP_Digest(Bytes(bytes), bytes.size(), digest.data(), &size, algorithm, nullptr) != 1) {
        throw std::runtime_error("The digest could not be computed");
    }
    // The buffer fits the longest digest, so only the bytes OpenSSL reports are kept: 16 for MD5,
    // 32 for SHA-256.
    return {digest.begin(), digest.begin() + size};
}

std::string Hmac(const EVP_MD* algorithm, std::string_view key, std::string_view bytes)
{
    DigestBuffer digest{};
    unsigned size = 0;
    if (!HMAC(algorithm, Bytes(key), static_cast<int>(key.size()), Bytes(bytes), bytes.size(), digest.data(), &size)) {
        throw std::runtime_error("The signature could not be computed");
    }
    return {digest.begin(), digest.begin() + size};
}

} // namespace

std::string Md5(std::string_view bytes)
{
    return Digest(EVP_md5(), bytes);
}

std::string Sha256(std::string_view bytes)
{
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha1(std::string_view key, std::string_view bytes)
{
    return Hmac(EVP_sha1(), key, bytes);
}

std::string HmacSha256(std::string_view key, std::string_view bytes)
{
    return Hmac(EVP_sha256(), key, bytes);
}

std::string ToHex(std::string_view bytes)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    // Reading each byte as unsigned keeps both indexes within 0 to 15; a signed 0xAF would shift
    // to a negative one.
    for (const unsigned char byte : bytes) {
        text += Digits[byte >> 4U];
        text += Digits[byte & 0xFU];
    }
    return text;
}

std::string ToBase64(std::string_view bytes)
{
    // Each started group of three bytes takes four characters, so 4 bytes need (4 + 2) / 3 * 4 =
    // 8. The encoder's closing NUL lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    // The decoder is lenient about white space and misplaced padding, so the form is checked here.
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Without any digit the search gives npos, and adding 1 wraps to 0, which leaves `digits`
    // empty.
    const std::string_view digits = text.substr(0, text.find_last_not_of('=') + 1);
    const std::size_t padding = text.size() - digits.size();
    if (text.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(Alphabet) != std::string_view::npos) {
        return std::nullopt;
    }

    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(text), static_cast<int>(text.size())) <
        0) {
        return std::nullopt;
    }
    // The decoder turns padding into zero bytes: "QQ==" gives three bytes, and dropping two leaves
    // "A".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace Pipstone
