#pragma once
// What each fuzzer feeds its input to. The same functions replay the saved crash
// cases in the test suite, so a fixed fault stays fixed. Each takes any bytes and must
// neither crash nor trip a sanitizer; what it returns means nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// The bytes as a prefab asset file: parsed, loaded, instantiated into a world.
void AssetLoader(const uint8_t* data, size_t size);
// The bytes as the saved skin and wing unlock lists.
void UnlockList(const uint8_t* data, size_t size);
// Each line of the bytes as a scenario script line, split and read as numbers.
void ScriptParser(const uint8_t* data, size_t size);
// The bytes as the preference store's file, opened, read and written.
void PrefsFile(const uint8_t* data, size_t size);
// The bytes as a sprite's PNG file, decoded.
void Png(const uint8_t* data, size_t size);
// The bytes as a sound clip: Ogg Vorbis, then RIFF WAVE.
void Ogg(const uint8_t* data, size_t size);
void Wav(const uint8_t* data, size_t size);
// The bytes as the TrueType font: loaded, every printable character measured and drawn.
void Font(const uint8_t* data, size_t size);

// A target by its name ("AssetLoader", ...), null if there is none.
using Target = void (*)(const uint8_t*, size_t);
Target Find(std::string_view name);

}  // namespace fuzz
