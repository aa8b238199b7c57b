#pragma once
// Every sound the game plays: a clip under assets/Audio/ (written by tools/sfxgen) and
// the level it plays at, so that the mix is set in one place. Playing does nothing
// without an audio output (headless runs).
#include <array>
#include <string_view>

#include "engine/audio/Audio.h"

struct GameSound {
    std::string_view path;
    float volume = 1.0f;

    void Play() const { engine::Audio::PlayOneShot(path, volume); }
    void PlayAsMusic() const { engine::Audio::PlayMusic(path, volume); }
};

namespace Sounds {

inline constexpr GameSound Countdown{"Audio/Countdown", 0.7f};
inline constexpr GameSound Whistle{"Audio/Whistle", 0.8f};
inline constexpr GameSound Jump{"Audio/Jump", 0.6f};
inline constexpr GameSound Perfect{"Audio/Perfect", 1.0f};
inline constexpr GameSound Great{"Audio/Great", 0.9f};
inline constexpr GameSound Bad{"Audio/Bad", 0.8f};
inline constexpr GameSound HurdleHit{"Audio/HurdleHit", 0.9f};
// An NPC's knock is heard, further off.
inline constexpr GameSound HurdleHitAway{"Audio/HurdleHit", 0.35f};
inline constexpr GameSound Land{"Audio/Land", 0.7f};
inline constexpr GameSound Coin{"Audio/Coin", 0.7f};
inline constexpr GameSound CoinTick{"Audio/CoinTick", 0.6f};
inline constexpr GameSound Finish{"Audio/Finish", 0.9f};
inline constexpr GameSound Win{"Audio/Win", 0.9f};
inline constexpr GameSound Lose{"Audio/Lose", 0.9f};
inline constexpr GameSound CardFlip{"Audio/CardFlip", 0.8f};
inline constexpr GameSound Purchase{"Audio/Purchase", 0.9f};
inline constexpr GameSound Gift{"Audio/Gift", 0.9f};
// Loops on the ready screen and in the shop.
inline constexpr GameSound MenuLoop{"Audio/MenuLoop", 0.5f};

inline constexpr std::array kAll = {Countdown, Whistle,  Jump,     Perfect,  Great,   Bad,
                                    HurdleHit, Land,     Coin,     CoinTick, Finish,  Win,
                                    Lose,      CardFlip, Purchase, Gift,     MenuLoop};

}  // namespace Sounds
