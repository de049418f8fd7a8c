/*
 * Fits a window of counts, less its background, with a sum of peaks by damped least squares.
 * fit_multiplet fills the workspace with data, errors, bounds and start values, calls
 * take_marquardt_step with a negative lambda, repeats it while lambda stays in range, and calls it
 * once more with lambda 0 for the errors. A damped step solves the normal equations by matrix
 * inversion and rebuilds them at the trial point. Curvature, gradient, trial and best chi-square
 * stay in FitWorkspace between calls, so a workspace serves one fit at a time. A parameter count
 * of 0 signals failure.
 */
#include "analysis/peaks/core/multiplet_fit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/peaks/core/double_lanes.hpp"
#include "analysis/peaks/core/matrix_inversion.hpp"
#include "analysis/peaks/core/quad_target.hpp"
#include "devlib/util/numeric.hpp"

namespace peaks {
namespace {

constexpr std::size_t kDim = fit_matrix_dimension;
constexpr float kExponentLimit = 36.0f;
constexpr float kTailShare = 0.02f;
constexpr float kHeightMin = 1.0f, kHeightMax = 1.0E9f;
// The loop in fit_multiplet ends once lambda leaves this open range. Starting from 0.001, that
// takes about 17 tenfold cuts on the way down or 23 tenfold raises on the way up.
constexpr float kLambdaLow = 1.0E-20f, kLambdaHigh = 1.0E20f;

// exp(-min(v, 36)): beyond the limit the constant exp(-36), without a call.
float held_exp(float v, float at_limit) { return kExponentLimit < v ? at_limit : std::exp(-v); }

float at_exponent_limit() { return std::exp(-kExponentLimit); }

// The tail has its maximum of 1 at x = c - w, falls exponentially below that point and like a
// Gaussian above it. With c = 10 and w = 2, x = 8 gives g = 0 and 1, x = 4 gives g = 2 and
// exp(-2), and x = 10 gives g = -1, squared to 1, and exp(-1).
float tail_term(float x, float c, float w, float at_limit) {
    float g = (c - x - w) / w;
    if (g < 0.0f) g = g * g;
    return held_exp(g, at_limit);
}

// Parameters come in triples of height, centroid and width; an incomplete last triple is skipped
// and its places in d stay untouched. The derivatives are those of the Gaussian part, so the tail
// enters the returned value but not d.
float model_and_derivatives(float x, const float* p, int np, bool asymmetric, float at_limit, float* d) {
    float ymod = 0.0f;
    for (int j = 0; j + 2 < np; j += 3) {
        const float h = p[j], c = p[j + 1], w = p[j + 2];
        const float e = (x - c) / w;
        const float g = held_exp(e * e, at_limit);
        const float t = asymmetric ? tail_term(x, c, w, at_limit) : 0.0f;
        ymod = ymod + h * (g + kTailShare * t);
        // The cut acts on the running sum after each peak, so the order of the peaks matters:
        // contributions of 0.6 and then 0.7 give 0, not 1.3.
        if (ymod < 1.0f) ymod = 0.0f;
        const float f = 2.0f * h * g * e;
        d[j] = g;
        d[j + 1] = f / w;
        d[j + 2] = f * e / w;
    }
    return ymod;
}

// Channels whose terms are gathered before one pass over alpha; each element
// still receives them one by one in channel order.
constexpr std::size_t kChannelBlock = 16;

// One row per gathered channel, one column per parameter. The arrays start uninitialised, so a row
// may be read only after add_model_lanes has filled it.
struct ChannelTerms {
    std::array<std::array<double, kDim>, kChannelBlock> t;  // dyda_j / sigma^2 (a 32-bit product)
    std::array<std::array<double, kDim>, kChannelBlock> d;  // dyda_k
};

// Rows [j, j + R lanes) of columns k and k + 1 over the gathered channels.
template <class V, std::size_t R>
void add_rows(const ChannelTerms& terms, std::size_t channels, std::size_t j, std::size_t k, double* m) {
    constexpr std::size_t L = lanes_of<V>;
    double* c0 = m + k * kDim + j;
    double* c1 = c0 + kDim;
    // The sums begin with what alpha already holds and stay in local vectors over the whole block,
    // so that successive blocks add on to each other and memory is written once per block.
    V s0[R], s1[R];
    for (std::size_t r = 0; r < R; ++r) {
        s0[r] = load_lanes<V>(c0 + L * r);
        s1[r] = load_lanes<V>(c1 + L * r);
    }
    for (std::size_t c = 0; c < channels; ++c) {
        const V f0 = splat<V>(terms.d[c][k]), f1 = splat<V>(terms.d[c][k + 1]);
        const double* t = terms.t[c].data() + j;
        for (std::size_t r = 0; r < R; ++r) {
            const V tj = load_lanes<V>(t + L * r);
            s0[r] += tj * f0;
            s1[r] += tj * f1;
        }
    }
    for (std::size_t r = 0; r < R; ++r) {
        store_lanes(c0 + L * r, s0[r]);
        store_lanes(c1 + L * r, s1[r]);
    }
}

// Handles what does not fill a vector: the last row of a column pair, and the single last column
// when n is odd.
void add_element(const ChannelTerms& terms, std::size_t channels, std::size_t j, std::size_t k, double* m) {
    double sum = m[k * kDim + j];
    for (std::size_t c = 0; c < channels; ++c) sum += terms.t[c][j] * terms.d[c][k];
    m[k * kDim + j] = sum;
}

// alpha(j, k) += t_j * d_k for j >= k over the gathered channels. The 32-bit
// factors make every product exact, so only the order of the sums counts.
// Columns k and k + 1 run together from row k: the one element above the
// diagonal this adds is cleared first and overwritten by the mirror at the end.
template <class V>
void add_channel_terms(const ChannelTerms& terms, std::size_t channels, std::size_t n, double* m) {
    constexpr std::size_t L = lanes_of<V>;
    std::size_t k = 0;
    // With n = 3 and two lanes, columns 0 and 1 take rows 0 and 1 as a vector and row 2 as single
    // elements; column 2 is then left for the single element (2, 2) after the loop.
    for (; k + 1 < n; k += 2) {
        std::size_t j = k;
        for (; j + 4 * L <= n; j += 4 * L) add_rows<V, 4>(terms, channels, j, k, m);
        for (; j + L <= n; j += L) add_rows<V, 1>(terms, channels, j, k, m);
        // With four lanes up to three rows can remain here: a pair takes two of them and
        // add_element the last. With two lanes the loop above leaves at most one.
        if constexpr (L > 2)
            for (; j + 2 <= n; j += 2) add_rows<DoublePair, 1>(terms, channels, j, k, m);
        if (j < n) {
            add_element(terms, channels, j, k, m);
            add_element(terms, channels, j, k + 1, m);
        }
    }
    if (k < n) add_element(terms, channels, k, k, m);
}

// Copies the leading n x n block by columns kDim apart; elements outside that block keep their old
// values in the target.
void copy_block(const double* from, double* to, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) std::copy_n(from + k * kDim, n, to + k * kDim);
}

bool any_nan(std::span<const float> values) {
    return std::any_of(values.begin(), values.end(), [](float v) { return std::isnan(v); });
}

}  // namespace

