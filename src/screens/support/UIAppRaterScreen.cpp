/*
 * Runs a screen with two faces: a row of stars, and a text form for ratings below the configured
 * minimum. Opening it resets the stars and records in Hawk which prompts have been shown. A sent
 * rating leads either to the store, which closes the screen, or to the form, which can be sent or
 * cancelled back to the stars. Both outcomes unlock the achievement and disable the rater.
 */
#include "config/Hawk.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "screens/support/Support.h"
#include "screens/widgets/MenuScreen.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

/// Asks for a rating. A good one leads to the store's page, any other to a form for telling us why.
class UIAppRaterScreen final : public MenuScreen {
public:
    // With CloseSound::None, MenuScreen::RequestClose plays no click of its own.
    UIAppRaterScreen() : MenuScreen(CloseSound::None)
    {
        for (int stars = 1; stars <= MaxStars; ++stars) {
            // The number is captured by value because the click comes long after the loop has
            // ended. The scene needs buttons from "Star1" to "Star5", or as many as MaxStars says.
            Bind<Button>("Star" + std::to_string(stars))->Clicked.Connect(this, [this, stars] {
                SetStars(stars);
                AudioManager::MenuClick();
            });
        }
    }

    ScreenID ID() const override { return ScreenID::AppRater; }

private:
    static constexpr int MaxStars = 5;

    enum class Face { Rating, Feedback };

    void OnCreate() override
    {
        MenuScreen::OnCreate();
        m_SendRateBtn->Clicked.Connect(this, &UIAppRaterScreen::SendRating);
        m_SendFeedbackBtn->Clicked.Connect(this, &UIAppRaterScreen::SendFeedback);
        m_FeedbackCancelBtn->Clicked.Connect(this, &UIAppRaterScreen::OnFeedbackCancel);
        // The send button follows the text on each change, so an empty form cannot be sent.
        m_FeedbackInputField->TextChanged.Connect(
            this, [this] { m_SendFeedbackBtn->SetInteractable(!m_FeedbackInputField->Text().empty()); });
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        Show(Face::Rating);
        SetStars(0);

        // The pointer form of any_cast gives null instead of throwing when the payload is empty or
        // of another type. Such an opening counts as an ordinary one.
        const auto* request = std::any_cast<OpenAppRaterEvent>(&payload);
        const bool isSpecial = request && request->SpecialRater;
        m_RateLabel->SetLocalizedText(isSpecial ? LocalizationKeyEnum::APPRATER_DESC_SPECIAL
                                                : LocalizationKeyEnum::APPRATER_DESC);
        // A special opening leaves the ordinary flag alone, while an ordinary one may also set the
        // special flag below.
        if (!isSpecial) {
            Hawk::HasShownAppRater() = true;
        }
        // When both prompts are due, one stands for both.
        if (isSpecial || Hawk::CanShowSpecialAppRater()) {
            Hawk::HasShownSpecialRater() = true;
        }
        Hawk::ScheduleSave();
    }

    void Show(Face face)
    {
        m_TitleText->SetLocalizedText(face == Face::Rating ? LocalizationKeyEnum::RATE_US
                                                           : LocalizationKeyEnum::APPRATER_FEEDBACK);
        m_RatePanel->SetActive(face == Face::Rating);
        m_FeedbackPanel->SetActive(face == Face::Feedback);
    }

    // Keeps the stored count, the animation and the send button in step, so change the count only
    // through here. Zero means that nothing is chosen yet and disables sending.
    void SetStars(int stars)
    {
        m_CurrentStars = stars;
        m_RateAnimator->SetInteger("Rate", stars);
        m_SendRateBtn->SetInteractable(stars > 0);
    }

    void SendRating()
    {
        // The minimum itself counts as good: with a minimum of 4, three stars open the form and
        // four open the store.
        if (m_CurrentStars < Hawk::AppRaterConfig().MinStarsForStore) {
            m_FeedbackInputField->SetText("");
            // Disabled explicitly, so that the button is right even if clearing the text raises no
            // change.
            m_SendFeedbackBtn->SetInteractable(false);
            Show(Face::Feedback);
            m_FeedbackInputField->Focus();
        } else {
            FirebaseAnalytics::LogEvent("AppRater_OpenStore");
            Support::OpenStorePage();
            RequestClose();
        }
        // This part runs for both branches and before any feedback is written, so cancelling the
        // form does not take the rating back. Rating again after a cancel logs another StarCount.
        Player::UnlockAchievement(AchievementType::RATED_APP);
        FirebaseAnalytics::LogEvent("AppRater_RateGiven", {{"StarCount", m_CurrentStars}});
        Hawk::DisableAppRater();
    }

    // The chosen stars are kept, so the player can send the same rating again or pick another.
    void OnFeedbackCancel() { Show(Face::Rating); }

    void SendFeedback()
    {
        Support::SendFeedbackMail(m_FeedbackInputField->Text());
        RequestClose();
    }

    Ref<MultiLabel> m_TitleText = Bind<MultiLabel>("Title");
    Ref<SceneObject> m_RatePanel = Bind("RatePanel");
    Ref<MultiLabel> m_RateLabel = Bind<MultiLabel>("RateLabel");
    Ref<Animator> m_RateAnimator = Bind<Animator>("Stars");
    Ref<Button> m_SendRateBtn = Bind<Button>("SendRateButton");
    Ref<SceneObject> m_FeedbackPanel = Bind("FeedbackPanel");
    Ref<TextField> m_FeedbackInputField = Bind<TextField>("FeedbackField");
    Ref<Button> m_SendFeedbackBtn = Bind<Button>("SendFeedbackButton");
    Ref<Button> m_FeedbackCancelBtn = Bind<Button>("FeedbackCancelButton");
    int m_CurrentStars = 0;
};

PIPSTONE_COMPONENT(UIAppRaterScreen);

} // namespace Pipstone
