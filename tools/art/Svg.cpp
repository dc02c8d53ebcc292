/*
 * Builds an SVG picture as text. The free functions turn numbers into path data or into the
 * attributes of a Paint, and the drawing methods paste those into elements. An Svg keeps gradients
 * and shapes in two growing strings, which Text joins with the gradients first. Shapes stay in the
 * order of the calls, so a later one covers an earlier one.
 */
#include "Svg.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>

namespace Pipstone::Art {

namespace {

/// A polygon whose corners lie alternately on two circles, starting at the top.
std::string StarPath(double x, double y, int corners, double outerRadius, double innerRadius)
{
    std::string path;
    for (int corner = 0; corner < corners; ++corner) {
        // Corner 0 lies straight up and the rest follow clockwise, because y grows downwards. The
        // count takes in both circles and must be even for them to alternate all the way round: 10
        // corners make a star with five points.
        const double angle = 2 * std::numbers::pi * corner / corners;
        const double radius = corner % 2 == 0 ? outerRadius : innerRadius;
        path += fmt::format("{}{:.1f} {:.1f}", corner == 0 ? 'M' : 'L', x + (radius * std::sin(angle)),
                            y - (radius * std::cos(angle)));
    }
    return path + 'Z';
}

std::string DiscPath(double x, double y, double radius)
{
    // Two half circles, from the leftmost point to the rightmost and back, since SVG draws nothing
    // for an arc that ends where it starts. A disc of radius 4 at 10 10 starts at 6 10 and goes 8
    // across each way.
    return fmt::format("M{0:.1f} {1:.1f}a{2:.1f} {2:.1f} 0 0 0 {3:.1f} 0a{2:.1f} {2:.1f} 0 0 0 -{3:.1f} 0Z", x - radius,
                       y, radius, 2 * radius);
}

std::string HeartPath(double x, double y, double radius)
{
    const auto point = [&](double across, double down) {
        return fmt::format("{:.1f} {:.1f} ", x + (across * radius), y + (down * radius));
    };
    return "M" + point(0, 1) + "C" + point(-1.9, -0.2) + point(-0.7, -1.5) + point(0, -0.5) + "C" + point(0.7, -1.5) +
           point(1.9, -0.2) + point(0, 1) + "Z";
}

} // namespace

Rgb Mix(Rgb from, Rgb to, double share)
{
    Rgb mixed = 0;
    // Channels are blended apart so that none carries into its neighbour, which holds while share
    // stays from 0 to 1. Halfway from black to white is 127.5, rounded to 128, which gives
    // 0x808080.
    for (const unsigned shift : {16U, 8U, 0U}) {
        const double channel = std::lerp((from >> shift) & 0xffU, (to >> shift) & 0xffU, share);
        mixed |= static_cast<Rgb>(std::lround(channel)) << shift;
    }
    return mixed;
}

Paint Fill(Rgb colour, double opacity)
{
    return {fmt::format(R"(fill="#{:06x}" fill-opacity="{}")", colour, opacity)};
}

Paint Stroke(Rgb colour, double width, double opacity)
{
    return {fmt::format(R"(fill="none" stroke="#{:06x}" stroke-width="{}" stroke-opacity="{}" )"
                        R"(stroke-linecap="round" stroke-linejoin="round")",
                        colour, width, opacity)};
}

std::string MotifPath(Motif motif, double x, double y, double radius)
{
    switch (motif) {
    case Motif::Disc:
        return DiscPath(x, y, radius);
    case Motif::Diamond:
        return StarPath(x, y, 4, radius * 1.2, radius * 0.85);
    case Motif::Star:
        return StarPath(x, y, 10, radius * 1.25, radius * 0.65);
    case Motif::Sparkle:
        return StarPath(x, y, 8, radius * 1.2, radius * 0.4);
    case Motif::Hexagon:
        return StarPath(x, y, 6, radius * 1.1, radius * 1.1);
    case Motif::Heart:
        return HeartPath(x, y, radius);
    case Motif::Clover: {
        // Neighbouring leaves overlap. DiscPath winds them the same way, so the nonzero rule that
        // Path writes fills the overlaps too.
        const double leaf = radius / 2;
        return DiscPath(x - leaf, y, leaf) + DiscPath(x + leaf, y, leaf) + DiscPath(x, y - leaf, leaf) +
               DiscPath(x, y + leaf, leaf);
    }
    case Motif::Wave:
        // The t commands mirror the curve before them, so a crest is followed by a trough. The
        // lower edge runs back half a radius below the upper one, and the band reaches two radii
        // to each side.
        return fmt::format(
            "M{0:.1f} {1:.1f}q{2:.1f} -{2:.1f} {3:.1f} 0t{3:.1f} 0v{4:.1f}q-{2:.1f} {2:.1f} -{3:.1f} 0t-{3:.1f} 0Z",
            x - (2 * radius), y, radius, 2 * radius, radius / 2);
    }
    return {};
}

Paint Svg::DiagonalGradient(Rgb from, Rgb to)
{
    return Gradient("linearGradient", R"(x1="0" y1="0" x2="1" y2="1")", from, to);
}

Paint Svg::RadialGradient(double x, double y, double radius, Rgb inner, Rgb outer)
{
    return Gradient("radialGradient",
                    fmt::format(R"(gradientUnits="userSpaceOnUse" cx="{}" cy="{}" r="{}")", x, y, radius), inner,
                    outer);
}

Paint Svg::Gradient(std::string_view element, std::string_view geometry, Rgb from, Rgb to)
{
    // The paint holds just this number as a reference, so it belongs to the Svg that made it. In
    // another Svg the same id is missing or names a different gradient.
    const int id = m_GradientCount++;
    m_Gradients += fmt::format(
        R"(<{0} id="g{1}" {2}><stop offset="0" stop-color="#{3:06x}"/><stop offset="1" stop-color="#{4:06x}"/></{0}>)",
        element, id, geometry, from, to);
    return {fmt::format("fill=\"url(#g{})\"", id)};
}

void Svg::Rect(double x, double y, double width, double height, double cornerRadius, const Paint& paint)
{
    m_Shapes += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" {}/>\n", x, y, width, height,
                            cornerRadius, paint.Attributes);
}

void Svg::Ellipse(double x, double y, double radiusX, double radiusY, const Paint& paint)
{
    m_Shapes += fmt::format("<ellipse cx=\"{:.1f}\" cy=\"{:.1f}\" rx=\"{}\" ry=\"{}\" {}/>\n", x, y, radiusX, radiusY,
                            paint.Attributes);
}

void Svg::Path(std::string_view data, const Paint& paint)
{
    if (!data.empty()) {
        m_Shapes += fmt::format("<path d=\"{}\" fill-rule=\"nonzero\" {}/>\n", data, paint.Attributes);
    }
}

std::string Svg::Text() const
{
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
                       "\n<defs>{2}</defs>\n{3}</svg>\n",
                       m_Width, m_Height, m_Gradients, m_Shapes);
}

} // namespace Pipstone::Art
