/*
 * Draws ads and the consent form from UI assets in the overlay layer, and turns the player's
 * choice into the answer that the ad or consent service awaits. Present and AskForConsent both go
 * through AdOverlay::Show, which waits for a choice, plays the closing animation and returns once
 * the object is destroyed. A banner has no such wait: the caller receives a picture that it
 * places, turns over and removes itself.
 */
#include "ads/house/HouseAds.h"

#include "engine/Animator.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/widgets/Controls.h"
#include "framework/essentials/AssetBundleManager.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

/// Sorting orders in the overlay layer, where the splash has 0.
enum class Order { Banner = -1, FullScreenAd = 1, ConsentForm = 2 };

Ref<SceneObject> Draw(std::string_view name, Order order)
{
    const Ref<SceneObject> object = SceneObject::Instantiate(UIAsset(name), SceneObject::Layer(CanvasLayer::Overlay));
    // A scene load must not take away an ad or a form while a task still waits for its answer.
    object->KeepAcrossScenes();
    object->SetSortingOrder(static_cast<int>(order));
    return object;
}

/// Covers the game, and keeps the pointer and the back key from it, until one of its two buttons is chosen.
class AdOverlay final : public Component {
public:
    enum class Choice { Decline, Accept };

    /// Ends with the overlay gone.
    static Task<Choice> Show(Ref<SceneObject> object)
    {
        const Ref<AdOverlay> overlay = object->GetComponent<AdOverlay>();
        overlay->m_Director->Play("Open");
        co_await FrameWait{[overlay] { return overlay->m_Choice.has_value(); }};

        // Copied out because the overlay is destroyed before the function returns. An empty choice
        // counts as Decline, so a missing answer is never taken for consent.
        const Choice choice = overlay->m_Choice.value_or(Choice::Decline);
        // Stops further clicks while the closing animation plays.
        object->SetField("interactable", false);
        overlay->m_Director->Play("Close", [object] { object->Destroy(); });
        // The reference turns false once the object is destroyed, so the caller goes on only when
        // the game is uncovered.
        co_await WaitUntil([object] { return !object; });
        co_return choice;
    }

private:
    void OnCreate() override
    {
        m_AcceptButton->Clicked.Connect(this, [this] { m_Choice = Choice::Accept; });
        m_DeclineButton->Clicked.Connect(this, [this] { m_Choice = Choice::Decline; });
    }

    void Update() override
    {
        // The key is taken before m_ClosesOnBack is looked at. With the operands swapped, an
        // overlay that does not close on it would leave the press to the game.
        if (Input::TakeBackKey() && m_ClosesOnBack) {
            m_Choice = Choice::Decline;
        }
    }

    Ref<Button> m_AcceptButton = Bind<Button>(Object()->Field<std::string>("acceptButton"));
    Ref<Button> m_DeclineButton = Bind<Button>(Object()->Field<std::string>("declineButton"));
    Ref<TimelinePlayer> m_Director = Object()->AddComponent<TimelinePlayer>();
    bool m_ClosesOnBack = Object()->Field<bool>("closesOnBack");
    std::optional<Choice> m_Choice;
};

PIPSTONE_COMPONENT(AdOverlay);

class BannerPicture final : public Component, public IBannerPicture {
public:
    void Place(Vec2 corner, Vec2 size) override
    {
        Object()->SetSize(size);
        // The position is that of the centre, so half the size is added: a 320 by 50 banner with
        // its corner at 0, 0 goes to 160, 25.
        Object()->SetPosition(corner + (size / 2));
    }

    void ShowAnother() override { Object()->SetField("turn", Object()->Field<int>("turn") + 1); }
    void Remove() override { Object()->Destroy(); }
};

} // namespace

void HouseAds::Initialize()
{
    AdNetwork::SetDisplay(this);
    ConsentPlatform::SetDisplay(this);
}

Vec2 HouseAds::ScreenSize() const
{
    return Display::Size();
}

Task<AdEnding> HouseAds::Present(Seconds watchTime)
{
    const Ref<SceneObject> ad = Draw("ads/FullScreenAd.qml", Order::FullScreenAd);
    ad->SetField("turn", m_Turn++);
    ad->SetField("watchSeconds", static_cast<float>(watchTime.count()));
    // Linear, so that the field advances evenly with the time watched.
    ad->GetComponent<AdOverlay>()->Run(Tween::Field(ad, "watched", 1, watchTime).SetEase(Ease::Linear));
    const Seconds end = Clock::GameTime() + watchTime;

    AudioManager::OnAdStart();
    co_await AdOverlay::Show(ad);
    AudioManager::OnAdFinished();
    // The clock decides, not the button pressed. With a watch time of 5 seconds started at 100, an
    // overlay gone at 104 was skipped and one gone at 105 was watched. The closing animation
    // counts towards the time, as Show returns after it.
    co_return Clock::GameTime() >= end ? AdEnding::Watched : AdEnding::Skipped;
}

Ref<IBannerPicture> HouseAds::CreateBanner()
{
    const Ref<SceneObject> banner = Draw("ads/BannerAd.qml", Order::Banner);
    banner->SetField("turn", m_Turn++);
    return banner->AddComponent<BannerPicture>();
}

Task<ConsentAnswer> HouseAds::AskForConsent()
{
    const AdOverlay::Choice choice = co_await AdOverlay::Show(Draw("ads/ConsentForm.qml", Order::ConsentForm));
    // Leaving by the back key arrives as Decline, and so as a refusal.
    co_return choice == AdOverlay::Choice::Accept ? ConsentAnswer::Given : ConsentAnswer::Refused;
}

} // namespace Pipstone
