#include "GameFuzzer.h"
#include "support/PlayedGameTest.h"

namespace Pipstone {
namespace {

/// Starts and plays the whole game on damaged saves. The input chooses the damage, as random bytes would never get
/// past the encoding.
class SavesFuzzer : public GameFuzzer<PlayedGameTest> {
public:
    void Try(FuzzedDataProvider input)
    {
        Files files = SavedFiles();
        for (auto& [name, bytes] : files) {
            const auto damage = [&](const std::string& text) {
                return Garble(DamageJson(text, DamageFrom(input)), input);
            };
            bytes = Garble(Edited(bytes, damage), input);
        }
        RestartWith(files);
        ASSERT_TRUE(Starts());
        LookAround();
        ExpectNoErrorsBut(Refusals);
    }
};

} // namespace
} // namespace Pipstone

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Pipstone::Lasting<Pipstone::SavesFuzzer>().Try({data, size});
    return 0;
}
