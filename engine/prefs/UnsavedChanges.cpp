/*
 * Layers changes held in memory over the file's contents: a map from key to new value or deletion,
 * and a flag saying that the file's own keys no longer count. Reads ask Decides first, since Value
 * gives nullopt both for a deletion and for a key it knows nothing about.
 */
#include "engine/prefs/UnsavedChanges.h"

#include <set>

namespace engine {

void UnsavedChanges::Set(std::string_view key, std::optional<PrefValue> value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void UnsavedChanges::ClearAll() {
    values_.clear();
    cleared_ = true;
}

void UnsavedChanges::Forget() {
    values_.clear();
    cleared_ = false;
}

bool UnsavedChanges::Decides(std::string_view key) const {
    return cleared_ || values_.find(key) != values_.end();
}

std::optional<PrefValue> UnsavedChanges::Value(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : found->second;
}

std::vector<std::string> UnsavedChanges::Over(const std::vector<std::string>& fileKeys) const {
    std::set<std::string> keys;
    // After a clear the file's keys are left out, so only values set since then remain.
    if (!cleared_) keys.insert(fileKeys.begin(), fileKeys.end());
    for (const auto& [key, value] : values_) {
        if (value) {
            keys.insert(key);
        } else {
            keys.erase(key);
        }
    }
    return {keys.begin(), keys.end()};
}

}  // namespace engine
