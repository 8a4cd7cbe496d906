/*
 * Builds a repeatable pair of images and solves the gradient diffusion in double precision, so
 * that tests have values to compare with. luminanceOf turns either image of a Scene into a
 * row-by-row plane. Reference::diffuse then pulls the differences between neighbours in one plane
 * towards targets taken from another, solving all rows and then all columns in each step.
 * rebuildRef puts a luminance plane back under the processed colours. Planes are indexed y * width
 * + x throughout, and the rebuilt result has three values per pixel without alpha.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "filters/tests/ScalingOpsSupport.h"

// The gradient diffusions' test scene and their reference in double precision.
namespace lumo {
namespace filtering {
namespace gradfixtest {

using lumo::imaging::RawPixelFormat;
using scalingtest::Flat;
namespace im = lumo::imaging;

// An unprocessed image and a processed one whose contrast was flattened unevenly, with a
// little noise, as float RGBA (alpha 1).
struct Scene {
    int width;
    int height;
    Flat<im::PfRGBA32F> input;
    Flat<im::PfRGBA32F> processed;

    Scene(int w, int h) : width(w), height(h), input(w, h), processed(w, h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const double v = 0.5 + 0.35 * std::sin(0.31 * x + 0.17 * y + 0.9 * c) *
                                               std::cos(0.11 * x - 0.23 * y);
                    const double noise = 0.02 * std::sin(12.9898 * x + 78.233 * y + c);
                    input.at(x, y, c) = float(v);
                    // The contrast factor climbs from 0.3 where x % 7 is 0 to about 0.64 where it
                    // is 6, then drops back. With v within 0.15 .. 0.85 and noise of at most 0.02
                    // the result stays inside 0 .. 1, so no clamp is needed.
                    processed.at(x, y, c) =
                        float(0.5 + (v - 0.5) * (0.3 + 0.4 * (x % 7) / 7.0) + noise);
                }
                input.at(x, y, 3) = 1.0f;
                processed.at(x, y, 3) = 1.0f;
            }
        }
    }

    // The processed luminance as a one-channel 16-bit image, for channel mode 1.
    Flat<im::PfR16> processedLuminance() const {
        Flat<im::PfR16> out(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double l = 0.299 * processed.at(x, y, 0) + 0.587 * processed.at(x, y, 1) +
                                 0.114 * processed.at(x, y, 2);
                out.at(x, y, 0) = uint16_t(std::lround(std::clamp(l, 0.0, 1.0) * 65535));
            }
        }
        return out;
    }
};

// The whole diffusion in double with a Thomas solve of every line: the reference of the
// single-precision filters. Mode 2's power is the filters' approximation. The targets compare
// with the current values, or with the initial ones when `againstInitial` is set; mode 3 may
// compare at a scale `compensation`; `halfStepWeight(k)` weighs half-step k.
struct Reference {
    int mode;
    // Zero or less makes diffuse return its start values untouched, without even the clamp.
    double tau;
    int steps;
    bool againstInitial = false;
    double compensation = 1;
    // Half-step 2s is the row pass of step s and 2s + 1 its column pass. A plain function pointer
    // takes only a lambda without captures.
    double (*halfStepWeight)(int) = [](int) { return 1.0; };
    double sharpen = 1;
    double kappa = 0.12;
    double gamma = 0.6;
    double a = 1.5;
    double b = 20 / 255.0;
    double c = 15;
    double d = 1;

    double target(double dg, double du) const {
        switch (mode) {
            case 0:
                // A guide difference that is steeper or of opposite sign is overshot by half: dg
                // 0.1 and du 0.04 give 0.04 + 1.5 * 0.06 = 0.13. A flatter one of the same sign
                // leaves du alone.
                return std::fabs(dg) > std::fabs(du) || dg * du < 0 ? du + 1.5 * (dg - du) : du;
            case 1:
                return dg * (1 + sharpen);
            case 2: {
                // The offset keeps e above zero, so a zero dg divides safely and yields 0. With
                // the default gamma below 1 small differences grow: dg 0.0275 gives e 0.03, v 0.25
                // and a factor of about 1.74. From e = kappa on, dg passes unchanged.
                const double e = std::fabs(dg) + 0.0025;
                const double v = e / kappa;
                return v < 1 ? dg * (kappa / e) * lumo::math::fastPow(float(v), float(gamma)) : dg;
            }
            case 3: {
                if (compensation != 1) {
                    const double s = compensation;
                    Reference plain = *this;
                    // Resetting the copy's scale ends the recursion after one level.
                    plain.compensation = 1;
                    return plain.target(dg * s, du * s) / s;
                }
                // The size of du is held between l and h while the sign comes from dg. With the
                // defaults, dg 0.02 gives h 0.3 and l 0.03, so du 0.01 becomes 0.03 and du -0.2
                // becomes 0.2.
                const double h = std::min(c * std::fabs(dg), d);
                const double l = std::min(std::min(a * std::fabs(dg), b), h);
                const double m = std::fabs(du) < l ? l : std::min(std::fabs(du), h);
                return dg >= 0 ? m : -m;
            }
            default:
                return 0;
        }
    }

    // Solves one row or column implicitly and writes it back through the pointers, which lets both
    // directions share the code. The line needs at least one pixel. For two pixels 0.4 and 0.5,
    // step 1 and target 0.3, the solution is 0.333 and 0.567: the difference moves from 0.1
    // towards 0.3 and the sum stays 0.9.
    void line(double step, std::vector<double*> u, const std::vector<double>& g,
              const std::vector<double>& initial) const {
        const size_t n = u.size();
        std::vector<double> t(n, 0.0), lower(n, -step), diag(n), upper(n, -step), rhs(n);
        for (size_t i = 0; i + 1 < n; ++i) {
            t[i] = target(g[i + 1] - g[i],
                          againstInitial ? initial[i + 1] - initial[i] : *u[i + 1] - *u[i]);
        }
        for (size_t i = 0; i < n; ++i) {
            // If each target equalled the present difference, the solution would be u itself. End
            // pixels have one neighbour, hence 1 + step on their diagonal, and a single pixel
            // keeps its value.
            rhs[i] = *u[i] + step * ((i > 0 ? t[i - 1] : 0) - (i + 1 < n ? t[i] : 0));
            diag[i] = n == 1 ? 1 : (i == 0 || i + 1 == n ? 1 + step : 1 + 2 * step);
        }
        // Elimination goes forward without pivoting: for a step of zero or more each pivot stays
        // at 1 or above.
        for (size_t i = 1; i < n; ++i) {
            const double m = lower[i] / diag[i - 1];
            diag[i] -= m * upper[i - 1];
            rhs[i] -= m * rhs[i - 1];
        }
        std::vector<double> x(n);
        x[n - 1] = rhs[n - 1] / diag[n - 1];
        // The test runs before the decrement, so the unsigned index covers n - 2 down to 0 without
        // wrapping.
        for (size_t i = n - 1; i-- > 0;) {
            x[i] = (rhs[i] - upper[i] * x[i + 1]) / diag[i];
        }
        for (size_t i = 0; i < n; ++i) {
            *u[i] = std::clamp(x[i], 0.0, 1.0);
        }
    }

    std::vector<double> diffuse(int w, int h, const std::vector<double>& g,
                                std::vector<double> u) const {
        if (tau <= 0) {
            return u;
        }
        // Copied before the first pass because u is overwritten in place, while `againstInitial`
        // needs the start values in every step.
        const std::vector<double> u0 = u;
        for (int s = 0; s < steps; ++s) {
            for (int y = 0; y < h; ++y) {
                std::vector<double*> row;
                std::vector<double> gr, ir;
                for (int x = 0; x < w; ++x) {
                    row.push_back(&u[size_t(y) * w + x]);
                    gr.push_back(g[size_t(y) * w + x]);
                    ir.push_back(u0[size_t(y) * w + x]);
                }
                line(tau * halfStepWeight(2 * s), row, gr, ir);
            }
            // Columns start from the values the row pass has just written, so swapping the two
            // passes would change the result.
            for (int x = 0; x < w; ++x) {
                std::vector<double*> column;
                std::vector<double> gc, ic;
                for (int y = 0; y < h; ++y) {
                    column.push_back(&u[size_t(y) * w + x]);
                    gc.push_back(g[size_t(y) * w + x]);
                    ic.push_back(u0[size_t(y) * w + x]);
                }
                line(tau * halfStepWeight(2 * s + 1), column, gc, ic);
            }
        }
        return u;
    }
};

inline double lum(const Flat<im::PfRGBA32F>& f, int x, int y) {
    return 0.299 * f.at(x, y, 0) + 0.587 * f.at(x, y, 1) + 0.114 * f.at(x, y, 2);
}

inline std::vector<double> luminanceOf(const Flat<im::PfRGBA32F>& f) {
    std::vector<double> out;
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            out.push_back(lum(f, x, y));
        }
    }
    return out;
}

// The colour rebuild in double, the processed luminance held within 0 .. 1.
inline std::vector<double> rebuildRef(const Flat<im::PfRGBA32F>& p, const std::vector<double>& u,
                                      double strength) {
    std::vector<double> out;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const double l = std::clamp(lum(p, x, y), 0.0, 1.0);
            const double v = std::clamp(u[size_t(y) * p.width + x], 0.0, 1.0);
            // The clamps keep the divisor between 0.04 and 0.29. The ratio could reach 7.25, from
            // black or white to mid grey, and is capped at 5. Going from l 0.5 to v 0.9 gives 0.13
            // / 0.29, about 0.45, so colour offsets shrink near white.
            const double k =
                std::min((0.29 - (v - 0.5) * (v - 0.5)) / (0.29 - (l - 0.5) * (l - 0.5)), 5.0);
            for (int c = 0; c < 3; ++c) {
                const double q = std::clamp((p.at(x, y, c) - l) * k + v, 0.0, 1.0);
                out.push_back(q * strength + p.at(x, y, c) * (1 - strength));
            }
        }
    }
    return out;
}

}  // namespace gradfixtest
}  // namespace filtering
}  // namespace lumo
