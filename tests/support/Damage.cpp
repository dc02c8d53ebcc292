/*
 * Alters the values of a JSON text as a source of decisions tells it to, and writes the document
 * out again. One recursive walk serves both ways in: `DamageJson` parses every time, while
 * `DamageableJson` parses once, counts the values and then replays a list of decisions over a
 * copy. The replay goes by position, so the walk must ask equally often and in the same order
 * whatever the damage.
 */
#include "support/Damage.h"

#include "base/JsonValue.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Pipstone {
namespace {

template <class T>
void DamageNumber(Json& number, Damage damage)
{
    using Limits = std::numeric_limits<T>;
    switch (damage) {
    case Damage::Highest:
        number = Limits::max();
        break;
    case Damage::Lowest:
        // For a float, `min` would be the smallest positive value.
        number = Limits::lowest();
        break;
    case Damage::Large:
        // For an int this is 715827882: three of them still add up within the range, and a fourth
        // overflows.
        number = Limits::max() / 3;
        break;
    case Damage::MinusOne:
        number = -1;
        break;
    case Damage::Zero:
        number = 0;
        break;
    default:
        break;
    }
}

void DamageText(std::string& text, Damage damage)
{
    switch (damage) {
    case Damage::Highest:
        text = std::string(3000, 'W');
        break;
    case Damage::Lowest:
        // Joins a parent path, format placeholders, a tag, a right-to-left override and a
        // character beyond U+FFFF. The null character is added on its own, because it would end a
        // literal.
        text = std::string("../{0}%s<b>\u202E\U0001F0A1") + '\0' + ";:,";
        break;
    case Damage::MinusOne:
        text = "-1";
        break;
    case Damage::Zero:
        text.clear();
        break;
    default:
        break;
    }
}

/// The damaged text of a document held as a text, or nothing when the text is not a document.
using NestedDamage = std::function<std::optional<std::string>(const std::string& text, const DamageSource& next)>;

std::optional<std::string> DamageNested(const std::string& text, const DamageSource& next)
{
    if (!Json::accept(text)) {
        return std::nullopt;
    }
    return DamageJson(text, next);
}

void DamageValue(Json& value, const DamageSource& next, const NestedDamage& nested)
{
    if (value.is_string()) {
        // A text that is a document takes no damage of its own, only its values do. "12" counts as
        // one too: `Highest` makes it "2147483647", still a text.
        if (std::optional<std::string> damaged = nested(value.get_ref<const std::string&>(), next)) {
            value = *std::move(damaged);
            return;
        }
    }
    // Asked before the parts are visited but applied to a container after them, so that emptying
    // or repeating an array does not change how often the source is asked.
    const Damage damage = next();
    if (value.is_structured()) {
        for (const auto& part : value.items()) {
            // With another version the whole object would be ignored.
            if (part.key() != "_Version") {
                DamageValue(part.value(), next, nested);
            }
        }
        if (value.is_array() && damage == Damage::Empty) {
            value.clear();
        } else if (value.is_array() && damage == Damage::Repeated) {
            // The array cannot be given a range of itself to insert. [1, 2] becomes [1, 2, 1, 2],
            // with its parts already damaged.
            const Json copy = value;
            value.insert(value.end(), copy.begin(), copy.end());
        }
    } else if (value.is_string()) {
        DamageText(value.get_ref<std::string&>(), damage);
    } else if (value.is_boolean()) {
        // `MinusOne` flips the value, and any other damage leaves it.
        value = value.get<bool>() != (damage == Damage::MinusOne);
    } else if (value.is_number_float()) {
        // The limits follow the value found: 5 is damaged as an int, and 3000000000, which does
        // not fit one, as 64 bits.
        DamageNumber<float>(value, damage);
    } else if (value.is_number() && std::in_range<int>(value.get<std::int64_t>())) {
        DamageNumber<int>(value, damage);
    } else if (value.is_number()) {
        DamageNumber<std::int64_t>(value, damage);
    }
}

} // namespace

std::string DamageJson(const std::string& text, const DamageSource& next)
{
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return text;
    }
    DamageValue(document, next, DamageNested);
    return document.dump();
}

DamageableJson::DamageableJson(const std::string& text) : m_Document(Json::parse(text, nullptr, false))
{
    if (m_Document.is_discarded()) {
        // `m_Values` stays 0 here, so `Damaged` finds no damage in its empty list and gives this
        // text back.
        m_Undamaged = text;
        return;
    }
    Json undamaged = m_Document;
    const auto count = [this] {
        ++m_Values;
        return Damage::None;
    };
    DamageValue(undamaged, count, [this](const std::string& inner, const DamageSource& next) {
        // A text that occurs twice is parsed once, but its values are counted both times, because
        // the inner `Damaged` calls `count` for each of them.
        auto [found, isNew] = m_Nested.try_emplace(inner);
        if (isNew && Json::accept(inner)) {
            found->second = std::make_shared<const DamageableJson>(inner);
        }
        return found->second ? std::optional(found->second->Damaged(next)) : std::nullopt;
    });
    // Written from the document and not copied from `text`, so that the spacing is the same as in
    // a damaged result.
    m_Undamaged = undamaged.dump();
}

std::string DamageableJson::Damaged(const DamageSource& next) const
{
    std::vector<Damage> damages(m_Values);
    // The source is copied here, so one that keeps a state has to refer to it and not hold it.
    std::ranges::generate(damages, next);
    if (std::ranges::all_of(damages, [](Damage damage) { return damage == Damage::None; })) {
        return m_Undamaged;
    }
    Json document = m_Document;
    std::size_t given = 0;
    // Shared with the nested documents, which take their decisions from the same list. `at` throws
    // if the walk asks more often than was counted.
    const auto replay = [&] { return damages.at(given++); };
    DamageValue(document, replay, [this](const std::string& inner, const DamageSource& next) {
        const auto found = m_Nested.find(inner);
        if (found == m_Nested.end()) {
            return DamageNested(inner, next);
        }
        return found->second ? std::optional(found->second->Damaged(next)) : std::nullopt;
    });
    return document.dump();
}

} // namespace Pipstone
