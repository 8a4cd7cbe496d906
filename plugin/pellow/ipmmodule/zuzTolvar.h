#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib-classic/thread/ThreadPool.h"
#include "plugin/pellow/ipmmodule/EffectStripe.h"
#include "plugin/pellow/ipmmodule/LSCTileInfo.h"
#include "plugin/pellow/ipmmodule/TileCache.h"
#include "plugin/pellow/ipmmodule/VelmStripe.h"
#include "plugin/pellow/ipmmodule/handle_params.h"
#include "plugin/pellow/ipmmodule/zuzFilterEx.h"

// The control-point filter "lumo::Velm". It reads the control points and global
// sliders from the host by name, turns them into per-point records and a global
// matrix, holds the lookup tables the kernels read, the tile caches and its worker
// pool, and renders Filter calls through the pixel variant the images select.
// Driven by one host thread, one call at a time.
class zuzTolvar : public zuzFilterEx {
public:
    static const _zuzEntryInfo ENTRYINFO;
    static const double TWOPI;

    // Control-point indices run from 0 to 999, so "HandleCount" is read as 0 to 1000.
    static constexpr int32_t kMaxControlPoints = 1000;
    // The status of a control-point index outside 0 to 999.
    static constexpr int32_t kBadIndex = 80;
    // The status of a rendering the host cancelled.
    static constexpr int32_t kAborted = -128;
    // The status of a rendering without the working images it needs: the host's
    // out-of-memory status.
    static constexpr int32_t kNoImage = -108;

    explicit zuzTolvar(_lumoHost* host);
    ~zuzTolvar() override;

    int32_t GetFilterBounds(ZUZ_CALL_GETFILTERBOUNDS* call) override;
    int32_t GetUIDescription(ZUZ_CALL_GETUIDESCRIPTION* call) override;
    int32_t PreFilter(ZUZ_CALL_PREFILTER* call) override;
    int32_t Filter(ZUZ_CALL_FILTER* call) override;
    int32_t PostFilter(ZUZ_CALL_POSTFILTER* call) override;
    int32_t GetPrefilterType(ZUZ_CALL_GETPREFILTERTYPE* call) override;
    // A colour picked for "UserColor[n]" sets control point n's sliders so that the
    // image colour under it moves there.
    int32_t UpdateParameter(ZUZ_CALL_UPDATEPARAMETER* call) override;

    void ResetFilter();
    int32_t GetControlPointCount(int32_t* count);
    int32_t GetControlPointPosition(int32_t i, lumoPoint* p);
    int32_t GetControlPointImageSize(int32_t i, lumoPoint* p);
    void CreateLevelsAndCurvesLut();

    // One variant P = lumoPixel<Impl, S, 3, B> of the rendering.
    template <class P>
    int32_t filter(ZUZ_CALL_FILTER* call);
    template <class P>
    int32_t filterToBlack(ZUZ_CALL_FILTER* call);
    // The adjusted image over the call's rectangle. 0, kAborted (the rectangle is then
    // partly rendered), or kNoImage before any pass when an image is missing.
    template <class P>
    int32_t render(ZUZ_CALL_FILTER* call);
    // The selection mask of the inked control points over the call's rectangle.
    // 0, kAborted (nothing written when cancelled before the output), or kNoImage.
    template <class P>
    int32_t filterInking(ZUZ_CALL_FILTER* call);

    // Every pixel of `rect` of `source` into the same pixel of the float
    // `destination`: luma and colour differences (Y, Cb, Cr) of the RGB samples on the
    // 16-bit scale, and from those the pseudo-Lab planes (L, a, b).
    template <class P>
    void rgb2YCrCb(_lumoImage* source, _lumoImage* destination, lumoRect* rect);
    template <class P>
    void YCrCb2pseudoLAB(_lumoImage* source, _lumoImage* destination, lumoRect* rect);

    // The rectangles of a tile's pre-processing, from the outside in: the converted
    // region, the regions of the first and second smoothing steps, and the output.
    void BuildPreprocessRects(const ZUZ_CALL_FILTER* call, lumoRect* conversion, lumoRect* first,
                              lumoRect* second, lumoRect* output) const;
    // The pre-processed image of the call's source over `output` into `prepImage`
    // (float planes). 0, kAborted, or kNoImage when an image is missing.
    template <class P>
    int32_t preprocess(ZUZ_CALL_FILTER* call, _lumoImage* prepImage, lumoRect* conversion,
                       lumoRect* first, lumoRect* second, lumoRect* output);
    // One smoothing step over the rows firstRow to lastRow of `destinationRect`.
    template <class Impl>
    void preprocessSingleStep(ZUZ_CALL_FILTER* call, _lumoImage* source, _lumoImage* destination,
                              lumoRect* sourceRect, lumoRect* destinationRect, int32_t step,
                              int32_t firstRow, int32_t lastRow);

    // The control points' values as the weighting stripes of `call` read them.
    template <class V>
    void BuildHandleVectors(const ZUZ_CALL_FILTER* call, vColorHandles<V>* out) const;
    // One band of the weighting pass.
    template <class P, class V>
    void velm_stripe(velm_loop_params<V> params);

