/*
 * Draws round portraits: a robot, a placeholder for a missing opponent, and the people of a table.
 * A person is put together from a haircut, a few colours and a set of traits. Nothing is clipped
 * or cut out, so the look depends on the painting order: backdrop, body with the hair behind it,
 * face, front hair, and accessories last. Symmetrical parts are given for the left side only and
 * passed through Mirrored.
 */
#include "Pictures.h"

#include <fmt/core.h>

#include <array>

namespace Pipstone::Art {

namespace {

// The outlines are written out for a picture of 200 with its middle at 100, so changing this does
// not scale them.
constexpr int Size = 200;
constexpr double Centre = Size / 2.0;

/// Nothing can be clipped, so the shoulders end in an arc of the disc itself.
constexpr std::string_view Shoulders = "M36 176.8C42 154 66 146 100 146S158 154 164 176.8A100 100 0 0 1 36 176.8Z";

constexpr Rgb Ink = 0x2b2230;
constexpr Rgb Gold = 0xffc93c;

/// The outlines of a haircut, behind the head and over the forehead.
struct Haircut {
    // Painted before the shoulders and the face, which hide whatever they overlap. The Covered
    // trait moves it in front of the shoulders.
    std::string_view Behind;
    // Painted after the face, so it shapes the forehead and hides the top of the head.
    std::string_view Front;
};

// clang-format off
constexpr std::string_view CentreParting = "M59 96C54 56 76 42 100 42S146 56 141 96C128 88 110 78 100 62 90 78 72 88 59 96Z";
constexpr std::string_view SideParting = "M59 98C52 56 76 41 102 42S148 60 141 98C134 88 124 78 119 64 106 80 80 80 66 84Z";
// Shared by Puffs, Curls and Crop, so a change here alters all three.
constexpr std::string_view Hairline = "M61 90C56 58 76 45 100 45S144 58 139 90C134 72 122 64 100 64S66 72 61 90Z";

constexpr Haircut Long{"M54 92C52 52 74 36 100 36S148 52 146 92L152 150Q100 172 48 150Z", CentreParting};
constexpr Haircut Waves{"M100 35C66 35 50 58 50 86 40 102 52 112 44 128S48 164 72 160H128C152 164 164 144 156 128S160 102 150 86C150 58 134 35 100 35Z", SideParting};
constexpr Haircut Bob{"M52 92C50 52 74 37 100 37S150 52 148 92Q156 136 128 136H72Q44 136 52 92Z",
                      "M58 96C54 56 76 42 100 42S146 56 142 96L133 76Q100 70 67 76Z"};
// The bun is centred at Y 36 and the head begins at 51, so most of it shows above the head.
constexpr Haircut Bun{"M80 36a20 19 0 1 1 40 0a20 19 0 1 1-40 0Z", CentreParting};
constexpr Haircut Puffs{"M38 52a22 22 0 1 1 44 0a22 22 0 1 1-44 0ZM118 52a22 22 0 1 1 44 0a22 22 0 1 1-44 0Z", Hairline};
constexpr Haircut Ponytail{"M118 48C146 26 170 52 164 88S168 128 148 142C136 124 146 100 132 76Z", SideParting};
constexpr Haircut Braids{"M58 100q-12 12-3 21q-11 11-1 20q-8 12 4 22q14-8 9-21q11-10 3-20l4-22ZM142 100q12 12 3 21q11 11 1 20q8 12-4 22q-14-8-9-21q-11-10-3-20l-4-22Z", CentreParting};
constexpr Haircut Curls{"M62 124a19 19 0 0 1-17-30a20 20 0 0 1 3-34a21 21 0 0 1 27-25a30 26 0 0 1 50 0a21 21 0 0 1 27 25a20 20 0 0 1 3 34a19 19 0 0 1-17 30Z", Hairline};
// A scarf in place of hair, meant for people with the Covered trait. Its colour comes from the
// person's Hair.
constexpr Haircut Scarf{"M52 94C50 54 74 37 100 37S150 54 148 94C148 122 140 134 146 152Q100 190 54 152C60 134 52 122 52 94Z",
                        "M59 96C54 56 76 42 100 42S146 56 141 96C136 74 120 63 100 63S64 74 59 96Z"};
constexpr Haircut Short{"", "M61 92C52 58 72 40 100 40S150 56 139 92C136 80 132 74 126 68 110 74 88 64 76 68 68 72 64 80 61 92Z"};
constexpr Haircut Quiff{"", "M61 92C54 70 58 54 70 48 76 30 108 26 134 34 130 38 130 42 131 46 146 56 144 74 139 92 136 78 132 72 126 66Q100 72 74 66C68 72 64 78 61 92Z"};
constexpr Haircut Spikes{"", "M61 92L56 62 64 62 62 44 76 48 82 32 94 42 106 29 114 42 130 35 131 50 144 50 140 64 145 66 139 92 130 70 118 72 110 65 98 72 88 65 70 71Z"};
constexpr Haircut Crop{"", Hairline};
constexpr Haircut Coils{"", "M62 92a14 14 0 0 1-5-24a15 15 0 0 1 12-21a16 16 0 0 1 22-10a15 15 0 0 1 22 1a16 16 0 0 1 20 11a14 14 0 0 1 10 20a14 14 0 0 1-5 23l-7-19a12 10 0 0 1-20-4a13 10 0 0 1-22 0a12 10 0 0 1-20 4Z"};
// Two separate patches beside the temples, which leave the top of the head bare.
constexpr Haircut Fringe{"", "M62 94Q54 72 68 62Q66 78 67 92ZM138 94Q146 72 132 62Q134 78 133 92Z"};
// clang-format on

/// What a person has besides a face and a haircut; any number of them.
enum Trait : unsigned {
    Lashes = 1U << 0U,
    Earrings = 1U << 1U,
    Glasses = 1U << 2U,
    Beard = 1U << 3U,
    Moustache = 1U << 4U,
    Freckles = 1U << 5U,
    Grin = 1U << 6U,
    Collar = 1U << 7U,
    Cap = 1U << 8U,
    Hat = 1U << 9U,
    Flower = 1U << 10U,
    // Marks a head with a scarf. DrawBody then leaves out neck, ears and collar, and DrawFace no
    // longer takes the brows from the hair colour.
    Covered = 1U << 11U,
};

// The list of people fills these fields by position. The first four share a type, so swapped
// colours still compile.
struct Person {
    Rgb Backdrop;
    Rgb Skin;
    // Also colours the beard, the moustache and the brows, or the scarf of someone covered.
    Rgb Hair;
    // Also colours the cap, with a darker peak.
    Rgb Shirt;
    Haircut Cut;
    unsigned Traits;

