// The real race heard through the mixer, pulled after every frame as the audio device
// would pull it: a graded jump and gold paid in are heard in the frames that follow,
// a muted game stays silent from the ready screen to the results, and the sound switch
// saves its choice so that it holds across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/GameData.h"
#include "tests/scenarios/LiveRace.h"
#include "ui/SoundSwitch.h"
#include "ui/UI_Rank.h"

namespace {

using engine::Audio;
using engine::AudioMixer;

// 48000 / 60 gives 800 sample frames for each game frame; with two floats per sample frame the
// buffer below holds 1600.
constexpr size_t kFramesPerGameFrame = 48000 / 60;
// A peak must exceed this to count as heard. Silence is mostly tested against exactly 0, so a
// faint sound between the two satisfies neither kind of check.
constexpr float kHeard = 0.02f;
constexpr int kRaceFrames = 120 * 60;

// Attached before the game starts, detached after it has gone.
class Output {
  public:
    Output() { Audio::Attach(&mixer_); }
    // The destructor body runs before the members are destroyed, so the mixer is detached while it
    // still exists.
    ~Output() { Audio::Attach(nullptr); }

    // Peak of the sound of one game frame.
    float Pull() {
        mixer_.Mix(buffer_.data(), kFramesPerGameFrame);
        float peak = 0;
        for (float s : buffer_) peak = std::max(peak, std::abs(s));
        return peak;
    }

  private:
    AudioMixer mixer_;
    std::vector<float> buffer_ = std::vector<float>(kFramesPerGameFrame * 2);
};

// The order of the bases matters: Output is built first and destroyed last, so the mixer is
// attached for the whole life of the race.
class HeardRace : public Output, public LiveRace {
  public:
    // Frames until `done`, the peak of each frame's sound in `peaks`.
    bool Listen(const std::function<bool()>& done) {
        // The sound is pulled before `done` is asked, so inside `done` the current frame's peak is
        // peaks.back() and its index is peaks.size() - 1. Peaks pile up over successive calls
        // until a test clears them.
        return Watch(kRaceFrames, [&] {
            peaks.push_back(Pull());
            return done();
        });
    }
    bool Listen(int frames) {
        // The count must be at least 1: Listen(1) ends on its first frame, while 0 would step to
        // -1 and never meet the zero test.
        int left = frames;
        return Listen([&] { return --left == 0; });
    }
    // Needs at least one recorded peak, since the maximum of an empty range cannot be
    // dereferenced.
    float Loudest() const { return *std::max_element(peaks.begin(), peaks.end()); }

