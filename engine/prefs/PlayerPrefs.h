#pragma once
// The game's saved progress, as game code calls it. A static facade over the bound
// PrefsStore: the app binds a file store at start-up (its --data-dir, else
// DefaultDataDir()); until something is bound, an in-memory store is used, so tests
// never touch a real profile by accident.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
  public:
    static_assert(sizeof(int) == sizeof(int32_t), "saved integers are 32-bit");

    // Shares ownership of the store; null unbinds (the next call starts an empty
    // in-memory store).
    static void Bind(std::shared_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    // Each write is saved before it returns, unless held for a race; one the file
    // refuses is kept in memory and retried (PrefsStore says how).
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // A race's writes go to the file together at its end (PrefsStore::HoldWrites).
    static void HoldWrites() { Store().HoldWrites(); }
    static bool Save() { return Store().Save(); }
    // At the menus, never mid-race: see PrefsStore::Checkpoint.
    static bool Checkpoint() { return Store().Checkpoint(); }

  private:
    static inline std::shared_ptr<PrefsStore> store_;
};

}  // namespace engine
