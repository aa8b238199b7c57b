#pragma once
// Shared by the SDK and ad tests: a fresh world, fresh SDK statics and network
// behaviour (the given settings, the advertising SDK initialised), the log captured,
// and frames of 1/60 s of real and game time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "sdk/AdNetwork.h"
#include "sdk/NetworkSettings.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedNetwork.h"
#include "tests/engine/services/CapturedLog.h"

namespace sdk_test {

constexpr float kFrame = 1.0f / 60.0f;

class SdkTest : public ::testing::Test {
  protected:
    void SetUp() override { Fresh(sdk::NetworkSettings{}); }
    void TearDown() override {
        world.reset();
        FreshStatics();
    }

    // New statics under `settings`, with the advertising SDK initialised.
    virtual void Fresh(const sdk::NetworkSettings& settings) {
        FreshStatics();
        sdk::SimulatedNetwork::UseSettings(settings);
        sdk::AdNetwork::Initialize();
    }
    virtual void FreshStatics() {
        sdk::SdkState::Relaunch();
        sdk::SimulatedNetwork::Reset();
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world->Frame(kFrame, kFrame);
    }
    // Enough frames for `seconds` of frame time to have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

    std::vector<std::string> Errors() const { return log->Texts(engine::LogLevel::Error); }
    std::vector<std::string> Infos() const { return log->Texts(engine::LogLevel::Info); }

    log_test::CapturedLog log;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

}  // namespace sdk_test
