#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pipstone::Art {

/// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

inline constexpr Rgb White = 0xffffff;
inline constexpr Rgb Black = 0x000000;

/// The colour that lies `share` of the way from one to the other.
Rgb Mix(Rgb from, Rgb to, double share);

/// The attributes that colour a shape.
struct Paint {
    std::string Attributes;
};

Paint Fill(Rgb colour, double opacity = 1);
Paint Stroke(Rgb colour, double width, double opacity = 1);

/// Small figures for pips, emblems and patterns.
enum class Motif { Disc, Diamond, Star, Sparkle, Heart, Clover, Hexagon, Wave };

/// Path data for a motif that reaches about `radius` from its centre.
std::string MotifPath(Motif motif, double x, double y, double radius);

/// Writes a picture in the subset of SVG that the game draws: shapes and gradients, with no filters or clipping.
class Svg {
public:
    Svg(int width, int height) : m_Width(width), m_Height(height) {}

    /// Runs from the top left to the bottom right of the shape that it fills.
    Paint DiagonalGradient(Rgb from, Rgb to);
    Paint RadialGradient(double x, double y, double radius, Rgb inner, Rgb outer);

    void Rect(double x, double y, double width, double height, double cornerRadius, const Paint& paint);
    void Ellipse(double x, double y, double radiusX, double radiusY, const Paint& paint);
    void Circle(double x, double y, double radius, const Paint& paint) { Ellipse(x, y, radius, radius, paint); }
    void Path(std::string_view data, const Paint& paint);

    template <class Draw>
    void Group(std::string_view transform, Draw draw)
    {
        m_Shapes += "<g transform=\"" + std::string(transform) + "\">\n";
        draw();
        m_Shapes += "</g>\n";
    }

    /// Draws something, and then its mirror image across the picture's upright axis.
    template <class Draw>
    void Mirrored(Draw draw)
    {
        draw();
        Group("matrix(-1 0 0 1 " + std::to_string(m_Width) + " 0)", draw);
    }

    std::string Text() const;

private:
    Paint Gradient(std::string_view element, std::string_view geometry, Rgb from, Rgb to);

    int m_Width;
    int m_Height;
    int m_GradientCount = 0;
    std::string m_Gradients;
    std::string m_Shapes;
};

} // namespace Pipstone::Art
