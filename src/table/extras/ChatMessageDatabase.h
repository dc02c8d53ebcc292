#pragma once

#include "base/UDictionary.h"
#include "engine/AssetBundle.h"
#include "framework/localization/LocalizationKeyEnum.h"
#include "match/events/ChatTypes.h"

namespace Pipstone {

/// How one quick-chat message looks: an emoji has a sprite, and a phrase a key.
struct MessageData {
    ChatMessageType Type{};
    Pipstone::Sprite Sprite;
    LocalizationKeyEnum Key{};

    /// Only reads.
    void Describe(JsonArchive& json);
};

using ChatMessagesDictionary = UDictionary<ChatMessageType, MessageData>;

/// The messages of assets/data/chat-messages.json. A code that is not among them is neither offered nor shown.
struct ChatMessageDatabase {
    ChatMessageDatabase();

    static const ChatMessageDatabase& Instance();

    ChatMessagesDictionary Data;
};

} // namespace Pipstone
