/*
 * Runs the upload as an application task, which the caller only waits for.
 */
#include "screens/online/ProfileUpload.h"

#include "profile/Player.h"

#include <memory>

namespace Pipstone {

Task<bool> UploadPendingChanges()
{
    if (!Player::HasPendingData()) {
        co_return true;
    }
    // Shared, because the upload may outlast this coroutine and still has to write its result.
    const auto succeeded = std::make_shared<bool>(false);
    const TaskHandle upload =
        ApplicationTasks().Run([succeeded]() -> Task<> { *succeeded = co_await Player::ProcessPendingData(); });
    co_await WaitUntil([upload] { return !upload.IsRunning(); });
    co_return *succeeded;
}

} // namespace Pipstone
