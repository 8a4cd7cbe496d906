/*
 * Composes an instant-photo look from the image and three helper images. PolaroidTransferFilterCPU
 * wires the graph: noise and its blur give the paper texture, the border map and its blur give
 * masks, and a wide blur gives the smeared image. The per-pixel stage receives these as numbered
 * sources, and its mapRows combines them row by row. The two protections select a cached curve
 * made by createData, while the other settings arrive in `kernel` with each call. Source names and
 * orders must agree between the graph, the stage's constructor and mapRows.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PolaroidTransfer.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre1.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre2.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace {

// The radii of the stages as fractions of the diagonal: 1, 0.5 and 40 pixels on a diagonal of
// 4635.862.
constexpr float kDiagonal = 4635.862f;
constexpr float kTextureBlur = 0.00021570962f;
constexpr float kBorderBlur = 0.00010785481f;
constexpr float kImageBlur = 0.008628385f;

}  // namespace

namespace polaroidtransfer {

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t tex = kernel[0];
    const int32_t oc = kernel[1];
    const int32_t k = kernel[2] + 20;
    const int32_t sm = kernel[3];
    const int32_t tearOff = 10 * kernel[4];
    const int32_t* texture = rows.source(1);
    // Two columns left and one row up, held at the level's first column and row.
    const int32_t* textureBefore = rows.source(1, 1) - 2 * 3;
    const int32_t* border = rows.source(2);
    const int32_t* blurred = rows.source(3);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* px = rows.rgb + 3 * i;
        const int32_t* q = texture + 3 * i;
        const int32_t* qb = textureBefore + 3 * i;
        const int32_t* pb = border + 3 * i;
        const int32_t* bl = blurred + 3 * i;
        const int32_t u = tearOff - pb[1];
        // With u = 0 the overlay `a` is 0 and `bv` is 750, so `tear` is -750, the darkest line of
        // the tear. It fades to 0 at u = -250 on one side and from u = 108 on the other, where 10
        // * u overtakes 3 * u + 750. Further in, `a` grows to 2048 and lightens the picture
        // through the a / 4 and a / 3 terms below.
        const int32_t a = std::clamp(10 * u, 0, 2048);
        const int32_t bv = std::min(3 * u + 750, 2047);
        const int32_t tear = bv >= a ? a - bv : 0;
        // The picture's share in percent: red 1024 or less in the border map gives 0, 1057 gives
        // 99 and 1058 or more gives 100, so the edge is narrow but not hard.
        const int32_t mask = std::clamp(3 * pb[0] - 3072, 0, 100);
        const int32_t dn = std::max(0, 10 * pb[2] - 10240);
        // White (2047) while the map's blue is at most 1024, then falling steeply: blue 1044 gives
        // dn = 200 and 1447.
        const int32_t outer = 2047 - 3 * std::min(dn, 2048);
        int32_t p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = protection(px[c]);
        }
        const int32_t avg = (p[0] + p[1]) >> 1;
        // The negative divisor makes this minus the grey of red and green, weighted between the
        // sharp pixel and its blurred copy by `sm`. It cancels the brightness of the `bl[c]` added
        // below, so mainly the blurred colour remains.
        const int32_t mix = ((p[0] + p[1]) * sm + (bl[0] + bl[1]) * (100 - sm)) / -200;
        int32_t colour[3];
        int32_t e[3];
        for (int c = 0; c < 3; ++c) {
            // Where sharp and blurred pixels agree, the colour difference counts twice, so k = 70
            // (saturation 50) keeps the colour: red 1200 and green 1000 give 1100 + 200 * 70 / 140
            // = 1200. At k = 90 the same red becomes 1228.
            colour[c] = avg + ((p[c] - avg + mix + bl[c]) * k) / 140;
            e[c] = ((q[c] - qb[c]) * tex) / 150;
        }
        // The negative divisor subtracts up to half of a picture channel from the outer tone, so
        // at 100 percent outer colour a value of 1000 takes 500 away.
        const int32_t outerR = (colour[0] * oc) / -200;
        const int32_t outerG = (colour[2] * oc) / -200;
        const int32_t outerB = (colour[1] * oc) / -200;
        // Red and blue of the picture are damped to 19/20 and 16/20 while green stays whole. The
        // emboss is added after the blend, so the paper texture covers picture and outer area
        // alike.
        px[0] =
            ((((colour[0] + tear + a / 4) * mask * 19) / 20) + (outerR + outer) * (100 - mask)) /
                100 +
            e[0];
        px[1] = ((colour[1] + tear + a / 3) * mask + (outerG + outer) * (100 - mask)) / 100 + e[1];
        px[2] =
            ((((colour[2] + tear + a / 3) * mask * 16) / 20) + (outerB + outer) * (100 - mask)) /
                100 +
            e[2];
    }
}

}  // namespace polaroidtransfer

PolaroidTransferFilterBaseCPU::PolaroidTransferFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    // These become sources 1 to 3 in mapRows, in this order. The reach (2, 1) matches the emboss,
    // which reads two columns left and one row up.
    addToneSource("blurredImagePre1", lumo::math::Vec2i(2, 1));
    addToneSource("blurredImagePre2");
    addToneSource("blurredImage");
    const ParameterSpec table[] = {
        {"texture", 0.34f, 0.0f, 1.0f},        {"outerColor", 0.0f, 0.0f, 1.0f},
        {"saturation", 0.7f, 0.0f, 1.0f},      {"smear", 0.69f, 0.0f, 1.0f},
        {"tearOff", 0.0f, 0.0f, 1.0f},         {"protect_shadows", 0.0f, 0.0f, 1.0f},
        {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The protections form the key because they shape the table built in createData; the other
    // settings act per pixel and need no rebuild.
    setKeyParameters({String("protect_shadows"), String("protect_hilights")});
    setKernelParameters({String("texture"), String("outerColor"), String("saturation"),
                         String("smear"), String("tearOff")});
}

ColourEffectData* PolaroidTransferFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    auto* data = new polaroidtransfer::QBYPreprocessData();
    data->protection.setRamp(0, 100 - ps / 4 - ph / 2);
    data->protection.add(5 * ps);
    // The arc is derived from what the table now gives at 1024, so it must follow the ramp and the
    // offset. Protections of 40 and 20 give the ramp 80 and the offset 200 beforehand.
    data->protection.addArc((1024 - data->protection(1024)) / 2);
    data->protection.clamp();
    return data;
}

PolaroidTransferFilterCPU::PolaroidTransferFilterCPU(bool cacheTiles) : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    const lumo::filtering::ParameterSpec own[] = {{"border", 0.0f, 0.0f, 1.0f}};
    lumo::filtering::addParameters(*this, own);
    _noise = Polaroid_Pre1::create(true);
    connectInput(_noise, String("inputImage"), 0);
    _textureBlur = addBlurStage(*this, kTextureBlur, _noise);
    _border = Polaroid_Pre2::create(true);
    connectInput(_border, String("inputImage"), 0);
    _borderBlur = addBlurStage(*this, kBorderBlur, _border);
    // The border widens the blur of its map from half a pixel to two and a half.
    mapParameter(String("border"), _borderBlur, String("blurRadius"), Transform([](Values v) {
                     // At border 0 this equals kBorderBlur, the radius the stage was created with;
                     // border 0.4 gives 1.3 pixels on the reference diagonal.
                     v[0] = ((v[0] * 100.0f) / 50.0f + 0.5f) / kDiagonal;
                     return v;
                 }));
    _imageBlur = addBlurStage(*this, kImageBlur);
    _base = makeSharedFilter(new PolaroidTransferFilterBaseCPU(cacheTiles));
    connectInput(_base, String("inputImage"), 0);
    // The names are those the per-pixel stage declared with addToneSource; they decide which
    // helper image mapRows sees under which number.
    connect(_base, String("blurredImagePre1"), _textureBlur);
    connect(_base, String("blurredImagePre2"), _borderBlur);
    connect(_base, String("blurredImage"), _imageBlur);
    mapParameter(String("originalWidth"), _noise);
    mapParameter(String("originalWidth"), _border);
    mapParameter(String("originalWidth"), _base);
    mapParameter(String("originalHeight"), _base);
    // "border" drives two stages: the shape of the map here and the radius of its blur above.
    mapParameter(String("border"), _border);
    mapParameters(*this, _base,
                  {"texture", "outerColor", "saturation", "smear", "tearOff", "protect_shadows",
                   "protect_hilights"});
    setResultFilter(_base);
}

PolaroidTransferFilterCPU::~PolaroidTransferFilterCPU() = default;

lumo::filtering::SharedFilter PolaroidTransferFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new PolaroidTransferFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