float evaluate_peak_model(float x, std::span<const float> a, std::int16_t nparam, bool asymmetric,
                          std::span<float> dyda) {
    // The shortest of the three lengths rules, so a span that is too short drops trailing peaks
    // instead of being read past its end.
    const int np = std::min<int>({nparam, static_cast<int>(a.size()), static_cast<int>(dyda.size())});
    return model_and_derivatives(x, a.data(), np, asymmetric, at_exponent_limit(), dyda.data());
}

std::int32_t evaluate_fitted_sum(float x, std::span<const float> a, std::int16_t kfirst, std::int16_t nparam,
                                 bool asymmetric) {
    float sum = 0.0f;
    const int np = std::min<int>(nparam, static_cast<int>(a.size()));
    const float at_limit = at_exponent_limit();
    for (int j = std::max<int>(kfirst, 0); j + 2 < np; j += 3) {
        const float h = a[j], c = a[j + 1], w = a[j + 2];
        const float e = (x - c) / w;
        const float g = held_exp(e * e, at_limit);
        const float t = asymmetric ? tail_term(x, c, w, at_limit) : 0.0f;
        sum = sum + h * (g + kTailShare * t);
    }
    return saturate_to_int32(sum + 0.5f);
}

namespace {

// held_exp of each lane; the lanes below the limit call exp one by one.
template <class F>
F held_exp_lanes(F v, float at_limit) {
    F r = splat<F>(at_limit);
    // The negated comparison sends a NaN lane through exp, so it stays NaN as in held_exp instead
    // of becoming the limit value.
    for (std::size_t l = 0; l < lanes_of<F>; ++l)
        if (!(kExponentLimit < v[l])) r[l] = std::exp(-v[l]);
    return r;
}

template <class F>
F tail_lanes(F x, float c, float w, float at_limit) {
    const F wl = splat<F>(w);
    F g = (splat<F>(c) - x - wl) / wl;
    g = g < F{} ? g * g : g;
    return held_exp_lanes(g, at_limit);
}

// The gradient's share of the gathered channels: beta_j += r * t_j in channel order.
template <class V>
void add_gradient(const ChannelTerms& terms, const float* residual, std::size_t channels, std::size_t n, double* g) {
    constexpr std::size_t L = lanes_of<V>;
    std::size_t j = 0;
    for (; j + L <= n; j += L) {
        V sum = load_lanes<V>(g + j);
        for (std::size_t c = 0; c < channels; ++c)
            sum += splat<V>(static_cast<double>(residual[c])) * load_lanes<V>(terms.t[c].data() + j);
        store_lanes(g + j, sum);
    }
    // The elements left over take their channels in the same order. A product of two 32-bit
    // factors is exact in a double, so whether an element is summed here or in a vector does not
    // alter its value.
    for (; j < n; ++j)
        for (std::size_t c = 0; c < channels; ++c) g[j] += static_cast<double>(residual[c]) * terms.t[c][j];
}

// model_and_derivatives for as many channels as a register holds floats,
// the peaks in the same order; each lane is that channel's scalar arithmetic.
// Lanes from `count` on are padding and are not kept.
template <class V>
void add_model_lanes(std::span<const float> y, std::span<const float> s, std::int32_t first, std::size_t count,
                     const float* p, std::size_t triples, std::size_t n, const float* dy, bool asymmetric,
                     float at_limit, ChannelTerms& terms, std::size_t row, float* residual, float& chisq) {
    using F = FloatsOf<V>;
    constexpr std::size_t B = lanes_of<F>;
    F x, yl, sl;
    for (std::size_t l = 0; l < B; ++l) {
        const std::size_t i = static_cast<std::size_t>(first) + l;
        x[l] = static_cast<float>(first + static_cast<std::int32_t>(l) + 1);
        // Padding lanes read nothing from the spans, which may end at count. Their sigma of 1
        // keeps the weight below finite.
        yl[l] = l < count ? y[i] : 0.0f;
        sl[l] = l < count ? s[i] : 1.0f;
    }
    // A sigma of 0 would make the weight infinite; fit_multiplet stores 1 where the variance is
    // not positive.
    const F w2 = splat<F>(1.0f) / (sl * sl);
    F ymod{};
    for (std::size_t k = 0; k < triples; ++k) {
        const std::size_t j = 3 * k;
        const float h = p[j], c = p[j + 1], w = p[j + 2];
        const F wl = splat<F>(w);
        const F e = (x - splat<F>(c)) / wl;
        const F g = held_exp_lanes(e * e, at_limit);
        const F t = asymmetric ? tail_lanes(x, c, w, at_limit) : F{};
        ymod = ymod + splat<F>(h) * (g + splat<F>(kTailShare) * t);
        // Applied after each peak, like the cut in model_and_derivatives; one cut after the loop
        // would give other values for small overlapping peaks.
        ymod = ymod < splat<F>(1.0f) ? F{} : ymod;
        const F f = splat<F>(2.0f * h) * g * e;
        const F d1 = f / wl, d2 = f * e / wl;
        const F t0 = g * w2, t1 = d1 * w2, t2 = d2 * w2;
        for (std::size_t l = 0; l < count; ++l) {
            double* const dk = terms.d[row + l].data() + j;
            double* const tj = terms.t[row + l].data() + j;
            dk[0] = g[l];
            dk[1] = d1[l];
            dk[2] = d2[l];
            tj[0] = t0[l];
            tj[1] = t1[l];
            tj[2] = t2[l];
        }
    }
    // Parameters past the last whole peak keep the derivatives passed in.
    for (std::size_t j = 3 * triples; j < n; ++j) {
        for (std::size_t l = 0; l < count; ++l) {
            terms.d[row + l][j] = dy[j];
            terms.t[row + l][j] = dy[j] * w2[l];
        }
    }
    const F d = yl - ymod;
    const F chi = d * d * w2;
    for (std::size_t l = 0; l < count; ++l) {
        residual[row + l] = d[l];
        // The lanes are added one by one in channel order to a 32-bit sum. Adding whole vectors
        // first would make the rounding, and with it the accept test of a step, depend on the
        // vector width.
        chisq += chi[l];
    }
}

template <class V>
void normal_equations_with(std::span<const float> y, std::span<const float> s, std::int32_t ndata,
                           std::span<const float> a, std::int16_t nparam, bool asymmetric, std::span<double> alpha,
                           std::span<double> beta, float& chisq, std::span<float> dyda) {
    constexpr std::size_t B = lanes_of<FloatsOf<V>>;
    // The block is flushed when gathered equals kChannelBlock exactly. If B did not divide it,
    // gathered could step over that value and the next rows would be written past the arrays.
    static_assert(kChannelBlock % B == 0);
    const std::size_t n = static_cast<std::size_t>(std::max<std::int16_t>(nparam, 0));
    double* const m = alpha.data();
    double* const g = beta.data();
    // Clears each column from its diagonal down, and odd columns from one row higher, because
    // add_channel_terms starts both columns of a pair at the even row. With n = 3, column 1 is
    // cleared from row 0 and column 2 from row 2.
    for (std::size_t k = 0; k < n; ++k) std::fill_n(m + k * kDim + k - k % 2, n - k + k % 2, 0.0);
    std::fill_n(g, n, 0.0);
    chisq = 0.0f;
    const int np = std::min<int>({nparam, static_cast<int>(a.size()), static_cast<int>(dyda.size())});
    const std::size_t triples = static_cast<std::size_t>(std::max(np, 0) / 3);
    const float at_limit = at_exponent_limit();
    ChannelTerms terms;
    std::array<float, kChannelBlock> residual;
    std::size_t gathered = 0, last_row = 0;
    for (std::int32_t i = 0; i < ndata; i += static_cast<std::int32_t>(B)) {
        const std::size_t count = std::min<std::size_t>(B, static_cast<std::size_t>(ndata - i));
        add_model_lanes<V>(y, s, i, count, a.data(), triples, n, dyda.data(), asymmetric, at_limit, terms, gathered,
                           residual.data(), chisq);
        gathered += count;
        // Kept separately because a full block sets gathered back to 0: after 16 channels the last
        // one is still in row 15, where the copy to dyda finds it.
        last_row = gathered - 1;
        if (gathered == kChannelBlock) {
            add_channel_terms<V>(terms, gathered, n, m);
            add_gradient<V>(terms, residual.data(), gathered, n, g);
            gathered = 0;
        }
    }
    // The last, partly filled block; without this up to kChannelBlock - 1 channels would count in
    // chi-square but not in alpha and beta.
    if (gathered > 0) {
        add_channel_terms<V>(terms, gathered, n, m);
        add_gradient<V>(terms, residual.data(), gathered, n, g);
    }
    // The derivatives of the last channel are left in dyda.
    if (ndata > 0)
        for (std::size_t j = 0; j < 3 * triples; ++j) dyda[j] = static_cast<float>(terms.d[last_row][j]);
    // Mirrors the lower triangle into the upper one. invert_matrix searches its pivots in the full
    // block, so both halves must be filled.
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = k + 1; j < n; ++j) m[j * kDim + k] = m[k * kDim + j];
}

