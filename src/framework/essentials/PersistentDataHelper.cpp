/*
 * Stores text as shifted Base64 and reads it back, for typed saves and free-form text alike.
 * Writing encodes to Base64 and then shifts the bytes; reading undoes the two in the opposite
 * order. A file that cannot be decoded or parsed is renamed, and the caller carries on as if there
 * were none. System errors while writing end in the log, so the caller gets no sign of them.
 */
#include "framework/essentials/PersistentDataHelper.h"

#include "base/Files.h"
#include "base/Hash.h"
#include "base/Log.h"
#include "base/PerRun.h"

#include <system_error>

namespace Pipstone {
namespace {

constexpr const char* TwinExtension = ".txt";

/// The first free name of ".unreadable", ".2.unreadable", ".3.unreadable" and so on after the path, so that each
/// version that was set aside is kept, and the oldest keeps the name it has always had.
std::string FreeNameAside(const std::string& path)
{
    std::string aside = path + ".unreadable";
    for (int copy = 2; FileExists(aside); ++copy) {
        aside = fmt::format("{}.{}.unreadable", path, copy);
    }
    return aside;
}

void SetAside(const std::string& path, std::string_view reason)
{
    const std::string aside = FreeNameAside(path);
    Log::Warning("[SaveFormat] Setting {} aside as {}: {}", path, aside, reason);
    LogFailures([&] { RenameFile(path, aside); });
}

} // namespace

void SaveFormat::Write(const std::string& path, std::string_view text, PlainTwin twin)
{
    try {
        WriteFileAtomically(path, Shift.Encode(ToBase64(text)));
        // The twin comes second: if the save itself fails, the old twin stays beside the old save.
        if (twin == PlainTwin::Yes) {
            WriteFileAtomically(path + TwinExtension, text);
        }
        // Reached only when every requested write went through. A failed twin keeps the path from
        // being announced, even though the save has been replaced by then.
        Landed().Emit(path);
    } catch (const std::system_error& error) {
        Log::Error("[SaveFormat] Could not save {}", error.what());
    }
}

Signal<const std::string&>& SaveFormat::Landed()
{
    struct Listeners {
        Signal<const std::string&> Landed;
    };
    return PerRun<Listeners>().Landed;
}

void SaveFormat::Read(const std::string& path, const std::function<void(const std::string&)>& parse)
{
    if (!FileExists(path)) {
        return;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // A file that cannot be read and one that does not decode both end as an empty optional, and
    // so share the branch below.
    const std::optional<std::string> text = bytes ? FromBase64(Shift.Decode(*bytes)) : std::nullopt;
    if (!text) {
        SetAside(path, "it is not a save");
        return;
    }
    try {
        // Empty text is a valid save with nothing in it: it is neither parsed nor set aside.
        if (!text->empty()) {
            parse(*text);
        }
    } catch (const JsonError& error) {
        // Only a `JsonError` leads here. Any other exception from `parse` reaches the caller and
        // leaves the file where it is.
        SetAside(path, error.what());
    }
}

void DynamicPersistentDataHelper::SaveFile(std::string_view valueToSave, std::string_view fileName, PlainTwin twin)
{
    SaveFormat::Write(DataPath(fileName), valueToSave, twin);
}

std::string DynamicPersistentDataHelper::ReadFile(std::string_view fileName, PlainTwin twin)
{
    // The twin holds plain text, so it bypasses the decoding and is not set aside either.
    if (twin == PlainTwin::Yes) {
        return ReadWholeFile(DataPath(fileName) + TwinExtension).value_or("");
    }
    std::string stored;
    SaveFormat::Read(DataPath(fileName), [&](const std::string& text) { stored = text; });
    return stored;
}

} // namespace Pipstone
