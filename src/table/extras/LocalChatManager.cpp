/*
 * Opens and closes the chat panel, switches its two tabs, and turns a choice into an event. A
 * choice comes back from a selector panel through the callback given in OpenPanel, and is queued
 * for the dispatcher, from which LocalChatReceiver picks it up to show the bubble. Store events
 * arrive in Refresh, which closes the panel when play needs the room and decides whether the chat
 * button is visible.
 */
#include "config/Hawk.h"
#include "engine/Animator.h"
#include "engine/widgets/Controls.h"
#include "match/store/DominoStore.h"
#include "platform/CrashReporter.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "table/extras/MessageSelectorPanels.h"

namespace Pipstone {

/// The chat button of an online match and the panel that it opens. The panel makes way as soon as the player plays.
class LocalChatManager final : public BaseMonoObserver {
public:
    void Refresh(const FluxEvent& fluxEvent) override
    {
        // Reached without a store only through the direct call in OnCreate; the button then stays
        // hidden, as no later event will come from a store to show it.
        if (!m_Store) {
            ReportMissingStore();
            m_OpenPanelButton->SetActive(false);
            return;
        }
        const auto* move = fluxEvent.As<GameOnBeginMove>();
        // Only a move by Player1 closes the panel, so the other side's move does not interrupt
        // someone who is choosing a message.
        if ((move && move->PlayerType == BoardPlayerType::Player1) ||
            fluxEvent.Is<OnBoneyardOpened, GameOnMainPlayerBeginDrag, GameShowRoundResults, GameShowEndGameResults>()) {
            ClosePanel();
        }
        m_OpenPanelButton->SetActive(m_Store->MatchType() != MatchType::LocalSingle);
    }

private:
    void OnCreate() override
    {
        m_Store = DominoStore::Instance();
        // m_Store is set before this, because Refresh depends on it. The empty event matches none
        // of the tests in Refresh.
        m_Store ? m_Store->RegisterObserver(this) : Refresh({});

        m_OpenPanelButton->Clicked.Connect(this, &LocalChatManager::OpenPanel);
        m_ClosePanelButton->Clicked.Connect(this, &LocalChatManager::ClosePanel);
        m_BackPanelButton->Clicked.Connect(this, &LocalChatManager::ClosePanel);
        m_EmojiButton->Clicked.Connect(this, [this] { OpenTab(m_EmojiButton); });
        m_TextButton->Clicked.Connect(this, [this] { OpenTab(m_TextButton); });
        OpenTab(m_EmojiButton);
    }

    void OpenTab(Ref<Toggle> tab)
    {
        // Both toggles are set from the requested tab and not flipped, so tapping the open tab
        // leaves it open.
        m_EmojiButton->SetIsOn(tab == m_EmojiButton);
        m_TextButton->SetIsOn(tab == m_TextButton);
        m_EmojiMessageSelectorPanel->Object()->SetActive(m_EmojiButton->IsOn());
        m_TextMessageSelectorPanel->Object()->SetActive(m_TextButton->IsOn());
    }

    /// The choices are made the first time, since most matches are against the computer and have no chat.
    void OpenPanel()
    {
        // Later openings pass through here as well, but the panels ignore all but the first
        // callback.
        m_EmojiMessageSelectorPanel->Initialize(IfAlive(this, &LocalChatManager::SendChatMessage));
        m_TextMessageSelectorPanel->Initialize(IfAlive(this, &LocalChatManager::SendChatMessage));
        m_PanelAnimator->SetBool("IsOpen", true);
    }

    void ClosePanel() { m_PanelAnimator->SetBool("IsOpen", false); }

    void SendChatMessage(ChatMessageType chatMessage)
    {
        // Asked at each choice, so a change of the setting counts even while the panel is open.
        // The panel stays open in this case.
        if (Hawk::ChatDisabled()) {
            Dispatcher::QueueEvent(GameOnSendChatDisabled{});
            return;
        }
        Dispatcher::QueueEvent(GameOnSendChatMsg{.ChatMessage = chatMessage});
        // The number of the enum value is logged, for phrases as well as emojis.
        FirebaseAnalytics::LogEvent("EmojiSent", {{"EmojiID", static_cast<std::int64_t>(chatMessage)}});
        ClosePanel();
    }

    static void ReportMissingStore()
    {
        constexpr int MatchStoreID = 1;
        // Both keys are set before the exception is logged, so that its report carries them.
        CrashReporter::SetCustomKey("IsStoreRegistered",
                                    Dispatcher::IsStoreRegistered(MatchStoreID) ? "True" : "False");
        CrashReporter::SetCustomKey("HasGameStore", DominoStore::InstanceExists() ? "True" : "False");
        CrashReporter::LogException("LocalChatManager: No Store");
    }

    Ref<Animator> m_PanelAnimator = Object()->GetOrAddComponent<Animator>();
    Ref<EmojiMessageSelectorPanel> m_EmojiMessageSelectorPanel = Bind<EmojiMessageSelectorPanel>("EmojiChoices");
    Ref<TextMessageSelectorPanel> m_TextMessageSelectorPanel = Bind<TextMessageSelectorPanel>("PhraseChoices");
    Ref<Button> m_OpenPanelButton = Bind<Button>("ChatButton");
    Ref<Button> m_ClosePanelButton = Bind<Button>("CloseChatButton");
    Ref<Button> m_BackPanelButton = Bind<Button>("OutsideChat");
    Ref<Toggle> m_EmojiButton = Bind<Toggle>("EmojiTab");
    Ref<Toggle> m_TextButton = Bind<Toggle>("PhraseTab");
    Ref<DominoStore> m_Store;
};

PIPSTONE_COMPONENT(LocalChatManager);

} // namespace Pipstone
