/*
 * Draws the table and menu backgrounds, each as a full square picture and as a small rounded logo.
 * A style gives the two colours of a radial gradient and, optionally, a motif; the gradient is
 * painted first, and then either a cloth pattern or wooden planks go over it. Both sizes share the
 * same pattern code and differ in the measures they pass to it.
 */
#include "Pictures.h"

#include <fmt/core.h>

#include <array>
#include <optional>
#include <span>

namespace Pipstone::Art {

namespace {

constexpr int FullSize = 1920;
constexpr int LogoSize = 256;

/// A pool of light on a patterned cloth, or on planks when there is no motif.
struct BackgroundStyle {
    Rgb Centre;
    Rgb Rim;
    std::optional<Motif> Pattern;
};

// The position in the list becomes the number in the picture's name, so the planks are table3.
// Inserting a style in the middle renames those after it.
constexpr std::array Tables{
    BackgroundStyle{0x23906b, 0x0a3a2e, Motif::Diamond}, BackgroundStyle{0x2b7cc2, 0x0c2850, Motif::Wave},
    BackgroundStyle{0xa83548, 0x3d0e1c, Motif::Clover},  BackgroundStyle{0x9a6238, 0x3a2010, std::nullopt},
    BackgroundStyle{0x5f47ad, 0x1a1240, Motif::Sparkle}, BackgroundStyle{0x586675, 0x171d26, Motif::Hexagon},
};

constexpr std::array Menus{
    BackgroundStyle{0x1f6d86, 0x0b2236, Motif::Diamond},
    BackgroundStyle{0x67408f, 0x1d1236, Motif::Star},
    BackgroundStyle{0x9c4a3c, 0x30121f, Motif::Sparkle},
    BackgroundStyle{0x2c7355, 0x0c2620, Motif::Clover},
};

/// A square to be patterned, and how large and strong the pattern is on it.
struct Area {
    // The first and last centre line of the motifs, the same across and down.
    double From;
    double To;
    // The distance between neighbours in one row. It must be above zero, or the loops in DrawCloth
    // never end.
    double Step;
    double MotifRadius;
    double Opacity;
};

// Rows lie half a step apart and odd rows start half a step in, which staggers the motifs. The
// logo's 40 to 216 with step 88 gives rows at 40, 84, 128, 172 and 216, holding 3, 2, 3, 2 and 3
// motifs.
void DrawCloth(Svg& svg, Motif motif, const Area& area)
{
    for (int row = 0; area.From + (row * area.Step / 2) <= area.To; ++row) {
        // A path for each row: one for the whole picture is slower to fill.
        std::string path;
        for (int column = row % 2; area.From + (column * area.Step / 2) <= area.To; column += 2) {
            path += MotifPath(motif, area.From + (column * area.Step / 2), area.From + (row * area.Step / 2),
                              area.MotifRadius);
        }
        svg.Path(path, Fill(White, area.Opacity));
    }
}

void DrawPlanks(Svg& svg, double size, int count)
{
    const double width = size / count;
    for (int plank = 0; plank < count; ++plank) {
        const double left = plank * width;
        // The remainders run 0, 5, 2, 7, 4, 1, 6, 3 and then repeat, so the joints of neighbouring
        // planks are at least 0.3 of the size apart and never line up.
        const double joint = size * (0.15 + (0.1 * (plank * 5 % 8)));
        const double seam = 1 + (width / 60);
        // The first plank starts at the picture's edge, where a seam would separate nothing.
        if (plank > 0) {
            svg.Rect(left, 0, seam, size, 0, Fill(Black, 0.25));
        }
        svg.Rect(left, joint, width, seam, 0, Fill(Black, 0.2));
        for (int line = 1; line <= 3; ++line) {
            // The factor is -0.8, 0.2 or 1.2 and never zero, so no grain line is quite straight.
            // Each t in the path mirrors the bend before it, which makes a wave.
            const double sway = width * 0.05 * (((plank + line) % 3) - 0.8);
            svg.Path(fmt::format("M{0:.1f} {1:.1f}q{2:.1f} {3:.1f} 0 {4:.1f}t0 {4:.1f}t0 {4:.1f}",
                                 left + (line * width / 4), size * 0.05, sway, size * 0.15, size * 0.3),
                     Stroke(Black, seam, 0.07));
        }
    }
}

Svg DrawBackground(const BackgroundStyle& style)
{
    Svg svg(FullSize, FullSize);
    svg.Rect(0, 0, FullSize, FullSize, 0, svg.RadialGradient(FullSize / 2.0, 860, 1120, style.Centre, style.Rim));
    if (style.Pattern) {
        DrawCloth(svg, *style.Pattern, {.From = 0, .To = FullSize, .Step = 160, .MotifRadius = 11, .Opacity = 0.04});
    } else {
        DrawPlanks(svg, FullSize, 10);
    }
    return svg;
}

Svg DrawLogo(const BackgroundStyle& style)
{
    Svg svg(LogoSize, LogoSize);
    svg.Rect(0, 0, LogoSize, LogoSize, 36, svg.RadialGradient(LogoSize / 2.0, 115, 210, style.Centre, style.Rim));
    if (style.Pattern) {
        // The margin of 40 keeps the motifs off the rounded corners, and they are four times as
        // opaque as on the full picture.
        DrawCloth(svg, *style.Pattern,
                  {.From = 40, .To = LogoSize - 40, .Step = 88, .MotifRadius = 11, .Opacity = 0.16});
    } else {
        DrawPlanks(svg, LogoSize, 4);
    }
    return svg;
}

} // namespace

std::vector<Picture> DrawBackgrounds()
{
    std::vector<Picture> pictures;
    const auto add = [&](std::string_view kind, std::span<const BackgroundStyle> styles) {
        for (std::size_t index = 0; index < styles.size(); ++index) {
            const std::string name = fmt::format("backgrounds/{}{}", kind, index);
            pictures.push_back({name, DrawBackground(styles[index])});
            pictures.push_back({name + "-logo", DrawLogo(styles[index])});
        }
    };
    add("table", Tables);
    add("menu", Menus);
    return pictures;
}

} // namespace Pipstone::Art
