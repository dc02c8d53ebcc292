#pragma once

#include "base/Json.h"

namespace Pipstone {

/// Reads a JSON file that the operator may have put into the data folder, afresh at every call so that an edit needs no
/// restart. Gives `whenAbsent` without the file, and throws when the file holds another kind of value.
Json ReadOperatorFile(std::string_view name, const Json& whenAbsent);

} // namespace Pipstone
