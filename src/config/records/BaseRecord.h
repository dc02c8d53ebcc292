#pragma once

#include "base/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Pipstone {

/// How a record is named and stored.
struct RecordDefinition {
    std::string RecordName;
    bool IsRemote = false;
    /// Never saved. Only local records honour it.
    bool RuntimeOnly = false;
    std::string RemoteName;
    /// Saved apart from the main file, for values that are large or change often.
    bool SaveOwnFile = false;
    /// Derived from the record's name when empty.
    std::string FileName;
};

/// One named setting, counter or stored state. Its value starts from a default, and is replaced by a saved value and
/// then by a remote one. Values come and go as text.
class BaseRecord {
public:
    struct Change {
        bool IsChanged = false;
        std::int32_t NewHash = 0;
    };

    explicit BaseRecord(RecordDefinition definition) : m_Definition(std::move(definition)) {}
    BaseRecord(const BaseRecord&) = delete;
    BaseRecord& operator=(const BaseRecord&) = delete;
    virtual ~BaseRecord() = default;

    const std::string& RecordName() const { return m_Definition.RecordName; }
    const std::string& RemoteName() const { return m_Definition.RemoteName; }
    bool IsRemote() const { return m_Definition.IsRemote; }
    bool RuntimeOnly() const { return m_Definition.RuntimeOnly; }
    bool SaveOwnFile() const { return m_Definition.SaveOwnFile; }
    const std::string& FileName() const { return m_Definition.FileName; }
    void GenFilename();

    /// Takes a saved value.
    virtual void Initialize(std::string_view initValue) = 0;
    /// Takes a remote value.
    virtual void Refresh(std::string_view newValue) = 0;
    virtual void OverrideDefault(std::string_view initValue) = 0;
    /// Takes the default value.
    void Initialize() { ResetState(); }
    virtual void ResetState() = 0;

    /// The text that reads back to the current value.
    virtual std::string GetSaveData() const = 0;
    /// The current value as a document.
    Json GetValue() const;

    std::int32_t GetCurrentValueHashCode() const;
    /// Compares the value with what it was at the last load or save.
    Change HasChanged() const;
    void SetupHash() { m_LastHash = GetCurrentValueHashCode(); }
    void RefreshHash(std::int32_t newHash) { m_LastHash = newHash; }

protected:
    virtual void WriteValue(JsonArchive& json) const = 0;

private:
    RecordDefinition m_Definition;
    std::int32_t m_LastHash = 0;
};

} // namespace Pipstone
