/*
 * Feeds one raw input to one engine or game subsystem per target function. Loaders that read files
 * get the bytes through the scratch folder; the sound decoders, the script reader and the unlock
 * lists take them from memory. The asset root, the resource cache and the bound preference store
 * outlive a call, so a target that changes them restores, clears or unbinds them before it
 * returns. Find maps a target's name to its function.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/driver/ScriptError.h"
#include "app/driver/ScriptLine.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Session.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/FontFace.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/services/Debug.h"
#include "progress/GameData.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// One scratch folder per process, emptied for each input and removed at exit.
const fs::path& Scratch() {
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    // Removal takes an error code because an exception leaving the destructor would end the
    // process.
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("sprint-fuzz-" + std::to_string(getpid()));
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// The stream is a temporary, closed at the end of its statement, so the bytes are written out
// before a loader opens the file.
void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The log is noise to a fuzzer: faults are reported by design.
void Quiet() {
    engine::Debug::SetStderrEnabled(false);
}

}  // namespace

void AssetLoader(const uint8_t* data, size_t size) {
    Quiet();
    const fs::path root = Scratch() / "assets";
    fs::remove_all(root);
    WriteFile(root / "Fuzz" / "Input.json", data, size);
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    // Each input has the same resource path, so a prefab cached under it earlier could be returned
    // in place of the new bytes.
    engine::Resources::ClearCache();
    {
        // This scope ends the world before the cache is cleared below.
        engine::World world;
        engine::Instantiate(engine::Resources::Load<engine::Prefab>("Fuzz/Input"));
        world.Frame(1.0f / 60, 1.0f / 60);
    }
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(previousRoot);
}

void UnlockList(const uint8_t* data, size_t size) {
    Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlayerPrefs::Bind(engine::PrefsStore::OpenInMemory());
    {
        const engine::Session session;  // fresh caches, as a launch has
        GameData::SetAllUnlockSkin(text);
        GameData::SetAllUnlockWing(text);
        GameData::Init();
        // The input's length serves as the index: 5 bytes add skin 5 and wing -5, so a negative
        // index is tried too.
        GameData::AddSkin(static_cast<int>(size));
        GameData::AddWing(-static_cast<int>(size));
    }
    engine::PlayerPrefs::Bind(nullptr);
}

void ScriptParser(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // With <= the empty piece after a final newline is still a line: "a\n" gives starts 0 and 2,
    // then 3 ends the loop. When no newline is left, find returns npos and min cuts it to the
    // text's size.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        try {
            const ScriptLine line(text.substr(start, end - start));
            for (size_t i = 0; i < line.size(); ++i) {
                line.Rest(i);
                // Each read has its own try, so a word that is no number does not keep the later
                // reads from running. Exceptions other than ScriptError escape to the fuzzer.
                try {
                    line.Number(i, "n", -1e15, 1e15);
                } catch (const ScriptError&) {
                }
                try {
                    line.Whole(i, "n", INT32_MIN, INT32_MAX);
                } catch (const ScriptError&) {
                }
            }
            line.ExpectAtMost(line.size());
        } catch (const ScriptError&) {
        }
        start = end + 1;
    }
}

void PrefsFile(const uint8_t* data, size_t size) {
    Quiet();
    const fs::path dir = Scratch() / "prefs";
    fs::remove_all(dir);
    WriteFile(dir / engine::PrefsStore::kFileName, data, size);
    const auto store = engine::PrefsStore::OpenFile(dir);
    for (const std::string& key : store->Keys()) {
        store->Get(key);
        store->GetInt(key);
        store->GetString(key);
    }
    // Writing after the reads also exercises changes to a store that was opened from arbitrary
    // bytes.
    store->SetInt("Gold", 7);
    store->SetString("TomorrowRewardTime", "2025-01-01 12:00:00");
    store->DeleteKey("Level");
    store->Checkpoint();
}

void Png(const uint8_t* data, size_t size) {
    Quiet();
    const fs::path file = Scratch() / "Input.png";
    WriteFile(file, data, size);
    const engine::Sprite sprite(file.string());
    const engine::Sprite::Image& image = sprite.Pixels();
    // Every pixel read once, so that a short buffer shows under the sanitizer.
    volatile uint8_t sum = 0;
    for (uint8_t byte : image.rgba) sum = static_cast<uint8_t>(sum + byte);
}

void Ogg(const uint8_t* data, size_t size) {
    std::string error;
    engine::VorbisDecoder::Decode({data, size}, error);
}

void Wav(const uint8_t* data, size_t size) {
    std::string error;
    engine::WavDecoder::Decode({data, size}, error);
}

void Font(const uint8_t* data, size_t size) {
    Quiet();
    const fs::path file = Scratch() / "Input.ttf";
    WriteFile(file, data, size);
    const auto face = engine::FontFace::Load(file.string());
    // Most inputs are no font, so a null face is an ordinary end.
    if (!face) return;
    int previous = 0;
    for (char32_t c = U' '; c <= U'~'; ++c) {
        const int glyph = face->GlyphIndex(c);
        face->Advance(glyph);
        face->Kerning(previous, glyph);
        face->MakePicture(glyph);
        previous = glyph;
    }
}

Target Find(std::string_view name) {
    // Each list entry expands to its name as text and its address, so a target added to the list
    // is found here without another edit.
    static const std::pair<std::string_view, Target> kTargets[] = {
#define SPRINT_NAMED_FUZZ_TARGET(name) {#name, &name},
        SPRINT_FUZZ_TARGETS(SPRINT_NAMED_FUZZ_TARGET)
#undef SPRINT_NAMED_FUZZ_TARGET
    };
    for (const auto& [known, target] : kTargets)
        if (known == name) return target;
    return nullptr;
}

}  // namespace fuzz
