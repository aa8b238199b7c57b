#pragma once
// Finds the scene object a script names. Either a scene object's name (the first one
// shown in hierarchy order; if none is shown, the first hidden one, so that the
// caller can report it as hidden), or `Component.field` / `Component.field[i]` when
// the part before the dot is a registered component type: the field (a Ref, a list
// of Refs, or a node) of the first shown component of that type, entry i of a list
// field, or child i of a node field. Hierarchy order is root objects in creation
// order, each followed by its children depth-first.
#include <string_view>

#include "engine/core/World.h"

class WidgetLocator {
  public:
    explicit WidgetLocator(const engine::World& world) : world_(world) {}

    // Never null; throws ScriptError when nothing matches, a field is unknown, unset
    // or not a list, or an index is out of range. The result may be hidden.
    engine::GameObject* Find(std::string_view widget) const;

  private:
    engine::GameObject* FindByName(std::string_view name) const;
    engine::GameObject* FindByField(std::string_view widget, std::string_view component,
                                    std::string_view field) const;

    const engine::World& world_;
};
