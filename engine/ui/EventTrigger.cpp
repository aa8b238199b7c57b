/*
 * Registers EventTrigger as a component; the class handles its events inline.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger);

}  // namespace engine
