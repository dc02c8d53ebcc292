#pragma once

#include "match/rules/MatchTypes.h"
#include "services/webapi/BaseServiceRequest.h"

namespace Pipstone {

/// What the server learns of a round. Player 1 is the local player.
struct RoundLog {
    int Seed = 0;
    MatchType GameType{};
    DominoMode GameMode{};
    EAdvType AdvType{};
    /// The deal was not reversed for this device.
    bool IsP1 = true;
    bool Success = false;
    int P1Points = 0;
    int P2Points = 0;
    /// The hands as they were dealt, such as "[6:6][6:3]".
    std::string P1Hand;
    std::string P2Hand;
    int BoneyardDrawCount = 0;
};

/// What the server learns of a match, besides what the profile says.
struct ScoreLog {
    MatchType GameType{};
    DominoMode GameMode{};
    bool Success = false;
    EAdvType AdvType{};
    /// In milliseconds.
    int Time = 0;
    int Bet = 0;
    std::string FirebaseID;
};

/// A log that waits in the offline queue when it cannot be delivered.
class MatchLogRequest : public BaseServiceRequest, public IOfflineService {
public:
    bool IsNew() const override { return m_IsNew; }
    std::string GetData() const override { return m_DataJson; }
    void SetData(std::string data) override;

protected:
    explicit MatchLogRequest(std::string path) : BaseServiceRequest({.Path = std::move(path), .SendsIdToken = true}) {}

    /// Makes this a new log. A failure is logged, and keeps the request from being sent.
    void BuildBody(std::string_view requestName, const std::function<std::string()>& build);

private:
    bool m_IsNew = false;
};

class LogRoundService : public MatchLogRequest {
public:
    /// For the offline queue, which then gives it a stored body.
    LogRoundService() : MatchLogRequest("/game/pipstone/log/seedrecord") {}
    explicit LogRoundService(const RoundLog& round);

    std::string TypeTag() const override { return "Pipstone.LogRoundService"; }
};

class LogScoreService : public MatchLogRequest {
public:
    /// For the offline queue, which then gives it a stored body.
    LogScoreService() : MatchLogRequest("/game/pipstone/log/score") {}
    explicit LogScoreService(const ScoreLog& match);

    std::string TypeTag() const override { return "Pipstone.LogScoreService"; }
};

} // namespace Pipstone
