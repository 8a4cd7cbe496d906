// The black-and-white conversion of one pixel, as the CPU kernel computes it, with the GPU's own
// exp2 and log2 in place of the CPU's table functions. S0: the colour input; S1: the denoised
// Y, Cb, Cr; S2 to S7: the sinter and structure detail images; S8: the soft-contrast image;
// S9: the film curve, 256 x 1; S10: the control-point parameter image, 8 x 99, one row per
// point. Sources the current values do not need are bound to a placeholder and get no weight.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform sampler2D S4;
uniform sampler2D S5;
uniform sampler2D S6;
uniform sampler2D S7;
uniform sampler2D S8;
uniform sampler2D S9;
uniform sampler2D S10;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];

uniform float globalBrightness;
uniform float hiBrightness;
uniform float medBrightness;
uniform float loBrightness;
uniform float adaptiveBrightness;
uniform float globalContrast;
uniform float contrastGamma;
uniform float protectedGamma;
uniform float adaptiveWP;
uniform float adaptiveBP;
uniform float softContrast;
uniform float globalStructure;
uniform float hiStructure;
uniform float medStructure;
uniform float loStructure;
uniform float fineStructure;
uniform float protectShadows;
uniform float protectHighlights;
uniform float colorFilterHue;
uniform float colorFilterStrength;
uniform float sensR;
uniform float sensYe;
uniform float sensG;
uniform float sensCy;
uniform float sensB;
uniform float sensMg;
uniform float vigStrength;
uniform float vigShape;
uniform float vigSize;
uniform float vigNorm;
uniform vec2 vigDiameters;
uniform vec2 vigVignetteCenter;
uniform vec4 beStrength;
uniform vec4 beBandLow;
uniform vec4 beBandHigh;
uniform vec4 beBandWidth;
uniform vec2 beImageSize;
uniform float handleCount;

vec4 at(sampler2D s, int i, vec2 pos) {
    return texture2D(s, pos * source_scale[i] + source_trans[i]);
}

vec4 parameterPixel(float column, float row) {
    return texture2D(S10, vec2(column + 0.5, row + 0.5) * source_scale[10] + source_trans[10]);
}

float curveEntry(float j) {
    return texture2D(S9, vec2(j + 0.5, 0.5) * source_scale[9] + source_trans[9]).r;
}

float fpow(float x, float y) {
    if (x == 0.0) {
        return y == 0.0 ? 1.0 : 0.0;
    }
    return exp2(log2(x) * y);
}

float fln(float x) {
    return log2(x) * 0.6931472;
}

float clampL(float v) {
    return clamp(v, 0.003921568, 0.99607843);
}

float clamp01(float v) {
    return clamp(v, 0.0, 1.0);
}

vec3 ycbcrToRgb(vec3 ycc) {
    float u = ycc.y - 0.5;
    float v = ycc.z - 0.5;
    return clamp(vec3(ycc.x - 0.000927 * u + 1.402 * v, ycc.x - 0.344 * u - 0.714 * v,
                      ycc.x + 1.772 * u + 0.00099 * v),
                 0.0, 1.0);
}

float ratio(float K, float lnK, float t) {
    return clamp(fln(clampL(K + t)) / lnK, 0.125, 8.0);
}

float structureCurve(float L, float strength, float s) {
    float w = abs(strength) > 1.0 ? 0.2 : 0.2 * abs(strength);
    L = L + w * clamp01(0.33 - L) * protectShadows;
    L = L - w * clamp01(L - 0.67) * protectHighlights;
    s = s + protectShadows * s * clamp01(0.33 - L);
    s = s + protectHighlights * s * clamp01(L - 0.67);
    return fpow(clamp(L, 0.00002, 1.0), exp2(2.0 * s));
}

float circular(float a, float b) {
    float d = abs(a - b);
    return min(d, 360.0 - d);
}

float colorExposure(vec3 c, float J) {
    float mx = max(max(c.r, c.g), c.b);
    float mn = min(min(c.r, c.g), c.b);
    float sat = mx == 0.0 ? 0.0 : 1.0 - mn / mx;
    float H = 0.0;
    if (mx != mn) {
        if (c.r >= c.g && c.r >= c.b) H = (c.g - c.b) * 60.0 / (mx - mn);
        if (c.g >= c.r && c.g >= c.b) H = (c.b - c.r) * 60.0 / (mx - mn) + 120.0;
        if (c.b >= c.r && c.b >= c.g) H = (c.r - c.g) * 60.0 / (mx - mn) + 240.0;
        if (H < 0.0) H += 360.0;
    }
    float sens[6];
    sens[0] = sensR;
    sens[1] = sensYe;
    sens[2] = sensG;
    sens[3] = sensCy;
    sens[4] = sensB;
    sens[5] = sensMg;
    float total = 0.0;
    for (int i = 0; i < 6; ++i) {
        float dc = circular(H, 60.0 * float(i));
        total += exp2(dc * dc / -1236.0 * 1.442695) * sens[i];
    }
    float q = cos(circular(H, colorFilterHue) * 0.017453292);
    if (q > 0.0) q *= 0.845;
    return J - (1.8 * mx) * sat * total - (2.0 * mx) * sat * (q * colorFilterStrength);
}

