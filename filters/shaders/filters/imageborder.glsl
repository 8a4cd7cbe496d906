// The image border (its GPU half). S0: the image; S1 to S5: the five textures, read whole with
// wrap-around; S6: the style lookup when colourisable. The kind's constants and the derived
// parameters arrive as uniforms; the result equals the CPU kernels' within half-float rounding.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform sampler2D S4;
uniform sampler2D S5;
#if CAN_BE_COLORIZED
uniform sampler2D S6;
uniform float colorize;
#endif
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec2 source_res[SOURCECOUNT];
uniform vec2 imageSize;
uniform vec2 texture1Size;
uniform vec2 texture2Size;
uniform vec2 texture3Size;
uniform vec2 texture4Size;
uniform vec2 texture5Size;
uniform float borderType;
uniform float borderSize;
uniform float borderSpread;
uniform float borderRandom;
uniform float border1;
uniform float border2;
uniform float border3;
uniform float border4;
uniform float border5;
uniform float border6;
uniform float border7;
uniform float border8;
uniform float border9;
uniform vec3 stripe_selector;
uniform float grunge_texture_selector;
uniform vec3 grunge_channel_selector;

const float GREY = 0.49803922;

vec4 fetch(sampler2D s, int i, vec2 t) {
    return texture2D(s, (t + 0.5) * source_scale[i] + source_trans[i]);
}

// The four texels of a wrapping bilinear read at uv (in units of the texture size).
vec4 bilinear(sampler2D s, int i, vec2 size, vec2 uv, vec4 fallback) {
    if (size.x < 1.0 || size.y < 1.0) {
        return fallback;
    }
    vec2 q = uv * size;
    vec2 a = mod(floor(q), size);
    vec2 b = mod(a + 1.0, size);
    vec2 f = q - floor(q);
    vec4 top = mix(fetch(s, i, a), fetch(s, i, vec2(b.x, a.y)), f.x);
    vec4 bottom = mix(fetch(s, i, vec2(a.x, b.y)), fetch(s, i, b), f.x);
    return mix(top, bottom, f.y);
}

vec4 grungeSample(vec2 p) {
    vec4 five = bilinear(S5, 5, texture5Size, p / max(texture5Size, vec2(1.0)), vec4(GREY));
    vec4 one = bilinear(S1, 1, texture1Size, p / max(texture1Size, vec2(1.0)), vec4(GREY));
    return grunge_texture_selector > 3.0 ? five : one;
}

vec2 grungeSize() {
    return grunge_texture_selector > 3.0 ? texture5Size : texture1Size;
}

vec2 rotate(float a, vec2 p) {
    return vec2(cos(a) * p.x - sin(a) * p.y, sin(a) * p.x + cos(a) * p.y);
}

// The CPU kernels' fast power, whose exponent is a step function of 2^-12 steps: the same
// steps here keep both sides on one result.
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
           ((((-0.083295032 * m + 0.66381276) * m - 2.1817007) * m + 4.1478381) * m - 1.5466553);
}

float fastPow(float x, float y) {
    if (x == 0.0) {
        return 0.0;
    }
    float v = y * fastLog2(x);
    return v < -127.0 ? 0.0 : exp2((floor(v * 4096.0) + 0.5) / 4096.0);
}

float ease(float a) {
    if (a < 0.0) {
        return 0.0;
    }
    if (a > 1.0) {
        return 1.0;
    }
    if (a <= 0.5) {
        return 0.5 * fastPow(2.0 * a, 3.0);
    }
    return 1.0 - 0.5 * fastPow(2.0 - 2.0 * a, 3.0);
}

float stripe(vec2 n, vec2 d, float r) {
    vec4 fallback = vec4(GREY);
    vec2 uv;
    if (n.y < 0.15 && n.x > n.y && n.x < d.x - n.y) {
        uv = vec2(n.x / d.x, fract(n.y / 0.15 + 12.3578 * r));
    } else if (n.y > d.y - 0.15 && n.x > d.y - n.y && n.x < d.x - (d.y - n.y)) {
        uv = vec2(n.x / d.x, fract((d.y - n.y) / 0.15 + 7.9624 * r + 0.234));
    } else if (n.x < 0.15) {
        uv = vec2(n.y / d.y, fract(n.x / 0.15 + 5.4467 * r + 0.875));
    } else if (n.x > d.x - 0.15) {
        uv = vec2(n.y / d.y, fract((d.x - n.x) / 0.15 + 2.7326 * r + 0.345));
    } else {
        return GREY;
    }
    return dot(bilinear(S3, 3, texture3Size, uv, fallback).rgb, stripe_selector);
}

