// Replays every input a fuzzer once crashed on (tests/fixtures/fuzz/TARGET/), and the
// hand-made cases beside them, through the same target code the fuzzers run: under the
// sanitizers a fault that comes back fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/Debug.h"
#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzReplayTest, EverySavedCaseRunsCleanThroughItsTarget) {
    const fs::path root = fs::path(SPRINT_TEST_FIXTURES) / "fuzz";
    const bool stderrWas = engine::Debug::StderrEnabled();
    size_t cases = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        const std::string name = folder.path().filename().string();
        const fuzz::Target target = fuzz::Find(name);
        ASSERT_NE(target, nullptr) << "no fuzz target named " << name;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            SCOPED_TRACE(file.path().string());
            std::ifstream in(file.path(), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
            target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++cases;
        }
    }
    engine::Debug::SetStderrEnabled(stderrWas);
    EXPECT_GE(cases, 4u) << "each target keeps at least its hand-made case";
}

}  // namespace
