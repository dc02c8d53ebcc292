#pragma once

#include "platform/AdNetwork.h"

namespace Pipstone {

/// A bidding partner, which adds its extras to banner and interstitial requests while it is switched on.
class MediationPartner {
public:
    MediationPartner(const MediationPartner&) = delete;
    MediationPartner& operator=(const MediationPartner&) = delete;
    virtual ~MediationPartner() = default;

    /// Follows the remote switch. The partner starts the first time that it is on, and keeps its place from then on.
    void Initialize(bool isEnabled);
    bool IsReady() const { return m_IsEnabled && m_BannerExtras; }

protected:
    /// The partner cannot start while `requiredSetting` is empty.
    MediationPartner(std::string name, std::string requiredSetting)
        : m_Name(std::move(name)), m_RequiredSetting(std::move(requiredSetting))
    {}

private:
    virtual void AddBannerExtras(AdRequest& request) const = 0;
    virtual void AddIntExtras(AdRequest& request) const = 0;

    std::string m_Name;
    std::string m_RequiredSetting;
    bool m_IsEnabled = false;
    Subscription m_BannerExtras;
    Subscription m_IntExtras;
};

/// The partner that bids by slot. Its interstitial extras replace any that are on the request already.
class AmazonManager final : public MediationPartner {
public:
    AmazonManager() : MediationPartner("AmazonManager", "SlotPartnerAppID") {}

private:
    void AddBannerExtras(AdRequest& request) const override;
    void AddIntExtras(AdRequest& request) const override;
};

/// The partner that knows the game by its store page.
class PubMaticManager final : public MediationPartner {
public:
    PubMaticManager() : MediationPartner("PubMaticManager", "StorePartnerUrl") {}

private:
    void AddBannerExtras(AdRequest& request) const override;
    void AddIntExtras(AdRequest& request) const override;
};

} // namespace Pipstone
