#pragma once

// The numbers of these enumerations travel between the two devices.

namespace Pipstone {

/// A quick-chat message. Only its code is sent, so each player reads a phrase in their own language.
enum class ChatMessageType {
    Emoji_Grinning = 0,
    Emoji_ColdSweat = 1,
    Emoji_TearsJoy = 2,
    Emoji_TongueCloseEyes = 3,
    Emoji_Thinking = 4,
    Emoji_Sunglasses = 5,
    Emoji_Astonished = 6,
    Emoji_Crying = 7,
    Emoji_Angry = 8,
    Text_Hello = 12,
    Text_GoodLuck = 13,
    Text_NiceMove = 14,
    Text_Wow = 15,
    Text_Oops = 16,
    Text_Yes = 17,
    Text_Thanks = 18,
    Text_GoodGame = 19,
    Text_WellPlayed = 20,
    Text_HurryUp = 21,
    Text_Sorry = 22,
    Text_Bye = 23,
};

constexpr bool IsEmoji(ChatMessageType message)
{
    return message < ChatMessageType::Text_Hello;
}

enum class ProjectileType { Tomato = 0, Egg = 1, Rose = 2 };

} // namespace Pipstone
