#pragma once

#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

// The raw pre-sharpening application's filter object: the sharpening filter object with raw
// pre-sharpening alone. Its record holds the raw pre-sharpening part, the display mode of
// "KSW_3_0.RawPresharpening.Inking" and the selection read under "RawPresharpening"; the
// creative and output parts stay as Init leaves them (no device), and the tile cache is
// never used. Bands, threads and preview buffers are the sharpening filter object's.
class KSW3FilterObjectRawPresharpening : public KSW3FilterObjectPreview {
public:
    KSW3FilterObjectRawPresharpening(keswick::TileCache* cache, DynamicParametersCommon* parameters,
                                     const wxSize& imageSize, const wxRect& filterRect, int mode);

    // Nothing for a null or foreign record.
    void CalculateFilterData(FilterData* data) override;
    // 2 the selection as an overlay, 3 as a mask, any other mode the sharpened image.
    lbError ApplyKSW3Filter(const KSW3FilterData* data, const lbImage* in, double scale,
                            lbImage* out) override;

protected:
    // The raw pre-sharpening margin alone; one that cannot be computed (an amount out of
    // range) leaves the rectangle as it is.
    void AddMargins(const KSW3FilterData& record, const lbRect& wanted, lbRect* needed,
                    double scale) override;
    // "BaseEffectSlider" when the selection is by control points with the effect switch on;
    // otherwise 100.
    long StrengthPercent(long effect, long method) const override;
};
