#pragma once
// Two or four doubles handled as one value, in one register wherever the
// target has such registers (the GCC and Clang vector extension, lowered to
// narrower or scalar code on targets without them). Every lane is an
// ordinary double operation: the lanes of a sum get the bits of the scalar sums.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace peaks {

using DoublePair = double __attribute__((vector_size(16)));
using DoubleQuad = double __attribute__((vector_size(32)));

template <class V>
struct LaneTraits;
template <>
struct LaneTraits<DoublePair> {
    using Mask = std::int64_t __attribute__((vector_size(16)));
    using Floats = float __attribute__((vector_size(16)));
};
template <>
struct LaneTraits<DoubleQuad> {
    using Mask = std::int64_t __attribute__((vector_size(32)));
    using Floats = float __attribute__((vector_size(32)));
};

template <class V>
using MaskOf = typename LaneTraits<V>::Mask;

// The floats that fill a register of the width of V.
template <class V>
using FloatsOf = typename LaneTraits<V>::Floats;

template <class V>
inline constexpr std::size_t lanes_of = sizeof(V) / sizeof(V{}[0]);

template <class V>
inline V load_lanes(const double* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
inline void store_lanes(double* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

template <class V>
inline MaskOf<V> load_mask(const std::int64_t* p) {
    MaskOf<V> m;
    std::memcpy(&m, p, sizeof m);
    return m;
}

template <class V, class T, std::size_t... I>
inline V splat_lanes(T x, std::index_sequence<I...>) {
    return V{((void)I, x)...};
}

// x in every lane (one broadcast), its sign of zero included.
template <class V, class T>
inline V splat(T x) {
    return splat_lanes<V>(x, std::make_index_sequence<lanes_of<V>>{});
}

template <class V>
inline V masked(V v, MaskOf<V> m) {
    return reinterpret_cast<V>(reinterpret_cast<MaskOf<V>>(v) & m);
}

}  // namespace peaks
