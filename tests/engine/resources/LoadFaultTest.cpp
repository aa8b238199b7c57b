// Files that cannot be loaded: refused paths, missing and malformed files. Each gives
// null and the report the caller relies on, never an exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonFile.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Prefab.h"
#include "tests/engine/resources/ResourceTestSupport.h"

using namespace engine;

namespace {

class LoadFaultTest : public resources_test::ResourceTest {};

// This and the two functions below reduce loads with different results to one bool signature, so a
// table can hold them as function pointers.
bool LoadPrefab(std::string_view path) {
    return Resources::Load<Prefab>(path) != nullptr;
}
bool LoadSprite(std::string_view path) {
    return Resources::Load<Sprite>(path) != nullptr;
}
bool LoadScene(std::string_view path) {
    return !Resources::LoadScene(path).empty();
}

TEST_F(LoadFaultTest, FaultyLoadsGiveNothingAndOneReport) {
    struct Case {
        const char* path;
        bool (*load)(std::string_view);
        int errors;
        int infos;
        std::string_view mentions;
    };
    // An absent file gives an info line; a malformed or refused one gives an error. The
    // ../resources paths lead back into the root, and prefabs/Runner loads by its plain path, so
    // null for its other spellings comes from the path's form and not from absence.
    const Case cases[] = {
        {"faults/Malformed", LoadPrefab, 1, 0, "faults/Malformed.json:3:10: malformed JSON"},
        {"faults/NotAnObject", LoadPrefab, 1, 0, "NotAnObject.json: expects one object"},
        {"faults/Nope", LoadPrefab, 0, 1, "\"faults/Nope\""},
        {"sprites/Nope", LoadSprite, 0, 1, "\"sprites/Nope\""},
        {"scenes/Nope", LoadScene, 0, 1, "\"scenes/Nope\""},
        {"../resources/prefabs/Runner", LoadPrefab, 1, 0, "refused"},
        {"prefabs/../prefabs/Runner", LoadPrefab, 1, 0, "refused"},
        {"../resources/scenes/Race", LoadScene, 1, 0, "refused"},
        {SPRINT_TEST_FIXTURES "/resources/prefabs/Runner", LoadPrefab, 1, 0, "refused"},
        {"prefabs\\Runner", LoadPrefab, 1, 0, "refused"},
        {"../resources/sprites/Dot", LoadSprite, 1, 0, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log_->Clear();
        EXPECT_FALSE(c.load(c.path));
        EXPECT_EQ(Errors().size(), static_cast<size_t>(c.errors));
        EXPECT_EQ(Infos().size(), static_cast<size_t>(c.infos));
        ASSERT_FALSE(log_->entries().empty());
        EXPECT_NE(log_->entries().front().text.find(c.mentions), std::string::npos)
            << log_->entries().front().text;
    }
    // Callers may chain a failed Load straight into Instantiate.
    EXPECT_EQ(Instantiate(Resources::Load<Prefab>("faults/Nope")), nullptr);
}

// The launch checks layouts without building them: the answer and the report must be a
// prefab load's.
TEST_F(LoadFaultTest, HoldsObjectAnswersAsAPrefabLoadDoesAndReportsTheSameFault) {
    struct Case {
        const char* path;
        std::string_view mentions;  // in the first line either way; empty: no line
    };
    const Case cases[] = {
        {"prefabs/Runner", ""},
        {"faults/Malformed", "faults/Malformed.json:3:10: malformed JSON"},
        {"faults/NotAnObject", "NotAnObject.json: expects"},
        {"faults/Nope", "faults/Nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log_->Clear();
        // HoldsObject takes a full file name, whereas Load takes a path under the root without the
        // extension, so the same file is spelled out here by hand.
        const bool holds =
            JsonFile::HoldsObject(Resources::Root() + "/" + std::string(c.path) + ".json");
        // Copied by value, because the log is cleared before the prefab load to keep the two
        // reports apart.
        const std::vector<LogEntry> checked = log_->entries();
        log_->Clear();
        const bool loads = Resources::Load<Prefab>(c.path) != nullptr;
        const std::vector<LogEntry> loaded = log_->entries();
        EXPECT_EQ(holds, loads);
        ASSERT_EQ(checked.size(), loaded.size());
        if (c.mentions.empty()) continue;
        ASSERT_FALSE(checked.empty());
        EXPECT_EQ(checked.front().level, loaded.front().level);
        EXPECT_NE(checked.front().text.find(c.mentions), std::string::npos) << checked.front().text;
    }
}

TEST_F(LoadFaultTest, OnlyRelativePathsWithoutParentStepsStayInsideTheRoot) {
    // Two dots count only as a whole step: a/..b/c is accepted, a/.. is not. The last path is
    // given its length of 3, because a plain literal would end at the null byte and be judged as
    // a.
    const std::pair<std::string_view, bool> cases[] = {
        {"Player/Player1", true},
        {"a/..b/c", true},
        {"Level", true},
        {"", false},
        {"..", false},
        {"a/../b", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"C:/assets", false},
        {std::string_view("a\0b", 3), false},
    };
    for (const auto& [path, inside] : cases)
        EXPECT_EQ(Resources::StaysInsideRoot(path), inside) << std::string(path);
}

TEST_F(LoadFaultTest, PlaceOfCountsLinesAndCharactersNotBytes) {
    struct Case {
        std::string_view text;
        size_t offset;
        int line;
        int column;
    };
    // A Chinese character is three bytes and one column; an offset past the end is
    // clamped to the end.
    const Case cases[] = {
        {"{}", 0, 1, 1},     {"{ x", 2, 1, 3},        {"{\n  ,", 4, 2, 3},
        {"\n\n\n", 3, 4, 1}, {"\"起跑\" x", 9, 1, 6}, {"ab", 99, 1, 3},
    };
    for (const Case& c : cases) {
        const JsonFile::Place place = JsonFile::PlaceOf(c.text, c.offset);
        EXPECT_EQ(place.line, c.line) << c.text;
        EXPECT_EQ(place.column, c.column) << c.text;
    }
}

}  // namespace

// Prefab text with `count` children under the root, each nested `depth` levels deep.
std::string Nested(size_t count, size_t depth) {
    std::string chain = "{\"name\": \"leaf\"}";
    // The leaf is already level one, so the loop adds depth - 1 wrappers. With the root, the text
    // holds count * depth + 1 objects on depth + 1 levels: count 2 and depth 2 give 5 objects and
    // 3 levels. A depth of 0 still gives a leaf.
    for (size_t level = 1; level < depth; ++level)
        chain = "{\"name\": \"n\", \"children\": [" + chain + "]}";
    std::string text = "{\"name\": \"Root\", \"children\": [";
    for (size_t i = 0; i < count; ++i) text += (i ? ", " : "") + chain;
    return text + "]}";
}

size_t Objects(const ObjectTemplate& object) {
    size_t total = 1;
    for (const ObjectTemplate& child : object.children) total += Objects(child);
    return total;
}

// An object without children has depth 1, so the root counts as a level, which matches how
// kMaxDepth is compared below.
size_t Depth(const ObjectTemplate& object) {
    size_t deepest = 0;
    for (const ObjectTemplate& child : object.children) deepest = std::max(deepest, Depth(child));
    return deepest + 1;
}

// TooDeep: each of the two chains keeps kMaxDepth - 1 objects under the shared root. TooMany: the
// root takes one of the kMaxObjects places, so 11 of the children are left out. Both still log a
// single error.
TEST_F(LoadFaultTest, AFileHoldsOnlySoManyObjectsAndLevelsTheRestAreLeftOutWithOneError) {
    struct Case {
        const char* name;
        size_t count, depth;
        size_t objects, levels;  // what is kept
    };
    const Case cases[] = {
        {"AtTheLimits", 1, ObjectTemplate::kMaxDepth - 1, ObjectTemplate::kMaxDepth,
         ObjectTemplate::kMaxDepth},
        {"TooDeep", 2, ObjectTemplate::kMaxDepth + 50, 2 * (ObjectTemplate::kMaxDepth - 1) + 1,
         ObjectTemplate::kMaxDepth},
        {"TooMany", ObjectTemplate::kMaxObjects + 10, 1, ObjectTemplate::kMaxObjects, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->Clear();
        const ObjectTemplate parsed =
            ObjectTemplate::Parse(nlohmann::json::parse(Nested(c.count, c.depth)), "Big.json");
        EXPECT_EQ(Objects(parsed), c.objects);
        EXPECT_EQ(Depth(parsed), c.levels);
        const bool cut = c.objects < c.count * c.depth + 1;
        EXPECT_EQ(ErrorsWith({"Big.json", "the rest are left out"}), cut ? 1 : 0);
    }
}

TEST_F(LoadFaultTest, AFileLargerThanAnAssetMayBeIsRefusedUnread) {
    const std::string file = ::testing::TempDir() + "Oversized.json";
    {
        // The inner block closes the stream, so the bytes are written out before Read opens the
        // file. The text is valid JSON and 12 bytes over the limit, so its size is the one ground
        // for refusal.
        std::ofstream out(file, std::ios::binary);
        out << "{\"name\": \"";
        out << std::string(JsonFile::kMaxBytes, 'x') << "\"}";
    }
    EXPECT_FALSE(JsonFile::Read(file));
    EXPECT_EQ(ErrorsWith({"Oversized.json", "MiB an asset may hold"}), 1);
    // Reached even when a check above fails, since EXPECT does not return.
    std::remove(file.c_str());
}
