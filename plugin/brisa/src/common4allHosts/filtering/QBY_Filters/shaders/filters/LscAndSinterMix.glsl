// The local-structure-contrast mix: S0 the image, S1 and S2 the detail lanes (one channel).
// The CPU kernel's computation with its fast logarithm and its exponential in steps of 2^-12,
// so that both sides agree; the strengths arrive as fractions, the band weights with their
// factor, lane strengths times the common factor and both contrast exponents computed.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float strength0;
uniform float strength0_hi;
uniform float strength0_med;
uniform float strength0_low;
uniform float strength1;
uniform float strength1_hi;
uniform float strength1_med;
uniform float strength1_low;
uniform float totalStrength;
uniform float selectedChannel0;
uniform float selectedChannel1;
uniform float sinterStrucLscMode0;
uniform float sinterStrucLscMode1;
uniform float brightness;
uniform float contrast_gamma;
uniform float protectedGamma;
uniform float saturation;
uniform float protectShadows;
uniform float protectHighlights;
uniform float boostShadows;
uniform float boostHighlights;

const float kLow = 0.003921568;
const float kHigh = 0.99607843;

float fastLog2(float x) {
    float e = floor(log2(x));
    float m = x / exp2(e);
    if (m >= 2.0) {
        m *= 0.5;
        e += 1.0;
    } else if (m < 1.0) {
        m *= 2.0;
        e -= 1.0;
    }
    return (e - 1.0) +
           ((((-0.08329503 * m + 0.66381276) * m - 2.1817007) * m + 4.147838) * m - 1.5466553);
}

float fastExp2(float v) {
    return v < -127.0 ? 0.0 : exp2((floor(v * 4096.0) + 0.5) / 4096.0);
}

float fastLn(float x) {
    return fastLog2(x) * 0.6931472;
}

float fastPow(float x, float y) {
    if (x == 0.0) {
        return y == 0.0 ? 1.0 : 0.0;
    }
    return fastExp2(fastLog2(x) * y);
}

float clampL(float x) {
    return clamp(x, kLow, kHigh);
}

float tent(float centre, float v) {
    return max(0.0, abs(centre - v) * -3.411 + 1.0);
}

float bandWeight(float v, vec3 w) {
    float o = tent(0.8305, v);
    float m = tent(0.1954, v);
    return m * w.z + ((1.0 - o - m) * w.y + w.x * o);
}

float laneDetail(int mode, float lum, float p, vec3 w) {
    if (mode == 5) {
        float q = p < 0.5 ? 0.5 + (p - 0.5) * (protectShadows + 5.0) / 5.0
                          : 0.5 + (p - 0.5) * (protectHighlights + 2.5) / 2.5;
        return (lum - q) * bandWeight(q, w);
    }
    if (mode == 4) {
        return lum > 0.5 ? (1.0 - lum) * 2.0 * p + (lum - (1.0 - lum)) - lum : lum * 2.0 * p - lum;
    }
    if (mode == 6 || mode == 7) {
        return (p - lum) * (bandWeight(lum, w) * 0.2857);
    }
    return p - lum;
}

float luminanceExponent(float target, float lnLum) {
    float r = fastLn(clampL(target)) / lnLum;
    return r == r ? clamp(r, 0.125, 8.0) : 1.0;
}

float awayFromExtreme(float n) {
    float e = -30.0 * n;
    return e > -10.0 ? 1.0 - fastExp2(e * 1.442695) : 1.0;
}

