// The coin counter as the player sees it counts to the true total instead of jumping,
// and never leaves the true total behind.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"
#include "ui/CoinCountUp.h"

namespace {

class CountScene : public ui_test::UiScene {
  public:
    // The starting total is set before the first frame, so the counter has to show it at once
    // rather than count up to it.
    explicit CountScene(const std::string& start) {
        total = canvas->AddComponent<engine::Text>();
        shown = Node("shown", canvas->transform(), {0, 0}, {200, 80})->AddComponent<engine::Text>();
        total->text = start;
        auto* count = canvas->AddComponent<CoinCountUp>();
        count->total = total;
        count->shown = shown;
        Frame();
    }
    // std::stol throws on text that is not a number, so the last test reads the label's text
    // directly.
    long Shown() const { return std::stol(shown->text); }

    engine::Text* total;
    engine::Text* shown;
};

TEST(CoinCountUpTest, ThePaymentIsCountedInStepsThatNeverGoBack) {
    struct Case {
        const char* what;
        long from, to;
    };
    for (const Case& c : {Case{"a race's pay", 120, 170}, Case{"a purchase", 900, 600},
                          Case{"into debt", 10, -15}}) {
        SCOPED_TRACE(c.what);
        CountScene s(std::to_string(c.from));
        EXPECT_EQ(s.Shown(), c.from) << "the start is shown as it is";
        s.total->text = std::to_string(c.to);
        // Multiplying by the direction lets one check serve both ways: falling from 900 to 880
        // gives -20 times -1, which is 20 and passes, while a rise would come out negative.
        const long direction = c.to > c.from ? 1 : -1;
        long last = c.from;
        int between = 0;
        for (int frame = 0; frame < 60; ++frame) {
            s.Frame();
            EXPECT_GE((s.Shown() - last) * direction, 0) << "went back at frame " << frame;
            // This counts frames showing a value strictly between the two ends. Even the shortest
            // count, 10 to -15, has 24 whole numbers in between, enough for the more than 10
            // frames required.
            if (s.Shown() != c.from && s.Shown() != c.to) ++between;
            last = s.Shown();
        }
        EXPECT_GT(between, 10) << "jumped instead of counting";
        EXPECT_EQ(s.Shown(), c.to) << "within " << CoinCountUp::kSeconds << " s";
    }
}

TEST(CoinCountUpTest, ASecondPaymentCarriesOnFromWhereTheCountHasGot) {
    CountScene s("0");
    s.total->text = "100";
    for (int frame = 0; frame < 20; ++frame) s.Frame();
    const long reached = s.Shown();
    ASSERT_GT(reached, 0);
    // The second payment has to arrive mid-count, or the check below would say nothing about
    // carrying on.
    ASSERT_LT(reached, 100);
    s.total->text = "200";
    s.Frame();
    EXPECT_GE(s.Shown(), reached);
    for (int frame = 0; frame < 60; ++frame) s.Frame();
    EXPECT_EQ(s.Shown(), 200);
}

TEST(CoinCountUpTest, ATotalThatIsNoNumberIsShownAsItStands) {
    CountScene s("12");
    s.total->text = "—";
    s.Frame();
    EXPECT_EQ(s.shown->text, "—");
}

}  // namespace
