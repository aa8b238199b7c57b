// Tests read the checkout's assets unless a test points Resources elsewhere.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    // Mesa's software rasteriser draws on the calling thread: its worker threads, still
    // running at exit, crash the leak checker's stop-the-world now and then.
    setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    engine::Resources::SetRoot(SPRINT_ASSET_DIR);
    return RUN_ALL_TESTS();
}
