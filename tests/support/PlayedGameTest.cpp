/*
 * Plays real matches by dispatching events and stepping frames, then keeps the bytes of the data
 * folder in memory. A test takes those files, changes some with `Edited`, puts them back with
 * `RestartWith`, and checks with `Starts` and `LookAround` that the game copes. The constructor
 * and `LookAround` share the same helpers for playing, winning and going home.
 */
#include "support/PlayedGameTest.h"

#include "base/Files.h"
#include "base/Hash.h"
#include "config/Hawk.h"
#include "drive/TablePlayer.h"
#include "engine/FrameLoop.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "match/events/GameEvents.h"
#include "match/store/DominoStore.h"
#include "match/store/GameStateManager.h"
#include "platform/Reachability.h"
#include "screens/setup/ComputerMatch.h"
#include "screens/setup/MatchStart.h"
#include "shell/startup/Bootstrap.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

void PauseAndResume()
{
    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(false);
    Puppeteer::StepFrames(2);
}

} // namespace

PlayedGameTest::PlayedGameTest()
{
    Hawk::RegisterSeenRules(DominoMode::Draw);
    PlayAWhile();
    Win();
    PlayAWhile();
    // The second match is left unfinished here, and everything is written out before the folder is
    // read, since the snapshot holds only what is on disk.
    PauseAndResume();
    Hawk::Save();

    const std::string folder = DataPath("");
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.is_regular_file()) {
            // The key is relative to the data folder, so that `RestartWith` can pass it to
            // `DataPath` again.
            m_SavedFiles[file.path().lexically_relative(folder)] = ReadWholeFile(file.path()).value();
        }
    }
}

std::string PlayedGameTest::Edited(const std::string& bytes, const std::function<std::string(const std::string&)>& edit)
{
    // A save is shifted Base64, so its layers come off in one order and go back on in reverse.
    // Where the unshifted bytes are no Base64, the edit gets the file's bytes as they are.
    const std::optional<std::string> text = FromBase64(SaveFormat::Shift.Decode(bytes));
    return text ? SaveFormat::Shift.Encode(ToBase64(edit(*text))) : edit(bytes);
}

void PlayedGameTest::RestartWith(const Files& files)
{
    // The run ends before the folder is emptied, so that nothing it writes while ending stays
    // among the given files.
    Restart();
    std::filesystem::remove_all(DataPath(""));
    for (const auto& [name, bytes] : files) {
        WriteFileAtomically(DataPath(name), bytes);
    }
}

bool PlayedGameTest::Starts()
{
    Reachability::Force(false);
    Bootstrap::Launch();
    return StepUntil([] {
        const Ref<UIScreen> active = NavigationStore::Instance()->ActiveScreen();
        // An active screen may still be on its way in, so being active is not enough.
        return active && active->State() == UIScreenState::Opened;
    });
}

void PlayedGameTest::LookAround()
{
    using enum ScreenID;
    Step(1s);
    GoHome();
    for (const ScreenID screen : {Missions, Achievements, User, Shop, SpinningWheel}) {
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = screen});
        Step(0.5s);
        GoHome();
    }
    PlayAWhile();
    Win();
    PauseAndResume();
}

void PlayedGameTest::GoHome()
{
    // A match in progress is resigned before the main screen is asked for.
    if (DominoStore::Instance()->GameActive()) {
        Dispatcher::Dispatch(GameResigned{});
    }
    Dispatcher::Dispatch(NavigateMainScreenEvent{});
    Step(0.5s);
}

void PlayedGameTest::PlayAWhile()
{
    const std::optional<GameState> saved = GlobalStore::Instance().StateManager().GetState(DominoMode::Draw);
    // Without a valid saved match, a new one against the computer begins, so this works on a fresh
    // profile as well as on a played one.
    if (saved && saved->IsValid()) {
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Game, .Payload = *saved});
    } else {
        StartMatch(CreateComputerMatch(DominoMode::Draw, MatchLength::Full));
    }
    for (int moment = 0; moment < 14; ++moment) {
        PlayAMoment(PlayStyle::Taps);
    }
}

void PlayedGameTest::Win()
{
    // The moments played before may already have ended the match, and then there is nothing to
    // force.
    if (DominoStore::Instance()->GameActive()) {
        Dispatcher::Dispatch(GameForceEndGame{.Win = true});
        Step(4s);
    }
    GoHome();
}

} // namespace Pipstone
