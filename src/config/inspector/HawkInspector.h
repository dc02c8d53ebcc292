#pragma once

#include "base/Json.h"
#include "base/Numbers.h"
#include "base/OrderedMap.h"
#include "framework/essentials/EngineSingleton.h"

#include <fmt/format.h>

namespace Pipstone {

class InspectorScroller;

enum class ConvertToJson { No, Yes };

/// A live value that the inspector follows.
struct HawkWatchItem {
    std::string Description;
    Pipstone::ConvertToJson ConvertToJson{};
    /// Gives nothing while there is no value.
    std::function<std::optional<std::string>()> Read;

    /// The value as it is now, or "n/a".
    std::string GetValue() const;
};

/// An operation that the inspector runs at a tap. It gives the text of its result, if it has one.
struct HawkButtonInfo {
    std::string MethodName;
    std::function<std::optional<std::string>()> Invoker;
};

/// The developers' view of the records, of watched values and of a few operations. It exists only once the access code
/// has been entered, and opens from a handle at the edge of the screen.
class HawkInspector final : public EngineSingleton<HawkInspector> {
public:
    static constexpr int NoWatch = -1;

    /// Watches a field or a getter of an object. Gives the watch's identifier, or `NoWatch` when there is no inspector
    /// or no object.
    template <class Owner, class Member>
    static int Register(std::string description, Ref<Owner> instance, Member member, ConvertToJson convert)
    {
        const auto read = [=] { return instance ? TextOf(std::invoke(member, *instance), convert) : std::nullopt; };
        return instance ? Add({std::move(description), convert, read}) : NoWatch;
    }
    /// Watches what a function gives, such as a property of a static facade.
    template <std::invocable Getter>
    static int Register(std::string description, Getter getter, ConvertToJson convert)
    {
        return Add({std::move(description), convert, [=] { return TextOf(getter(), convert); }});
    }
    static void RemoveWatch(int watchID);

    static std::vector<HawkButtonInfo> HawkButtons();
    const OrderedMap<int, HawkWatchItem>& WatchItems() const { return m_WatchItems; }

    void Open();

private:
    template <class T>
    static std::optional<std::string> TextOf(const T& value, ConvertToJson convert)
    {
        if constexpr (requires { value.has_value(); }) {
            return value ? TextOf(*value, convert) : std::nullopt;
        } else if constexpr (std::same_as<T, bool>) {
            return convert == ConvertToJson::Yes ? ToJson(value) : std::string(BoolText(value));
        } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {
            return convert == ConvertToJson::Yes ? ToJson(value) : fmt::format("{}", value);
        } else {
            return ToJson(value);
        }
    }
    static int Add(HawkWatchItem watch);

    void Initialize() override;

    Ref<InspectorScroller> m_InspectorScroller;
    OrderedMap<int, HawkWatchItem> m_WatchItems;
    int m_Count = 0;
};

} // namespace Pipstone
