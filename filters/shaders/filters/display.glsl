// Tessel's display: the 16-bit picture from the HDR image (S0: lightness and two opponent
// channels), the black-and-white point record (S2), the cross-scaled tone-mapped luminance
// (S3), the luminance (S4), the display curve (S5: position, value), the control points'
// common values (S6) and their brightness-change and display slider values (S7, S9). The
// brightness-change and display masks are formed per pixel from those tables, as bytes like
// the CPU's mask images. The cubic base-2 logarithm and power of the CPU kernels are rebuilt
// from the exponent and mantissa, so the image follows the CPU's within rounding.
uniform sampler2D S0;
uniform sampler2D S2;
uniform sampler2D S3;
uniform sampler2D S4;
uniform sampler2D S5;
uniform sampler2D S6;
uniform sampler2D S7;
uniform sampler2D S9;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];

uniform float activeControlPointCount;
uniform float cpGlobalStrength;
uniform float showPureHDR;
uniform float tonemapStrength;
uniform float ec;
uniform float structureStrength;
uniform float contrast;
uniform float saturation;
uniform float satModifier;
uniform float blackPoint;
uniform float whitePoint;
uniform float blacks;
uniform float whites;
uniform float showClippedShadows;
uniform float showClippedHighlights;
uniform float temperature;
uniform float tint;
uniform float debug;
uniform float showInkingMask;
uniform float disableAllControlPoints;

const float kTiny = 1.1754944e-38;
const float kEps = 1.1920929e-7;

float fastLog2(float x) {
    float a = abs(x);
    float e = -127.0;
    float m = a * 8.507059e37;
    if (a >= kTiny) {
        e = floor(log2(a));
        float p = exp2(e);
        if (p > a) {
            e -= 1.0;
            p *= 0.5;
        } else if (p * 2.0 <= a) {
            e += 1.0;
            p *= 2.0;
        }
        m = a / p - 1.0;
    }
    return ((0.164042473 * m - 0.606737614) * m + 1.44269502) * m + e;
}

float fastExp2(float v) {
    float n = floor(v);
    if (n < -126.0) {
        return 0.0;
    }
    float f = v - n;
    float p = ((0.0794415474 * f + 0.22741127) * f + 0.693147182) * f + 1.0;
    return p * exp2(n);
}

vec4 texel(sampler2D s, int i, vec2 pos) {
    return texture2D(s, pos * source_scale[i] + source_trans[i]);
}

float tableValue(sampler2D s, int i, float column, float row) {
    return texel(s, i, vec2(column + 0.5, row + 0.5)).r;
}

float clampTo(float v, float lo, float hi) {
    return v > lo ? (v < hi ? v : hi) : lo;
}

float cube(float v) {
    return v * v * v;
}

float sCurve(float q) {
    float t = q - 0.5;
    return t < 0.0 ? 0.5 - 2.0 * t * t : 2.0 * t * t + 0.5;
}

// A float as a 16-bit sample, truncated, for the unsigned 16-bit target.
float toWord(float v) {
    float w = v >= 65535.0 ? 65535.0 : (v > 0.0 ? floor(v) : 0.0);
    return w / 65535.0;
}

vec3 toProPhoto(vec3 xyz) {
    return vec3(1.34579682 * xyz.x - 0.266579837 * xyz.y - 0.0792170018 * xyz.z,
                -0.558259606 * xyz.x + 1.53833508 * xyz.y + 0.0199243706 * xyz.z,
                -0.00898786541 * xyz.x + 0.0162887871 * xyz.y + 0.992699146 * xyz.z);
}

vec2 curvePoint(float i) {
    return texel(S5, 5, vec2(i + 0.5, 0.5)).rg;
}

// Linear between the table's points, its first value below 0, its last segment continued.
float displayCurve(float v) {
    float t = v * 255.0;
    float floorT = floor(t);
    if (!(floorT >= 0.0)) {
        return curvePoint(0.0).y;
    }
    float f = t - floorT;
    float i0 = floorT < 256.0 ? floorT : 256.0;
    float i1 = f != 0.0 ? i0 + 1.0 : i0;
    if (i1 < 256.0) {
        return (1.0 - f) * curvePoint(i0).y + f * curvePoint(i1).y;
    }
    vec2 p254 = curvePoint(254.0);
    vec2 p255 = curvePoint(255.0);
    return p255.y + (p255.y - p254.y) / (p255.x - p254.x) * (v - p255.x);
}

