#pragma once
// Shared by the ad tests: the SDK fixture with fresh mediation statics too.
#include "ads/AllAdSDKCommonTools.h"
#include "tests/sdk/SdkTestSupport.h"

namespace ads_test {

class AdsTest : public sdk_test::SdkTest {
  protected:
    void FreshStatics() override {
        AllAdSDKCommonTools::ResetForNewSession();
        SdkTest::FreshStatics();
    }
};

}  // namespace ads_test