float contrastCurve(float L) {
    bool lower = L <= 0.5;
    float h = max(lower ? 2.0 * L : 2.0 - 2.0 * L, 0.0001);
    float p1 = 0.5 * fpow(h, contrastGamma);
    float p2 = 0.5 * fpow(h, protectedGamma);
    float c1 = lower ? p1 : 1.0 - p1;
    float c2 = lower ? p2 : 1.0 - p2;
    float w = lower ? abs(L - 0.666) / 0.666 * protectShadows
                    : abs(L - 0.333) / 0.667 * protectHighlights;
    return c1 * (1.0 - w) + c2 * w;
}

float edgeCurve(float z) {
    if (z < 0.5) {
        return z == 0.0 ? 0.0 : 0.5 * fpow(2.0 * z, 1.6);
    }
    float w = (z - 0.5) / -0.501 + 1.0;
    return w == 0.0 ? 1.0 : 1.0 - 0.5 * fpow(w, 1.6);
}

float band(float t, float low, float high, float width) {
    if (t > high) return 0.0;
    return t < low ? 1.0 : 1.0 - (t - low) / width;
}

// The dither's 32-bit unsigned arithmetic, exact in floats: a value is four bytes (x lowest),
// every intermediate stays below 2^24.
vec4 carryBytes(vec4 s) {
    vec4 r;
    r.x = mod(s.x, 256.0);
    s.y += floor(s.x / 256.0);
    r.y = mod(s.y, 256.0);
    s.z += floor(s.y / 256.0);
    r.z = mod(s.z, 256.0);
    s.w += floor(s.z / 256.0);
    r.w = mod(s.w, 256.0);
    return r;
}

vec4 mulBytes(vec4 a, vec4 k) {
    return carryBytes(vec4(a.x * k.x, a.y * k.x + a.x * k.y, a.z * k.x + a.y * k.y + a.x * k.z,
                           a.w * k.x + a.z * k.y + a.y * k.z + a.x * k.w));
}

vec4 addBytes(vec4 a, vec4 b) {
    return carryBytes(a + b);
}

vec4 xorBytes(vec4 a, vec4 b) {
    vec4 r = vec4(0.0);
    float bit = 1.0;
    for (int i = 0; i < 8; ++i) {
        r += abs(mod(floor(a / bit), 2.0) - mod(floor(b / bit), 2.0)) * bit;
        bit *= 2.0;
    }
    return r;
}

// a >> n for n below 8.
vec4 shiftBytes(vec4 a, float n) {
    float d = exp2(n);
    float up = 256.0 / d;
    return floor(a / d) + vec4(mod(a.y, d), mod(a.z, d), mod(a.w, d), 0.0) * up;
}

vec4 bytesOf(float v) {
    return carryBytes(vec4(v, 0.0, 0.0, 0.0));
}

// The low ten bits.
float low10(vec4 a) {
    return a.x + mod(a.y, 4.0) * 256.0;
}

float dither(float x, float y) {
    vec4 r = mulBytes(bytesOf(y), vec4(1.0, 4.0, 0.0, 0.0));
    r = xorBytes(r, shiftBytes(r, 6.0));
    vec4 h = mulBytes(addBytes(bytesOf(x), r), vec4(1.0, 4.0, 0.0, 0.0));
    h = xorBytes(h, shiftBytes(h, 6.0));
    h = mulBytes(h, vec4(9.0, 0.0, 0.0, 0.0));
    h = xorBytes(h, shiftBytes(vec4(h.y, h.z, h.w, 0.0), 3.0));
    float qa = low10(mulBytes(h, vec4(1.0, 128.0, 0.0, 0.0)));
    vec4 a = addBytes(mulBytes(h, vec4(13.0, 230.0, 31.0, 179.0)), vec4(95.0, 243.0, 110.0, 60.0));
    float qb = low10(a);
    float qc = low10(addBytes(mulBytes(a, vec4(13.0, 102.0, 25.0, 0.0)), vec4(95.0, 3.0, 0.0, 0.0)));
    return (qa + qb + qc) / 3069.0 - 0.5;
}

