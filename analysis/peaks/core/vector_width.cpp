/*
 * Picks quads only where they are compiled in and the running processor reports AVX2, and pairs
 * everywhere else.
 */
#include "analysis/peaks/core/vector_width.hpp"

#include "analysis/peaks/core/quad_target.hpp"

namespace peaks {

bool quads_available() {
#ifdef PEAKS_QUADS_BUILT
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

VectorWidth widest_vector_width() { return quads_available() ? VectorWidth::quads : VectorWidth::pairs; }

}  // namespace peaks
