#pragma once

#include "engine/Component.h"
#include "match/events/ChatTypes.h"

namespace Pipstone {

struct MessageData;

using ChatMessageCallback = std::function<void(ChatMessageType)>;

/// One tab of the chat panel: a button for each message of its kind. It lets one choice through every half second.
class MessageSelectorPanel : public Component {
public:
    /// Builds the buttons. Only the first call counts.
    void Initialize(ChatMessageCallback sendCallback);

protected:
    virtual bool Offers(ChatMessageType message) const = 0;
    /// Makes the message's button as a child of this panel.
    virtual Ref<SceneObject> CreateButton(const MessageData& data) = 0;

private:
    void OnEmojiSelected(ChatMessageType chatMessage);

    ChatMessageCallback m_SendMessageCallback;
    std::optional<Seconds> m_LastSentTime;
};

class EmojiMessageSelectorPanel final : public MessageSelectorPanel {
    bool Offers(ChatMessageType message) const override { return IsEmoji(message); }
    Ref<SceneObject> CreateButton(const MessageData& data) override;
};

class TextMessageSelectorPanel final : public MessageSelectorPanel {
    bool Offers(ChatMessageType message) const override { return !IsEmoji(message); }
    Ref<SceneObject> CreateButton(const MessageData& data) override;
};

} // namespace Pipstone
