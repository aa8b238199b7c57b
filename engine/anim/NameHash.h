#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the bytes of a name: stable across runs, builds and platforms, so
// hashes computed once at creation can be compared with those of any later frame.
constexpr int NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
