#pragma once
#include <optional>
#include <string_view>

// How the autoplay bot times the player's jumps: in the Perfect region, in the Great
// region, as soon as the jump zone opens, or never.
enum class BotStrategy { Perfect, Great, Early, Never };

// "perfect", "great", "early", "never"; nullopt for anything else.
std::optional<BotStrategy> ParseBotStrategy(std::string_view name);
std::string_view BotStrategyName(BotStrategy strategy);
