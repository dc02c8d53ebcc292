/*
 * Puts typed values behind the text interface of BaseRecord. A text comes in through Initialize,
 * Refresh or OverrideDefault, is parsed as a scalar or as a JSON object, and goes out again
 * through GetSaveData; the AppRecord alias picks the kind of record from the type. OverrideDefault
 * leaves the current value alone, so it must run before the Initialize that is to fall back on the
 * new default or be checked against its version.
 */
#pragma once

#include "base/Log.h"
#include "base/Numbers.h"
#include "config/records/BaseRecord.h"
#include "config/records/BaseRemoteConfig.h"

#include <concepts>

namespace Pipstone {

/// A record with a value of type `T`.
template <class T>
class BaseAppRecord : public BaseRecord {
public:
    explicit BaseAppRecord(RecordDefinition definition, T defaultValue = {})
        : BaseRecord(std::move(definition)), m_DefaultValue(defaultValue), m_CurrentValue(std::move(defaultValue))
    {}

    const T& DefaultValue() const { return m_DefaultValue; }
    void SetDefault(T defaultValue) { m_DefaultValue = std::move(defaultValue); }

    T& CurrentValue() { return m_CurrentValue; }
    const T& CurrentValue() const { return m_CurrentValue; }
    void SetCurrentValue(T newValue) { m_CurrentValue = std::move(newValue); }

    void ResetState() override { m_CurrentValue = m_DefaultValue; }

private:
    // BaseRecord::GetValue passes an archive that writes. A reading one could change the value
    // through this cast.
    void WriteValue(JsonArchive& json) const override { json.Transfer(const_cast<T&>(m_CurrentValue)); }

    // Must stay declared before m_CurrentValue: the constructor copies its argument into this
    // member, then moves it into the next.
    T m_DefaultValue;
    T m_CurrentValue;
};

/// A record of a flag, a number or a text. A text that does not parse gives false or 0.
template <class T>
class ScalarAppRecord final : public BaseAppRecord<T> {
public:
    using BaseAppRecord<T>::BaseAppRecord;
    using BaseRecord::Initialize;

    void Initialize(std::string_view initValue) override { this->SetCurrentValue(Parse(initValue)); }
    void Refresh(std::string_view newValue) override { this->SetCurrentValue(Parse(newValue)); }
    void OverrideDefault(std::string_view initValue) override { this->SetDefault(Parse(initValue)); }

    std::string GetSaveData() const override
    {
        if constexpr (std::same_as<T, bool>) {
            return std::string(BoolText(this->CurrentValue()));
        } else {
            // For a float, this is the shortest text that parses back to the same value: 0.1f is
            // saved as 0.1.
            return fmt::format("{}", this->CurrentValue());
        }
    }

private:
    T Parse(std::string_view text) const
    {
        std::optional<T> value;
        if constexpr (std::same_as<T, bool>) {
            value = ParseBool(text);
        } else if constexpr (std::same_as<T, std::string>) {
            // Any text is accepted as it stands, an empty one included, so a string record never
            // reaches the error below.
            value = text;
        } else {
            value = ParseNumber<T>(text);
        }
        if (!value) {
            Log::Error("Failed to load var {}", this->RecordName());
        }
        // The fallback is not the record's default: an int record with a default of 5 still gets
        // 0.
        return value.value_or(T{});
    }
};

using BoolAppRecord = ScalarAppRecord<bool>;
using IntAppRecord = ScalarAppRecord<int>;
using LongAppRecord = ScalarAppRecord<std::int64_t>;
using FloatAppRecord = ScalarAppRecord<float>;
using StringAppRecord = ScalarAppRecord<std::string>;

/// Marks the records whose text is a JSON object.
struct IJsonAppRecord {};

/// A record of a plain object. A text replaces the object whole: members that it lacks get their built-in values.
template <class T>
class JsonAppRecord final : public BaseAppRecord<T>, public IJsonAppRecord {
public:
    using BaseAppRecord<T>::BaseAppRecord;
    using BaseRecord::Initialize;

    void Initialize(std::string_view initValue) override
    {
        if (!Accept(initValue)) {
            Initialize();
        }
    }

    void Refresh(std::string_view newValue) override
    {
        // A refused remote object leaves a versioned record as it is, so a saved value survives
        // it. Other records go back to their default.
        if (!Accept(newValue) && !IsVersioned) {
            Initialize();
        }
    }

    void OverrideDefault(std::string_view initValue) override
    {
        std::optional<T> value = TryFromJson<T>(initValue);
        if (!value) {
            Log::Error("Failed to override the default of {} with {}", this->RecordName(), initValue);
        }
        // After a failure the default is a plain T{}, and Accept compares later texts with that
        // object's version.
        this->SetDefault(std::move(value).value_or(T{}));
    }

    std::string GetSaveData() const override { return ToJson(this->CurrentValue()); }

private:
    static constexpr bool IsVersioned = std::derived_from<T, BaseRemoteConfig>;

    /// Takes the text's object, if it has one of the right version.
    bool Accept(std::string_view text)
    {
        if (text.empty()) {
            return false;
        }
        try {
            T value = FromJson<T>(text);
            if constexpr (IsVersioned) {
                // With a default of version 3, both 2 and 4 are refused. An object without a
                // version keeps the built-in one.
                if (value.Version != this->DefaultValue().Version) {
                    return false;
                }
            }
            // Reached only after the parse and the version check, so a refused text leaves the
            // current value untouched.
            this->SetCurrentValue(std::move(value));
            return true;
        } catch (const JsonError& error) {
            Log::Error("Failed to load var {}: {}", this->RecordName(), error.what());
            return false;
        }
    }
};

/// The kind of record that holds a `T`.
template <class T>
using AppRecord =
    std::conditional_t<std::is_arithmetic_v<T> || std::same_as<T, std::string>, ScalarAppRecord<T>, JsonAppRecord<T>>;

} // namespace Pipstone