PEAKS_PAIR_VARIANT void normal_equations_in_pairs(std::span<const float> y, std::span<const float> s, std::int32_t ndata,
                               std::span<const float> a, std::int16_t nparam, bool asymmetric,
                               std::span<double> alpha, std::span<double> beta, float& chisq, std::span<float> dyda) {
    normal_equations_with<DoublePair>(y, s, ndata, a, nparam, asymmetric, alpha, beta, chisq, dyda);
}

#ifdef PEAKS_QUADS_BUILT
PEAKS_QUAD_VARIANT void normal_equations_in_quads(std::span<const float> y, std::span<const float> s,
                                                  std::int32_t ndata, std::span<const float> a, std::int16_t nparam,
                                                  bool asymmetric, std::span<double> alpha, std::span<double> beta,
                                                  float& chisq, std::span<float> dyda) {
    normal_equations_with<DoubleQuad>(y, s, ndata, a, nparam, asymmetric, alpha, beta, chisq, dyda);
}
#endif

}  // namespace

// The width is a request: quads are used only where they are built and available, and pairs serve
// otherwise.
void build_normal_equations(VectorWidth width, std::span<const float> y, std::span<const float> s,
                            std::int32_t ndata, std::span<const float> a, std::int16_t nparam, bool asymmetric,
                            std::span<double> alpha, std::span<double> beta, float& chisq, std::span<float> dyda) {
#ifdef PEAKS_QUADS_BUILT
    if (width == VectorWidth::quads && quads_available())
        return normal_equations_in_quads(y, s, ndata, a, nparam, asymmetric, alpha, beta, chisq, dyda);
#endif
    (void)width;
    normal_equations_in_pairs(y, s, ndata, a, nparam, asymmetric, alpha, beta, chisq, dyda);
}

