#pragma once

#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "base/Vec2.h"

namespace Pipstone {

/// What a bidding partner adds to a request.
struct MediationExtras {
    std::string Partner;
    OrderedMap<std::string, std::string> Values;
};

struct AdRequest {
    OrderedMap<std::string, std::string> CustomTargeting;
    std::vector<MediationExtras> Extras;
};

struct AdError {
    int Code = 0;
    std::string Message;
};

enum class AdPrecision { Unknown, Estimated, PublisherProvided, Precise };

/// What one impression paid.
struct AdValue {
    std::int64_t Micros = 0;
    std::string CurrencyCode;
    AdPrecision Precision = AdPrecision::Unknown;
};

/// Who filled a request.
struct ResponseInfo {
    std::string AdapterName;
    std::string GroupName;
};

enum class FullScreenKind { Interstitial, Rewarded, AppOpen };
enum class AdEnding { Skipped, Watched };

/// A banner as it is drawn.
class IBannerPicture : public virtual Referable {
public:
    virtual void Place(Vec2 corner, Vec2 size) = 0;
    virtual void ShowAnother() = 0;
    virtual void Remove() = 0;
};

/// Draws the network's ads.
class IAdDisplay : public virtual Referable {
public:
    virtual Vec2 ScreenSize() const = 0;
    /// Covers the game until the player closes the ad.
    virtual Task<AdEnding> Present(Seconds watchTime) = 0;
    virtual Ref<IBannerPicture> CreateBanner() = 0;
};

/// A loaded ad that covers the screen, once. It reports in the order opened, paid, reward, closed.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    explicit FullScreenAd(FullScreenKind kind) : m_Kind(kind) {}

    Signal<> Opened;
    Signal<const AdValue&> Paid;
    /// Raised as a rewarded ad that was watched to its end closes, so that the player sees the reward arrive.
    Signal<> RewardEarned;
    Signal<> Closed;
    Signal<const AdError&> FailedToShow;

    bool CanShow() const { return !m_IsSpent; }
    /// Fails while another ad covers the screen.
    void Show();
    /// Drops every listener. An ad that is on the screen stays there until the player closes it.
    void Destroy();

private:
    static Task<> Play(std::shared_ptr<FullScreenAd> ad);

    FullScreenKind m_Kind;
    bool m_IsSpent = false;
};

/// A banner. It appears by itself once it has loaded, and then refreshes itself.
class BannerView {
public:
    BannerView(std::string adUnit, Vec2 size, Vec2 corner) : m_AdUnit(std::move(adUnit)), m_Size(size), m_Corner(corner)
    {}

    /// These two also tell of each refresh.
    Signal<> Loaded;
    Signal<const AdError&> FailedToLoad;
    Signal<const AdValue&> Paid;
    Signal<> ImpressionRecorded;

    Vec2 Size() const { return m_Size; }
    void Load(AdRequest request);
    void SetPosition(Vec2 corner);
    /// Takes the banner off the screen for good. It reports nothing afterwards.
    void Destroy();

private:
    Task<> Serve(AdRequest request);
    void Draw();

    std::string m_AdUnit;
    Vec2 m_Size;
    Vec2 m_Corner;
    bool m_IsDestroyed = false;
    Ref<IBannerPicture> m_Picture;
    TaskScope m_Tasks;
};

/// The house ad network: the game's own ads, whose fill, delay, failures and price are the settings that begin with
/// "Ad". It needs no connection. Every answer comes on a later frame.
class AdNetwork {
public:
    static constexpr Vec2 StandardBannerSize{832, 130};

    /// Without a display, ads load but fail to show.
    static void SetDisplay(Ref<IAdDisplay> display);
    static Vec2 ScreenSize();
    static Vec2 FullWidthBannerSize() { return {ScreenSize().X, StandardBannerSize.Y}; }
    static bool IsScreenCovered();

    /// Gives the error of a request that is not filled.
    static Task<std::optional<AdError>> Fill(std::string adUnit, AdRequest request);
    static ResponseInfo Response() { return {.AdapterName = "HouseAds", .GroupName = "house"}; }
    /// Raised with the ad unit and the request of each load.
    static Signal<const std::string&, const AdRequest&>& Requested();
};

} // namespace Pipstone
