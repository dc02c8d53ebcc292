#pragma once

#include "engine/Component.h"

// Typed views of the kit's pieces. Each names the fields and signals that it needs of its template.

namespace Pipstone {

/// Needs the signal `clicked` and the field `interactable`.
class Button : public Component {
public:
    Signal<>& Clicked = Object()->Event("clicked");

    bool IsInteractable() const { return Object()->Field<bool>("interactable"); }
    void SetInteractable(bool interactable) { Object()->SetField("interactable", interactable); }
    void SetActive(bool active) { Object()->SetActive(active); }
};

/// A button that flips the field `checked`.
class Toggle : public Button {
public:
    Toggle();

    /// Raised for every change, by a click or from code.
    Signal<bool> ValueChanged;

    bool IsOn() const { return Object()->Field<bool>("checked"); }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn) { Object()->SetField("checked", isOn); }

protected:
    virtual void OnClick() { SetIsOn(!IsOn()); }
};

struct Font {
    std::string Family;
    /// From 100 to 900; 400 is regular.
    int Weight = 400;
    bool Outlined = false;
};

/// A line or a paragraph of plain text. Needs a text item.
class Label : public Component {
public:
    Label();

    static bool IsText(const SceneObject& object);

    std::string Text() const { return m_Text; }
    void SetText(std::string text);
    void SetColor(Color color) { Object()->SetField("color", color); }
    void SetFont(const Font& font);
    /// Whether a text that mixes directions starts on the right. It applies to the next `SetText`.
    void SetRightToLeft(bool rightToLeft) { m_RightToLeft = rightToLeft; }
    void SetActive(bool active) { Object()->SetActive(active); }

private:
    std::string m_Text = Object()->Field<std::string>("text");
    bool m_RightToLeft = false;
};

/// Shows a sprite. Needs the fields `source` and `glyph`.
class Image : public Component {
public:
    Image();

    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(Sprite sprite);
    /// White leaves the picture as it is.
    void SetColor(Color tint);
    void SetActive(bool active) { Object()->SetActive(active); }

private:
    void Show();

    Sprite m_Sprite;
    Color m_Tint;
};

/// Text that the player types. Needs the fields `text` and `maximumLength`, the signal `accepted` and the function
/// `activate`.
class TextField : public Component {
public:
    Signal<>& TextChanged = Object()->Event("textChanged");
    Signal<>& Submitted = Object()->Event("accepted");

    std::string Text() const { return Object()->Field<std::string>("text"); }
    void SetText(std::string text) { Object()->SetField("text", std::move(text)); }
    /// In UTF-16 units.
    void SetCharacterLimit(int limit) { Object()->SetField("maximumLength", limit); }
    void Focus() { Object()->Invoke("activate"); }
};

} // namespace Pipstone
