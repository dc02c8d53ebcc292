#include "GameFuzzer.h"
#include "config/Hawk.h"
#include "config/records/BaseRecord.h"
#include "support/PlayedGameTest.h"

namespace Pipstone {
namespace {

/// Gives every remote record a damaged value, and then starts and plays the whole game on what it has kept of them.
class ConfigFuzzer : public GameFuzzer<PlayedGameTest> {
public:
    void Try(FuzzedDataProvider input)
    {
        const bool isNewPlayer = input.ConsumeBool();
        RestartWith(isNewPlayer ? Files() : SavedFiles());
        Hawk::Initialize(RemoteFetch::No);
        for (BaseRecord* record : Hawk::GetRemoteRecords()) {
            record->Refresh(Garble(DamageJson(record->GetSaveData(), DamageFrom(input)), input));
        }
        Hawk::Save();

        Restart();
        ASSERT_TRUE(Starts());
        Hawk::OnRemoteConfigProcessed();
        LookAround();
        ExpectNoErrorsBut(Refusals);
    }
};

} // namespace
} // namespace Pipstone

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Pipstone::Lasting<Pipstone::ConfigFuzzer>().Try({data, size});
    return 0;
}
