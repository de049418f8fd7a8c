#pragma once
// Gauss-Jordan inverse and solution with full pivoting, shared by the
// background fit and the multiplet fit.
#include <cstdint>
#include <span>

#include "analysis/peaks/core/vector_width.hpp"

namespace peaks {

inline constexpr int max_matrix_order = 54;

// a: column-major, element (row i, column j) at j * ndim + i (0-based); only
// the leading n x n block is used. b: n right-hand sides of one system.
// On success the block holds its inverse, b the solution of a * s = b, and
// the order n comes back. 0 comes back for a singular system (an exactly zero
// pivot or no usable pivot, NaN included), for n outside 1 .. min(54, ndim),
// or for spans too short; a and b are then not to be used.
std::int16_t invert_matrix(std::span<double> a, std::int16_t n, std::span<double> b, std::int32_t ndim);

// The same at a chosen width (quads only where available, else pairs).
std::int16_t invert_matrix(VectorWidth width, std::span<double> a, std::int16_t n, std::span<double> b,
                           std::int32_t ndim);

}  // namespace peaks
