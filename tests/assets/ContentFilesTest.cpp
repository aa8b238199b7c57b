// The committed content manifest against the committed files: every shipped file is
// listed with its size and CRC-32 (tools/contentfiles.py rewrites the list).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/resources/ContentFiles.h"
#include "engine/resources/Resources.h"
#include "progress/ContentManifest.h"
#include "tests/engine/services/CapturedLog.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentFilesTest, TheManifestListsEveryShippedFileAsItIs) {
    engine::Resources::SetRoot(SPRINT_ASSET_DIR);
    engine::Resources::ClearCache();
    const log_test::CapturedLog log;
    const ContentManifest& manifest = ContentManifest::Shipped();
    EXPECT_EQ(log.Errors(), 0u);
    EXPECT_EQ(engine::ContentFiles::FirstFault(SPRINT_ASSET_DIR, manifest.files), std::nullopt)
        << "run python3 tools/contentfiles.py";
    std::set<std::string> listed;
    for (const std::string& entry : manifest.files) listed.insert(entry.substr(0, entry.find(' ')));
    for (const auto& file : fs::recursive_directory_iterator(SPRINT_ASSET_DIR)) {
        const std::string path = fs::relative(file.path(), SPRINT_ASSET_DIR).generic_string();
        if (file.is_regular_file() && path != "Content.json") {
            EXPECT_TRUE(listed.count(path)) << path << " is shipped but not listed";
        }
    }
    engine::Resources::ClearCache();
}

// The check value of the CRC every zip and PNG tool uses, whole and in parts.
TEST(ContentFilesTest, TheCrcIsZlibsWholeOrInParts) {
    const std::string text = "123456789";
    const auto bytes = [](std::string_view s) {
        return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    EXPECT_EQ(engine::ContentFiles::Crc32(bytes(text)), 0xCBF43926u);
    EXPECT_EQ(
        engine::ContentFiles::Crc32(bytes("6789"), engine::ContentFiles::Crc32(bytes("12345"))),
        0xCBF43926u);
}

}  // namespace