// Channel 0 (the mask, 1 away from the corners) and channel 1 (the grunge, grey away from them)
// of the corner texture; the grunge read is jittered by `o`.
vec2 corners(vec2 n, vec2 d, vec2 o) {
    const float cs = 0.15;
    vec2 u;
    vec2 quarter;
    float scale;
    if (n.y < cs && n.x < cs) {
        u = n;
        quarter = vec2(0.5, 0.5);
        scale = 1.0;
    } else if (n.y < cs && n.x > d.x - cs) {
        u = vec2(n.x - (d.x - cs), n.y);
        quarter = vec2(0.0, 0.5);
        scale = 3.122;
    } else if (n.y > d.y - cs && n.x < cs) {
        u = vec2(n.x, n.y - (d.y - cs));
        quarter = vec2(0.5, 0.0);
        scale = 1.298;
    } else if (n.y > d.y - cs && n.x > d.x - cs) {
        u = n - (d - cs);
        quarter = vec2(0.0);
        scale = 1.783;
    } else {
        return vec2(1.0, GREY);
    }
    vec4 fallback = vec4(1.0, GREY, GREY, GREY);
    float mask = bilinear(S4, 4, texture4Size, 0.5 * (u / cs) + quarter, fallback).r;
    float grunge =
        bilinear(S4, 4, texture4Size, 0.5 * (u / cs + 0.05 * fract(scale * o)) + quarter, fallback).g;
    return vec2(mask, grunge);
}

float edgeDistance(vec2 p, vec2 last, float m) {
    vec4 d = clamp(vec4(p.y, last.y - p.y, p.x, last.x - p.x) * (1.0 / m), 0.0, 1.0);
    float sum = fastPow(1.0 - d.x, 250.0) + fastPow(1.0 - d.y, 250.0) + fastPow(1.0 - d.z, 250.0) +
                fastPow(1.0 - d.w, 250.0);
    float root = fastPow(sum, 0.004);
    return (1.0 - root) * 16.666668;
}

void main() {
    vec2 p = floor(gl_TexCoord[0].xy);
    vec4 src = texture2D(S0, (p + 0.5) * source_scale[0] + source_trans[0]);
    float type = borderType;
    int kind = int(type >= 0.0 ? type + 0.5 : type - 0.5);
    vec4 colourA = vec4(0.0, 0.0, 0.0, 1.0);
    vec4 colourB = vec4(1.0);
#if CAN_BE_COLORIZED
    if (colorize > 0.0) {
        colourA = vec4(fetch(S6, 6, vec2(0.0)).rgb, 1.0);
        colourB = vec4(fetch(S6, 6, vec2(source_res[6].x - 1.0, 0.0)).rgb, 1.0);
    }
#endif
    vec2 last = imageSize - 1.0;
    if (kind < 1 || kind > 12) {
        float n = floor(min(last.x, last.y) * (borderSize * 0.06) + 1.0);
        bool band = kind != 0 &&
                    (p.x < n || p.y < n || p.x > last.x - n || p.y > last.y - n);
        gl_FragColor = band ? (kind == 13 ? colourA : colourB) : src;
        return;
    }
    float r = borderRandom;
    float a1 = fract(1242.765 * r) * 0.15 + 0.05;
    float a2 = fract(234.2341 * r + 2345.157) * 0.15 + 0.05;
    float big = max(max(last.x, last.y), 1.0);
    float m = max(min(last.x, last.y), 1.0);
    vec2 d = max(last, vec2(1.0)) / m;
    vec2 g = grungeSize();
    float ga = dot(grungeSample(rotate(a1, p) + vec2(0.239, 0.765) * r * g).rgb,
                   grunge_channel_selector) - GREY;
    float gb = dot(grungeSample(rotate(a2, p) + vec2(0.392, 0.565) * r * g).rgb,
                   grunge_channel_selector) - GREY;
    float gl = bilinear(S2, 2, texture2Size, p / big + vec2(0.92, 0.32) * r, vec4(GREY)).r - GREY;
    vec2 n = p / m;
    float st = stripe(n, d, r);
    vec2 c = corners(n, d, vec2(1.5234, 3.7535601) * r);
    float c1 = c.x;
    float c2 = c.y - GREY;
    float e = edgeDistance(p, last, m);
    float da = ((((border7 * ga + e) + border9 * gl) + border5 * c2) + borderSpread - borderSize) *
               border2;
    float la = (((border8 * gb + e) + border1 * ((st - GREY) * c1)) + border6 * c2 + border4 -
                borderSize) *
               border3;
    float t1 = ease(da);
    float t2 = ease(la);
    vec4 mixA = colourA * (1.0 - t1) + src * t1;
    gl_FragColor = 1.0 - ((1.0 - colourB) * (1.0 - t2) + (1.0 - mixA) * t2);
}
