// Tests read the checkout's assets unless a test points Resources elsewhere.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Resources::SetRoot(SPRINT_ASSET_DIR);
    return RUN_ALL_TESTS();
}
