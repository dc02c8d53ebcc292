/*
 * Turns chat events into speech bubbles, with one receiver for each side of the table. Each
 * receiver picks out its own event and passes the code to the shared base, which looks it up,
 * takes an emoji or text bubble from the factory, and puts it ahead of the earlier ones.
 */
#include "config/Hawk.h"
#include "table/Factory.h"
#include "table/TableObserver.h"
#include "table/extras/ChatMessageDatabase.h"
#include "table/extras/UIChatBubble.h"

namespace Pipstone {

/// Stacks one player's messages by their portrait, the newest first.
class BaseChatReceiver : public TableObserver {
protected:
    explicit BaseChatReceiver(BubbleSide side) : m_Side(side) {}

    void CreateMessage(ChatMessageType chatMessage)
    {
        const MessageData* data = ChatMessageDatabase::Instance().Data.Find(chatMessage);
        // A code without an entry is dropped silently.
        if (!data) {
            return;
        }
        if (IsEmoji(chatMessage)) {
            PutFirst(Factory::GetEmojiBubble())->Open(data->Sprite, m_EmojiSize, m_Side);
        } else {
            PutFirst(Factory::GetTextBubble())->Open(data->Key, m_Colors, m_TextSize, m_Side);
        }
    }

private:
    // Setting the parent again moves a child to the end. With B, A present and C new, the order
    // goes from B, A, C through A, C, B to C, B, A. The list is copied first because these moves
    // change it.
    template <class Bubble>
    Ref<Bubble> PutFirst(Ref<Bubble> bubble)
    {
        const std::vector<Ref<SceneObject>> earlier = Object()->Children();
        bubble->Object()->SetParent(Object());
        for (const Ref<SceneObject>& other : earlier) {
            other->SetParent(Object());
        }
        return bubble;
    }

    BubbleSide m_Side;
    Vec2 m_EmojiSize = Object()->Field<Vec2>("emojiSize");
    Vec2 m_TextSize = Object()->Field<Vec2>("textSize");
    std::vector<Color> m_Colors{Object()->Field<Color>("textColor")};
};

/// Shows what the local player says.
class LocalChatReceiver final : public BaseChatReceiver {
public:
    LocalChatReceiver() : BaseChatReceiver(BubbleSide::Left) {}

private:
    void OnEvent(const FluxEvent& event) override
    {
        // No check for disabled chat is needed here, since LocalChatManager then queues a
        // different event.
        if (const auto* sent = event.As<GameOnSendChatMsg>()) {
            CreateMessage(sent->ChatMessage);
        }
    }
};

/// Shows what the opponent says, unless chat is switched off.
class RemoteChatReceiver final : public BaseChatReceiver {
public:
    RemoteChatReceiver() : BaseChatReceiver(BubbleSide::Right) {}

private:
    void OnEvent(const FluxEvent& event) override
    {
        if (const auto* received = event.As<GameAdvInformChat>(); received && !Hawk::ChatDisabled()) {
            CreateMessage(received->ChatMessage);
        }
    }
};

PIPSTONE_COMPONENT(LocalChatReceiver);
PIPSTONE_COMPONENT(RemoteChatReceiver);

} // namespace Pipstone
