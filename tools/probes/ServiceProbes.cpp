#include "Probe.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "framework/essentials/ConcurrentFixedQueue.h"
#include "online/backend/AnonymousAuthHandler.h"
#include "online/backend/CloudFunctions.h"
#include "online/backend/FirebaseBridge.h"
#include "online/match/FirebaseCommunicator.h"
#include "profile/catalogues/ThemeDatabase.h"

namespace Pipstone {
namespace {

/// Signs the data folder's device in. Gives false, with an error in the log, when that fails.
Task<bool> SignIn()
{
    FirebaseBridge::Initialize();
    co_await WaitUntil([] { return FirebaseBridge::State() != FirebaseStateType::Loading; });
    co_await AnonymousAuthHandler::Authenticate();
    if (!FirebaseAuth::CurrentUser()) {
        Log::Error("No user logged in");
    }
    co_return FirebaseAuth::CurrentUser() != nullptr;
}

/// Sends typed texts through the match channel. It needs a database that opens the two test mailboxes, which
/// pipstone-server does not: it admits only the players of a real match.
class ComsTester final : public Probe {
    void OnStart() override
    {
        m_Input->Object()->SetActive(true);
        AddAction("FCSend", [this] { FCSend(); });
        Run([]() -> Task<> {
            if (co_await SignIn()) {
                FirebaseCommunicator::Instance().Connect("Matches/AA_TEST_1/P1", "Matches/AA_TEST_1/P2");
            }
        });
    }

    void FCSend()
    {
        FirebaseCommunicator::Instance().SendMessage({MatchOperation::StartGame, ReplaceAll(m_Input->Text(), ";", "")});
    }

    Ref<TextField> m_Input = Bind<TextField>("InputField");
};

/// Uploads a change of the profile, which sets the signed-in player's coins to 123.
class Tester final : public Probe {
    void OnStart() override
    {
        m_SigningIn = Run(SignIn());
        AddAction("Test", [this] { Run(Test()); });
    }

    Task<> Test()
    {
        co_await WaitUntil([this] { return !m_SigningIn.IsRunning(); });
        const FunctionResult result =
            co_await ReportDataFunction::ReportData({.Coins = 123}, FirebaseAuth::CurrentUserId());
        Log::Info("Uploaded: {}", BoolText(result.Ok));
    }

    TaskHandle m_SigningIn;
};

/// Shows a picture from a bundle.
class BundleTester final : public Probe {
    void OnCreate() override
    {
        AddAction("LoadImage", [this] { Bind<Image>("Image")->SetSprite(ThemeDatabase::GetBoneTheme(0).GetLogo()); });
    }
};

/// Tries the ring buffer of the log, and a time-out that can be cancelled.
class TestStuff final : public Probe {
    static constexpr int AddCount = 8;
    static constexpr Seconds TimeLimit = 3s;
    static constexpr Seconds CheckInterval = 100ms;

    void OnCreate() override
    {
        AddAction("TestLog", TestLog);
        AddAction("Launch", [this] { Launch(); });
        AddAction("Cancel", [this] { m_IsCancelled = true; });
    }

    static void TestLog()
    {
        ConcurrentFixedQueue<int> queue(5);
        for (int number = 1; number <= AddCount; ++number) {
            queue.Enqueue(number);
        }
        std::string contents;
        for (const int number : queue.GetArray()) {
            contents += fmt::format("{0}; ", number);
        }
        Log::Info("{}", contents);
    }

    void Launch()
    {
        if (m_Timeout.IsRunning()) {
            Log::Error("Tried to launch new task before it was finished");
            return;
        }
        m_IsCancelled = false;
        m_Timeout = Run(TimeoutAsync());
    }

    Task<> TimeoutAsync()
    {
        Log::Error("TimeoutAsync");
        for (Seconds waited{}; waited < TimeLimit; waited += CheckInterval) {
            co_await Delay(CheckInterval);
            if (m_IsCancelled) {
                Log::Error("Canceled");
                co_return;
            }
        }
        Log::Error("Aqui");
    }

    TaskHandle m_Timeout;
    bool m_IsCancelled = false;
};

PIPSTONE_PROBE(ComsTester);
PIPSTONE_PROBE(Tester);
PIPSTONE_PROBE(BundleTester);
PIPSTONE_PROBE(TestStuff);

} // namespace
} // namespace Pipstone
