/*
 * Points the game's "Server" setting at a test server and brings the Firebase bridge up against
 * it, so that a test can sign in and then look at the receipts in the saved profile. The
 * constructor does this with the fixture's own server. `RestartOn` does it again after a restart,
 * with a server that the caller keeps running.
 */
#pragma once

#include "base/JsonValue.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "online/backend/AnonymousAuthHandler.h"
#include "online/backend/FirebaseBridge.h"
#include "platform/Settings.h"
#include "profile/rewards/Handouts.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

namespace Pipstone {

/// The game's online services against the real server.
class OnlineTest : public GameTest {
protected:
    explicit OnlineTest(const std::vector<std::string>& serverSettings = {}) : m_Server(serverSettings)
    {
        StartServices(m_Server);
    }

    static void StartServices(const TestServer& server)
    {
        Settings::Set("Server", server.Url());
        FirebaseBridge::Initialize();
        StepFrames(1);
    }

    void RestartOn(const TestServer& server)
    {
        Restart();
        StartServices(server);
    }

    AnonymousLoginResult SignIn() { return Await(AnonymousAuthHandler::Authenticate()).Result; }

    /// The identifiers of the receipts of that kind in the saved profile, in the records of every account.
    static std::vector<std::string> SavedReceipts(HandoutKind kind)
    {
        // Throws when the file holds no valid JSON, so a broken save fails the test instead of
        // looking like one without receipts.
        const Json saved = ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value();
        // Every kind but `InvitationReward` is looked up among the gifts.
        const char* key = kind == HandoutKind::InvitationReward ? "RewardReceipts" : "GiftReceipts";
        std::vector<std::string> identifiers;
        const auto add = [&](const Json& record) {
            for (const Json& receipt : record.at(key)) {
                identifiers.push_back(receipt.at("ID").get<std::string>());
            }
        };
        // The save has the receipt lists at its top level, and each held record repeats them. A
        // receipt in two records is listed twice, which lets a test notice duplicates.
        add(saved);
        for (const Json& held : saved.at("HeldForAccounts")) {
            add(held);
        }
        return identifiers;
    }

    TestServer m_Server;
};

} // namespace Pipstone
