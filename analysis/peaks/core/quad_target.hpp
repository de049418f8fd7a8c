#pragma once
// Marks the quad variant of a function: compiled for AVX2 with everything it
// calls inlined into it, so that no helper stays at the baseline width. AVX2
// brings no fused multiply-add, and the files are built with contraction off.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define PEAKS_QUADS_BUILT 1
#define PEAKS_QUAD_VARIANT __attribute__((target("avx2"), flatten))
#endif
