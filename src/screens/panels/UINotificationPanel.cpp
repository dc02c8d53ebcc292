/*
 * Turns a ShowNotification event into a row of its own. The panel observes the global store, takes
 * a row from the factory and places it in the container. Open then fills the row and starts Live,
 * which ends by giving it back.
 */
#include "screens/panels/UINotificationPanel.h"

#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"
#include "table/Factory.h"

namespace Pipstone {
namespace {

void ShowIfAny(MultiLabel& label, LocalizationKeyEnum key)
{
    // Set both ways, because a reused row may have had this label hidden by its last notice.
    label.SetActive(key != LocalizationKeyEnum::None);
    if (key != LocalizationKeyEnum::None) {
        label.SetLocalizedText(key);
    }
}

} // namespace

PIPSTONE_COMPONENT(UINotificationPanel);
PIPSTONE_COMPONENT(UINotificationItemRenderer);

void UINotificationPanel::Initialize()
{
    UIPanel::Initialize();
    GlobalStore::Instance().RegisterObserver(this);
}

void UINotificationPanel::Refresh(const FluxEvent& fluxEvent)
{
    UIPanel::Refresh(fluxEvent);
    if (const auto* notice = fluxEvent.As<ShowNotification>()) {
        const Ref<UINotificationItemRenderer> row = Factory::GetNotificationItem();
        row->Object()->SetParent(m_Container);
        row->Open(*notice);
    }
}

void UINotificationItemRenderer::Open(const ShowNotification& notice)
{
    m_LogoImg->SetActive(static_cast<bool>(notice.Logo));
    m_LogoImg->SetSprite(notice.Logo);
    ShowIfAny(*m_TitleLabel, notice.Title);
    ShowIfAny(*m_DescLabel, notice.Description);
    // An earlier life leaves the row folded to height 0 and faded out, so these values are
    // restored before Live starts.
    Object()->SetField("preferredHeight", 200);
    Object()->SetField("unfolded", 0);
    Object()->SetOpacity(1);
    Run(Live());
}

Task<> UINotificationItemRenderer::Live()
{
    co_await Tween::Field(Object(), "unfolded", 1, 250ms);
    co_await Delay(3s);
    // Both tweens start together, and the fade ends 100 ms before the fold.
    co_await Tween::Field(Object(), "preferredHeight", 0, 250ms).Join(Tween::Fade(Object(), 0, 150ms));
    // Comes last, because the row may be handed out for another notice from here on.
    Factory::Recycle(this);
}

} // namespace Pipstone
