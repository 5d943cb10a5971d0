#pragma once

#include <string>
#include <variant>

namespace gp {

// The one optional argument of a broadcast message: none, a float, an int or a string.
using MessageArg = std::variant<std::monostate, float, int, std::string>;

}  // namespace gp
