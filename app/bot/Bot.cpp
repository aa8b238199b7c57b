#include "app/bot/Bot.h"

#include <utility>

namespace {

// Built on first use: the factory is installed during static initialisation.
Bot::Factory& factory() {
    static Bot::Factory instance;
    return instance;
}

}  // namespace

Bot::Factory Bot::SetFactory(Factory f) {
    return std::exchange(factory(), std::move(f));
}

bool Bot::Available() {
    return static_cast<bool>(factory());
}

std::unique_ptr<Bot> Bot::Create(BotStrategy strategy, Role role) {
    return factory() ? factory()(strategy, role) : nullptr;
}