// The toe-and-shoulder lightness curve of the black- and white-point sliders.
float lightnessCurve(float m) {
    float bp = (blackPoint - 0.5) * 2.0;
    float xT = bp >= 0.0 ? 0.1 + bp * 0.245 : 0.1 + bp * -0.08330024;
    float yT = bp >= 0.0 ? 0.1 + bp * 0.0725 : 0.1 + bp * -0.2666005;
    float wp = (whitePoint - 0.5) * 2.0;
    float xS = wp >= 0.0 ? 0.9 - 0.43599996 * wp : 0.9 - 0.030232556 * wp;
    float yS = wp >= 0.0 ? 0.9 + 0.016899228 * wp : 0.9 + 0.35 * wp;
    float yP = wp >= 0.0 ? 1.0 : 1.0 - xS + yS;
    float xP = 1.0;
    float t0 = 0.9 * xT;
    float t1 = 0.9 * xT + 0.1 * xS;
    float s0x = 0.9 * xS + 0.1 * xT;
    float s1x = 0.9 * xS + 0.1 * xP;
    if (m < t0) {
        return m * (yT / xT);
    }
    if (m < t1) {
        float a = 0.20000005 * (xS - 2.0 * xT);
        float bq = 0.20000005 * xT;
        float u = abs(a) > kEps ? (sqrt(bq * bq - (t0 - m) * 2.0 * a) - bq) / a
                                : (m - t0) / (t1 - t0);
        return u * u * 0.100000024 * yS + ((1.0 - u) * u * 0.20000005 + 0.9) * yT;
    }
    if (m < s0x) {
        return (m - xT) * ((yS - yT) / (xS - xT)) + yT;
    }
    if (m < s1x) {
        float a = 0.20000005 * (xT - 2.0 * xS + xP);
        float bq = 0.20000005 * (xS - xT);
        float u = abs(a) > kEps ? (sqrt(bq * bq - (s0x - m) * 2.0 * a) - bq) / a
                                : (m - s0x) / (s1x - s0x);
        return (u * u * yP + (1.0 - u) * (1.0 - u) * yT) * 0.100000024 +
               (u * 0.20000005 * (1.0 - u) + 0.9) * yS;
    }
    return (m - xP) * ((yP - yS) / (xP - xS)) + yP;
}

float softLevel(float p, float c) {
    float e = fastLog2(p / 0.09);
    return 0.09 * fastExp2(c * e / (abs(e) + c));
}

float contrastCurve(float i, float power) {
    if (i <= 127.0) {
        return 0.5 * pow(2.0 * i / 256.0, power);
    }
    return 1.0 - 0.5 * pow(2.0 - 2.0 * i / 256.0, power);
}

// Entry i of the contrast table: the curve, its last step continued past entry 256.
float contrastEntry(float i, float power) {
    if (i <= 256.0) {
        return contrastCurve(i, power);
    }
    return 1.0 + (i - 256.0) * (contrastCurve(256.0, power) - contrastCurve(255.0, power));
}

float contrastOutput(float v, float power) {
    float t = v * 256.0;
    float held = t > 0.0 ? (t < 258.0 ? t : 258.0) : 0.0;
    float j = floor(held);
    float f = (t > 0.0 ? t : 0.0) - j;
    float outValue = f * contrastEntry(j + 1.0, power) + (1.0 - f) * contrastEntry(j, power);
    return toWord(outValue * 65536.0);
}

// The falloff weight of a combined distance; indices past the table, and NaN, take its last
// entry, which is 0 in single precision.
float falloff(float index) {
    if (!(index < 50599.0)) {
        return 0.0;
    }
    float n = index > 0.0 ? floor(index) : 0.0;
    return 1000000.0 * pow(0.8706, min(n, 19.0)) * pow(0.9584, clamp(n - 19.0, 0.0, 20.0)) *
           pow(0.963, clamp(n - 39.0, 0.0, 20.0)) * pow(0.97, max(n - 59.0, 0.0));
}

// The soft knee from 0.7 to 1.3 of the control points' luminance.
float knee(float x) {
    float a = 0.7;
    float b = 1.3;
    float qa = 1.0 - b;
    float qb = -2.0 * a + a * a + b * b;
    float qc = a * a * (1.0 - b);
    float qs = 1.0 / ((a - b) * (a - b));
    float s = b - 0.1 * (b - a);
    if (x <= a) {
        return x;
    }
    if (x < s) {
        return (qb * x + qa * x * x + qc) * qs;
    }
    float offset = (a * a * (1.0 - b) + (s * qb + (1.0 - b) * s * s)) * qs;
    float slope = (2.0 * (1.0 - b) * s + qb) * qs;
    return (x - s) * slope + offset;
}

float maskByte(float v, float scale) {
    float s = v * scale + 0.5;
    return floor(s > 0.0 ? (s < 255.0 ? s : 255.0) : 0.0);
}