    bool Has(Trait trait) const { return (Traits & trait) != 0; }
};

constexpr Rgb Fair = 0xfbd9c0;
constexpr Rgb Peach = 0xf3c29e;
constexpr Rgb Olive = 0xdba578;
constexpr Rgb Tan = 0xb67a4e;
constexpr Rgb Brown = 0x91593a;
constexpr Rgb Deep = 0x74452c;

/// Women stand at the odd positions, as assets/data/portraits.json says.
constexpr std::array People{
    Person{0xa8dcff, Tan, 0x1f1a22, 0x2f7fd6, Short, 0},
    Person{0xffd98a, Peach, 0x5a3220, 0xd9453d, Long, Lashes},
    Person{0xbdeccb, Fair, 0xc4622d, 0x2a7f62, Quiff, Beard | Moustache},
    Person{0xffc4d6, Brown, 0x241a1c, 0xffb92e, Curls, Lashes | Earrings | Grin},
    Person{0xd9ccff, Peach, 0x23202b, 0x1f3550, Spikes, Glasses},
    Person{0xa9e8e4, Fair, 0xe9b84e, 0x7a4fc9, Ponytail, Lashes | Grin},
    Person{0xffd0a6, Deep, 0x1c1518, 0x2fa56b, Crop, Grin | Collar},
    Person{0xc9e6a3, Peach, 0x1f1c28, 0xe8608c, Bob, Lashes},
    Person{0xb8d0f5, Peach, 0xe4e4ea, 0x9a5b3a, Fringe, Moustache | Glasses | Collar},
    Person{0xffe3b3, Olive, 0x1f8f8f, 0x17606b, Scarf, Lashes | Covered},
    Person{0xffe27a, Olive, 0x3b2618, 0xd9453d, Short, Cap | Grin},
    Person{0xb5dcff, Fair, 0xcf5a28, 0x2fa56b, Braids, Lashes | Freckles},
    Person{0xffbfb3, Brown, 0x201719, 0x3486d6, Coils, Glasses | Grin},
    Person{0xe0c8f7, Peach, 0xd5d5de, 0x3d6fb0, Bun, Glasses | Earrings},
    Person{0x9fe0d2, Tan, 0x2a1d1a, 0xf4efe2, Crop, Hat | Moustache | Collar},
    Person{0xffc9a3, Tan, 0x2a1a1c, 0x1fa8a0, Waves, Lashes | Flower | Grin},
    Person{0xc5c9ff, Fair, 0xe3b552, 0xe08a1e, Quiff, Freckles | Grin},
    Person{0xa6e6c0, Deep, 0x1c1518, 0xe8608c, Puffs, Lashes | Earrings},
    Person{0xf7d9a0, Olive, 0x211b1e, 0x55627a, Short, Beard | Moustache | Collar},
    Person{0xfff0a3, Fair, 0x8a56d6, 0x2b3350, Bob, Lashes | Glasses | Grin},
    Person{0xb0e0f0, Brown, 0xd9d9df, 0x7a4fc9, Fringe, Beard | Moustache},
    Person{0xffc2c2, Olive, 0x1f1a22, 0xf08a2e, Bun, Lashes | Earrings | Flower},
    Person{0xd3efa8, Peach, 0x6b4226, 0x1f6d86, Coils, Collar},
    Person{0xc2d4ff, Fair, 0xedc565, 0xc73a5a, Waves, Lashes | Hat | Earrings},
};

// The light sits at Y 80, a little above the middle, and fades to the plain colour towards the
// rim.
Svg Disc(Rgb colour)
{
    Svg svg(Size, Size);
    svg.Circle(Centre, Centre, Centre, svg.RadialGradient(Centre, 80, 130, Mix(colour, White, 0.3), colour));
    return svg;
}

// Paints what lies behind the face. The shoulders cover the lower ends of the back hair, and the
// neck goes over the shoulders.
void DrawBody(Svg& svg, const Person& person)
{
    const Rgb shade = Mix(person.Skin, 0x6b2f1a, 0.18);
    if (person.Has(Covered)) {
        svg.Path(Shoulders, Fill(person.Shirt));
        // The scarf falls over the shoulders, so here the order is the reverse of the one used for
        // hair.
        svg.Path(person.Cut.Behind, Fill(person.Hair));
        svg.Path("M64 134Q100 166 138 130M68 150Q100 170 132 150", Stroke(Black, 2.5, 0.15));
        return;
    }
    // Slightly darker than the front hair, which sets the two layers apart.
    svg.Path(person.Cut.Behind, Fill(Mix(person.Hair, Black, 0.1)));
    svg.Path(Shoulders, Fill(person.Shirt));
    svg.Path("M80 147Q100 180 120 147Z", Fill(Mix(person.Shirt, Black, 0.18)));
    // The neck starts at 120, well above the chin at 137, so that no gap opens once the face is
    // painted over it.
    svg.Path("M86 120V148Q100 169 114 148V120Z", Fill(shade));
    svg.Mirrored([&] {
        if (person.Has(Collar)) {
            svg.Path("M85 142L100 160 86 170 75 149Z", Fill(White));
        }
        // An ear reaches from X 54 to 70 and the face begins at 62, so the face later hides its
        // inner half.
        svg.Circle(62, 98, 8, Fill(Mix(person.Skin, shade, 0.5)));
    });
}

// Expects DrawBody to have run, as the face has to cover the top of the neck and the inner ears.
void DrawFace(Svg& svg, const Person& person)
{
    svg.Ellipse(Centre, 94, 38, 43, Fill(person.Skin));
    svg.Mirrored([&] {
        svg.Ellipse(77, 109, 7, 5, Fill(0xf0605a, 0.22));
        svg.Ellipse(85, 96, 4.2, 5, Fill(Ink));
        // For someone covered, Hair is the colour of the scarf, so the brows are drawn in ink.
        svg.Path("M78 85Q84 81 91 84", Stroke(person.Has(Covered) ? Ink : Mix(person.Hair, Black, 0.25), 2.6));
        if (person.Has(Lashes)) {
            svg.Path("M82 94L78 91.5", Stroke(Ink, 1.8));
        }
        if (person.Has(Freckles)) {
            for (const auto& [x, y] : {std::pair{75, 106}, {81, 108}, {77, 112}}) {
                svg.Circle(x, y, 1.2, Fill(0xb5653a, 0.7));
            }
        }
    });
    // Not mirrored, because the light has to fall on the same side of both eyes. The eyes are at
    // 85 and 115, and each glint is 1.4 to the right; mirroring would put the second at 113.6.
    for (const double x : {86.4, 116.4}) {
        svg.Circle(x, 94.2, 1.4, Fill(White));
    }
    svg.Path("M96 106Q100 110 104 106", Stroke(Mix(person.Skin, 0x4a1d10, 0.35), 2.2));

    // The beard comes before the mouth, which must stay visible on top of it.
    if (person.Has(Beard)) {
        svg.Path("M62 94C60 128 78 146 100 146S140 128 138 94C134 108 128 114 118 114Q118 130 100 130T82 114C72 114 66 "
                 "108 62 94Z",
                 Fill(person.Hair));
    }
    // Mixing in a dark shade of the skin makes the lips differ with the skin tone.
    const Rgb lips = Mix(0x8e2f2b, Mix(person.Skin, Black, 0.7), 0.35);
    if (person.Has(Grin)) {
        svg.Path("M87 115H113Q111 129 100 129T87 115Z", Fill(lips));
        // The teeth lie inside the open mouth and so have to be painted after it.
        svg.Path("M89.5 116.5H110.5Q109 122 100 122T89.5 116.5Z", Fill(White));
    } else {
        svg.Path("M89 117Q100 127 111 117", Stroke(lips, 3.2));
    }
    if (person.Has(Moustache)) {
        // The half reaches to X 101, one past the middle, so the two halves overlap and leave no
        // seam. It follows the mouth in order to cover the upper lip.
        svg.Mirrored([&] { svg.Path("M101 111Q86 107 80 119Q94 120 101 115Z", Fill(person.Hair)); });
    }
}

// Runs after the front hair, so that hats, flowers and glasses lie on top of it.
void DrawAccessories(Svg& svg, const Person& person)
{
    if (person.Has(Earrings)) {
        svg.Mirrored([&] { svg.Circle(61, 112, 5.5, Stroke(Gold, 2.8)); });
    }
    if (person.Has(Glasses)) {
        svg.Mirrored([&] {
            svg.Circle(84, 96, 12, Fill(White, 0.2));
            svg.Circle(84, 96, 12, Stroke(Ink, 2.6));
            // The side piece runs outwards to X 63. The bridge ends exactly at the middle, 100,
            // where it meets its mirror image.
            svg.Path("M72 94L63 91M96 94Q98 92.5 100 92.5", Stroke(Ink, 2.6));
        });
    }
    if (person.Has(Cap)) {
        svg.Path("M58 74C56 46 76 33 100 33S144 46 142 74Z", Fill(person.Shirt));
        svg.Path("M54 77Q100 54 146 77Q148 83 140 81Q100 70 60 81Q52 83 54 77Z", Fill(Mix(person.Shirt, Black, 0.3)));
        svg.Path(MotifPath(Motif::Diamond, Centre, 50, 7), Fill(White));
    }
    if (person.Has(Hat)) {
        // The brim is painted first, the crown covers its middle, and the dark band goes over the
        // foot of the crown.
        svg.Ellipse(Centre, 63, 64, 13, Fill(0xdcb573));
        svg.Path("M64 62L69 34Q72 22 86 24Q100 28 114 24Q128 22 131 34L136 62Q100 72 64 62Z", Fill(0xf0d29a));
        svg.Path("M66 50Q100 59 134 50L136 62Q100 72 64 62Z", Fill(0x7d2f3a));
    }
    if (person.Has(Flower)) {
        svg.Path(MotifPath(Motif::Clover, 132, 60, 16), Fill(0xff5f8f));
        svg.Circle(132, 60, 5.5, Fill(Gold));
    }
}

// The front hair comes between face and accessories: earlier it would vanish under the forehead,
// later it would cover a hat.
Svg DrawPerson(const Person& person)
{
    Svg svg = Disc(person.Backdrop);
    DrawBody(svg, person);
    DrawFace(svg, person);
    svg.Path(person.Cut.Front, Fill(person.Hair));
    DrawAccessories(svg, person);
    return svg;
}

Svg DrawRobot()
{
    constexpr Rgb Steel = 0x7189a8;
    constexpr Rgb Glow = 0x62f0dc;
    Svg svg = Disc(0x9fd0f2);
    svg.Rect(86, 125, 28, 28, 0, Fill(Mix(Steel, Black, 0.25)));
    svg.Path(Shoulders, Fill(Steel));
    svg.Path(MotifPath(Motif::Diamond, Centre, 174, 11), Fill(Gold));
    // The antenna's foot at 54 disappears under the head, which starts at 50, and the red ball
    // covers its tip.
    svg.Path("M100 54V34", Stroke(Steel, 5));
    svg.Circle(Centre, 29, 8, Fill(0xe8493f));
    // The bar is wider than the head painted over it, so 10 units stick out on each side as ears.
    svg.Rect(43, 80, 114, 30, 9, Fill(Steel));
    svg.Rect(53, 50, 94, 86, 27, svg.DiagonalGradient(White, 0xcbd8e8));
    svg.Rect(63, 66, 74, 56, 20, Fill(0x1f3550));
    svg.Mirrored([&] { svg.Ellipse(84, 88, 6.5, 8, Fill(Glow)); });
    svg.Path("M89 105Q100 114 111 105", Stroke(Glow, 4));
    return svg;
}

/// Stands in for an opponent who has not been found yet.
Svg DrawStranger()
{
    constexpr Rgb Shadow = 0x56708f;
    Svg svg = Disc(0xb4c6da);
    // Shoulders, neck and head overlap in one colour, so they merge into a single silhouette. The
    // question mark is a stroke and a dot on top.
    svg.Path(Shoulders, Fill(Shadow));
    svg.Rect(86, 125, 28, 28, 0, Fill(Shadow));
    svg.Ellipse(Centre, 90, 40, 45, Fill(Shadow));
    svg.Path("M86 79C86 61 115 61 115 79 115 90 100 89 100 101", Stroke(White, 8));
    svg.Circle(Centre, 116, 5, Fill(White));
    return svg;
}

} // namespace

// The two special portraits have fixed names, while people are named by their position, from
// portraits/0 to portraits/23. Moving an entry in the list gives its face another number.
std::vector<Picture> DrawPortraits()
{
    std::vector<Picture> pictures{{"portraits/robot", DrawRobot()}, {"portraits/searching", DrawStranger()}};
    for (std::size_t id = 0; id < People.size(); ++id) {
        pictures.push_back({fmt::format("portraits/{}", id), DrawPerson(People[id])});
    }
    return pictures;
}

} // namespace Pipstone::Art
