#include "shell/device/InternetChecker.h"

#include "base/PerRun.h"
#include "framework/flux/Dispatcher.h"
#include "platform/Reachability.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

struct Listener {
    Subscription Changes = Reachability::Changed().Subscribe(
        [](bool isOnline) { Dispatcher::Dispatch(OnNetStatusChangedEvent{.HasAccess = isOnline}); });
};

} // namespace

void InternetChecker::Initialize()
{
    PerRun<Listener>();
}

bool InternetChecker::HasInternet()
{
    // Whoever has asked must also hear when the answer changes.
    Initialize();
    return Reachability::IsOnline();
}

} // namespace Pipstone
