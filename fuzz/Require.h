#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace merniks::fuzz {

// A broken property is a finding: abort, so that libFuzzer keeps the input that broke it.
inline void Require(bool holds, const char* property, const std::string& detail = {}) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n%s\n", property, detail.c_str());
    std::abort();
}

} // namespace merniks::fuzz
