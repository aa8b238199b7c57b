/*
 * Holds the shared store; Bind replaces it without carrying over values already written.
 */
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

void PlayerPrefs::Bind(std::shared_ptr<PrefsStore> store) {
    store_ = std::move(store);
}

PrefsStore& PlayerPrefs::Store() {
    if (!store_) store_ = PrefsStore::OpenInMemory();
    return *store_;
}

}  // namespace engine