// The brightness-change mask (cp0) and the display mask (cp2) of a pixel, as byte values.
void masks(vec2 pixel, vec3 lab, out vec4 cp0, out vec4 cp2) {
    float G = (cpGlobalStrength + 0.5) * 1500.0;
    vec4 c0 = vec4(0.5 * G);
    vec4 c2 = vec4(0.5 * G, 0.5 * G, 0.5 * G, 0.0);
    float sum = 0.0;
    float g = knee(lab.x);
    float r = lab.x != 0.0 ? g / lab.x : 1.0;
    for (int k = 0; k < 64; ++k) {
        float row = float(k);
        if (row >= activeControlPointCount) {
            break;
        }
        float dl = abs(g - tableValue(S6, 6, 3.0, row));
        float da = abs(lab.y * r - tableValue(S6, 6, 4.0, row));
        float db = abs(lab.z * r - tableValue(S6, 6, 5.0, row));
        float dy = pixel.y - tableValue(S6, 6, 1.0, row);
        float dx = pixel.x - tableValue(S6, 6, 0.0, row);
        float chromaStrength = tableValue(S6, 6, 8.0, row);
        float index = da * chromaStrength +
                      (db * chromaStrength + tableValue(S6, 6, 7.0, row) * dl) +
                      sqrt(dy * dy + dx * dx) * tableValue(S6, 6, 2.0, row);
        float w = falloff(index);
        c0 += w * vec4(tableValue(S7, 7, 0.0, row), tableValue(S7, 7, 1.0, row),
                       tableValue(S7, 7, 2.0, row), tableValue(S7, 7, 3.0, row));
        c2 += w * vec4(tableValue(S9, 9, 0.0, row), tableValue(S9, 9, 1.0, row),
                       tableValue(S9, 9, 2.0, row), tableValue(S9, 9, 3.0, row));
        sum += w;
    }
    float total = sum + G;
    cp0 = vec4(maskByte(c0.x / total, 254.0), maskByte(c0.y / total, 254.0),
               maskByte(c0.z / total, 254.0), maskByte(c0.w / total, 254.0));
    cp2 = vec4(maskByte(c2.x / total, 254.0), maskByte(c2.y / total, 254.0),
               maskByte(c2.z / total, 254.0), maskByte(c2.w / total, 255.0));
}

// The HDR image itself, through the display curve or not.
vec3 pureHdr(vec3 lab, bool curve) {
    float gain = fastExp2(((ec - 1.0) * 10.0 + 5.0) / 3.0);
    float cs = saturation * 2.0 * gain * (curve ? 0.85 : 1.0);
    float lS = (1.0 - showClippedShadows) * 0.5;
    float lH = 1.0 - (1.0 - showClippedHighlights) * 0.5;
    if (showClippedShadows != 0.0 && lab.x < lS) {
        return vec3(0.0, 1.0, 1.0);
    }
    if (showClippedHighlights != 0.0 && lab.x > lH) {
        return vec3(1.0, 0.0, 1.0);
    }
    float m = gain * lab.x;
    vec3 rgb = toProPhoto(vec3(cube(max(m + 0.2 * cs * lab.y, kTiny)), cube(max(m, kTiny)),
                               cube(max(m - 0.5 * cs * lab.z, kTiny))));
    vec3 words;
    for (int k = 0; k < 3; ++k) {
        float v = curve ? displayCurve(rgb[k]) : rgb[k];
        words[k] = toWord(fastExp2(fastLog2(max(v, kTiny)) * 0.5555556) * 65536.0);
    }
    return words;
}

