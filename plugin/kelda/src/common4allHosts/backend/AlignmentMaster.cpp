/*
 * Finds the rotation and translation that lay an exposure over a reference. The outer search is
 * over the angle: each trial renders the rotated exposure, and a translation search on it supplies
 * the error to minimise. The angle is bracketed on a coarse pyramid level, then refined by Brent's
 * method towards full size, each pass starting from the interval the last one left. A poor result
 * leads to a fresh search at full size, and half-pixel probes finally adjust the translation.
 */
#include "plugin/kelda/src/common4allHosts/backend/AlignmentMaster.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/util/DistributableProgress.h"
#include "plugin/kelda/src/common4allHosts/backend/AlignmentError.h"
#include "plugin/kelda/src/common4allHosts/backend/ShareValue.h"

namespace lumo::kelda {

namespace {

using Progress = plugin_common::DistributableProgress;
// Iteration limits indexed by the pass number in align: 80 for pass 4, where images are smallest,
// down to 3 for pass 0 at full size.
const uint32_t kSchedule[5] = {3, 4, 15, 40, 80};
const float kGold = 1.618034f;
const float kGoldSection = 0.381966f;

// Level 0 of the result is level `first` of the source, so a search given the result works from
// that size upwards in coarseness.
Pyramid levelsFrom(const Pyramid& pyramid, size_t first) {
    Pyramid out;
    for (size_t j = first; j < pyramid.size(); ++j) {
        out.add(pyramid.getLevel(j));
    }
    return out;
}

float withSign(float magnitude, float sign) {
    return sign >= 0.0f ? std::fabs(magnitude) : -std::fabs(magnitude);
}

lbwrap::TileSetPtr grey8Like(const lbRect& rect) {
    return lbwrap::tileSetHolding(lbwrap::createTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY));
}

}  // namespace

RotationProblem::RotationProblem(const Pyramid& referenceLevels, const PyramidLevelPtr& exposure,
                                 float s)
    : _refPy(referenceLevels), _flt(exposure), _share(s), _work(grey8Like(exposure->rect())) {
    // Both sides must have the same size, or their pixel offsets would not be comparable.
    if (_refPy.getLevel(0)->rect().width != _flt->rect().width) {
        LUMO_FAIL("refPy_.getLevel(0)->rect().width == flt_->rect().width");
    }
    if (_refPy.getLevel(0)->rect().height != _flt->rect().height) {
        LUMO_FAIL("refPy_.getLevel(0)->rect().height == flt_->rect().height");
    }
}

TranslationResult RotationProblem::evaluate(float angle) {
    const RigidTransform t = RigidTransform::aboutImageCentre(_flt->rect(), 0, 0, angle);
    warpRigid(_work, _flt->image(), t.inverse());
    // Rebuilt for each trial, because _work has just been overwritten with other pixels.
    const Pyramid work = buildPyramid(_work, uint32_t(_refPy.size()), false);
    TranslationResult r = searchTranslation(_refPy, work, _share);
    r.angle = angle;
    return r;
}

// Walks downhill until the middle angle's error is no greater than that of the angle beyond it.
// The triple runs in the walking direction, so a may be larger than c.
Bracket bracketMinimum(const MinimizeRequest& request) {
    RotationProblem& p = *request.problem;
    float a = -0.01f;
    float b = 0.01f;
    double fa = p.evaluate(a).error;
    double fb = p.evaluate(b).error;
    // Orders the pair so that the error does not rise from a to b. The first c is then 0.01 +
    // 1.618 * 0.02, about 0.042, or its mirror image.
    if (fb > fa) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    float c = b + kGold * (b - a);
    double fc = p.evaluate(c).error;
    // A bound on the expansions: an error that keeps falling must not widen the bracket for ever.
    for (int guard = 0; fb > fc && guard < 100; ++guard) {
        // u becomes the vertex of the parabola through the three points. The divisor is held at
        // 1e-20 or more in size, so points on a line give a distant u instead of a division by
        // zero, and the cases below deal with it.
        const double r = double(b - a) * (fb - fc);
        const double q = double(b - c) * (fb - fa);
        const double denominator = std::max(std::fabs(q - r), 1e-20);
        float u = float(b - (double(b - c) * q - double(b - a) * r) /
                                (2.0 * (q - r >= 0 ? denominator : -denominator)));
        const float limit = b + 100.0f * (c - b);
        double fu = 0;
        // The products test order in either walking direction; this one is positive when u lies
        // strictly between b and c. A minimum is then enclosed at once if u is lower than c or
        // higher than b.
        if ((b - u) * (u - c) > 0.0f) {
            fu = p.evaluate(u).error;
            if (fu < fc) {
                return {b, u, c};
            }
            if (fu > fb) {
                return {a, b, u};
            }
            u = c + kGold * (c - b);
            fu = p.evaluate(u).error;
        } else if ((c - u) * (u - limit) > 0.0f) {
            fu = p.evaluate(u).error;
            // The error still falls at u, so the triple moves on by one point and takes a golden
            // step beyond u before the common shift below.
            if (fu < fc) {
                b = c;
                c = u;
                u = c + kGold * (c - b);
                fb = fc;
                fc = fu;
                fu = p.evaluate(u).error;
            }
        } else if ((u - limit) * (limit - c) >= 0.0f) {
            u = limit;
            fu = p.evaluate(u).error;
        } else {
            u = c + kGold * (c - b);
            fu = p.evaluate(u).error;
        }
        // Drops the oldest point; the loop ends once the new c is no better than the new b.
        a = b;
        b = c;
        c = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }
    return {a, b, c};
}

