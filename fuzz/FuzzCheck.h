// Stops a fuzz target with the broken property named, so that a finding says what went wrong.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace crepe::fuzz {

[[noreturn]] inline void Fail(const char* _Property) {
    std::fprintf(stderr, "fuzz property broken: %s\n", _Property);
    std::abort();
}

} // namespace crepe::fuzz
