/*
 * Fills a chat tab with one button per message and passes taps on to the callback. The base class
 * selects the messages and limits the pace, while the derived panels decide which kind they offer
 * and how a button looks.
 */
#include "table/extras/MessageSelectorPanels.h"

#include "base/EnumNames.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/widgets/MultiLabel.h"
#include "table/extras/ChatMessageDatabase.h"

namespace Pipstone {
namespace {

constexpr Seconds LeastTimeBetweenMessages = 0.5s;

} // namespace

void MessageSelectorPanel::Initialize(ChatMessageCallback sendCallback)
{
    // The stored callback doubles as the sign that the buttons exist; building twice would
    // duplicate them.
    if (m_SendMessageCallback) {
        return;
    }
    m_SendMessageCallback = std::move(sendCallback);
    for (const ChatMessageType message : EnumValues<ChatMessageType>()) {
        if (const MessageData* data = ChatMessageDatabase::Instance().Data.Find(message); data && Offers(message)) {
            const Ref<SceneObject> button = CreateButton(*data);
            button->SetName(EnumName(message));
            button->GetOrAddComponent<Button>()->Clicked.Connect(this, [this, message] { OnEmojiSelected(message); });
        }
    }
}

void MessageSelectorPanel::OnEmojiSelected(ChatMessageType chatMessage)
{
    // After a choice at 10.0 s, one at 10.4 s is dropped and one at 10.5 s passes. A dropped tap
    // does not restart the wait, and each tab keeps its own time.
    if (m_LastSentTime && Clock::RealTime() - *m_LastSentTime < LeastTimeBetweenMessages) {
        return;
    }
    m_LastSentTime = Clock::RealTime();
    m_SendMessageCallback(chatMessage);
}

Ref<SceneObject> EmojiMessageSelectorPanel::CreateButton(const MessageData& data)
{
    const Ref<SceneObject> button = SceneObject::Instantiate(UIAsset("table/extras/EmojiSelector.qml"), Object());
    button->Find("Emoji")->GetOrAddComponent<Image>()->SetSprite(data.Sprite);
    return button;
}

Ref<SceneObject> TextMessageSelectorPanel::CreateButton(const MessageData& data)
{
    const Ref<SceneObject> button = SceneObject::Instantiate(UIAsset("table/extras/TextSelector.qml"), Object());
    button->GetOrAddComponent<MultiLabel>()->SetAutoTranslate(data.Key);
    return button;
}

} // namespace Pipstone
