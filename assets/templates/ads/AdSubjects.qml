import QtQuick

// What the house ads advertise: the parts of the game that a player may not have found yet.
Item {
    readonly property var all: [
        { glyph: "🤝", title: "PLAY_WFRIENDS", text: "INVITE_FRIEND_DESC", light: "#4f9be8", dark: "#16306b" },
        { glyph: "🪄", title: "MAGIC_WAND", text: "WAND_DESC", light: "#9a6be0", dark: "#2c1660" },
        { glyph: "🎡", title: "SPINNER", text: "LPUSH_4", light: "#f0785a", dark: "#6b1738" }
    ]
}
