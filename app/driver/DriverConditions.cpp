/*
 * Registers `paused` during static initialisation and joins the names of all registered conditions
 * for the driver's error messages.
 */
#include "app/driver/DriverConditions.h"

#include "engine/core/Time.h"

namespace {

const DriverConditions::Registration kPaused{"paused",
                                             [] { return engine::Time::timeScale() == 0; }};

}  // namespace

std::string DriverConditions::NameList() {
    std::string names;
    for (const auto& [name, condition] : Entries()) names += (names.empty() ? "" : ", ") + name;
    return names;
}
