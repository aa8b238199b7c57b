/*
 * Lists a graphic with its world's EventSystem from enable to disable, which makes it a candidate
 * for hit tests, and exposes its fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Graphic::OnEnable() {
    gameObject()->world().GetSystem<EventSystem>().Register(*this);
}

void Graphic::OnDisable() {
    gameObject()->world().GetSystem<EventSystem>().Unregister(*this);
}

void Graphic::Reflect(FieldVisitor& visitor) {
    visitor.Field("color", color);
    visitor.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