void build_normal_equations(std::span<const float> y, std::span<const float> s, std::int32_t ndata,
                            std::span<const float> a, std::int16_t nparam, bool asymmetric,
                            std::span<double> alpha, std::span<double> beta, float& chisq,
                            std::span<float> dyda) {
    build_normal_equations(widest_vector_width(), y, s, ndata, a, nparam, asymmetric, alpha, beta, chisq, dyda);
}

// The sign of lambda selects the work. Negative sets up the equations at a and goes on with lambda
// 0.001; positive tries a damped step; 0 just inverts the curvature. The values in a change only
// when chi-square falls, and nparam comes back as 0 on failure, so a caller has to test it before
// the next call.
void take_marquardt_step(FitWorkspace& work, std::int32_t ndata, PeakParameters& a, std::int16_t& nparam,
                         float& chisq, float& lambda) {
    FitMatrices& fm = work.matrices;
    const std::span<const float> y(work.data.data(), static_cast<std::size_t>(ndata));
    const std::span<const float> s(work.sigma.data(), static_cast<std::size_t>(ndata));
    const bool asymmetric = work.shape.asymmetric;
    if (lambda < 0.0f) {
        lambda = 0.001f;
        build_normal_equations(y, s, ndata, a.values, nparam, asymmetric, fm.curvature, work.gradient, chisq,
                               work.derivatives);
        work.previous_chisq = chisq;
        // With a fixed width the loop below does not write the widths of the trial, so this copy
        // supplies them.
        work.trial = a.values;
    }
    const std::size_t n = static_cast<std::size_t>(nparam);
    copy_block(fm.curvature.data(), fm.work.data(), n);
    // Damping scales the diagonal: lambda 0.001 multiplies it by 1.001 and stays close to the full
    // least-squares step, while a large lambda shortens the step. With lambda 0 the curvature is
    // inverted unchanged. The copy keeps the undamped curvature for the next try.
    for (std::size_t j = 0; j < n; ++j) fm.work[j * kDim + j] *= 1.0 + static_cast<double>(lambda);
    std::copy_n(work.gradient.begin(), n, work.step.begin());
    nparam = invert_matrix(fm.work, nparam, work.step, fit_matrix_dimension);
    // After a call with lambda 0, matrices.work holds the inverse curvature, from which
    // fit_multiplet reads the errors. Going on would overwrite it.
    if (lambda == 0.0f || nparam == 0) return;

    const float last_centroid = static_cast<float>(ndata - 1);
    for (std::size_t j = 0; j + 2 < n; j += 3) {
        float h = static_cast<float>(a.values[j] + work.step[j]);
        h = std::min(std::max(h, kHeightMin), kHeightMax);
        float c = static_cast<float>(a.values[j + 1] + work.step[j + 1]);
        if (c < 1.0f) c = 1.0f;
        // Centroids are 1-based indices in the window. With 50 channels, a step to 50 or beyond is
        // put back to 49 while 49.9 stays, and a step to 0.3 becomes 1.
        if (c >= static_cast<float>(ndata)) c = last_centroid;
        work.trial[j] = h;
        work.trial[j + 1] = c;
        if (!work.shape.fixed_width) {
            float w = static_cast<float>(a.values[j + 2] + work.step[j + 2]);
            w = std::min(std::max(w, work.width_bounds.smallest), work.width_bounds.largest);
            work.trial[j + 2] = w;
        }
    }
    if (work.shape.common_width) {
        float sum = 0.0f;
        for (std::size_t j = 2; j < n; j += 3) sum += work.trial[j];
        // nparam / 3 is the number of peaks, so widths 2 and 4 with six parameters give 6 * 3 / 6
        // = 3.
        const float mean = sum * 3.0f / static_cast<float>(nparam);
        for (std::size_t j = 2; j < n; j += 3) work.trial[j] = mean;
    }
    // The clamps above are comparisons a NaN passes; a NaN fails the fit.
    if (any_nan(std::span<const float>(work.trial.data(), n))) {
        nparam = 0;
        return;
    }
    // The trial's equations go into the scratch matrix and the step vector, whose contents are
    // used up by now. Curvature and gradient still belong to the last accepted point, so a
    // rejected trial needs no undoing.
    build_normal_equations(y, s, ndata, work.trial, nparam, asymmetric, fm.work, work.step, chisq,
                           work.derivatives);
    if (std::isnan(chisq)) {
        nparam = 0;
        return;
    }
    // An equal chi-square counts as no improvement. On success the trial's curvature, gradient and
    // parameters must move together, since the next step is solved from the first two and added to
    // the third.
    if (chisq < work.previous_chisq) {
        lambda *= 0.1f;
        work.previous_chisq = chisq;
        copy_block(fm.work.data(), fm.curvature.data(), n);
        std::copy_n(work.step.begin(), n, work.gradient.begin());
        std::copy_n(work.trial.begin(), n, a.values.begin());
    } else {
        lambda *= 10.0f;
        // Gives the caller the chi-square that belongs to the unchanged parameters, not that of
        // the rejected trial.
        chisq = work.previous_chisq;
    }
}

