#pragma once

#include "engine/widgets/Controls.h"
#include "framework/navigation/UIScreen.h"

namespace Pipstone {

/// A screen that its "CloseButton" closes.
class MenuScreen : public UIAnimatedScreen {
public:
    void RequestClose() override;

protected:
    enum class CloseSound { None, Click };

    explicit MenuScreen(CloseSound closeSound) : m_CloseSound(closeSound) {}

    void OnCreate() override;

private:
    CloseSound m_CloseSound;
    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
};

/// Shows the loading panel for as long as the work takes. Work that throws is logged, and counts as failed.
Task<bool> WhileLoading(Task<bool> work);

} // namespace Pipstone
