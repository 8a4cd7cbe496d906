// Mixes the two local-contrast lanes into the working image with the global tone, protect and
// boost settings and those of the control points. S0: the working image; S1, S2: lane 0 and
// lane 1 (one channel); S3: the denoised image; S4: the control-point parameter image, 8 x 64,
// one row per point. Gives the CPU kernel's result; the working image's alpha is kept. The
// "_hi", "_med" and "_low" strengths are bound but take no part, as on the CPU.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform sampler2D S4;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float strength0_orig;
uniform float strength0;
uniform float strength1_orig;
uniform float strength1;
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
uniform float handleCount;

const float kLow = 0.003921568;
const float kHigh = 0.99607843;

vec4 parameterPixel(float column, float row) {
    return texture2D(S4, vec2(column + 0.5, row + 0.5) * source_scale[4] + source_trans[4]);
}

// x^y for x >= 0, with 0^y = 1 for y = 0 and 0 otherwise.
float powZero(float x, float y) {
    if (!(x > 0.0)) {
        return y == 0.0 ? 1.0 : 0.0;
    }
    return exp2(log2(x) * y);
}

float exponentTerm(float target, float lg) {
    float r = clamp(log(clamp(target, kLow, kHigh)) / lg, 0.125, 8.0);
    return log(r) / 1.3862944;
}

vec3 toYcc(vec3 c) {
    return clamp(vec3(0.299 * c.r + 0.587 * c.g + 0.114 * c.b,
                      -0.169 * c.r - 0.331 * c.g + 0.5 * c.b + 0.5,
                      0.5 * c.r - 0.419 * c.g - 0.081 * c.b + 0.5),
                 0.0, 1.0);
}

vec3 fromYcc(vec3 y) {
    float u = y.y - 0.5;
    float v = y.z - 0.5;
    return clamp(vec3(y.x - 0.000927 * u + 1.402 * v, y.x - 0.344 * u - 0.714 * v,
                      y.x + 1.772 * u + 0.00099 * v),
                 0.0, 1.0);
}

vec3 replaceChroma(vec3 c, int channel, float strength, float lane) {
    vec3 y = toYcc(c);
    if (channel == 2) {
        y.y = y.y * (1.0 - strength) + strength * lane;
    } else {
        y.z = y.z * (1.0 - strength) + strength * lane;
    }
    return fromYcc(y);
}

