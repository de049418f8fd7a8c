#pragma once
// The widths the fit's inner loops come in: pairs of doubles everywhere, and
// on x86 also quads (AVX2), run only where the processor has them. Both give
// the same bits; the quads take half the instructions.
namespace peaks {

enum class VectorWidth { pairs, quads };

// True where the quad variants are built and this processor can run them.
bool quads_available();

// Quads where available, else pairs.
VectorWidth widest_vector_width();

}  // namespace peaks
