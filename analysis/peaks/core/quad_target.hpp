#pragma once
// Marks the variants of a function at each width. Everything a variant calls
// is inlined into it, so that no helper stays outside at another width; the
// quad variant is compiled for AVX2, which brings no fused multiply-add (and
// the files are built with contraction off).
#if defined(__GNUC__) || defined(__clang__)
#define PEAKS_PAIR_VARIANT __attribute__((flatten))
#else
#define PEAKS_PAIR_VARIANT
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define PEAKS_QUADS_BUILT 1
#define PEAKS_QUAD_VARIANT __attribute__((target("avx2"), flatten))
#endif
