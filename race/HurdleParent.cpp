/*
 * Registers the hurdle group component and passes its two links by name to the engine's field
 * visitor.
 */
#include "race/HurdleParent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "race/Hurdle.h"
#include "race/JumpRegion.h"

ENGINE_REGISTER_COMPONENT(HurdleParent);

void HurdleParent::Reflect(engine::FieldVisitor& v) {
    v.Field("nowHandle", nowHandle);
    v.Field("region", region);
}
