/*
 * Works out the size afresh from the real clock in each update and keeps no phase of its own, so
 * uneven frames cannot make the pulse drift.
 */
#include "ui/Hand.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(Hand);

void Hand::Reflect(engine::FieldVisitor& v) {
    v.Field("rate", rate);
    v.Field("maxScale", maxScale);
    v.Field("minScale", minScale);
}

void Hand::Update() {
    const double t = engine::Time::realtimeSinceStartup();
    // Maps the sine from -1..1 to 0..1, so s stays between minScale and maxScale.
    const double wave = (std::sin(2.0 * std::numbers::pi * rate * t) + 1.0) / 2.0;
    const float s = minScale + (maxScale - minScale) * static_cast<float>(wave);
    transform()->SetLocalScale({s, s, s});
}