float attenuation(float n) {
    float e = -30.0 * n;
    return e > -10.0 ? 1.0 - exp2(e * 1.442695) : 1.0;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 photo = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    vec3 inColour = photo.rgb;
    float lane0 = texture2D(S1, pos * source_scale[1] + source_trans[1]).r;
    float lane1 = texture2D(S2, pos * source_scale[2] + source_trans[2]).r;
    vec3 den = texture2D(S3, pos * source_scale[3] + source_trans[3]).rgb;
    vec2 pixel = floor(gl_TexCoord[0].xy);
    int channel0 = int(selectedChannel0);
    int channel1 = int(selectedChannel1);
    bool fixed0 = int(sinterStrucLscMode0) == 5;
    bool fixed1 = int(sinterStrucLscMode1) == 5;
    float b0 = strength0;
    float b1 = strength1;
    float g = 0.299 * inColour.r + 0.587 * inColour.g + 0.114 * inColour.b;

    float W = 1.3e-6;
    float El = 6.5e-7;
    vec4 sums = vec4(0.0);
    int count = int(clamp(handleCount, 0.0, 64.0));
    int active = 0;
    vec3 q = vec3(1.4691 * den.r + 0.63115 * den.g + 0.3348 * den.b,
                  -0.6856 * den.g - 4.2318 * den.b, -2.1159 * den.g - 0.7152 * den.b);
    for (int i = 0; i < 64; ++i) {
        if (i >= count) {
            break;
        }
        float row = float(i);
        if (parameterPixel(2.0, row).r == 0.0) {
            continue;
        }
        active += 1;
        vec4 place = parameterPixel(3.0, row);
        vec3 dc = abs(q - parameterPixel(4.0, row).rgb);
        float X = 156.0 * dc.x + 208.0 * dc.y + 208.0 * dc.z + length(place.xy - pixel) * place.z +
                  place.w;
        float w = 1.0 / (X * X * X);
        W += w;
        El += w * parameterPixel(1.0, row).r;
        sums += w * parameterPixel(0.0, row);
    }
    float d = 0.0;
    float Ab = 0.0;
    float As = 0.0;
    float Af = 0.0;
    if (active > 0) {
        float E = El / W;
        Ab = sums.x / W;
        float Ac = sums.y / W;
        As = sums.z / W;
        Af = sums.w / W;
        float pk = exp2(2.0 * Ac);
        float Ep = g;
        if (E > g) {
            Ep = E * powZero(max(0.00002, g / E), pk);
        } else {
            float room = 1.0 - E;
            float t = room > 0.0 ? max(0.00002, 1.0 - (g - E) / room) : 1.0;
            Ep = E + room * (1.0 - powZero(t, pk));
        }
        d = Ep - g;
    }

    float k0 = clamp(strength0_orig * Af + b0, 0.0, 1.0);
    float k1 = clamp(strength1_orig * Af + b1, 0.0, 1.0);
    float lg = log(clamp(g, kLow, kHigh));
    float ev0 = channel0 == 1 ? exponentTerm((lane0 - g) * k0 + g, lg) : 0.0;
    float ev1 = channel1 == 1 ? exponentTerm((lane1 - g) * k1 + g, lg) : 0.0;
    float ev2 = exponentTerm(d + g, lg);
    float U = ev0 + ev1 + ev2 - brightness - Ab;

    if (!(fixed0 && fixed1)) {
        float kept = fixed0 ? ev0 : (fixed1 ? ev1 : 0.0);
        float V = U - kept;
        float qv = powZero(g, exp2(2.0 * V));
        float w = V > 0.0 ? max(0.0, 2.0 * (1.0 - qv) - 1.0) * protectShadows
                          : max(0.0, 2.0 * qv - 1.0) * protectHighlights;
        U = V * (1.0 - w) + kept;
    }

    float y0 = clamp(g - U / 255.0, 0.0, 1.0);
    float f = powZero(y0, exp2(2.0 * U));
    bool hi = f > 0.5;
    float o = max(hi ? 2.0 - 2.0 * f : 2.0 * f, 0.0001);
    float A = 0.5 * powZero(o, contrast_gamma);
    float Bc = 0.5 * powZero(o, protectedGamma);
    if (hi) {
        A = 1.0 - A;
        Bc = 1.0 - Bc;
    }
    float wp = hi ? abs(f - 0.333) / 0.667 * protectHighlights
                  : abs(f - 0.666) / 0.666 * protectShadows;
    float Xv = A * (1.0 - wp) + Bc * wp;
    float ratio = min((0.275 - (Xv - 0.5) * (Xv - 0.5)) / (0.275 - (g - 0.5) * (g - 0.5)), 5.0);
    vec3 rgb = clamp(vec3(Xv) + ratio * (inColour - vec3(g)), 0.0, 1.0);

    bool chroma = false;
    if (channel0 == 2 || channel0 == 3) {
        rgb = replaceChroma(rgb, channel0, b0, lane0);
        chroma = true;
    }
    if (channel1 == 2 || channel1 == 3) {
        rgb = replaceChroma(rgb, channel1, b1, lane1);
        chroma = true;
    }
    vec3 inv = vec3(1.0) - inColour;
    float att = 1.0 - attenuation(dot(inColour, inColour)) * attenuation(dot(inv, inv));

    float mean = (rgb.r + rgb.g + rgb.b) * 0.3333333;
    float cm = (abs(rgb.r - mean) + abs(rgb.g - mean) + abs(rgb.b - mean)) * 0.5;
    if (cm > 0.0) {
        if (channel0 == 4) {
            rgb = vec3(mean) + (rgb - vec3(mean)) * ((1.0 - b0) + b0 * lane0 / cm);
        }
        if (channel1 == 4) {
            rgb = vec3(mean) + (rgb - vec3(mean)) * ((1.0 - b1) + b1 * lane1 / cm);
        }
    }

    float yq = (rgb.r + rgb.g + rgb.b) * 0.33333;
    float ks = max(0.0, (1.0 + saturation) - (chroma ? att : 0.0) + As);
    float keep = 1.0 - 0.25 * boostHighlights - 0.25 * boostShadows;
    vec3 v = vec3(yq) + (rgb - vec3(yq)) * ks;
    v = v * totalStrength + inColour * (1.0 - totalStrength);
    v = v * keep + 0.25 * boostShadows;
    gl_FragColor = vec4(clamp(v, 0.0, 1.0), photo.a);
}
