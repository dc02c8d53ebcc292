/*
 * Connects typed controls to the fields, signals and items of their templates. Toggle and Image
 * funnel their changes through one method each, SetIsOn() and Show(), while Label writes straight
 * to its text item.
 */
#include "engine/widgets/Controls.h"

#include "engine/qt/Conversions.h"
#include "engine/qt/TintedImageProvider.h"

#include <QFont>
#include <QQuickItem>

#include <algorithm>

namespace Pipstone {
namespace {

bool HasRightToLeftLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar character) {
        return character.direction() == QChar::DirR || character.direction() == QChar::DirAL;
    });
}

} // namespace

Toggle::Toggle()
{
    Object()->Field<bool>("checked");
    Clicked.Connect(this, &Toggle::OnClick);
}

void Toggle::SetIsOn(bool isOn)
{
    // Setting the present value again raises nothing, so a listener may write the value back
    // without starting a loop. The field changes first, so listeners that ask IsOn() get the new
    // value.
    if (isOn != IsOn()) {
        SetIsOnWithoutNotify(isOn);
        ValueChanged.Emit(isOn);
    }
}

Label::Label()
{
    // Names and chat come from other players, and must never be read as markup.
    Object()->SetField("textFormat", int{Qt::PlainText});
}

bool Label::IsText(const SceneObject& object)
{
    return object.Item().inherits("QQuickText");
}

void Label::SetText(std::string text)
{
    constexpr QChar RightToLeftMark(0x200F);
    m_Text = std::move(text);
    QString shown = ToQt(m_Text);
    // Qt takes the direction from the first strong letter, so a line that opens with a Latin name
    // and goes on in Hebrew would start on the left. The mark turns it round, and Text() still
    // returns the text without it.
    if (m_RightToLeft && !shown.isRightToLeft() && HasRightToLeftLetters(shown)) {
        shown.prepend(RightToLeftMark);
    }
    Object()->Item().setProperty("text", shown);
}

void Label::SetFont(const Font& font)
{
    constexpr int Outline = 1;
    QQuickItem& item = Object()->Item();
    auto current = item.property("font").value<QFont>();
    if (current.family() != ToQt(font.Family) || current.weight() != font.Weight) {
        current.setFamily(ToQt(font.Family));
        current.setWeight(static_cast<QFont::Weight>(font.Weight));
        item.setProperty("font", current);
    }
    if (font.Outlined) {
        item.setProperty("style", Outline);
    }
}

Image::Image()
    : m_Sprite(Object()->Field<std::string>("glyph").empty() ? Sprite(Asset{Object()->Field<std::string>("source")})
                                                             : Sprite::Glyph(Object()->Field<std::string>("glyph")))
{}

void Image::SetSprite(Sprite sprite)
{
    // The old sprite keeps its bundle open until the item has let go of it.
    std::swap(m_Sprite, sprite);
    Show();
}

void Image::SetColor(Color tint)
{
    m_Tint = tint;
    Show();
}

void Image::Show()
{
    // A sprite without a picture must keep an empty source, or the tint provider would be asked
    // for a picture that does not exist.
    const bool tinted = m_Tint != Color() && !m_Sprite.Url().empty();
    Object()->SetField("glyph", m_Sprite.GlyphText());
    Object()->SetField("source", tinted ? TintedImageProvider::Url(m_Sprite.Url(), m_Tint) : m_Sprite.Url());
}

} // namespace Pipstone
