#pragma once
// Shared by the resource tests: a world, the fixture asset root and a log capture,
// all restored when the test ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/services/Debug.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/services/CapturedLog.h"

namespace resources_test {

class ResourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(SPRINT_TEST_FIXTURES "/resources");
    }
    void TearDown() override {
        engine::Resources::SetRoot(SPRINT_ASSET_DIR);
    }

    std::vector<std::string> Errors() const { return log_->Texts(engine::LogLevel::Error); }
    std::vector<std::string> Infos() const { return log_->Texts(engine::LogLevel::Info); }
    // How many error lines contain every one of `parts`.
    int ErrorsWith(std::initializer_list<std::string_view> parts) const {
        int count = 0;
        for (const std::string& line : Errors()) {
            bool all = true;
            for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }

    log_test::CapturedLog log_;
    engine::World world;

  private:
};

}  // namespace resources_test
