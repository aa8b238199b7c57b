#pragma once
#include <optional>
#include <string>
#include <string_view>

// When the autoplay bot presses jump:
// - Perfect, Great: as its runner enters that region;
// - Late: in the jump zone, once its runner has left the last region;
// - Early: just before the jump zone opens;
// - StartJump: once at the release, then as Perfect;
// - Mash: whenever its runner could take off;
// - Never;
// - Human: aims at the middle of each Perfect region and misses by a reaction error
//   drawn from a normal distribution of reactionSigmaMs.
enum class BotTiming { Perfect, Great, Late, Early, StartJump, Mash, Never, Human };

struct BotStrategy {
    BotTiming timing = BotTiming::Never;
    int reactionSigmaMs = 0;  // Human only

    bool operator==(const BotStrategy& other) const {
        return timing == other.timing && reactionSigmaMs == other.reactionSigmaMs;
    }
};

// "perfect", "great", "late", "early", "startjump", "mash", "never" or "human:SIGMA"
// (SIGMA in whole milliseconds, 0 to 1000); nullopt for anything else.
std::optional<BotStrategy> ParseBotStrategy(std::string_view name);
// The name ParseBotStrategy reads back.
std::string BotStrategyName(BotStrategy strategy);
// For usage lines.
constexpr std::string_view kBotStrategyNames =
    "perfect, great, late, early, startjump, mash, never, human:SIGMA";
