/*
 * Compares the text files with the game's key list and with English. Each file must hold exactly
 * the known keys, none of them empty, and use the same arguments as the English text. A new key
 * therefore has to be added to all the languages together.
 */
#include "base/Folders.h"
#include "base/Text.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace Pipstone {
namespace {

using TextFile = OrderedMap<std::string, std::string>;

// The list is built from the same include that names the keys, so it cannot drift from it.
const std::vector<std::string> KeyNames = {
#define PIPSTONE_TEXT_KEY(name) #name,
#include "framework/localization/LocalizationKeys.inc"
#undef PIPSTONE_TEXT_KEY
};

/// The arguments that show up when the text is filled in. Throws for a malformed placeholder.
std::set<std::string> ArgumentsShown(const std::string& text)
{
    const std::vector<std::string> arguments = {"<first>", "<second>", "<third>", "<fourth>"};
    const std::string filled = FormatNumbered(text, arguments);
    std::set<std::string> shown;
    // A set leaves out order and repetition: "{1} of {0}" and "{0}/{1}" both give the first and
    // second argument, so translators may reorder them.
    std::ranges::copy_if(arguments, std::inserter(shown, shown.end()),
                         [&](const std::string& argument) { return filled.find(argument) != std::string::npos; });
    return shown;
}

TEST(TextFilesTest, EveryLanguageHasEveryKeyWithThePlaceholdersOfEnglish)
{
    auto english = ReadJsonAsset<TextFile>("texts/en.json");
    for (const auto& file : std::filesystem::directory_iterator(AssetPath("texts"))) {
        const std::string name = file.path().filename();
        auto texts = ReadJsonAsset<TextFile>("texts/" + name);
        for (const std::string& key : KeyNames) {
            EXPECT_NE(texts[key], "") << name << " lacks " << key;
            EXPECT_EQ(ArgumentsShown(texts[key]), ArgumentsShown(english[key])) << name << ", " << key;
        }
        // With all known keys found above, a larger size means an extra key.
        EXPECT_EQ(texts.size(), KeyNames.size()) << name << " has a key that the game does not know";
    }
}

} // namespace
} // namespace Pipstone
