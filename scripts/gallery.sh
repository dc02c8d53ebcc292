#!/usr/bin/env bash
# Draws the screens and panels in several languages, shapes and themes, with a contact sheet for each combination.
#
#   scripts/gallery.sh [FOLDER]        the pictures go to build/gallery by default
#   LANGUAGES=ru SIZES=9x18 THEMES=NewUITheme PRESET=check scripts/gallery.sh
#
# Needs a built pipstone-drive, and ImageMagick for the sheets. Fails if the game refuses a command or logs an error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/gallery}
drive=$root/build/${PRESET:-release}/bin/pipstone-drive
font=$(fc-match --format '%{file}' 'Noto Sans')

screens=(Settings Language Rules User UserName Avatar Country Achievements Shop UnlockConfirmation NoCoins Missions
    SpinningWheel CoinReward LevelUp Leaderboard Tourney ModeSelection GameConfirmation PlayWithFriends
    CreateRoom JoinRoom InviteFriend InviteReward SocialLogin AppRater ReportIssue SendLog OurGames DesignIntro)
panels=(Coins Wands Level FrameCounter Rematch Loading)

# commands LANGUAGE THEME FOLDER: the tour, which first leaves the tutorial that a new player lands in.
commands() {
    local folder=$3 count=10 name
    shot() { printf 'step %s\nshot %s/%d-%s.png\nstate\n' "${2:-1}" "$folder" $((count++)) "$1"; }

    printf 'step 6\nhome\nstep 1\nlanguage %s\ntheme %s\n' "$1" "$2" && shot Main 2
    printf 'tap ComputerButton\nstep 1\ntap BlockButton\n' && shot TutorialPanel 4
    echo 'play GameRoundStats' && shot GameRoundStats 4
    shot RoundScoreCard 4
    printf 'step 10\nplay Game\n' && shot Game
    for name in GameOption NoBetGameResults BetGameResults; do
        echo "open $name" && shot "$name" 5
    done
    for name in "${screens[@]}"; do
        printf 'home\nstep 0.5\nsample %s\n' "$name" && shot "$name" 0.7
    done
    # With no server the lobby soon says so in a message box.
    printf 'home\nstep 0.5\nsample Lobby\n' && shot MessagePanel
    printf 'tap CancelButton\nstep 1\n'
    printf 'home\nstep 0.5\n' && echo 'notice ACHIEVEMENTS AC_WIN25CLASSIC 🏅' && shot NotificationPanel 0.6
    # A table with the chat, against the computer under a person's name.
    printf 'home\nstep 0.5\nsample Game\nstep 6\ntap ChatButton\n' && shot ChatEmoji 0.5
    echo 'tap PhraseTab' && shot ChatPhrases 0.5
    echo 'tap Text_GoodLuck' && shot ChatBubble
    printf 'tap ChatButton\nstep 0.5\ntap ThrowTomato\n' && shot Projectile 0.4
    shot ProjectileHit 1
    printf 'home\nstep 0.5\n'
    for name in Rewarded Interstitial AppOpen; do
        echo "ad $name" && shot "${name}Ad" 1
        printf 'back\nstep 1\n'
    done
    echo 'ad Banner' && shot BannerAd 4
    for name in "${panels[@]}"; do
        echo "panel $name" && shot "${name}Panel" 0.5
    done
}

# draw LANGUAGE SIZE THEME
draw() {
    local folder=$out/$1-$2-$3 saves
    saves=$(mktemp -d)
    mkdir -p "$folder"
    commands "$1" "$3" "$folder" |
        "$drive" --data-dir "$saves" --seed 3 --size "$2" --set "Locale=$1" >"$folder/answers.jsonl"
    rm -r "$saves"
    # The consent form comes first in a game that must ask.
    saves=$(mktemp -d)
    printf 'theme %s\nstep 3\nshot %s/99-ConsentForm.png\nstate\n' "$3" "$folder" |
        "$drive" --data-dir "$saves" --seed 3 --size "$2" --set "Locale=$1" --set ConsentRequired=true \
            >>"$folder/answers.jsonl"
    rm -r "$saves"
    convert -label %t "$folder"/*.png -scale x480 miff:- | montage -font "$font" - -tile 8x -geometry +4+4 "$folder.png"
    echo "$folder.png"
    ! grep -oE '"error":.*|"errors":\[".*' "$folder/answers.jsonl"
}

status=0
for language in ${LANGUAGES:-en de ar}; do
    for size in ${SIZES:-9x16 9x18 3x4}; do
        for theme in ${THEMES:-DefaultTheme NewUITheme}; do
            draw "$language" "$size" "$theme" || status=1
        done
    done
done
exit $status
