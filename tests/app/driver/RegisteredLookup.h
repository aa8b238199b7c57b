#pragma once
// A state key or a driver condition read by its registered name. A name nobody
// registered fails the test and reads as no key, or as a condition that does not hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "app/driver/DriverConditions.h"
#include "app/driver/StateReport.h"

namespace {

inline std::optional<nlohmann::json> Key(const char* name) {
    const auto* contributor = StateReport::Find(name);
    if (!contributor) {
        ADD_FAILURE() << name << " is not registered";
        return std::nullopt;
    }
    return (*contributor)();
}

inline bool Holds(const char* condition) {
    const auto* check = DriverConditions::Find(condition);
    if (!check) {
        ADD_FAILURE() << condition << " is not registered";
        return false;
    }
    return (*check)();
}

}  // namespace
