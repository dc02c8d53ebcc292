#pragma once

#include "framework/navigation/UIPanel.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {

/// A panel of the HUD that animates a `Request`, whether it comes as an event or as the payload of its opening.
template <class Request>
class CounterPanel : public UIAnimatedPanel {
public:
    void Refresh(const FluxEvent& event) override
    {
        UIAnimatedPanel::Refresh(event);
        if (const auto* request = event.As<Request>()) {
            Run(Process(*request));
        }
    }

protected:
    /// Shows what the profile holds now.
    virtual void ShowBalance() = 0;
    virtual Task<> Process(Request request) = 0;

    void Initialize() override
    {
        UIAnimatedPanel::Initialize();
        GlobalStore::Instance().RegisterObserver(this);
        ShowBalance();
    }

private:
    void OnBeginOpen(const std::any& payload) override
    {
        ShowBalance();
        if (const auto* request = std::any_cast<Request>(&payload)) {
            m_Payload = *request;
        }
        UIAnimatedPanel::OnBeginOpen(payload);
    }

    void OnOpenFinished() override
    {
        UIAnimatedPanel::OnOpenFinished();
        if (auto request = std::exchange(m_Payload, std::nullopt)) {
            Run(Process(std::move(*request)));
        }
    }

    std::optional<Request> m_Payload;
};

} // namespace Pipstone
