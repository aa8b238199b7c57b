// The committed sounds (written by tools/sfxgen): every sound the game plays and every
// button's click sound decodes to a clip that is heard and not clipped, one-shots are
// short and the menu music long enough to loop, and no clip lies there unused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClipLoader.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"
#include "ui/GameSound.h"

namespace {

// Gathers sound paths from two sources, the race scene's JSON and the table of game sounds, and
// holds both against the clips on disk. The first test goes from paths to clips, loading each one
// and measuring its length and peak. The second goes the other way, from the files in the audio
// folder back to the paths.
constexpr const char* kScene = "Scenes/Race";
constexpr double kLongestOneShot = 1.5;
constexpr double kShortestLoop = 4.0;

// Walks the whole JSON tree, so a sound key is found at any depth; the set keeps a path shared by
// several buttons once.
void CollectClickSounds(const nlohmann::json& value, std::set<std::string>& out) {
    if (value.is_object()) {
        for (const char* key : {"clickSound", "refuseSound"})
            if (value.contains(key)) out.insert(value[key].get<std::string>());
        for (const auto& [key, child] : value.items()) CollectClickSounds(child, out);
    } else if (value.is_array()) {
        for (const auto& child : value) CollectClickSounds(child, out);
    }
}

// A scene that cannot be read gives an empty set, which the first test rejects before its loop
// could pass on too few sounds.
std::set<std::string> ClickSounds() {
    std::set<std::string> sounds;
    const auto scene = engine::JsonFile::Read(engine::Resources::Root() + "/" + kScene + ".json");
    if (scene) CollectClickSounds(*scene, sounds);
    return sounds;
}

float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    // Samples are counted over all channels, and by magnitude: 0.3 and -0.6 give a peak of 0.6. A
    // clip without frames gives 0 and fails the loudness check.
    for (size_t i = 0; i < clip.frames() * engine::AudioClip::kChannels; ++i)
        peak = std::max(peak, std::abs(clip.data()[i]));
    return peak;
}

TEST(AudioAssetsTest, EverySoundOfTheGameIsAShortAudibleClip) {
    std::set<std::string> oneShots = ClickSounds();
    ASSERT_FALSE(oneShots.empty()) << "the buttons name no click sound";
    for (const GameSound& sound : Sounds::kAll)
        if (sound.path != Sounds::MenuLoop.path) oneShots.insert(std::string(sound.path));
    for (const std::string& path : oneShots) {
        SCOPED_TRACE(path);
        const auto clip = engine::AudioClipLoader::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->seconds(), 0.02);
        EXPECT_LE(clip->seconds(), kLongestOneShot);
        EXPECT_GT(Peak(*clip), 0.2f);
        EXPECT_LT(Peak(*clip), 0.99f);
    }
    const auto loop = engine::AudioClipLoader::Load(Sounds::MenuLoop.path);
    ASSERT_TRUE(loop);
    EXPECT_GE(loop->seconds(), kShortestLoop);
    EXPECT_GT(Peak(*loop), 0.2f);
    EXPECT_LT(Peak(*loop), 0.99f);
}

TEST(AudioAssetsTest, EveryCommittedClipIsPlayedBySomething) {
    std::set<std::string> used = ClickSounds();
    for (const GameSound& sound : Sounds::kAll) used.insert(std::string(sound.path));
    const std::filesystem::path folder = engine::Resources::Root() + "/Audio";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The extension is dropped because the names compared here carry none.
        const std::string path = "Audio/" + entry.path().stem().string();
        EXPECT_TRUE(used.count(path)) << entry.path() << " is never played";
    }
}

}  // namespace
