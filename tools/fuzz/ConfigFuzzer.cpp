#include "PlayedGameFuzzer.h"
#include "config/Hawk.h"
#include "config/records/BaseRecord.h"

namespace Pipstone {
namespace {

/// Gives every remote record a damaged value, which the next start finds in the save.
class ConfigFuzzer : public PlayedGameFuzzer {
    void Prepare(FuzzedDataProvider& input) override
    {
        const bool isNewPlayer = input.ConsumeBool();
        RestartWith(isNewPlayer ? Files() : SavedFiles());
        Hawk::Initialize(RemoteFetch::No);
        for (BaseRecord* record : Hawk::GetRemoteRecords()) {
            record->Refresh(Garble(DamagedJson(record->GetSaveData(), input), input));
        }
        Hawk::Save();
        Restart();
    }
};

} // namespace
} // namespace Pipstone

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Pipstone::Lasting<Pipstone::ConfigFuzzer>().Try(data, size);
    return 0;
}
