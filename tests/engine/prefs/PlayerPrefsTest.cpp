/*
 * Checks that the static preference calls reach whichever store is bound, and that the default
 * data directory follows the environment. Both depend on state shared by the whole process, so the
 * first test ends by unbinding its store and the second puts the variables back after each case.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

TEST(PlayerPrefsTest, FacadeReadsAndWritesTheBoundStore) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("existing", 3);
    PlayerPrefs::Bind(store);
    EXPECT_TRUE(PlayerPrefs::HasKey("existing"));
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetString("skin", "blue");
    EXPECT_EQ(store->GetInt("coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("skin"), "blue");
    // The key holds a text, so reading it as an int gives the passed default.
    EXPECT_EQ(PlayerPrefs::GetInt("skin", 8), 8);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(store->HasKey("coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store->Keys().empty());

    // Unbinding leaves the old store alone and starts an empty one.
    store->SetInt("kept", 1);
    PlayerPrefs::Bind(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    PlayerPrefs::SetInt("other", 2);
    EXPECT_FALSE(store->HasKey("other"));
    EXPECT_TRUE(PlayerPrefs::Store().path().empty());
    // Drops the store holding "other", so nothing written here stays bound for a later test.
    PlayerPrefs::Bind(nullptr);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. `name` is kept as a bare pointer and must outlive the object. A null `value`
    // clears the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty `old_` means the variable was not set at all, which differs from being set to an
    // empty text.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A null pointer means the variable is unset, while "" means set but empty.
struct DataDirCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(PlayerPrefsTest, DefaultDataDirFollowsXdgThenHome) {
    // An unset, empty or relative XDG path falls back to the home directory. Without a usable home
    // either, the result is a relative path.
    const DataDirCase cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/sprint-hurdles"},
        {nullptr, "/home/p", "/home/p/.local/share/sprint-hurdles"},
        {"", "/home/p", "/home/p/.local/share/sprint-hurdles"},
        {"relative/dir", "/home/p", "/home/p/.local/share/sprint-hurdles"},
        {nullptr, nullptr, "sprint-hurdles"},
        {nullptr, "", "sprint-hurdles"},
    };
    for (const DataDirCase& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
