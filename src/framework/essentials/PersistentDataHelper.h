#pragma once

#include "base/Folders.h"
#include "base/Json.h"
#include "base/Signal.h"
#include "framework/essentials/RollingShift.h"

#include <functional>

namespace Pipstone {

/// Whether a save also gets a readable ".txt" twin. Never for a file that holds a password, a token or a key.
enum class PlainTwin { No, Yes };

/// The format of every save: the text as Base64, with its bytes shifted.
class SaveFormat {
public:
    static constexpr RollingShift Shift{.CycleMaximum = 23};

    /// Replaces the file whole or not at all. A failure is logged.
    static void Write(const std::string& path, std::string_view text, PlainTwin twin);
    /// Hears the path of each save that has landed, so that a test can stop the game between any two saves.
    static Signal<const std::string&>& Landed();

    /// Gives the file's text to `parse`, unless it is missing or empty. A file that does not decode, or that `parse`
    /// refuses with a `JsonError`, is set aside under a name of its own that ends in ".unreadable", so that neither
    /// the next save nor the next unreadable version destroys it.
    static void Read(const std::string& path, const std::function<void(const std::string&)>& parse);
};

/// The base of a typed save file. `T` is the subclass, which describes its fields for JSON.
template <class T>
class PersistentDataHelper {
public:
    /// The stored object, or a new one when there is none that can be read.
    static T Load(std::string_view fileName)
    {
        const std::string path = DataPath(std::string(fileName) + "." + Extension);
        T data{};
        SaveFormat::Read(path, [&](const std::string& text) { data = FromJson<T>(text); });
        data.SetFilePath(path);
        return data;
    }

    void Save(PlainTwin twin = PlainTwin::No) const
    {
        SaveFormat::Write(m_FilePath, ToJson(static_cast<const T&>(*this)), twin);
    }

    const std::string& FilePath() const { return m_FilePath; }
    void SetFilePath(std::string filePath) { m_FilePath = std::move(filePath); }

private:
    static constexpr const char* Extension = "dat";

    std::string m_FilePath;
};

/// Saves free-form text under a path in the data folder, with no extension added.
class DynamicPersistentDataHelper {
public:
    static void SaveFile(std::string_view valueToSave, std::string_view fileName, PlainTwin twin = PlainTwin::No);

    /// The stored text, or that of its twin when asked; empty when there is none.
    static std::string ReadFile(std::string_view fileName, PlainTwin twin = PlainTwin::No);
};

} // namespace Pipstone
