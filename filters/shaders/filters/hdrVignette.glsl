// Tessel's vignette. S0: the tone-mapped image; S1: the noise of each pixel, made by the CPU
// (this language level has no integer hash). The superellipse distance from vigVignetteCenter
// over vigDiameters in the norm vigShape, relative to the far corner, shades the band vigSize
// wide; the luminance is lifted or raised to a power and the chroma re-attached so that
// saturation holds. The CPU kernel's fast base-2 logarithm and power are rebuilt from exponent
// and mantissa (its 4096-step power table included), so the image follows the CPU's.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float vigStrength;
uniform float vigShape;
uniform float vigSize;
uniform float vigNorm;
uniform vec2 vigDiameters;
uniform vec2 vigVignetteCenter;

// log2(x) for x > 0: the exponent less one plus a quartic in the mantissa m in [1, 2).
float fastLog2(float x) {
    float e = floor(log2(x));
    float p = exp2(e);
    if (p > x) {
        e -= 1.0;
        p *= 0.5;
    } else if (p * 2.0 <= x) {
        e += 1.0;
        p *= 2.0;
    }
    float m = x / p;
    return e - 1.0 +
           ((((-0.0832950324 * m + 0.663812757) * m - 2.18170071) * m + 4.14783812) * m -
            1.5466553);
}

// 2^v as the table does it: the biased exponent and the top 12 bits of the mantissa of
// v * 2^23 + 127 * 2^23 (rounded to single precision), the mantissa taken at the middle of its
// 1/4096 step.
float fastExp2(float v) {
    float biased = v * 8388608.0 + 1065353216.0;
    float exponent = floor(biased / 8388608.0);
    float step = floor((biased - exponent * 8388608.0) / 2048.0);
    return exp2(exponent - 127.0) * exp2((step + 0.5) / 4096.0);
}

float powerOf(float x, float y) {
    if (x == 0.0) {
        return y == 0.0 ? 1.0 : 0.0;
    }
    return fastExp2(fastLog2(x) * y);
}

float axisTerm(float d) {
    return d != 0.0 ? fastExp2(fastLog2(d) * vigShape) : 0.0;
}

float shaped(float t) {
    if (t < 0.684) {
        return t * t / 0.684;
    }
    float q = 1.0 - (t - 0.684) / 0.31599998;
    return (1.0 - q * q) * 0.31599998 + 0.684;
}

float adjustedLuminance(float e, float L) {
    float L1 = e >= 0.0 ? (e * -0.1 + 1.0) * L : e * -0.05 + L;
    float g = 0.0625;
    float base = L1;
    if (!(2.0 * e < -127.0) && !(fastExp2(2.0 * e) < 0.0625)) {
        g = min(fastExp2(2.0 * e), 16.0);
        if (g > 8.0 && L1 < 0.01) {
            base = 0.01;
        }
    }
    if (!(base > 0.0)) {
        return 0.0;
    }
    float v = fastLog2(min(base, 1.0)) * g;
    return v < -127.0 ? 0.0 : fastExp2(v);
}

void main() {
    vec2 pixel = floor(gl_TexCoord[0].xy);
    vec4 c = texture2D(S0, (pixel + 0.5) * source_scale[0] + source_trans[0]);
    if (vigStrength == 0.0) {
        gl_FragColor = c;
        return;
    }
    float noise = texture2D(S1, (pixel + 0.5) * source_scale[1] + source_trans[1]).r;
    float L = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    vec2 d = abs(pixel - vigVignetteCenter) * (1.0 / vigDiameters);
    float u = fastExp2(0.99999988 / vigShape);
    float n = powerOf(axisTerm(d.x) + axisTerm(d.y), 1.0 / vigShape) * (1.0 / u) *
              (1.0 / vigNorm);
    float t = n > 1.0 - vigSize ? (n - (1.0 - vigSize)) * (1.0 / vigSize) : 0.0;
    float e = 0.0 - (noise * 0.003333 + shaped(t)) * vigStrength;
    float L2 = adjustedLuminance(e, L);
    float a = L2 - 0.5;
    float b = L - 0.5;
    float m = min((0.275 - a * a) / (0.275 - b * b), 5.0);
    vec3 v = L2 + (c.rgb - L) * m;
    vec3 held = vec3(v.r > 0.0 ? min(v.r, 1.0) : 0.0, v.g > 0.0 ? min(v.g, 1.0) : 0.0,
                     v.b > 0.0 ? min(v.b, 1.0) : 0.0);
    gl_FragColor = vec4(held, c.a);
}
