#pragma once

#include <string>

namespace Pipstone {

/// Disguises bytes by adding an offset that starts at 0 and then cycles from 1 to `CycleMaximum`. It keeps honest
/// players out of their saves; it is no encryption.
struct RollingShift {
    int CycleMaximum;

    std::string Encode(std::string bytes) const { return Shift(std::move(bytes), 1); }
    std::string Decode(std::string bytes) const { return Shift(std::move(bytes), -1); }

private:
    std::string Shift(std::string bytes, int sign) const
    {
        int offset = 0;
        for (char& byte : bytes) {
            byte = static_cast<char>(byte + (sign * offset));
            offset = offset == CycleMaximum ? 1 : offset + 1;
        }
        return bytes;
    }
};

} // namespace Pipstone
