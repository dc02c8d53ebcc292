#pragma once

#include "online/backend/AnonymousAuthHandler.h"
#include "online/backend/FirebaseBridge.h"
#include "platform/Settings.h"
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

    TestServer m_Server;
};

} // namespace Pipstone
