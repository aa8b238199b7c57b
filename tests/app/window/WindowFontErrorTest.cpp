// A font the game cannot read, in a windowed script run of the game's binary: its one
// error line reaches standard error and the script's state lines, and the run goes on
// without texts. (The install's list says the damaged font is the shipped one, as a
// build that shipped it damaged would.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/ContentFiles.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/render/DamagedFont.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The shipped assets with this font, listed in the manifest as it is.
fs::path AssetsWithFont(const fs::path& root, const std::string& font) {
    const fs::path assets = root / "assets";
    fs::copy(SPRINT_ASSET_DIR, assets, fs::copy_options::recursive);
    const std::string name = "Fonts/DejaVuSans-Bold.ttf";
    std::ofstream(assets / name, std::ios::binary | std::ios::trunc) << font;
    nlohmann::json manifest = nlohmann::json::parse(Read(assets / "Content.json"));
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x",
                  engine::ContentFiles::Crc32(
                      {reinterpret_cast<const std::uint8_t*>(font.data()), font.size()}));
    for (auto& entry : manifest["files"])
        if (entry.get<std::string>().rfind(name + " ", 0) == 0)
            entry = name + " " + std::to_string(font.size()) + " " + crc;
    std::ofstream(assets / "Content.json", std::ios::trunc) << manifest.dump();
    return assets;
}

TEST(WindowFontErrorTest, ADamagedFontIsSaidOnStderrAndInTheStateLines) {
    const prefs_test::TempDir dir;
    const fs::path assets =
        AssetsWithFont(dir.path(), font_test::DamagedFont("cmap", font_test::Fill::Noise, 42));
    std::ofstream(dir.path() / "script.txt") << "frames 3\nstate\n";
    const std::string command =
        "'" + std::string(SPRINT_GAME_BINARY) + "' --window 270x480" + " --assets '" +
        assets.string() + "' --data-dir '" + (dir.path() / "data").string() + "' --script '" +
        (dir.path() / "script.txt").string() + "' > '" + (dir.path() / "out.txt").string() +
        "' 2> '" + (dir.path() / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    const std::string err = Read(dir.path() / "err.txt");
    if (err.find("window") != std::string::npos && err.find("Font") == std::string::npos)
        GTEST_SKIP() << "no window here: " << err;
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
    const std::string font = (assets / "Fonts/DejaVuSans-Bold.ttf").string();
    EXPECT_NE(err.find("[error] Font: \"" + font + "\""), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    const nlohmann::json state = nlohmann::json::parse(Read(dir.path() / "out.txt"));
    bool logged = false;
    for (const auto& line : state["log"])
        logged = logged || line.get<std::string>().find(font) != std::string::npos;
    EXPECT_TRUE(logged) << state["log"].dump();
}

}  // namespace