namespace {

bool inside(const ChannelCounts& spectrum, std::int32_t channel) {
    return channel >= spectrum.first_channel &&
           channel - spectrum.first_channel < static_cast<std::int64_t>(spectrum.counts.size());
}

// The channel must have passed inside(); the index is not checked here.
std::int32_t counts_at(const ChannelCounts& spectrum, std::int32_t channel) {
    return spectrum.counts[static_cast<std::size_t>(channel - spectrum.first_channel)];
}

std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

MultipletFitResult fit_multiplet(const MultipletFitRequest& request, PeakParameters& a, ParameterErrors& err,
                                 FitWorkspace& work, const StepDisplay& show_step) {
    MultipletFitResult result;
    const std::size_t marks = request.marks.size();
    if (marks < 3 || marks > static_cast<std::size_t>(max_fit_peaks + 2) || request.percentages.size() < marks)
        return result;
    work.matrices.work.fill(0.0);
    work.matrices.curvature.fill(0.0);
    work.shape = request.shape;
    // Five marks, for example, mean three peaks and nine parameters.
    std::int16_t nparam = static_cast<std::int16_t>(3 * (marks - 2));
    const std::int32_t low = request.marks.front(), high = request.marks.back();
    const std::int32_t ndata = high - low + 1;
    if (ndata < 3 || ndata > max_fit_channels) return result;
    // With both limits inside the spectrum, the channels between them are too, so the data loop
    // needs no check of its own.
    if (!inside(request.spectrum, low) || !inside(request.spectrum, high)) return result;
    const float w0 = request.fwhm_channels * fwhm_to_width;
    // Written as a negated comparison so that a NaN width is refused along with zero and negative
    // ones.
    if (!(w0 > 0.0f) || std::isinf(w0)) return result;
    work.width_bounds = {0.2f * w0, 6.0f * w0};

    // Start values, held inside the bounds a step uses so that a mark on an
    // empty channel or at the window's end does not make the system singular.
    std::array<float, max_fit_parameters> start{};
    for (std::size_t m = 1; m + 1 < marks; ++m) {
        const std::int32_t p = request.marks[m];
        if (!inside(request.spectrum, p)) return result;
        // The mark's percentage of the gross count: 50 percent of 2000 is held as 100000 and
        // becomes a height of 1000 after the division by 100. The product is formed in 64 bits
        // because it can exceed 32.
        const std::int32_t gross =
            saturate(static_cast<std::int64_t>(request.percentages[m]) * counts_at(request.spectrum, p));
        const std::size_t j = 3 * (m - 1);
        start[j] = std::clamp(static_cast<float>(gross) / 100.0f, kHeightMin, kHeightMax);
        start[j + 1] = std::clamp(static_cast<float>(p - low + 1), 1.0f, static_cast<float>(ndata - 1));
        start[j + 2] = w0;
    }
    for (std::int32_t i = 0; i < ndata; ++i) {
        const std::int32_t ch = low + i;
        const std::int32_t b = evaluate_background(static_cast<std::int16_t>(ch), request.background);
        const std::int64_t c = counts_at(request.spectrum, ch);
        work.data[i] = static_cast<float>(c - b);
        const std::int64_t total = c + b;
        // The variance of a count less its background is taken as their sum: 100 counts over a
        // background of 44 give a data value of 56 and a sigma of 12.
        work.sigma[i] = total > 0 ? std::sqrt(static_cast<float>(total)) : 1.0f;
    }

    // The negative lambda makes the first call set up the equations before it tries its step.
    float lambda = -1.0f, chisq = 0.0f;
    if (!request.improve) std::copy(start.begin(), start.end(), a.values.begin());
    if (any_nan(std::span<const float>(a.values.data(), static_cast<std::size_t>(nparam)))) return result;
    take_marquardt_step(work, ndata, a, nparam, chisq, lambda);
    if (nparam == 0 || std::isnan(chisq)) return result;

    std::int32_t small = 0, iter = 0, shown = 0;
    while (kLambdaLow < lambda && lambda < kLambdaHigh) {
        const float old = chisq;
        take_marquardt_step(work, ndata, a, nparam, chisq, lambda);
        if (nparam == 0 || std::isnan(lambda)) return result;
        std::int32_t next;
        if (request.improve) {
            // The integer division advances the shown number once in five steps, so an improving
            // fit can run for 491 steps of this loop before the number passes 99, against 99 steps
            // otherwise.
            next = iter / 5 + 2;
        } else {
            // A rejected step leaves chisq unchanged and so counts as small too. The counter is
            // not reset, so the sixth such step ends the loop even if larger changes came between.
            if (std::fabs(old - chisq) / static_cast<float>(ndata) < 0.1f) ++small;
            next = iter + 2;
        }
        if (next != shown && show_step) show_step(next);
        ++iter;
        shown = next;
        if (small > 5 || shown > 99) break;
    }
    result.lambda = lambda;
    result.steps = iter;

    // This last call leaves a and chisq as they are and replaces the damped matrix by the inverse
    // of the accepted curvature.
    lambda = 0.0f;
    take_marquardt_step(work, ndata, a, nparam, chisq, lambda);
    if (nparam == 0) return result;
    for (std::int16_t j = 0; j < nparam; ++j) {
        const double v = work.matrices.work[static_cast<std::size_t>(j) * kDim + j];
        // The diagonal of the inverse holds the variances. A value that is not positive is passed
        // on as it is, since its root would be NaN for a negative one.
        err[j] = static_cast<float>(v > 0.0 ? std::sqrt(v) : v);
    }
    const float per_channel = chisq / static_cast<float>(ndata);
    // The root of chi-square per channel, not per degree of freedom: 250 over 40 channels is 6.25
    // and gives 2.5.
    result.chi = per_channel > 0.0f ? std::sqrt(per_channel) : per_channel;
    result.ok = true;
    return result;
}

}  // namespace peaks
