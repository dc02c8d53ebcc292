#include "PlayedGameFuzzer.h"

namespace Pipstone {
namespace {

/// Damages the saves of a played game. The input chooses the damage, as random bytes would never get
/// past the encoding.
class SavesFuzzer : public PlayedGameFuzzer {
    void Prepare(FuzzedDataProvider& input) override
    {
        Files files = SavedFiles();
        for (auto& [name, bytes] : files) {
            const auto damage = [&](const std::string& text) { return Garble(DamagedJson(text, input), input); };
            bytes = Garble(Edited(bytes, damage), input);
        }
        RestartWith(files);
    }
};

} // namespace
} // namespace Pipstone

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Pipstone::Lasting<Pipstone::SavesFuzzer>().Try(data, size);
    return 0;
}