    std::vector<float> peaks;
};

// The trailing newline lets a test append its next command directly.
const std::string kNormalLevel = "prefs set Level int 1\nprefs set FirstGame int 1\nrestart\n";
const std::string kGoldLevel = "prefs set Level int 3\nprefs set FirstGame int 1\nrestart\n";

TEST(SoundScenarioTest, EveryGradedJumpIsHeardAndTheRaceHasQuietMoments) {
    HeardRace race;
    ASSERT_TRUE(race.Run(kNormalLevel + "bot perfect\nclick StartBtn"));
    RunnerLog log;
    std::vector<size_t> takeOffFrames;
    bool quietWhileRacing = false;
    ASSERT_TRUE(race.Listen([&] {
        const size_t before = log.takeOffs.size();
        if (const PlayerController* runner = LiveRace::Player())
            log.Observe(*runner, LiveRace::Tip());
        // Comparing sizes records a frame once even if several take-offs were logged in it.
        if (log.takeOffs.size() > before) takeOffFrames.push_back(race.peaks.size() - 1);
        const bool racing = RunnerGameController::Instance->GameStart;
        // Latches on the first racing frame whose peak is exactly 0.
        quietWhileRacing = quietWhileRacing || (racing && race.peaks.back() == 0.0f);
        return LiveRace::Holds("results");
    }));
    // Without a minimum the loop below could pass with no jump checked.
    ASSERT_GE(takeOffFrames.size(), 3u);
    for (size_t frame : takeOffFrames) {
        SCOPED_TRACE("take-off in frame " + std::to_string(frame));
        EXPECT_GT(race.peaks[frame], kHeard) << "heard in the frame's own buffer";
    }
    EXPECT_TRUE(quietWhileRacing) << "sound only follows events, it does not drone";
    EXPECT_GT(race.peaks.back(), kHeard) << "the results open with their jingle";
}

TEST(SoundScenarioTest, GoldPickedUpIsHeardAsItIsPaid) {
    HeardRace race;
    ASSERT_TRUE(race.Run(kGoldLevel + "bot perfect\nclick StartBtn"));
    int gold = GameData::Gold();
    std::vector<size_t> paidFrames;
    ASSERT_TRUE(race.Listen([&] {
        if (GameData::Gold() > gold) paidFrames.push_back(race.peaks.size() - 1);
        // The baseline follows the gold every frame, so each rise is measured against the frame
        // before.
        gold = GameData::Gold();
        return LiveRace::Holds("results");
    }));
    ASSERT_FALSE(paidFrames.empty());
    for (size_t frame : paidFrames) EXPECT_GT(race.peaks[frame], kHeard) << "frame " << frame;
}

TEST(SoundScenarioTest, AMutedGameIsSilentFromTheReadyScreenToTheResults) {
    HeardRace race;
    // The mute is saved ahead of the restart in kNormalLevel, so the restarted game comes up with
    // it already set.
    ASSERT_TRUE(race.Run("prefs set SoundMute int 1\n" + kNormalLevel));
    ASSERT_TRUE(race.Listen(60));  // the ready screen's music
    ASSERT_TRUE(race.Run("bot perfect\nclick StartBtn"));
    ASSERT_TRUE(race.Listen([] { return LiveRace::Holds("results"); }));
    ASSERT_TRUE(race.Run("click ReceiveBtn"));
    ASSERT_TRUE(race.Listen(120));
    // The peaks of all three listens are still held, so this one check spans the ready screen, the
    // race and what follows the claim.
    EXPECT_EQ(race.Loudest(), 0.0f);
    EXPECT_TRUE(Audio::Muted());
}

// The switch's picture, by its asset path.
std::string SwitchPicture() {
    const auto* image =
        RunnerUIController::Instance->UI_Rank->ReadyGame->GetComponent<SoundSwitch>()
            ->soundBtn->gameObject()
            ->GetComponent<engine::Image>();
    return image && image->sprite ? image->sprite->path() : "";
}

TEST(SoundScenarioTest, TheSoundSwitchIsSavedAndHoldsAcrossARestart) {
    HeardRace race;
    ASSERT_TRUE(race.Run(kNormalLevel));
    ASSERT_TRUE(race.Listen(30));
    EXPECT_GT(race.Loudest(), kHeard) << "the ready screen plays its music";
    EXPECT_TRUE(race.State()["prefs"][SoundSwitch::kMuteKey].is_null());

    struct Step {
        const char* script;
        int saved;
        bool heard;
    };
    // The steps build on one another and cannot be reordered: each restart has to keep what the
    // click before it saved.
    const std::vector<Step> steps = {
        {"click soundBtn", 1, false},
        {"restart", 1, false},
        {"click soundBtn", 0, true},
        {"restart", 0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script);
        ASSERT_TRUE(race.Run(step.script));
        // Drops the earlier peaks; otherwise the ready screen's music would make the first muted
        // step look heard.
        race.peaks.clear();
        ASSERT_TRUE(race.Listen(30));
        EXPECT_EQ(race.State()["prefs"][SoundSwitch::kMuteKey], step.saved);
        EXPECT_EQ(Audio::Muted(), !step.heard);
        EXPECT_EQ(race.Loudest() > kHeard, step.heard);
        EXPECT_EQ(SwitchPicture(), step.heard ? "UI/Btn_SoundOn" : "UI/Btn_SoundOff");
    }
}

}  // namespace
