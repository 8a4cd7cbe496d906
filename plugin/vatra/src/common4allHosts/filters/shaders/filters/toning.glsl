// Split toning along the luminance. S0: the black-and-white image; S1: the saturation and S2:
// the hue (degrees) of the toning gradient, 64 x 64 tables, entry row x 64 + column for the
// luminance entry / 4095, value in the first channel. Gives the CPU kernel's result.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float toneStrengthLow;
uniform float toneStrengthHigh;

float entry(sampler2D table, int index, float k) {
    float row = floor(k / 64.0);
    vec2 texel = vec2(k - row * 64.0 + 0.5, row + 0.5);
    return texture2D(table, texel * source_scale[index] + source_trans[index]).r;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec3 rgb = texture2D(S0, pos * source_scale[0] + source_trans[0]).rgb;
    float L = 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b;
    float k = clamp(floor(L * 4095.0 + 0.5), 0.0, 4095.0);
    float s = entry(S1, 1, k) * max(toneStrengthLow, toneStrengthHigh);
    float hue = entry(S2, 2, k);
    float C = floor(hue / 60.0);
    float f = (hue - 60.0 * C) / 60.0;
    float p = L * (1.0 - s);
    float q = L * (1.0 - s * f);
    float u = L * (1.0 - (1.0 - f) * s);
    vec3 T;
    if (C < 1.0) {
        T = vec3(L, u, p);
    } else if (C < 2.0) {
        T = vec3(q, L, p);
    } else if (C < 3.0) {
        T = vec3(p, L, u);
    } else if (C < 4.0) {
        T = vec3(p, q, L);
    } else if (C < 5.0) {
        T = vec3(u, p, L);
    } else {
        T = vec3(L, p, q);
    }
    vec3 d = abs(rgb - L);
    float K = min(sqrt(8.0 * max(max(d.r, d.g), d.b)), 1.0);
    vec3 X;
    if (L > 0.999) {
        X = rgb;
    } else if (L < 0.001) {
        X = vec3(L);
    } else {
        vec3 v = max(rgb, vec3(0.001));
        float e = 1.0 / log(L);
        X = clamp(0.3 * vec3(pow(L, log(v.r) * e), pow(L, log(v.g) * e), pow(L, log(v.b) * e)) +
                      0.7 * rgb,
                  0.0, 1.0);
    }
    gl_FragColor = vec4(T * (1.0 - K) + X * K, 1.0);
}
