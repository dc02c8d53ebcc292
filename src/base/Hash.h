#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pipstone {

/// CRC-32 (IEEE 802.3) as a signed number. It runs at compile time, because enumerators take their values from it.
constexpr std::int32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1U) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
        }
    }
    return static_cast<std::int32_t>(~crc);
}

// The digests are raw bytes: pass them to ToHex or ToBase64.
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha1(std::string_view key, std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// Lower-case hexadecimal.
std::string ToHex(std::string_view bytes);

/// Standard Base64 with padding and no line breaks.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

} // namespace Pipstone
