/*
 * Reads the collectables from JSON and turns their stored picture paths into sprites. Each derived
 * Describe reads the shared fields through ISelectorItem first, then its own. The bundle name is
 * not among those fields: Initialize sets it, and until then an item's pictures come out as empty
 * sprites.
 */
#include "profile/catalogues/Collectables.h"

#include "framework/essentials/AssetBundleManager.h"
#include "match/rules/BoneDefinition.h"

namespace Pipstone {

namespace {

/// Reads a colour as its four channels.
void ReadColor(JsonArchive& json, std::string_view key, Color& color)
{
    // Read as a list so that the count can be checked before indexing: three channels throw
    // instead of reading past the end.
    std::vector<float> channels;
    json.Field(key, channels);
    if (channels.size() != 4) {
        throw JsonError(std::string(key) + " needs red, green, blue and alpha");
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

Sprite LoadSprite(const std::string& bundleName, std::string_view path)
{
    return bundleName.empty() ? Sprite()
                              : AssetBundleManager::Instance()->LoadAsset(bundleName, path).value_or(Asset());
}

void ISelectorItem::Initialize(std::string bundleName, int price)
{
    m_BundleName = std::move(bundleName);
    if (price >= 0) {
        m_Price = price;
    }
}

void ISelectorItem::Describe(JsonArchive& json)
{
    json.Field("_ID", m_ID);
    json.Field("_Price", m_Price);
    json.Field("_LogoPath", m_LogoPath);
}

Sprite BoneTheme::GetBoneSprite(int index) const
{
    // The identifier is also the file name, so 7 gives "/7.svg" under the sheet folder, and an
    // undefined one gives "/0.svg".
    const int face = BoneCollection::GetDefinition(index) ? index : 0;
    return Picture(m_BoneSheetPath + "/" + std::to_string(face) + ".svg");
}

std::vector<Sprite> BoneTheme::GetBoneSpriteList() const
{
    std::vector<Sprite> faces;
    faces.reserve(BoneCollection::Count);
    // A face's position in the result is its bone's place in the collection, which need not equal
    // the bone's identifier.
    for (const BoneDefinition& bone : BoneCollection::Collection) {
        faces.push_back(GetBoneSprite(bone.ID));
    }
    return faces;
}

void BoneTheme::Describe(JsonArchive& json)
{
    ISelectorItem::Describe(json);
    json.Field("_BackPath", m_BackPath);
    json.Field("_AdversaryPath", m_AdversaryPath);
    json.Field("_BoneSheetPath", m_BoneSheetPath);
    ReadColor(json, "_EnabledColor", m_EnabledColor);
    ReadColor(json, "_DisabledColor", m_DisabledColor);
}

void BackgroundTheme::Describe(JsonArchive& json)
{
    ISelectorItem::Describe(json);
    json.Field("_BackgroundPath", m_BackgroundPath);
}

void PortraitItem::Describe(JsonArchive& json)
{
    ISelectorItem::Describe(json);
    json.Field("_Gender", m_Gender);
}

} // namespace Pipstone
