#pragma once

#include "base/JsonValue.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Pipstone {

/// What happens to one value of a document. Each keeps the value's type, so that the document is still accepted.
enum class Damage { None, Highest, Lowest, Large, MinusOne, Zero, Empty, Repeated };

/// Asked once for every value, in the order of the text.
using DamageSource = std::function<Damage()>;

/// The JSON text with its values damaged, also those of documents that it holds as texts.
std::string DamageJson(const std::string& text, const DamageSource& next);

/// A JSON text that is damaged many times over, as `DamageJson` would damage it, but parsed once. Which values there
/// are does not depend on the damage, so the damage is asked for first, and a text that takes none is given as it was
/// worked out at the start.
class DamageableJson {
public:
    explicit DamageableJson(const std::string& text);

    std::string Damaged(const DamageSource& next) const;

private:
    Json m_Document;
    std::string m_Undamaged;
    std::size_t m_Values = 0;
    /// The documents that it holds as texts, by their text; none for the other texts.
    std::unordered_map<std::string, std::shared_ptr<const DamageableJson>> m_Nested;
};

} // namespace Pipstone