    // One control point's sliders at full strength applied to `colour`, each channel
    // on 0 to 1.
    lumoColor transformPixel(const lumoColor& colour, const lumoColorHandle& handle) const;
    // The L1 distance of the modelled colour from `target`.
    double getColorDistance(const lumoColorHandle& handle, const lumoColor& image,
                            const lumoColor& target) const;
    // Sets hue, saturation, brightness, warmth, red, green and blue of `handle` to the
    // best setting found for moving `image` to `target`, and contrast to 0.
    void slidersFromImageColor(lumoColorHandle& handle, const lumoColor& image,
                               const lumoColor& target) const;
    // Refines the seven sliders from a setting at `distance`; the final distance.
    double iterateSliderValues(const lumoColor& image, const lumoColor& target, double distance,
                               lumoColorHandle& handle) const;

    // Separable Gaussian blurs of plane 0 over `rect`: of a float image, and of a
    // one-channel 16-bit image. A radius of -1 is trunc(3 sigma); 0 copies.
    template <class P>
    void gaussianBlur(_lumoImage* source, _lumoImage* destination, lumoRect* rect, float sigma,
                      int radius);
    template <class P>
    void gaussianBlur_uint16_1ch(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                                 float sigma, int radius);

    // The whole-image statistics of the local luminance: the first call of the pass
    // lays the grid, every call counts its band, the last one makes the transfer
    // functions and sets lscReady.
    void LscPreFilterFirst(ZUZ_CALL_PREFILTER* call);
    void LscPreFilterAll(ZUZ_CALL_PREFILTER* call);
    void LscPreFilterLast(ZUZ_CALL_PREFILTER* call);
    // The local-luminance plane of the call over R (computed over R2), borrowed from
    // the cache. 0 or kNoImage.
    template <class P>
    int32_t lsc(ZUZ_CALL_FILTER* call, _lumoImage*& plane, lumoRect* R, lumoRect* R2);
    // The unblurred plane over `region`, one band of rows per processor.
    template <class T>
    void LSC_joined(_lumoImage* input, _lumoImage* output, const lumoRect& region,
                    int32_t scaleDenominator);
    template <class T>
    void LSC_joined_interpolation(_lumoImage* input, _lumoImage* output, const lumoRect& rect,
                                  int32_t scaleDenominator, int32_t firstRow,
                                  int32_t lastRow) const;

    // One band of the effect pass into the call's destination.
    template <class P>
    void effect_stripe(effect_loop_params params);
    // The effects on one pixel: X the colour-corrected channels, C, S, T the contrast,
    // shadow and target codes, L the local luminance, K the structure amount, b0 and b1
    // the brightness term and its blur; `out` receives the three 11-bit levels after
    // the global contrast curve.
    void EffectPixel(int64_t (&X)[3], int32_t C, int32_t S, int32_t T, int32_t L, float K, float b0,
                     float b1, int32_t (&out)[3]) const;

    // The 3 x 3 matrix of a hue turn h (degrees), 1024 for 1.0.
    void HueMatrix(int32_t h, float* matrix) const;

    int32_t alignment;
    std::vector<handle_params> handleParams;
    int32_t handleParamsCount = 0;
    std::vector<lumoColor> handleColors;
    uint32_t inkingRequested = 0;
    bool applyHue = true, applyRed = true, applyGreen = true, applyBlue = true, applyWarmth = true,
         applyShadow = true;
    float globalMatrix[9] = {1024, 0, 0, 0, 1024, 0, 0, 0, 1024};
    float globalBrightness = 0, globalContrast = 0, globalSaturation = 0, globalRed = 0,
          globalGreen = 0, globalBlue = 0, globalWarmth = 0, globalHue = 0, globalStructure = 0,
          globalShadow = 0;
    std::unique_ptr<TileCache<TileCacheEntryPrep>> prepCache;
    std::unique_ptr<TileCache<TileCacheEntryLSC>> lscCache;
    std::unique_ptr<lumo::thread::ThreadPool> threadPool;
    int32_t histogram[3][256] = {};
    int32_t levelsCurvesLut[3][2048] = {};
    int32_t contrastCurve[2048] = {};
    bool prefilterReady = false;
    float hueWeights[720];
    float brightnessSurface[256][128];
    int32_t powerTable[257][257];
    int32_t shadowExponentTable[128][128];
    int32_t prefilterRectCount = 0;
    std::vector<lumoRect> prefilterRects;
    bool lscReady = false;
    LSCTileInfo lscTiles;
    std::vector<int32_t> lscHistograms;
    std::vector<uint16_t> lscTransfer;
    std::vector<int32_t> lscCenterX, lscCenterY;
    std::vector<uint16_t> lscFalloff;
    uint16_t lscReachX = 0, lscReachY = 0;
    std::vector<int32_t> lscTileOfColumn, lscTileOfRow;
    std::vector<std::vector<int32_t>> expTable;
    std::vector<std::vector<int32_t>> expSlopeTable;
    std::vector<std::vector<int32_t>> hermiteBasis;

private:
    template <class S>
    void LscCount(ZUZ_CALL_PREFILTER* call, const lumoRect& band);
    template <class Impl, class S>
    void EffectRows(const effect_loop_params& params);
    void BuildHueWeights();
    void BuildBrightnessSurface();
    void BuildShadowExponentTable();
    void BuildPowerTable();
    void BuildCurves();
    // Steps of the pre-filter call that reads every parameter.
    int32_t ReadControlPoints(const ZUZ_CALL_PREFILTER* call, int32_t count);
    void ReadGlobals();
    void BuildContrastCurve();
    void BuildGlobalMatrix();
};

extern "C" {
int zuzOpen();
void zuzClose();
_zuzFunctions* IPMGETFUNCTIONS();
_zuzFunctions* zuzGetFunctions();
}

zuzFilter* CreateFilterInstance(_lumoHost* host);
