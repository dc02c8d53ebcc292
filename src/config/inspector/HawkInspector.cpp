/*
 * Keeps the inspector's numbered watches and its list of runnable operations, and opens the sheet
 * that shows both. Watches enter through Add and are read afresh by GetValue; operations are
 * wrapped so that questions and plain commands look alike to the caller.
 */
#include "config/inspector/HawkInspector.h"

#include "base/JsonValue.h"
#include "config/Hawk.h"
#include "config/inspector/InspectorScroller.h"

namespace Pipstone {
namespace {

HawkButtonInfo Question(std::string name, bool (*ask)())
{
    return {std::move(name), [ask] { return std::string(BoolText(ask())); }};
}

HawkButtonInfo Command(std::string name, void (*run)())
{
    // The empty result makes the row show "n/a" after a run.
    return {std::move(name), [run] {
                run();
                return std::nullopt;
            }};
}

} // namespace

std::string HawkWatchItem::GetValue() const
{
    const std::optional<std::string> text = Read();
    // Text that does not parse is shown as it came. The name before "::" can only be a type, so
    // the enum is found although the member has the same name.
    const std::optional<Json> document = text && ConvertToJson == ConvertToJson::Yes ? ParseJson(*text) : std::nullopt;
    return document ? JsonText(*document, 2) : text.value_or("n/a");
}

int HawkInspector::Add(HawkWatchItem watch)
{
    if (!HasInstance()) {
        return NoWatch;
    }
    // Identifiers start at 1 and are not reused after a removal, so none equals NoWatch.
    const int id = ++Instance()->m_Count;
    Instance()->m_WatchItems.Add(id, std::move(watch));
    return id;
}

void HawkInspector::RemoveWatch(int watchID)
{
    if (HasInstance()) {
        Instance()->m_WatchItems.Remove(watchID);
    }
}

std::vector<HawkButtonInfo> HawkInspector::HawkButtons()
{
    return {
        Question("CanShowAppRater", Hawk::CanShowAppRater),
        Question("IsIntroMatch", Hawk::IsIntroMatch),
        Question("IsFakerMatch", Hawk::IsFakerMatch),
        Question("ToggleForceHuman", Hawk::ToggleForceHuman),
        Question("ToggleForceCampaign", Hawk::ToggleForceCampaign),
        Command("AdInspector", Hawk::AdInspector),
        Question("ValidateAdjustCampaign", Hawk::ValidateAdjustCampaign),
    };
}

void HawkInspector::Initialize()
{
    const Ref<SceneObject> panel = InstantiateDeveloperPanel("devtools/Inspector.qml");
    m_InspectorScroller = panel->Find("Inspector")->GetComponent<InspectorScroller>();
    panel->Find("InspectorHandle")->GetComponent<MultiTapButton>()->Clicked.Connect(this, &HawkInspector::Open);
}

void HawkInspector::Open()
{
    m_InspectorScroller->Open();
}

} // namespace Pipstone
