#include "race/JumpRegion.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(JumpRegion);

void JumpRegion::Reflect(engine::FieldVisitor& v) {
    v.Field("jumpRegionType", jumpRegionType);
    v.Field("pos", pos);
}
