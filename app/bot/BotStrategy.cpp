#include "app/bot/BotStrategy.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<BotStrategy, std::string_view>, 4> kNames{{
    {BotStrategy::Perfect, "perfect"},
    {BotStrategy::Great, "great"},
    {BotStrategy::Early, "early"},
    {BotStrategy::Never, "never"},
}};

}  // namespace

std::optional<BotStrategy> ParseBotStrategy(std::string_view name) {
    for (const auto& [strategy, text] : kNames)
        if (text == name) return strategy;
    return std::nullopt;
}

std::string_view BotStrategyName(BotStrategy strategy) {
    for (const auto& [value, text] : kNames)
        if (value == strategy) return text;
    return {};
}
