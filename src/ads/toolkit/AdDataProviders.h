#pragma once

#include "config/objects/AdConfigs.h"
#include "config/objects/AdData.h"

namespace Pipstone {

/// The game's side of the ads manager.
class IAdManagerDataProvider {
public:
    virtual ~IAdManagerDataProvider() = default;

    virtual const AdKvpConfig& GetKvpConfig() const = 0;
    virtual AdKvpData& GetKvpData() = 0;
    /// Learnt from the network, and empty until then.
    virtual std::string GetCountryCode() const = 0;
    virtual void Save() = 0;
};

/// The game's side of the request log.
class IAdRequestDataProvider {
public:
    virtual ~IAdRequestDataProvider() = default;

    virtual AdRequestData& GetAdRequestData() = 0;
    virtual std::string GetAdjustNetworkName() const = 0;
    virtual int GetSessionCount() const = 0;
    virtual void Save() = 0;
};

} // namespace Pipstone
