#pragma once
// Two doubles handled as one value, in one register wherever the target has
// such registers (the GCC and Clang vector extension, lowered to scalar code
// on targets without them).
#include <cstdint>
#include <cstring>

namespace peaks {

using DoublePair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

inline DoublePair load_pair(const double* p) {
    DoublePair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store_pair(double* p, DoublePair v) { std::memcpy(p, &v, sizeof v); }

}  // namespace peaks
