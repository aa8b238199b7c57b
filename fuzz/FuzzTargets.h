#pragma once
// What each fuzzer feeds its input to. The same functions replay the saved crash
// cases in the test suite, so a fixed fault stays fixed. Each takes any bytes and must
// neither crash nor trip a sanitizer; what it returns means nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Every target, once: the build makes one fuzzer of each, scripts/fuzz.sh runs them
// all, and the test suite replays their saved cases.
#define SPRINT_FUZZ_TARGETS(X)                                                           \
    X(AssetLoader)  /* a prefab asset file: parsed, loaded, instantiated into a world */ \
    X(UnlockList)   /* the saved skin and wing unlock lists */                           \
    X(ScriptParser) /* each line a scenario script line, split and read as numbers */    \
    X(PrefsFile)    /* the preference store's file, opened, read and written */          \
    X(Png)          /* a sprite's PNG file, decoded */                                   \
    X(Ogg)          /* a sound clip as Ogg Vorbis */                                     \
    X(Wav)          /* a sound clip as RIFF WAVE */                                      \
    X(Font)         /* the TrueType font: loaded, every printable character drawn */

#define SPRINT_DECLARE_FUZZ_TARGET(name) void name(const uint8_t* data, size_t size);
SPRINT_FUZZ_TARGETS(SPRINT_DECLARE_FUZZ_TARGET)
#undef SPRINT_DECLARE_FUZZ_TARGET

// A target by its name ("AssetLoader", ...), null if there is none.
using Target = void (*)(const uint8_t*, size_t);
Target Find(std::string_view name);

}  // namespace fuzz
