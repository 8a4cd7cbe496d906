// Applies per-tile transfer functions at full resolution (the tile transfer filter's GPU half).
// S0: the image at any pyramid level; S1: one row of curves per tile row, histogramWidth samples
// per tile. Gives the CPU kernel's result: the curves of the tiles around a pixel blended by a
// radial weight of tile distance, an optional structure step, and transfer or colour output.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec2 tileSize;
uniform float histogramWidth;
uniform vec2 imageSize;
uniform vec2 originalImageSize;
uniform float structureStrength;
uniform float structureSpread;
uniform vec2 fullTileSize;
uniform vec2 fullTileNum;
uniform float selectedChannel;

float unit(float v) {
    return v > 0.0 ? min(v, 1.0) : 0.0;
}

float selectedValue(vec3 c) {
    if (selectedChannel > 3.5) {
        float m = 0.333 * (c.r + c.g + c.b);
        return unit(0.5 * (abs(c.r - m) + abs(c.g - m) + abs(c.b - m)));
    }
    if (selectedChannel > 2.5) {
        return unit(0.5 * c.r - 0.419 * c.g - 0.081 * c.b + 0.5);
    }
    if (selectedChannel > 1.5) {
        return unit(-0.169 * c.r - 0.331 * c.g + 0.5 * c.b + 0.5);
    }
    return unit(0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
}

float curveSample(vec2 tile, float j) {
    vec2 texel = vec2(tile.x * histogramWidth + j + 0.5, tile.y + 0.5);
    return texture2D(S1, texel * source_scale[1] + source_trans[1]).r;
}

float powOrZero(float z, float x) {
    if (z <= 0.0) {
        return x == 0.0 ? 1.0 : 0.0;
    }
    return pow(z, x);
}

float gaussian(float v) {
    return exp2(-82.0 * v * v * 1.44269502);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec3 c = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]).rgb;
    float h = selectedValue(c);

    vec2 full = floor(pos * (originalImageSize / imageSize));
    vec2 tile = floor(full / fullTileSize);
    vec2 p = tile - 0.5 + (full - tile * fullTileSize) / fullTileSize;
    float s = (histogramWidth - 1.0) * h;
    float lo = floor(s);
    float hi = ceil(s);
    float a = hi - s;

    float weights = 0.0;
    float sum = 0.0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            vec2 t = tile + vec2(float(dx), float(dy));
            if (t.x < 0.0 || t.y < 0.0 || t.x > fullTileNum.x || t.y > fullTileNum.y) {
                continue;
            }
            vec2 d = p - t;
            float d2 = dot(d, d);
            if (d2 < 2.25) {
                float w = ((d2 * -0.105302788 + 0.656415045) * d2 - 1.3882829) * d2 + 1.0;
                weights += w;
                sum += w * (curveSample(t, lo) * a + curveSample(t, hi) * (1.0 - a));
            }
        }
    }
    float v = weights > 0.0 ? sum / weights : h;

#if APPLY_STRUCTURE
    float x = ((1.0 - gaussian(v) - gaussian(v - 1.0)) * 0.5 + 0.5) * structureStrength;
    if (v > h) {
        v = v * powOrZero(h / v, x);
    } else if (1.0 - v >= 1e-6) {
        float z = 1.0 - (h - v) / (1.0 - v);
        v = v + (1.0 - v) * (1.0 - powOrZero(z, x));
    }
#endif

#if TILE_TRANSFER_OUTPUT
    gl_FragColor = vec4(v, v, v, 1.0);
#else
    vec3 result;
    if (h > 0.999) {
        result = c * (v / h);
    } else if (h < 0.001) {
        result = vec3(v);
    } else {
        float k = 1.0 / log(h);
        for (int i = 0; i < 3; ++i) {
            float q = v > 0.0 ? pow(v, log(c[i]) * k) : 0.0;
            result[i] = unit(0.3 * q + (0.7 * v / h) * c[i]);
        }
    }
    gl_FragColor = vec4(result, 1.0);
#endif
}
