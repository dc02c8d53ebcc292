// Shows the game's reminder when it is due. The game starts this program; a player has no need to.

#include "base/Folders.h"
#include "platform/ReminderCourier.h"

#include <iostream>

int main(int argc, char** argv)
try {
    if (argc < 3) {
        std::cerr << "Usage: pipstone-remind DATA_FOLDER GAME [ARGUMENT...]\n";
        return 2;
    }
    Pipstone::SetDataFolder(argv[1]);
    Pipstone::DeliverReminder({argv + 2, argv + argc});
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pipstone-remind: " << error.what() << '\n';
    return 1;
}
