/*
 * Loads the quick-chat table from its JSON asset into a dictionary keyed by message type, turning
 * the names in it into sprites and localization keys.
 */
#include "table/extras/ChatMessageDatabase.h"

#include "base/Folders.h"
#include "base/PerRun.h"

namespace Pipstone {

void MessageData::Describe(JsonArchive& json)
{
    std::string glyph;
    std::string keyName;
    json.Field("Type", Type);
    json.Field("Sprite", glyph);
    json.Field("Key", keyName);
    // Both conversions run for each entry, emoji or phrase alike.
    Sprite = Sprite::Glyph(glyph);
    Key = KeyFromName(keyName);
}

ChatMessageDatabase::ChatMessageDatabase()
{
    for (const MessageData& message : ReadJsonAsset<std::vector<MessageData>>("data/chat-messages.json")) {
        Data.Add(message.Type, message);
    }
}

const ChatMessageDatabase& ChatMessageDatabase::Instance()
{
    return PerRun<ChatMessageDatabase>();
}

} // namespace Pipstone
