// SPDX-License-Identifier: MIT
// What the fuzz targets share: a property check that, on failure, says which property and
// stops, so that libFuzzer saves the input; and reading values off the front of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// Takes sizeof(T) bytes from the front of the input as a T (zeros for the bytes it lacks).
template <typename T>
T take(const uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    if (n > 0) std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace fuzz