// x is the best angle so far, w the next best and v the former w, while a and b enclose x and
// close in on it. d is the latest step and e the one before it. mid must lie between lo and hi.
BrentResult brentMinimize(const MinimizeRequest& request,
                          const util::Function1<void, const double&>& progress, float lo, float mid,
                          float hi) {
    RotationProblem& p = *request.problem;
    auto report = [&](double v) {
        if (progress) {
            progress(v);
        }
    };
    float a = std::min(lo, hi);
    float b = std::max(lo, hi);
    float x = mid;
    float w = mid;
    float v = mid;
    TranslationResult best = p.evaluate(x);
    double fx = best.error;
    double fw = fx;
    double fv = fx;
    float d = 0;
    float e = 0;
    for (uint32_t i = 0; i < request.maxIterations; ++i) {
        report(double(i) / double(request.maxIterations));
        const float xm = 0.5f * (a + b);
        // The tolerance is relative to the angle; 1e-10 keeps it above zero when x is 0.
        const float tol1 = request.tolerance * std::fabs(x) + 1e-10f;
        const float tol2 = 2.0f * tol1;
        // Holds when both ends of the interval lie within tol2 of x.
        if (std::fabs(x - xm) <= tol2 - 0.5f * (b - a)) {
            report(1.0);
            return {best, a, b};
        }
        // e starts at 0, so the first trial is a golden-section step; a parabola is tried only
        // after a larger step.
        if (std::fabs(e) > tol1) {
            const float r = float(double(x - w) * (fx - fv));
            float q = float(double(x - v) * (fx - fw));
            float pp = (x - v) * q - (x - w) * r;
            q = 2.0f * (q - r);
            if (q > 0.0f) {
                pp = -pp;
            }
            q = std::fabs(q);
            const float etemp = e;
            e = d;
            // A parabolic step must be shorter than half the step before last and land inside the
            // interval. Otherwise the larger side is cut: a = 0, b = 1 and x = 0.4 give d = 0.229
            // and u = 0.629.
            if (std::fabs(pp) >= std::fabs(0.5f * q * etemp) || pp <= q * (a - x) ||
                pp >= q * (b - x)) {
                e = x >= xm ? a - x : b - x;
                d = kGoldSection * e;
            } else {
                d = pp / q;
                const float u = x + d;
                if (u - a < tol2 || b - u < tol2) {
                    d = withSign(tol1, xm - x);
                }
            }
        } else {
            e = x >= xm ? a - x : b - x;
            d = kGoldSection * e;
        }
        // Trials keep at least tol1 away from x, since closer ones could not be told apart within
        // the tolerance.
        const float u = std::fabs(d) >= tol1 ? x + d : x + withSign(tol1, d);
        const TranslationResult ru = p.evaluate(u);
        const double fu = ru.error;
        // A tie also moves to u, and the old x becomes an end of the interval. The shift must run
        // v, w, x, because each takes the value the next is about to lose. best moves with x, so
        // the translation stays with its angle.
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w;
            w = x;
            x = u;
            fv = fw;
            fw = fx;
            fx = fu;
            best = ru;
        } else {
            (u < x ? a : b) = u;
            // w and v start equal to x, so the equality tests let early trials replace them
            // whatever their error.
            if (fu <= fw || w == x) {
                v = w;
                w = u;
                fv = fw;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    report(1.0);
    return {best, a, b};
}

AlignmentMaster::AlignmentMaster(const lbwrap::TileSetPtr& reference, uint64_t referenceIndex)
    : _levelCount(pyramidLevelCount(reference->rect)), _referenceIndex(referenceIndex) {
    if (_levelCount == 0) {
        // No pyramid exists below 128 pixels; the schedule would index past its levels.
        throw AlignmentError("Alignment is impossible for images smaller than 128 pixels.");
    }
    // This object also becomes level 0 of the pyramid, so its histogram and cached bitmaps serve
    // both the share selection and the searches.
    _referenceLevel = PyramidLevelPtr(new PyramidLevel(lbwrap::createTileSetView(reference), true));
    _referencePyramid = buildPyramid(_referenceLevel, _levelCount, true);
}

RigidTransform AlignmentMaster::align(const lbwrap::TileSetPtr& exposure,
                                      const util::Function1<void, const double&>& progress,
                                      uint64_t exposureIndex) {
    const Progress::Ptr P = Progress::create(progress);
    const PyramidLevelPtr exposureLevel(
        new PyramidLevel(lbwrap::createTileSetView(exposure), false));
    const float s = selectShareValue(*_referenceLevel, *exposureLevel, _levelCount, exposureIndex,
                                     _referenceIndex);
    P->setProgress(0.1);
    LUMO_LOGF(DEBUG, "{%* -> %*} Selected share value %* (flt: %*, ref: %*)") % exposureIndex %
        _referenceIndex % s % quantileBin(exposureLevel->histogram(), s) %
        quantileBin(_referenceLevel->histogram(), s);

    const Pyramid exposurePyramid = buildPyramid(exposureLevel, _levelCount, false);
    const size_t n = _referencePyramid.size();
    // The bracket starts no coarser than level 5; with seven levels, level 6 still takes part
    // through the reference levels handed over.
    const size_t coarse = std::min<size_t>(n - 1, 5);
    RotationProblem first(levelsFrom(_referencePyramid, coarse), exposurePyramid.getLevel(coarse),
                          s);
    const Bracket start = bracketMinimum({0.1f, &first, 100});
    float lo = std::min(start.a, start.c);
    float mid = start.b;
    float hi = std::max(start.a, start.c);

    const Progress::Ptr G = Progress::createChild(P, 0.6);
    double gDone = 0;
    TranslationResult kept;
    for (int i = 4; i >= 0; --i) {
        // Short pyramids repeat their coarsest level: with n = 2 the passes use levels 1, 1, 1, 1
        // and 0.
        const size_t k = std::min<size_t>(size_t(i), n - 1);
        const lbRect& levelRect = exposurePyramid.getLevel(k)->rect();
        // The angle whose tangent is one pixel over the longer side, about 0.004 for 250 pixels.
        const float tolerance = atanf(1.0f / float(std::max(levelRect.width, levelRect.height)));
        RotationProblem problem(levelsFrom(_referencePyramid, k), exposurePyramid.getLevel(k), s);
        const Progress::Ptr M = Progress::createChild(G, 1.0 / 5);
        const BrentResult r = brentMinimize({tolerance, &problem, kSchedule[i]},
                                            Progress::asCallback(M), lo, mid, hi);
        gDone += 1.0 / 5;
        kept = r.best;
        // An early good match skips the middle passes: i = 1 becomes 0 in the loop's decrement, so
        // full size comes next.
        if (i >= 2 && r.best.error < 0.005) {
            lo = hi = mid = float(r.best.angle);
            i = 1;
        } else if (r.best.error > 0.1) {
            break;
        } else {
            mid = float(r.best.angle);
            lo = r.a;
            hi = r.b;
        }
        // Widening keeps a minimum at the edge reachable and gives a collapsed interval some
        // width.
        lo -= tolerance;
        hi += tolerance;
    }

    const lbRect& fullRect = exposurePyramid.getLevel(0)->rect();
    if (kept.error > 0.1) {
        LUMO_LOGF(DEBUG, "The error is to big (%*), switching into rough mode.") % kept.error;
        const float tolerance = atanf(0.5f / float(std::max(fullRect.width, fullRect.height)));
        RotationProblem problem(_referencePyramid, exposurePyramid.getLevel(0), s);
        // Brackets anew at full size, ignoring the interval found so far.
        const Bracket b = bracketMinimum({tolerance, &problem, 15});
        // Takes what the passes left: after a break in the first one gDone is 0.2 and 0.8 remains.
        const Progress::Ptr M = Progress::createChild(G, 1.0 - gDone);
        kept =
            brentMinimize({tolerance, &problem, 15}, Progress::asCallback(M), b.a, b.b, b.c).best;
    }
    G->setProgress(1.0);

    double tx = kept.tx;
    double ty = kept.ty;
    double e = kept.error;
    const lbRect& refRect = _referencePyramid.getLevel(0)->rect();
    static const double kOffsets[3][2] = {{0.5, 0}, {0, 0.5}, {0.5, 0.5}};
    for (const auto& offset : kOffsets) {
        // Each probe starts from the best translation so far. The exposure is rendered already
        // moved by (vx, vy), so d is only the remainder: tx = 3 with offset 0.5 and d.tx = -1
        // gives 2.5.
        const double vx = tx + offset[0];
        const double vy = ty + offset[1];
        const lbwrap::TileSetPtr work = grey8Like(refRect);
        const RigidTransform t = RigidTransform::aboutImageCentre(work->rect, vx, vy, kept.angle);
        warpRigid(work, exposurePyramid.getLevel(0)->image(), t.inverse());
        const Pyramid w = buildPyramid(work, uint32_t(n), false);
        const TranslationResult d = searchTranslation(_referencePyramid, w, s);
        if (d.error < e) {
            tx = vx + d.tx;
            ty = vy + d.ty;
        }
        e = std::min(e, d.error);
    }
    P->setProgress(1.0);
    LUMO_LOGF(DEBUG, "{%* -> %*} Alignment done: tx=%*, ty=%*, rot=%*, error=%*") % exposureIndex %
        _referenceIndex % tx % ty % kept.angle % e;
    return RigidTransform::aboutImageCentre(exposure->rect, tx, ty, kept.angle);
}

}  // namespace lumo::kelda
