#pragma once

#include "base/Json.h"
#include "services/webapi/BaseServiceRequest.h"

// The routes that every game of ours shares, each followed by its reply when that is read.

namespace Pipstone {

class RegisterDevice : public BaseServiceRequest {
public:
    /// `earlierDeviceToken` is that of the installation that this one replaces, if any, which the server then lets
    /// this one inherit what it proved.
    RegisterDevice(const std::string& deviceID, const std::string& appID, const std::string& appVersion,
                   const std::string& pushToken, std::string earlierDeviceToken = {});

    void AddCustomHeaders() override;

private:
    std::string m_EarlierDeviceToken;
};

/// The secret key signs this installation's tokens, and is never sent or logged.
struct InstallationKey {
    std::string InstallationID;
    std::string SecretKey;

    bool IsComplete() const { return !InstallationID.empty() && !SecretKey.empty(); }
    void Describe(JsonArchive& json);
};

class StartSession : public BaseServiceRequest {
public:
    StartSession(const std::string& locale, const std::string& pushToken);
};

struct SessionKey {
    std::string SessionID;
    int ValidForSec = 0;

    bool IsComplete() const { return !SessionID.empty(); }
    void Describe(JsonArchive& json);
};

class SetPushToken : public BaseServiceRequest {
public:
    explicit SetPushToken(const std::string& pushToken);
};

class LoginUser : public BaseServiceRequest {
public:
    LoginUser();
};

class RefreshAuthentication : public BaseServiceRequest {
public:
    explicit RefreshAuthentication(const std::string& refreshToken);
};

/// The lifetimes are seconds, as texts.
struct LoginResult {
    std::string Token;
    std::string ExpiresIn;
    std::string RefreshToken;
    std::string RefreshTokenExpiresIn;

    void Describe(JsonArchive& json);
};

class GetCountryService : public BaseServiceRequest {
public:
    GetCountryService();
};

struct NetCountryResponse {
    std::string Country;

    void Describe(JsonArchive& json);
};

/// Asks for the list of our other games.
class GetOurGames : public BaseServiceRequest {
public:
    GetOurGames(const std::string& languageCode, std::string_view game);

    struct GameItem {
        int ID = 0;
        std::string Name;
        int Position = 0;
        /// The addresses of its icon and its store pages.
        std::string Icon;
        std::string Ios;
        std::string Android;
        std::int64_t LastUpdatedTimestamp = 0;

        void Describe(JsonArchive& json);
    };

    struct GameList {
        std::optional<std::vector<GameItem>> Games;

        void Describe(JsonArchive& json);
    };

    struct Result {
        bool Success = false;
        GameList Data;

        void Describe(JsonArchive& json);
    };
};

/// Uploads the log of ad requests. It never counts as new, so a failed upload is not kept.
class LogAdRequests : public BaseProjectDependentRequest, public IOfflineService {
public:
    explicit LogAdRequests(std::string jsonString = {});

    std::string TypeTag() const override { return "Bramblekit.GameServices.LogAdRequests"; }
    bool IsNew() const override { return false; }
    void SetData(std::string data) override;
    std::string GetData() const override { return m_DataJson; }
};

class UpdateAdSettings : public BaseServiceRequest {
public:
    UpdateAdSettings(bool trackPermission, const std::string& aquisitionSource);
};

} // namespace Pipstone
