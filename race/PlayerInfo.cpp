/*
 * Registers the profile as an asset type and lists its fields for a visitor, each as a text key
 * paired with its member. No values are set here: a new profile gets its numbers from the member
 * initialisers.
 */
#include "race/PlayerInfo.h"

#include "engine/core/Reflect.h"
#include "engine/resources/AssetRegistry.h"

ENGINE_REGISTER_ASSET(PlayerInfo);

// The compiler does not tie a key to its member, so renaming one leaves the other as it was,
// spellings such as CamertaPos and DashTime_Greate included. A new field stays unknown to the
// visitor until it has a line here.
void PlayerInfo::Reflect(engine::FieldVisitor& v) {
    v.Field("speedInit", speedInit);
    v.Field("TopSpeed", TopSpeed);
    v.Field("IncreaseSpeed", IncreaseSpeed);
    v.Field("PerfectJumpSpeed", PerfectJumpSpeed);
    v.Field("GreatJumpSpeed", GreatJumpSpeed);
    v.Field("BadJumpSpeed", BadJumpSpeed);
    v.Field("CollisionDeceleration", CollisionDeceleration);
    v.Field("CollisionTime", CollisionTime);
    v.Field("SlowDown", SlowDown);
    v.Field("AddSpeed_Btn", AddSpeed_Btn);
    v.Field("DashTime_Greate", DashTime_Greate);
    v.Field("AcceVelocity_Greate", AcceVelocity_Greate);
    v.Field("DashTime_Perfect", DashTime_Perfect);
    v.Field("AcceVelocity_Perfect", AcceVelocity_Perfect);
    v.Field("ArrivedSpeed", ArrivedSpeed);
    v.Field("ArrivedSpeedDecayNum", ArrivedSpeedDecayNum);
    v.Field("CamertaPos", CamertaPos);
    v.Field("CamertaRot", CamertaRot);
    v.Field("StarVec", StarVec);
    v.Field("StarRota", StarRota);
    v.Field("Z", Z);
    v.Field("Z_Time", Z_Time);
    v.Field("SecondVec", SecondVec);
    v.Field("SecondVecTarget", SecondVecTarget);
    v.Field("SecondRotaTarget", SecondRotaTarget);
    v.Field("Podium_FirstPos", Podium_FirstPos);
    v.Field("Podium_FirstRota", Podium_FirstRota);
    v.Field("Podium_FirstPosTargetPos", Podium_FirstPosTargetPos);
    v.Field("Podium_FirstPosTargetRota", Podium_FirstPosTargetRota);
    v.Field("Podium_Time", Podium_Time);
}
