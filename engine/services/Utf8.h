#pragma once
#include <string_view>
#include <vector>

namespace engine {

// The characters of UTF-8 text. Malformed bytes decode as U+FFFD, one per byte, so a
// bad string still shows the rest.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace engine
