/*
 * Gives typed tests their list of extended types, with HardwareExtended only where the macro is
 * nonzero, and readable names for them.
 */
#pragma once

#include "core/HardwareExtended.h"
#include "core/SoftwareExtended.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace merniks::test {

// Every double-extended representation this machine can run.
#if MERNIKS_HAS_HARDWARE_EXTENDED
using ExtendedTypes = ::testing::Types<SoftwareExtended, HardwareExtended>;
#else
using ExtendedTypes = ::testing::Types<SoftwareExtended>;
#endif

struct ExtendedTypeName {
    template <class E> static std::string GetName(int) {
        // Any type other than SoftwareExtended is called Hardware.
        return std::is_same_v<E, SoftwareExtended> ? "Software" : "Hardware";
    }
};

} // namespace merniks::test
