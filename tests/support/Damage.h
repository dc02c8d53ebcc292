#pragma once

#include <functional>
#include <string>

namespace Pipstone {

/// What happens to one value of a document. Each keeps the value's type, so that the document is still accepted.
enum class Damage { None, Highest, Lowest, Large, MinusOne, Zero, Empty, Repeated };

/// Asked once for every value, in the order of the text.
using DamageSource = std::function<Damage()>;

/// The JSON text with its values damaged, also those of documents that it holds as texts.
std::string DamageJson(const std::string& text, const DamageSource& next);

} // namespace Pipstone