vec3 mixChroma(vec3 c, int channel, float s, float lane) {
    vec3 y = clamp(vec3(0.299 * c.r + 0.587 * c.g + 0.114 * c.b,
                        -0.169 * c.r - 0.331 * c.g + 0.5 * c.b + 0.5,
                        0.5 * c.r - 0.419 * c.g - 0.081 * c.b + 0.5),
                   0.0, 1.0);
    if (channel == 2) {
        y.y = s * lane + y.y * (1.0 - s);
    } else {
        y.z = s * lane + y.z * (1.0 - s);
    }
    float u = y.y - 0.5;
    float v = y.z - 0.5;
    return clamp(vec3(y.x - 0.000927 * u + 1.402 * v, y.x - 0.344 * u - 0.714 * v,
                      y.x + 1.772 * u + 0.00099 * v),
                 0.0, 1.0);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec3 o = texture2D(S0, pos * source_scale[0] + source_trans[0]).rgb;
    float p0 = texture2D(S1, pos * source_scale[1] + source_trans[1]).r;
    float p1 = texture2D(S2, pos * source_scale[2] + source_trans[2]).r;
    int mode0 = int(sinterStrucLscMode0);
    int mode1 = int(sinterStrucLscMode1);
    int ch0 = int(selectedChannel0);
    int ch1 = int(selectedChannel1);

    float lum = 0.299 * o.r + 0.587 * o.g + 0.114 * o.b;
    float d0 = laneDetail(mode0, lum, p0, vec3(strength0_hi, strength0_med, strength0_low)) *
               strength0;
    float d1 = laneDetail(mode1, lum, p1, vec3(strength1_hi, strength1_med, strength1_low)) *
               strength1;
    float lnLum = fastLn(clampL(lum));
    float e0 = ch0 == 1 ? luminanceExponent(lum + d0, lnLum) : 1.0;
    float e1 = ch1 == 1 ? luminanceExponent(lum + d1, lnLum) : 1.0;
    float X = fastLn(e0) / 1.3862944;
    float Y = fastLn(e1) / 1.3862944;
    float Z = (X + Y) - brightness;
    bool ref0 = mode0 == 5;
    bool ref1 = mode1 == 5;
    if (!(ref0 && ref1)) {
        float excluded = ref0 ? X : (ref1 ? Y : 0.0);
        float pz = Z - excluded;
        float t = fastPow(lum, fastExp2(2.0 * pz));
        float k = pz > 0.0 ? max(0.0, 2.0 * (1.0 - t) - 1.0) * protectShadows
                           : max(0.0, 2.0 * t - 1.0) * protectHighlights;
        Z = pz * (1.0 - k) + excluded;
    }
    float e = fastPow(lum, fastExp2(2.0 * Z));

    bool upper = e > 0.5;
    float base = max(upper ? 2.0 - 2.0 * e : 2.0 * e, 0.0001);
    float cc = fastPow(base, contrast_gamma) * 0.5;
    float pc = fastPow(base, protectedGamma) * 0.5;
    if (upper) {
        cc = 1.0 - cc;
        pc = 1.0 - pc;
    }
    float h = upper ? abs(e - 0.333) / 0.667 * protectHighlights
                    : abs(e - 0.666) / 0.666 * protectShadows;
    float lumOut = cc * (1.0 - h) + pc * h;

    float ratio = (0.275 - (lumOut - 0.5) * (lumOut - 0.5)) / (0.275 - (lum - 0.5) * (lum - 0.5));
    ratio = ratio <= 5.0 ? ratio : 5.0;
    vec3 w = clamp((o - vec3(lum)) * ratio + vec3(lumOut), 0.0, 1.0);

    float chromaLane = 0.0;
    if (ch0 == 2 || ch0 == 3) {
        w = mixChroma(w, ch0, strength0, p0);
        chromaLane = 1.0;
    }
    if (ch1 == 2 || ch1 == 3) {
        w = mixChroma(w, ch1, strength1, p1);
        chromaLane = 1.0;
    }

    float az = awayFromExtreme(dot(o, o));
    vec3 wo = vec3(1.0) - o;
    float aw = awayFromExtreme(dot(wo, wo));

    float mean = ((w.g + w.r) + w.b) * 0.3333333;
    vec3 dev = w - vec3(mean);
    float chroma = (abs(dev.g) + abs(dev.r) + abs(dev.b)) * 0.5;
    if (chroma > 0.0) {
        if (ch0 == 4) {
            w = (vec3(mean) + dev * (1.0 - strength0)) + dev * ((p0 / chroma) * strength0);
        }
        if (ch1 == 4) {
            dev = w - vec3(mean);
            w = (vec3(mean) + dev * (1.0 - strength1)) + dev * ((p1 / chroma) * strength1);
        }
    }

    float m = 0.33333 * w.r + 0.33333 * w.g + 0.33333 * w.b;
    float sat = saturation + 1.0 - chromaLane * (1.0 - az * aw);
    w = vec3(m) + (w - vec3(m)) * sat;
    w = w * totalStrength + o * (1.0 - totalStrength);
    w = w * ((1.0 - boostHighlights * 0.25) - boostShadows * 0.25) + boostShadows * 0.25;
    gl_FragColor = vec4(clamp(w, 0.0, 1.0), 1.0);
}
