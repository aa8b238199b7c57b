#pragma once
// Changes the store's file refused (read-only, full, locked), kept in memory so that
// the session plays on with them and the store can write them all at its next save
// point. Later changes to a key replace earlier ones; DeleteAll is remembered as a
// clear that the changes after it sit on.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine {

class UnsavedChanges {
  public:
    bool empty() const { return !cleared_ && values_.empty(); }
    // nullopt: the key was deleted.
    void Set(std::string_view key, std::optional<PrefValue> value);
    void ClearAll();
    // After the file holds them.
    void Forget();

    // Whether a read of `key` is answered here rather than by the file.
    bool Decides(std::string_view key) const;
    // The answer, when Decides: the value, or nullopt for an absent key.
    std::optional<PrefValue> Value(std::string_view key) const;
    // The file's keys with these changes on top, in byte order.
    std::vector<std::string> Over(const std::vector<std::string>& fileKeys) const;

    bool cleared() const { return cleared_; }
    const std::map<std::string, std::optional<PrefValue>, std::less<>>& values() const {
        return values_;
    }

  private:
    std::map<std::string, std::optional<PrefValue>, std::less<>> values_;
    bool cleared_ = false;
};

}  // namespace engine
