#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One saved preference: a 32-bit integer or a UTF-8 text.
using PrefValue = std::variant<int32_t, std::string>;

}  // namespace engine
