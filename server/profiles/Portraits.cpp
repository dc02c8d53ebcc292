/*
 * Answers questions about portraits from a JSON catalogue, which is read when the first question
 * comes and then kept until the process ends.
 */
#include "server/profiles/Portraits.h"

#include "base/Folders.h"

#include <algorithm>
#include <vector>

namespace Pipstone {
namespace {

struct PortraitEntry {
    int ID = -1;

    void Describe(JsonArchive& json) { json.Field("_ID", ID); }
};

/// The game's own catalogue, of which the server needs only the identifiers.
struct PortraitCatalogue {
    std::vector<PortraitEntry> Portraits;
    int DefaultPortrait = 0;

    void Describe(JsonArchive& json)
    {
        json.Field("_Portraits", Portraits);
        json.Field("_DefaultPortrait", DefaultPortrait);
    }
};

const PortraitCatalogue& Catalogue()
{
    // Only the first call reads the file, so a changed catalogue needs a restart. If reading
    // throws, the next call tries again.
    static const auto catalogue = ReadJsonAsset<PortraitCatalogue>("data/portraits.json");
    return catalogue;
}

} // namespace

bool IsKnownPortrait(int id)
{
    return std::ranges::count(Catalogue().Portraits, id, &PortraitEntry::ID) > 0;
}

int DefaultPortrait()
{
    return Catalogue().DefaultPortrait;
}

} // namespace Pipstone
