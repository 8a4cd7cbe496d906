// Applies per-tile transfer functions at the image's own resolution (the tile transfer
// function filter's GPU half). S0: the colour image; S1: one table of histogramWidth entries per
// tile, one row per tile row. Gives the CPU kernel's result: a positional dither, the tables of
// the pixel's tile and its neighbours blended at its luminance with Gaussian weights, the slope
// damping and structure curve of the modes, luminance or colour output.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec2 tileSize;
uniform float histogramWidth;
uniform float structureStrength;
uniform float structureSpread;
uniform vec2 histogramImageSize;
uniform float noiseAmount;

float entry(vec2 tile, float j) {
    vec2 texel = vec2(tile.x * histogramWidth + j + 0.5, tile.y + 0.5);
    return texture2D(S1, texel * source_scale[1] + source_trans[1]).r;
}

float wave(float t) {
    return sin(7.0 * t + 1.4) + sin(13.0 * t + 2.6) + sin(19.0 * t + 1.2);
}

float fastExp(float z) {
    return exp2(z * 1.442695);
}

// The table's value at L; `slope` its slope.
float sampleTable(vec2 tile, float L, out float slope) {
    float last = histogramWidth - 1.0;
    float pos = last * L;
    float m = floor(floor(pos * 65536.0 + 0.5) / 65536.0);
    float f = pos - m;
    float m1 = clamp(m, 0.0, last);
    float m2 = min(m + 1.0, last);
#if TILE_TRANSFER_MODE
    float t0 = entry(tile, max(m - 1.0, 0.0));
    float t1 = entry(tile, m1);
    float t2 = entry(tile, m2);
    float t3 = entry(tile, min(m + 2.0, last));
    vec4 T = vec4(t0, t1, t2, t3);
    vec4 d = vec4(1.0 + f, f, f - 1.0, f - 2.0);
    vec4 w = vec4(fastExp(-0.64 * d.x * d.x), fastExp(-0.64 * d.y * d.y),
                  fastExp(-0.64 * d.z * d.z), fastExp(-0.64 * d.w * d.w)) - fastExp(-2.56);
    float weights = w.x + w.y + w.z + w.w;
    slope = -1.28 * dot(d * T, w * w) / weights;
    return dot(T, w) / weights;
#else
    float a = entry(tile, m1);
    slope = entry(tile, m2) - a;
    return a + f * slope;
#endif
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec3 rgb = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]).rgb;
    float n = wave(wave(pos.y + 0.1) + wave(pos.x + 0.1)) / 2.5;
    rgb = noiseAmount > 0.0 ? clamp(rgb + n * 1.5 / 256.0, 0.0, 1.0) : rgb;
    float L = clamp(0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b, 0.0, 1.0);

    vec2 lastTile = vec2(floor(histogramImageSize.x / histogramWidth), histogramImageSize.y) - 1.0;
    vec2 t = pos / max(tileSize, vec2(1.0));
    vec2 tile = floor(t);
    vec2 fr = t - tile;
    float sum = 0.0;
    float weights = 0.0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            vec2 d = fr - vec2(float(dx), float(dy)) - 0.5;
            float e = -2.0 * dot(d, d);
            if (e <= -4.5) {
                continue;
            }
            float w = fastExp(e) - fastExp(-4.5);
            vec2 neighbour = clamp(tile + vec2(float(dx), float(dy)), vec2(0.0), lastTile);
            float slope;
            float a = sampleTable(neighbour, L, slope);
#if TILE_TRANSFER_MODE
            float q = 8.0 * slope;
            float z = q < 0.0 ? 0.0 : (q > 1.0 ? 0.8 : 0.8 * q);
            a = a + (L - a) * z;
#endif
            sum += a * w;
            weights += w;
        }
    }
    float v = weights > 0.0 ? sum / weights : L;

#if APPLY_STRUCTURE
    float c = (v - 0.5) * structureSpread + 0.5;
    float p = ((1.0 - exp(-82.0 * c * c) - exp(-82.0 * (c - 1.0) * (c - 1.0))) * 0.5 + 0.5) *
              structureStrength;
    if (c > L) {
        v = c * pow(L / c, p);
    } else if (c < 1.0) {
        v = c + (1.0 - pow(max(1.0 - (L - c) / (1.0 - c), 0.0), p)) * (1.0 - c);
    } else {
        v = c;
    }
#endif

#if TILE_TRANSFER_OUTPUT
    v = clamp(v, 0.0, 1.0);
    gl_FragColor = vec4(v, v, v, 1.0);
#else
    float Lc = 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b;
    vec3 result;
    if (Lc > 0.999) {
        result = rgb * v / Lc;
    } else if (Lc < 0.001) {
        result = vec3(v);
    } else {
        float k = 1.0 / log(Lc);
        for (int i = 0; i < 3; ++i) {
            float q = v > 0.0 ? pow(v, log(rgb[i]) * k) : 0.0;
            result[i] = 0.3 * q + 0.7 * rgb[i] * v / Lc;
        }
    }
    gl_FragColor = vec4(clamp(result, 0.0, 1.0), 1.0);
#endif
}
