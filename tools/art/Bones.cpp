/*
 * Draws the bones of each theme: 28 faces, two backs and a logo. A blank bone in the theme's
 * material is the base of every picture, and the pips or the emblem are painted on top of it.
 * Measures are in units of a bone 100 wide and 200 long, of which the top 195 are the face.
 * DrawBones runs through the themes and names the pictures by theme number and bone identifier, so
 * the order of both lists matters.
 */
#include "Pictures.h"

#include <fmt/core.h>

#include <array>

namespace Pipstone::Art {

namespace {

// The finishes in DrawBlank and the transforms in DrawLogo are written out for 100 by 200 and do
// not follow a change here.
constexpr int BoneWidth = 100;
constexpr int BoneLength = 200;
constexpr int HighestValue = 6;
/// The rest of the length shows the bone's thickness.
constexpr double FaceLength = 195;
// The middle of the face, 97.5, and not of the whole bone. The halves are centred on 48.75 and
// 146.25.
constexpr double Middle = FaceLength / 2;
constexpr double CornerRadius = 15;

enum class Surface { Plain, Grain, Facets };

/// The material of one bone theme.
struct BoneStyle {
    Rgb Light;
    Rgb Dark;
    // Shows as the thin rim and the thickness at the lower end, and also colours the wood grain.
    Rgb Edge;
    Rgb Line;
    // Used for the stud in the middle of the face and for the large emblem on the back.
    Rgb Accent;
    /// For the values 1 to 6.
    std::array<Rgb, HighestValue> PipColours;
    Motif Pip;
    Motif Emblem;
    Surface Finish;
};

constexpr std::array<Rgb, HighestValue> Uniform(Rgb colour)
{
    return {colour, colour, colour, colour, colour, colour};
}

// clang-format off
constexpr std::array Styles{
    // Ivory, midnight, maple, jade, candy and frost.
    BoneStyle{0xfffffb, 0xefe5cf, 0xc4b58f, 0xcbbd98, 0xd9a53a,
              {0x2f7fd6, 0x2a9d5c, 0xd9453d, 0x7a4fc9, 0xe08a1e, 0x1f3550}, Motif::Disc, Motif::Diamond, Surface::Plain},
    BoneStyle{0x3a4563, 0x1a2033, 0x6a79a5, 0x6a79a5, 0xffd166,
              {0x62c4ff, 0x5fe6a0, 0xff7d78, 0xc7a2ff, 0xffc24d, 0xf4f7ff}, Motif::Disc, Motif::Sparkle, Surface::Plain},
    BoneStyle{0xf5d5a0, 0xdfac6a, 0x9c6a35, 0xa5723c, 0x7a431c,
              Uniform(0x53290f), Motif::Disc, Motif::Clover, Surface::Grain},
    BoneStyle{0xdcf7e3, 0x93d6b0, 0x4e9c78, 0x5aa784, 0xc9921f,
              Uniform(0x0e5138), Motif::Hexagon, Motif::Hexagon, Surface::Facets},
    BoneStyle{0xfff6fa, 0xffd3e4, 0xe394b4, 0xeba5c1, 0xf0568f,
              {0x2f9bdb, 0x1fa88a, 0xe8336d, 0x9a55d6, 0xf07f2e, 0xa81c56}, Motif::Heart, Motif::Heart, Surface::Plain},
    BoneStyle{0xf7fdff, 0xbfe2f8, 0x74aad1, 0x86b8dc, 0x3486d6,
              {0x0f9bb0, 0x1f8f6b, 0xd0457f, 0x6f52d1, 0x2273d9, 0x17356b}, Motif::Star, Motif::Star, Surface::Facets},
};

/// Which cells of a three by three grid hold a pip, for the values 0 to 6.
constexpr std::array<std::string_view, HighestValue + 1> PipGrids{
    "... ... ...", "... .o. ...", "..o ... o..", "..o .o. o..", "o.o ... o.o", "o.o .o. o.o", "o.o o.o o.o"};
// clang-format on

void DrawBlank(Svg& svg, const BoneStyle& style)
{
    // The edge colour fills the whole bone first. The face then covers all but a rim of 0.8 and
    // the lowest 5 units, which stay visible as the bone's thickness.
    svg.Rect(0, 0, BoneWidth, BoneLength, CornerRadius, Fill(style.Edge));
    svg.Rect(0.8, 0.8, BoneWidth - 1.6, FaceLength - 0.8, CornerRadius - 0.8,
             svg.DiagonalGradient(style.Light, style.Dark));
    if (style.Finish == Surface::Grain) {
        svg.Path("M14 6q8 45 0 90t2 94M33 3q-7 50 2 95t-3 95M52 3q9 40 1 85t3 105M71 3q-6 60 2 105t-2 85M88 8q5 40-1 "
                 "90t1 88",
                 Stroke(style.Edge, 1.4, 0.22));
    } else if (style.Finish == Surface::Facets) {
        svg.Path("M1 62L62 1H84L1 84ZM1 96L92 5l3 3L1 102ZM99 128L32 195H50L99 146Z", Fill(White, 0.3));
    }
}

// Draws one half of a face around centreY. The value has to be 0 to 6, as the checked access
// throws for others.
void DrawHalf(Svg& svg, const BoneStyle& style, int value, double centreY)
{
    constexpr double Spacing = 25;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Each row of the grid text takes four characters, three cells and a space, so the
            // lower left cell is at 2 * 4 + 0 = 8.
            if (PipGrids.at(value)[(row * 4) + column] == 'o') {
                const double x = (BoneWidth / 2.0) + ((column - 1) * Spacing);
                const double y = centreY + ((row - 1) * (Spacing + 1));
                // A value of 0 has no pips in its grid, so value - 1 never goes below zero here.
                svg.Path(MotifPath(style.Pip, x, y, 10), Fill(style.PipColours.at(value - 1)));
            }
        }
    }
}

