/*
 * Implements two forms that collect text, check it and upload it as a ReportLog through a cloud
 * function. ReportForm holds the shared buttons, description field and result line, and starts the
 * derived class's Send on a press. Send flashes a message for missing input, closes the form on
 * success, or leaves it open with an error so that the player can try again.
 */
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/essentials/LogHelper.h"
#include "framework/widgets/MultiLabel.h"
#include "online/backend/CloudFunctions.h"
#include "platform/Device.h"
#include "profile/Player.h"
#include "screens/support/Support.h"
#include "screens/widgets/MenuScreen.h"

namespace Pipstone {
namespace {

// A field holding only spaces comes back empty, so the forms' checks for missing input catch it
// too.
std::string Trimmed(const Ref<TextField>& field)
{
    return std::string(Trim(field->Text()));
}

// Works on its own copy, which lasts through the upload and gets the app version here, so neither
// form has to fill it in.
Task<bool> Upload(ReportLog report)
{
    report.AppVersion = Device::AppVersion();
    co_return (co_await ReportLogFunction::ReportData(report)).Ok;
}

/// The line of a form that says what is wanted or what went wrong. A new message ends the timer of the old one.
class ResultLabel final : public Component {
public:
    void Show(std::string_view text) { Set(text, m_ResultNormalColor); }
    void ShowError(std::string_view text) { Set(text, m_ResultErrorColor); }

    void FlashError(std::string_view text)
    {
        ShowError(text);
        // Must follow ShowError, which cancels whatever timer is stored; set earlier, the new
        // timer would be cancelled at once and the message would stay.
        m_Timer = RunAfter(3s, [this] { Show(""); });
    }

private:
    void Set(std::string_view text, Color color)
    {
        // Otherwise an error flashed at 0 seconds would blank a message shown at 2 seconds just
        // one second later.
        m_Timer.Cancel();
        LocalizationGlyphsetExt::SetLocalizedTextLiteral(m_Label, text, FontKeyEnum::MEDIUM);
        m_Label->SetColor(color);
    }

    Ref<Label> m_Label = Object()->GetOrAddComponent<Label>();
    Color m_ResultNormalColor = Object()->Field<Color>("normalColor");
    Color m_ResultErrorColor = Object()->Field<Color>("errorColor");
    TaskHandle m_Timer;
};

/// A form that sends a report to the backend, one at a time.
template <class Screen>
class ReportForm : public Screen {
protected:
    void OnCreate() override
    {
        Screen::OnCreate();
        m_CancelButton->Clicked.Connect(this, &ReportForm::RequestClose);
        m_SendButton->Clicked.Connect(this, [this] {
            // Presses are ignored until the running Send has ended, including its upload.
            if (!m_Sending.IsRunning()) {
                m_Sending = this->Run(Send());
            }
        });
    }

    // The base class depends on the template parameter, so its members are reached through
    // `this->`, and Bind needs the `template` keyword before its type arguments.
    Ref<ResultLabel> m_ResultLabel = this->template Bind<ResultLabel>("ResultLabel");
    Ref<TextField> m_DescriptionField = this->template Bind<TextField>("DescriptionField");

private:
    // Runs as a coroutine held in m_Sending. Returning early with co_return leaves the form open
    // for another press.
    virtual Task<> Send() = 0;

    Ref<Button> m_SendButton = this->template Bind<Button>("SendButton");
    Ref<Button> m_CancelButton = this->template Bind<Button>("CancelButton");
    TaskHandle m_Sending;
};

/// The player's report of an issue, which carries the details of the device and the log.
class UIContactScreen final : public ReportForm<UIAnimatedScreen> {
public:
    ScreenID ID() const override { return ScreenID::ReportIssue; }

private:
    void OnBeginOpen(int layer, const std::any& payload) override
    {
        ReportForm::OnBeginOpen(layer, payload);
        m_DescriptionField->SetText("");
        // Prefilled with the address kept from an earlier report, while the description starts
        // empty each time.
        m_EmailField->SetText(Hawk::Email());
        m_ResultLabel->Show(Localize(LocalizationKeyEnum::APPRATER_FEEDBACK_DESC));
    }

    Task<> Send() override
    {
        const std::string email = Trimmed(m_EmailField);
        const std::string description = Trimmed(m_DescriptionField);
        // Only the description is required; an empty email is sent as it is.
        if (description.empty()) {
            m_ResultLabel->FlashError(Localize(LocalizationKeyEnum::INVALID_DESCRIPTION));
            co_return;
        }
        const bool sent = co_await WhileLoading(Upload({.Email = email,
                                                        .Name = Player::Name(),
                                                        .Description = Support::IssueReport(description),
                                                        .Log = LogHelper::GetBase64()}));
        // Kept whether or not the upload worked, and taken from the copy made before it, so edits
        // made meanwhile don't count.
        Hawk::SetEmail(email);
        // This error has no timer, so it stays until the next message, with the text still in the
        // fields.
        sent ? RequestClose() : m_ResultLabel->ShowError(Localize(LocalizationKeyEnum::UNABLE_CONNECT));
    }

    Ref<TextField> m_EmailField = Bind<TextField>("EmailField");
};

/// Sends the developer console's dump, which is the payload, as a `std::string`. Only testers see it.
class UISendLog final : public ReportForm<UIScreen> {
public:
    ScreenID ID() const override { return ScreenID::SendLog; }

private:
    void OnBeginOpen(int layer, const std::any& payload) override
    {
        ReportForm::OnBeginOpen(layer, payload);
        m_DescriptionField->SetText("");
        m_ResultLabel->Show("");
        const auto* dump = std::any_cast<std::string>(&payload);
        // Without a dump in the payload the log is emptied, so one from an earlier opening isn't
        // sent again.
        m_LogJson = dump ? *dump : "";
    }

    Task<> Send() override
    {
        // The ID typed by the tester travels in the Email member of the report.
        const ReportLog report{.Email = Trimmed(m_IDField),
                               .Name = Trimmed(m_NameField),
                               .Description = Trimmed(m_DescriptionField),
                               .Log = m_LogJson};
        // Reports one missing field at a time, in this order. The upload is the last condition of
        // the chain, so it starts only when all three are filled in.
        if (report.Name.empty()) {
            m_ResultLabel->FlashError("Invalid Name");
        } else if (report.Email.empty()) {
            m_ResultLabel->FlashError("Invalid ID");
        } else if (report.Description.empty()) {
            m_ResultLabel->FlashError("Invalid Description");
        } else if (co_await WhileLoading(Upload(report))) {
            RequestClose();
        } else {
            m_ResultLabel->ShowError("Failed To Send");
        }
    }

    Ref<TextField> m_NameField = Bind<TextField>("NameField");
    Ref<TextField> m_IDField = Bind<TextField>("IDField");
    std::string m_LogJson;
};

} // namespace

PIPSTONE_COMPONENT(UIContactScreen);
PIPSTONE_COMPONENT(UISendLog);

} // namespace Pipstone
