#include "Pictures.h"
#include "base/Files.h"

#include <iostream>

/// Draws the collectables into the folder named on the command line. The build runs it and packs what it writes.
int main(int argc, char** argv)
{
    using namespace Pipstone;

    if (argc != 2) {
        std::cerr << "Usage: pipstone-art FOLDER\n";
        return 2;
    }
    try {
        for (const auto draw : {Art::DrawBones, Art::DrawBackgrounds, Art::DrawPortraits}) {
            for (const Art::Picture& picture : draw()) {
                WriteFileAtomically(std::string(argv[1]) + "/" + picture.Name + ".svg", picture.Drawing.Text());
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "pipstone-art: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
