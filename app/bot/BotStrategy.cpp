/*
 * Turns bot strategies into names and back through one table read in both directions. Human stands
 * apart because its name carries a number, so its parsing branches off on the prefix.
 */
#include "app/bot/BotStrategy.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

constexpr std::array<std::pair<BotTiming, std::string_view>, 8> kNames{{
    {BotTiming::Perfect, "perfect"},
    {BotTiming::Great, "great"},
    {BotTiming::Late, "late"},
    {BotTiming::Early, "early"},
    {BotTiming::StartJump, "startjump"},
    {BotTiming::Mash, "mash"},
    {BotTiming::Never, "never"},
    {BotTiming::Human, "human"},
}};
constexpr std::string_view kHumanPrefix = "human:";
constexpr int kMaxSigmaMs = 1000;

std::optional<BotStrategy> ParseHuman(std::string_view name) {
    const std::string_view digits = name.substr(kHumanPrefix.size());
    int sigma = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), sigma);
    // The whole rest must be one number in range: "human:80" gives 80, while "human:", "human:-5",
    // "human:80ms" and "human:1001" are refused.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        sigma < 0 || sigma > kMaxSigmaMs)
        return std::nullopt;
    return BotStrategy{BotTiming::Human, sigma};
}

}  // namespace

std::optional<BotStrategy> ParseBotStrategy(std::string_view name) {
    if (name.substr(0, kHumanPrefix.size()) == kHumanPrefix) return ParseHuman(name);
    // A bare "human" matches the table but is refused, since it gives no sigma. The entry is there
    // for BotStrategyName.
    for (const auto& [timing, text] : kNames)
        if (text == name && timing != BotTiming::Human) return BotStrategy{timing};
    return std::nullopt;
}

std::string BotStrategyName(BotStrategy strategy) {
    for (const auto& [timing, text] : kNames) {
        if (timing != strategy.timing) continue;
        if (timing != BotTiming::Human) return std::string(text);
        // A sigma of 80 gives "human:80", which ParseHuman reads back to the same value.
        return std::string(kHumanPrefix) + std::to_string(strategy.reactionSigmaMs);
    }
    return {};
}