float vignetteTerm(vec2 P) {
    float ay = fpow(abs(P.y - vigVignetteCenter.y) / vigDiameters.y, vigShape);
    float ax = fpow(abs(P.x - vigVignetteCenter.x) / vigDiameters.x, vigShape);
    float d = fpow(ax + ay, 1.0 / vigShape) / exp2(1.0 / vigShape) / vigNorm;
    float inner = 1.0 - vigSize;
    float v = d > inner && vigSize > 0.0 ? (d - inner) / vigSize : 0.0;
    float knee = 0.684;
    float tail = 0.31599998;
    float g;
    if (v < knee) {
        g = (v / knee) * (v / knee) * knee;
    } else {
        float w = 1.0 - (v - knee) / tail;
        g = (1.0 - w * w) * tail + knee;
    }
    float n = dither(P.x, P.y);
    return (n * 0.013333 + g) * vigStrength;
}

float edgeTerm(vec2 P) {
    vec2 size = beImageSize;
    float top = band(P.y / size.y, beBandLow.z, beBandHigh.z, beBandWidth.z);
    float bottom = band((size.y - P.y) / size.y, beBandLow.w, beBandHigh.w, beBandWidth.w);
    float left = band(P.x / size.x, beBandLow.x, beBandHigh.x, beBandWidth.x);
    float right = band((size.x - P.x) / size.x, beBandLow.y, beBandHigh.y, beBandWidth.y);
    return 2.0 * edgeCurve(top) * beStrength.z + 2.0 * edgeCurve(bottom) * beStrength.w +
           2.0 * edgeCurve(left) * beStrength.x + 2.0 * edgeCurve(right) * beStrength.y;
}