void DrawFace(Svg& svg, const BoneStyle& style, int high, int low)
{
    DrawBlank(svg, style);
    svg.Rect(12, Middle - 1.75, BoneWidth - 24, 3.5, 1.75, Fill(style.Line));
    svg.Circle(BoneWidth / 2.0, Middle, 4.6, Fill(style.Accent));
    DrawHalf(svg, style, high, Middle / 2);
    DrawHalf(svg, style, low, Middle * 1.5);
}

/// The opponent's bones are small on screen, so their picture has a heavier frame and no small ornaments.
enum class Detail { Fine, Bold };

void DrawBack(Svg& svg, const BoneStyle& style, Detail detail)
{
    constexpr double Centre = BoneWidth / 2.0;
    DrawBlank(svg, style);
    svg.Rect(12, 12, BoneWidth - 24, FaceLength - 24, 8, Stroke(style.Line, detail == Detail::Bold ? 4 : 2.5));
    svg.Path(MotifPath(style.Emblem, Centre, Middle, detail == Detail::Bold ? 22 : 19), Fill(style.Accent));
    if (detail == Detail::Fine) {
        // The small emblems sit at 49.5 and 145.5, close to the centres of the two halves.
        for (const double offset : {-48, 48}) {
            svg.Path(MotifPath(style.Emblem, Centre, Middle + offset, 6), Fill(style.Line));
        }
    }
}

Svg DrawLogo(const BoneStyle& style)
{
    Svg svg(256, 256);
    // Transforms apply from right to left: the bone's centre moves to the origin, the bone turns
    // about it, and then it goes to its place.
    svg.Group("translate(92 128) rotate(-13) translate(-50 -100)", [&] { DrawBack(svg, style, Detail::Fine); });
    svg.Group("translate(164 128) rotate(13) translate(-50 -100)", [&] {
        // Drawn inside the turned group and before the face, so the shadow tilts with the bone and
        // falls on the back lying beneath.
        svg.Rect(-4, 3, BoneWidth, BoneLength, CornerRadius, Fill(Black, 0.18));
        DrawFace(svg, style, 5, 3);
    });
    return svg;
}

} // namespace

std::vector<Picture> DrawBones()
{
    std::vector<Picture> pictures;
    for (std::size_t theme = 0; theme < Styles.size(); ++theme) {
        const BoneStyle& style = Styles[theme];
        // The returned reference points into the vector and holds only until the next add, so each
        // drawing has to be finished before another is added.
        const auto add = [&](const auto& name, Svg drawing = Svg(BoneWidth, BoneLength)) -> Svg& {
            pictures.push_back({fmt::format("bones/{}/{}", theme, name), std::move(drawing)});
            return pictures.back().Drawing;
        };

        // This order gives each face its bone's identifier.
        int id = 0;
        // The identifier comes out as high * (high + 1) / 2 + low: 0-0 is 0, 1-0 is 1, 1-1 is 2,
        // 6-4 is 21 + 4 = 25 and 6-6 is 27.
        for (int high = 0; high <= HighestValue; ++high) {
            for (int low = 0; low <= high; ++low) {
                DrawFace(add(id++), style, high, low);
            }
        }
        DrawBack(add("back"), style, Detail::Fine);
        DrawBack(add("adversary"), style, Detail::Bold);
        add("logo", DrawLogo(style));
    }
    return pictures;
}

} // namespace Pipstone::Art
