#pragma once
// The fit's arithmetic written plainly, as the sums are defined: the normal
// equations added channel after channel into every element, and Gauss-Jordan
// elimination that scans the whole matrix for each pivot. The cores must give
// the same bits.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace plain_fit {

inline constexpr std::size_t kDim = 54;

inline float held_exp(float v) { return std::exp(-std::min(v, 36.0f)); }

// Model at x with the Gaussian derivatives in d (see evaluate_peak_model).
inline float model(float x, const float* a, int np, bool asymmetric, float* d) {
    float ymod = 0.0f;
    for (int j = 0; j + 2 < np; j += 3) {
        const float h = a[j], c = a[j + 1], w = a[j + 2];
        const float e = (x - c) / w;
        const float g = held_exp(e * e);
        float t = 0.0f;
        if (asymmetric) {
            float u = (c - x - w) / w;
            if (u < 0.0f) u = u * u;
            t = held_exp(u);
        }
        ymod = ymod + h * (g + 0.02f * t);
        if (ymod < 1.0f) ymod = 0.0f;
        const float f = 2.0f * h * g * e;
        d[j] = g;
        d[j + 1] = f / w;
        d[j + 2] = f * e / w;
    }
    return ymod;
}

// alpha: the lower triangle summed, then mirrored; elements outside the
// n x n block untouched. dyda keeps the derivatives at the last channel.
inline void normal_equations(std::span<const float> y, std::span<const float> s, int ndata, std::span<const float> a,
                             int n, bool asymmetric, std::span<double> alpha, std::span<double> beta, float& chisq,
                             std::span<float> dyda) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        for (std::size_t j = k; j < static_cast<std::size_t>(n); ++j) alpha[k * kDim + j] = 0.0;
        beta[k] = 0.0;
    }
    chisq = 0.0f;
    for (int i = 0; i < ndata; ++i) {
        const float ymod = model(static_cast<float>(i + 1), a.data(), n, asymmetric, dyda.data());
        const float w2 = 1.0f / (s[i] * s[i]);
        const float d = y[i] - ymod;
        for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j) {
            const double tj = dyda[j] * w2;
            beta[j] += static_cast<double>(d) * tj;
            for (std::size_t k = 0; k <= j; ++k) alpha[k * kDim + j] += tj * static_cast<double>(dyda[k]);
        }
        chisq += d * d * w2;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
        for (std::size_t j = k + 1; j < static_cast<std::size_t>(n); ++j) alpha[j * kDim + k] = alpha[k * kDim + j];
}

inline double hold(double e) {
    const double tiny = static_cast<double>(1.0E-36f), huge = static_cast<double>(1.0E+36f);
    const double sign = e >= 0.0 ? 1.0 : -1.0;
    if (std::fabs(e) < tiny) return sign * tiny;
    if (std::fabs(e) > huge) return sign * huge;
    return e;
}

// Full pivoting, the pivot row held inside 1E-36 .. 1E36 in magnitude.
// Returns n, or 0 for a singular system.
inline int gauss_jordan(std::span<double> m, int n, std::span<double> b, int ld) {
    auto at = [&m, ld](int r, int c) -> double& { return m[static_cast<std::size_t>(c * ld + r)]; };
    std::array<bool, kDim> used{};
    std::array<int, kDim> rows{}, columns{};
    for (int step = 0; step < n; ++step) {
        double big = 0.0;
        int pr = -1, pc = -1;
        for (int r = 0; r < n; ++r) {
            if (used[static_cast<std::size_t>(r)]) continue;
            for (int c = 0; c < n; ++c) {
                if (used[static_cast<std::size_t>(c)]) continue;
                if (std::fabs(at(r, c)) >= big && !std::isnan(at(r, c))) {  // the latest of equals
                    big = std::fabs(at(r, c));
                    pr = r;
                    pc = c;
                }
            }
        }
        if (pr < 0) return 0;
        used[static_cast<std::size_t>(pc)] = true;
        if (pr != pc) {
            for (int l = 0; l < n; ++l) std::swap(at(pr, l), at(pc, l));
            std::swap(b[static_cast<std::size_t>(pr)], b[static_cast<std::size_t>(pc)]);
        }
        rows[static_cast<std::size_t>(step)] = pr;
        columns[static_cast<std::size_t>(step)] = pc;
        if (at(pc, pc) == 0.0) return 0;
        const double pivinv = 1.0 / at(pc, pc);
        at(pc, pc) = 1.0;
        for (int l = 0; l < n; ++l) at(pc, l) = hold(at(pc, l) * pivinv);
        b[static_cast<std::size_t>(pc)] *= pivinv;
        for (int r = 0; r < n; ++r) {
            if (r == pc) continue;
            const double f = at(r, pc);
            at(r, pc) = 0.0;
            for (int l = 0; l < n; ++l) at(r, l) -= at(pc, l) * f;
            b[static_cast<std::size_t>(r)] -= b[static_cast<std::size_t>(pc)] * f;
        }
    }
    for (int step = n - 1; step >= 0; --step) {
        const int r = rows[static_cast<std::size_t>(step)], c = columns[static_cast<std::size_t>(step)];
        if (r != c)
            for (int k = 0; k < n; ++k) std::swap(at(k, r), at(k, c));
    }
    return n;
}

}  // namespace plain_fit