float gauss(float q) {
    return exp2(q * 1.442695);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec2 P = floor(gl_TexCoord[0].xy);
    vec3 rgb = at(S0, 0, pos).rgb;
    vec3 D = at(S1, 1, pos).rgb;
    float c = 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b;
    vec3 chroma = ycbcrToRgb(vec3(c, D.y, D.z));
    float hiC = max(max(chroma.r, chroma.g), chroma.b) - c;
    float loC = min(min(chroma.r, chroma.g), chroma.b) - c;
    float s2 = at(S2, 2, pos).r - c;
    float s3 = at(S3, 3, pos).r - c;
    float s4 = at(S4, 4, pos).r - c;
    float s5 = at(S5, 5, pos).r - c;
    float s6 = at(S6, 6, pos).r - c;
    float s7 = at(S7, 7, pos).r - c;
    float S8 = at(S8, 8, pos).r;
    float ov = c > 0.5 ? (1.0 - c) * 2.0 * S8 + (c - (1.0 - c)) : (c + c) * S8;

    float AB = adaptiveBrightness;
    float hiGain = AB < 0.0 ? 0.0 : min(0.666 * AB, 0.666);
    float loGain = AB > 0.0 ? 0.0 : min(-0.666 * AB, 0.666);
    float wpOff = AB < 0.0 ? 0.0 : min(0.25 * AB, 0.25);
    float bpOff = AB > 0.0 ? 0.0 : min(-0.25 * AB, 0.25);
    float A2 = 0.2 * abs(AB);

    vec4 Pv = vec4(0.0, 0.0, 0.0000005, 0.0);
    vec4 Q = vec4(0.0);
    bool pointsOn = false;
    int count = int(clamp(handleCount, 0.0, 99.0));
    if (count > 0) {
        vec3 f = vec3(1.4691 * D.x + 0.63115 * D.y + 0.3348 * D.z,
                      -0.6856 * D.y - 4.2318 * D.z,
                      -2.1159 * D.y - 0.7152 * D.z);
        float total = 0.000001;
        for (int i = 0; i < 99; ++i) {
            if (i >= count) {
                break;
            }
            float row = float(i);
            if (parameterPixel(2.0, row).r == 0.0) {
                continue;
            }
            pointsOn = true;
            vec4 place = parameterPixel(3.0, row);
            vec3 u = parameterPixel(4.0, row).rgb;
            float d = ((abs(f.z - u.z) * 160.0 + (abs(f.y - u.y) * 160.0 + abs(f.x - u.x) * 120.0)) +
                       length(place.xy - P) * place.z) + place.w;
            float w = 1.0 / (d * d * d);
            Pv += w * parameterPixel(0.0, row);
            Q += w * parameterPixel(1.0, row);
            total += w;
        }
        if (pointsOn) {
            Pv /= total;
            Q /= total;
        } else {
            Pv = vec4(0.0, 0.0, 0.0000005, 0.0);
        }
    }
    float wp = clamp(Q.x + adaptiveWP, 0.0, 2.0);
    float bp = clamp(Q.y + adaptiveBP, 0.0, 2.0);
    float m = min(wp, bp);
    float wpX = clamp(wpOff + (wp - m), 0.0, 2.0);
    float bpX = clamp(bpOff + (bp - m), 0.0, 2.0);
    float St = Pv.w + globalStructure;
    float Ft = Q.z + fineStructure;

    float d8 = 0.0;
    if (pointsOn) {
        float v = Pv.z;
        float k = exp2(2.0 * Pv.y);
        float cc;
        if (v > c) {
            cc = v * fpow(max(0.00002, c / v), k);
        } else {
            float room = 1.0 - v;
            float t = room > 0.0 ? max(0.00002, 1.0 - (c - v) / room) : 1.0;
            cc = v + (1.0 - fpow(t, k)) * room;
        }
        d8 = cc - c;
    }

    float J = -(0.2 * AB + globalBrightness) - Pv.x;
    if (vigStrength != 0.0) {
        J -= vignetteTerm(P);
    }
    if (beStrength != vec4(0.0)) {
        J += edgeTerm(P);
    }
    float K = J > 0.0 ? (J * -0.1 + 1.0) * c : c;
    float lnK = fln(clampL(K));
    float r9 = ratio(K, lnK, (ov - c) * softContrast);
    float rS = ratio(K, lnK, s6 * St);
    float product = ratio(K, lnK, hiC * hiGain) * ratio(K, lnK, loC * loGain) *
                    ratio(K, lnK, s2 * A2) * ratio(K, lnK, s3 * m) * ratio(K, lnK, s4 * wpX) *
                    ratio(K, lnK, s5 * bpX) *
                    ratio(K, lnK, s7 * ((Ft + A2) + 0.25 * softContrast)) *
                    ratio(K, lnK, d8) * (r9 * r9);
    J += fln(product) / 1.3862942;

    if (colorFilterStrength != 0.0 || sensR != 0.0 || sensYe != 0.0 || sensG != 0.0 ||
        sensCy != 0.0 || sensB != 0.0 || sensMg != 0.0) {
        J = colorExposure(ycbcrToRgb(D), J);
    }
    float pf = J > 0.0 ? (1.0 - K) * protectShadows : K * protectHighlights;
    J = J * (1.0 - pf);
    float e = clamp(exp2(2.0 * J), 0.0625, 16.0);
    float floorK = e > 8.0 ? 0.01 : 0.00002;
    float L = fpow(K < floorK ? floorK : K, e);
    L = structureCurve(L, St, fln(rS) / 1.3862944);
    if (globalContrast != 0.0) {
        L = contrastCurve(L);
    }
    if (!(L == L)) {
        L = 0.0;
    }
    // The film curve; the lookup is the identity ramp while the film section is off.
    if (L <= 0.0) {
        L = curveEntry(0.0);
    } else if (L >= 1.0) {
        L = curveEntry(255.0);
    } else {
        float x = 255.0 * L;
        float a = floor(x);
        float b = ceil(x);
        L = a == b ? curveEntry(a) : curveEntry(a) * (b - x) + (x - a) * curveEntry(b);
    }
    if (loBrightness != 0.0 || medBrightness != 0.0 || hiBrightness != 0.0) {
        float Z = L;
        float dz = -(gauss(Z * Z * -12.0) * loBrightness) -
                   gauss((Z - 0.5) * (Z - 0.5) * -2.5) * medBrightness -
                   gauss((Z - 1.0) * (Z - 1.0) * -12.0) * hiBrightness;
        float pz = dz > 0.0 ? (1.0 - Z) * protectShadows : Z * protectHighlights;
        dz = dz * (1.0 - pz);
        L = fpow(clamp(Z, 0.00002, 1.0), exp2(2.0 * dz));
    }
    if (hiStructure != 0.0 || medStructure != 0.0 || loStructure != 0.0) {
        float Z = L;
        float sz = gauss((Z - 1.0) * (Z - 1.0) * -12.0) * hiStructure +
                   (gauss((Z - 0.5) * (Z - 0.5) * -15.0) * medStructure +
                    gauss(Z * Z * -12.0) * loStructure);
        float r = clamp(fln(clampL(s6 * sz + Z)) / fln(clampL(Z)), 0.125, 8.0);
        L = structureCurve(Z, sz, fln(r) / 1.3862944);
    }

    vec3 result = vec3(L);
    float a = Q.w * 1.25 - 0.125;
    if (a > 0.0) {
        float amount = min(a, 1.0);
        vec3 relit;
        if (c > 0.999) {
            relit = rgb * (L / c);
        } else if (c < 0.001) {
            relit = vec3(L);
        } else {
            vec3 v = max(rgb, vec3(0.001));
            float lnC = fln(c);
            relit = clamp(0.3 * vec3(fpow(L, fln(v.r) / lnC), fpow(L, fln(v.g) / lnC),
                                     fpow(L, fln(v.b) / lnC)) + v * (0.7 * L / c),
                          0.0, 1.0);
        }
        result = result * (1.0 - amount) + relit * amount;
    }
    gl_FragColor = vec4(result, 1.0);
}
