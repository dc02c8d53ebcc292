#include "base/PerRun.h"
#include "server/ServerSettings.h"
#include "server/ServerTime.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Tokens.h"
#include "server/storage/Database.h"
#include "server/webapi/DeviceService.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace Pipstone {
namespace {

/// The hourly sweep of installations, on a file that holds 200,000 of them made evenly over the last two days, one
/// in ten of them proven.
void BM_InstallationSweep(benchmark::State& state)
{
    Clock::UseSteppedTime(DateTime{.Year = 2025, .Month = 6, .Day = 29, .Hour = 12}.ToTicks());
    const TemporaryFolder folder;
    Database storage(folder.Path() + "/pipstone.db");
    storage.Execute("WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < 200000) "
                    "INSERT INTO installations (id, device, device_token, origin, created, used) "
                    "SELECT 'i' || n, 'd' || n, 't' || n, 'o' || (n % 500), ?1 - n, ?1 - n FROM item",
                    {UnixSeconds() + (2 * 86400) - 200'000});
    storage.Execute("INSERT INTO proven_accounts SELECT id, 'a' || substr(id, 2) FROM installations "
                    "WHERE substr(id, 2) % 10 = 0");
    Router routes;
    const ServerSettings settings;
    Tokens tokens(storage);
    Accounts accounts(storage, tokens);
    DeviceService devices(routes, settings, storage, tokens, accounts);
    // The first sweep, as at start, looks at every installation over a day old.
    devices.Sweep();
    for (auto _ : state) {
        state.PauseTiming();
        Clock::Idle(1h);
        state.ResumeTiming();
        devices.Sweep();
    }
    EndRun();
}
BENCHMARK(BM_InstallationSweep)->Unit(benchmark::kMillisecond)->Iterations(24);

} // namespace
} // namespace Pipstone