vec3 tonemapped(vec2 pos, vec2 pixel, vec3 lab) {
    vec4 cp0;
    vec4 cp2;
    masks(pixel, lab, cp0, cp2);
    float blackOut = tableValue(S2, 2, 1.0, 0.0);
    float midOut = tableValue(S2, 2, 2.0, 0.0);
    float whiteOut = tableValue(S2, 2, 3.0, 0.0);
    float span = min(max(whiteOut - blackOut, 5.0), 10.0);
    float ecShift = (ec - 0.5) * span;
    float x0 = fastExp2(blackOut - 0.5);
    float x1 = fastExp2(blackOut - 0.5 + ecShift);
    float kMid = clampTo(0.09 / (fastExp2(midOut) - x0), kTiny, 8.0);
    float power = pow(3.0, contrast - 0.5);
    float cs = (contrast - 0.5) * -0.4 + 1.0;

    float lightness = lab.x;
    float a = 0.85 * lab.y;
    float b = 0.85 * lab.z;
    float f = sqrt(a * a + b * b);
    float ua = a / (f + kTiny);
    float ub = b / (f + kTiny);
    float hue = clampTo(max(ub - ua, 1.386 * ua + 0.848 * ub), 0.0, 1.0);
    float mid = clampTo((0.8 - lightness) * 5.0, 0.0, 1.0) *
                clampTo((lightness - 0.2) * 5.0, 0.0, 1.0);
    float rel = clampTo((f / lightness - 0.4) * 5.0, 0.0, 1.0) * 0.2;
    float protect = 1.0 - hue * mid * rel;
    float ap = protect * a;
    float bp = protect * b;
    float ratio = clampTo((fastExp2(texel(S3, 3, pos).r) - x1) / fastExp2(texel(S4, 4, pos).r),
                          kTiny, 3.4028235e38);
    float m = lightnessCurve(lightness * fastExp2(fastLog2(ratio * kMid) / 3.0));
    float n = max(0.0, cp2.x * 0.007874016 + (2.0 * saturation - 1.0));
    float st = cp0.y * 0.03937008 + (structureStrength - 1.0) * 10.0;
    st = st < 0.0 ? st * 0.5 : st;
    float nn = n * (m / lightness) * cs * (st * 0.024 + 1.0);
    vec3 xyz = vec3(cube(max(m + 0.2 * nn * ap, kTiny)), cube(max(m, kTiny)),
                    cube(max(m - 0.5 * nn * bp, kTiny)));
    float p = xyz.y + kTiny;
    float w = cp2.z * 0.007874016 + (2.0 * whites - 2.0);
    float k = cp2.y * 0.007874016 + (2.0 * blacks - 2.0);
    float level = p;
    if (w != 0.0 && p >= 0.09) {
        level = w < 0.0 ? softLevel(p, 5.0 / (kEps - w))
                        : (p - 0.09) * (w * 0.39999998 + 1.0) + 0.09;
    } else if (k != 0.0 && p < 0.09) {
        level = k > 0.0 ? softLevel(p, 3.0 / (k + kEps))
                        : (p - 0.09) * (k * -0.39999998 + 1.0) + 0.09;
    }
    vec3 rgb = toProPhoto(xyz * (level / p));
    float warm = max(0.0, sCurve(cp0.z / 254.0) + temperature - 0.5);
    float hueShift = max(0.0, sCurve(cp0.w / 254.0) + tint - 0.5);
    vec3 gains = vec3(1.0);
    if (warm > 0.5) {
        float d = warm - 0.5;
        gains = vec3(1.0 + 2.4 * d, 1.0 + 1.46 * d, 1.0 - 0.54 * d);
    } else if (warm < 0.5) {
        float d = 0.5 - warm;
        gains = vec3(1.0 - 0.88 * d, 1.0, 1.0 + 2.46 * d);
    }
    if (hueShift > 0.5) {
        float d = hueShift - 0.5;
        gains.x *= 1.0 + d;
        gains.z *= 1.0 + 2.4 * d;
    } else if (hueShift < 0.5) {
        gains.y *= 1.0 + 1.8 * (0.5 - hueShift);
    }
    rgb *= gains;
    vec3 words;
    for (int c = 0; c < 3; ++c) {
        float v = displayCurve(rgb[c]);
        v = fastExp2(fastLog2(v) * 1.2);
        v = fastExp2(fastLog2(max(v, kTiny)) * 0.5555556);
        words[c] = contrastOutput(v, power);
    }
    bool anyBlack = words.x == 0.0 || words.y == 0.0 || words.z == 0.0;
    bool anyWhite = words.x == 1.0 || words.y == 1.0 || words.z == 1.0;
    if (showClippedShadows != 0.0 && anyBlack) {
        return vec3(0.0, 1.0, 1.0);
    }
    if (showClippedHighlights != 0.0 && anyWhite) {
        return vec3(1.0, 0.0, 1.0);
    }
    return words;
}

void main() {
    vec2 pixel = floor(gl_TexCoord[0].xy);
    vec2 pos = pixel + 0.5;
    vec3 lab = texel(S0, 0, pos).rgb;
    vec3 result;
    if (showInkingMask == 1.0) {
        vec4 cp0;
        vec4 cp2;
        masks(pixel, lab, cp0, cp2);
        result = vec3(cp2.w / 255.0);
    } else if (showPureHDR == 1.0) {
        result = pureHdr(lab, true);
    } else if (showPureHDR == 2.0) {
        result = pureHdr(lab, false);
    } else {
        result = tonemapped(pos, pixel, lab);
    }
    gl_FragColor = vec4(result, 1.0);
}
