#pragma once

#include "base/Json.h"
#include "engine/AssetBundle.h"
#include "engine/Color.h"
#include "framework/essentials/NameGenerator.h"

// A sprite only names its picture, which the engine loads when it is first shown and frees when nothing shows it. So
// the items hold no pictures that would need clearing.

namespace Pipstone {

/// No sprite when the bundle lacks the picture.
Sprite LoadSprite(const std::string& bundleName, std::string_view path);

/// What the pickers list: a collectable with its price and its logo.
class ISelectorItem {
public:
    int ID() const { return m_ID; }
    /// 0 when the item is free or owned.
    int Price() const { return m_Price; }
    Sprite GetLogo() const { return Picture(m_LogoPath); }

    /// A negative price leaves the present one.
    void Initialize(std::string bundleName, int price);
    void Unlock() { m_Price = 0; }

    void Describe(JsonArchive& json);

protected:
    Sprite Picture(const std::string& path) const { return LoadSprite(m_BundleName, path); }

private:
    int m_ID = 0;
    int m_Price = 0;
    std::string m_LogoPath;
    std::string m_BundleName;
};

/// The look of the bones. Its pictures are upright, twice as high as wide, with the higher half on top.
class BoneTheme : public ISelectorItem {
public:
    /// The theme that the table draws with. Ask at every use.
    static const BoneTheme& SelectedTheme();

    /// The face of the bone with this identifier, or the first face when there is no such bone.
    Sprite GetBoneSprite(int index) const;
    std::vector<Sprite> GetBoneSpriteList() const;
    Sprite GetBackSprite() const { return Picture(m_BackPath); }
    /// The back of a bone in the opponent's hand.
    Sprite GetAdversary() const { return Picture(m_AdversaryPath); }

    /// The tints of a bone in the hand that can, and that cannot, be played.
    Color EnabledColor() const { return m_EnabledColor; }
    Color DisabledColor() const { return m_DisabledColor; }

    void Describe(JsonArchive& json);

private:
    std::string m_BackPath;
    std::string m_AdversaryPath;
    /// The folder of the faces, each named for its bone's identifier.
    std::string m_BoneSheetPath;
    Color m_EnabledColor;
    Color m_DisabledColor;
};

/// What lies behind the table or the menus.
class BackgroundTheme : public ISelectorItem {
public:
    /// A square picture, to be cropped to the window.
    Sprite GetBackground() const { return Picture(m_BackgroundPath); }

    void Describe(JsonArchive& json);

private:
    std::string m_BackgroundPath;
};

/// A player's picture, which is its logo.
class PortraitItem : public ISelectorItem {
public:
    GenderType Gender() const { return m_Gender; }

    void Describe(JsonArchive& json);

private:
    GenderType m_Gender = GenderType::Male;
};

/// The items of one catalogue, in their authored order.
template <class Item>
class ItemList {
public:
    std::vector<Item>& Items() { return m_Items; }

    Item* Find(int id)
    {
        const auto item = std::ranges::find(m_Items, id, &Item::ID);
        return item == m_Items.end() ? nullptr : &*item;
    }

    /// What stands in for an item that is missing.
    Item& Default() { return *Find(m_DefaultID); }

    std::vector<ISelectorItem*> Selectors()
    {
        std::vector<ISelectorItem*> selectors;
        selectors.reserve(m_Items.size());
        for (Item& item : m_Items) {
            selectors.push_back(&item);
        }
        return selectors;
    }

    /// Reads the list and the identifier of its default item. Throws when an identifier repeats or the default is
    /// missing.
    void Read(JsonArchive& json, std::string_view listKey, std::string_view defaultKey)
    {
        json.Field(listKey, m_Items);
        json.Field(defaultKey, m_DefaultID);
        if (std::ranges::any_of(m_Items, [&](const Item& item) { return Find(item.ID()) != &item; })) {
            throw JsonError(std::string(listKey) + " repeats an identifier");
        }
        if (!Find(m_DefaultID)) {
            throw JsonError(std::string(listKey) + " lacks its default item");
        }
    }

private:
    std::vector<Item> m_Items;
    int m_DefaultID = 0;
};

} // namespace Pipstone
