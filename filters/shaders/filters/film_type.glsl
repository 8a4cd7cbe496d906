// Film-type colour cast: S0 the image, S1 to S5 the 256 x 1 tables of the master, red, green,
// blue and smart-brightness curves, S6 the faded tone table. Gives the CPU kernel's result: the
// tables are read at texel centres and interpolated here, so a value t lands between entries
// floor(255 t) and the next.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform sampler2D S4;
uniform sampler2D S5;
uniform sampler2D S6;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float strength;
uniform float delta_hue_r;
uniform float delta_hue_or;
uniform float delta_hue_ye;
uniform float delta_hue_g;
uniform float delta_hue_cy;
uniform float delta_hue_b;
uniform float delta_hue_pu;
uniform float delta_hue_mg;
uniform float sat_r;
uniform float sat_or;
uniform float sat_ye;
uniform float sat_g;
uniform float sat_cy;
uniform float sat_b;
uniform float sat_pu;
uniform float sat_mg;
uniform float lum_r;
uniform float lum_or;
uniform float lum_ye;
uniform float lum_g;
uniform float lum_cy;
uniform float lum_b;
uniform float lum_pu;
uniform float lum_mg;
uniform float saturation;
uniform float fade;

float entry(sampler2D table, vec2 scale, vec2 trans, float i) {
    return texture2D(table, vec2(i + 0.5, 0.5) * scale + trans).r;
}

float lookup(sampler2D table, vec2 scale, vec2 trans, float t) {
    if (!(t > 0.0)) {
        return entry(table, scale, trans, 0.0);
    }
    if (t >= 1.0) {
        return entry(table, scale, trans, 255.0);
    }
    float u = t * 255.0;
    float i = min(floor(u), 254.0);
    return mix(entry(table, scale, trans, i), entry(table, scale, trans, i + 1.0), u - i);
}

float luma(vec3 c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// The weight of each hue band at hue h in turns: red, orange, yellow, green in `a`, cyan,
// blue, purple, magenta in `b`.
void bandWeights(float h, out vec4 a, out vec4 b) {
    float k12 = 1.0 / 12.0;
    float k6 = 1.0 / 6.0;
    float k3 = 1.0 / 3.0;
    float k11_24 = 11.0 / 24.0;
    float k5_8 = 5.0 / 8.0;
    float k19_24 = 19.0 / 24.0;
    float k8_9 = 8.0 / 9.0;
    float k11_12 = 11.0 / 12.0;
    a = vec4(0.0);
    b = vec4(0.0);
    if (h > k11_12) {
        a.x = (h - k11_12) / k12;
    } else if (h < k12) {
        a.x = 1.0 - h / k12;
    }
    if (h <= k12) {
        a.y = h / k12;
    } else if (h < k6) {
        a.y = 1.0 - (h - k12) / k12;
    }
    if (h > k12 && h <= k6) {
        a.z = (h - k12) / k12;
    } else if (h > k6 && h < k3) {
        a.z = 1.0 - (h - k6) / k6;
    }
    if (h > k6 && h <= k3) {
        a.w = (h - k6) / k6;
    } else if (h > k3 && h < k11_24) {
        a.w = 1.0 - 8.0 * (h - k3);
    }
    if (h > k3 && h <= k11_24) {
        b.x = 8.0 * (h - k3);
    } else if (h > k11_24 && h < k5_8) {
        b.x = 1.0 - (h - k11_24) / k6;
    }
    if (h > k11_24 && h <= k5_8) {
        b.y = (h - k11_24) / k6;
    } else if (h > k5_8 && h < k19_24) {
        b.y = 1.0 - (h - k5_8) / k6;
    }
    if (h > k5_8 && h <= k19_24) {
        b.z = (h - k5_8) / k6;
    } else if (h > k19_24 && h < k8_9) {
        b.z = 1.0 - (h - k19_24) / (7.0 / 72.0);
    }
    if (h > k19_24 && h <= k8_9) {
        b.w = (h - k19_24) / (7.0 / 72.0);
    } else if (h > k8_9) {
        b.w = 1.0 - (h - k8_9) / (1.0 / 9.0);
    }
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec3 v = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]).rgb;
    v = vec3(v.r == v.r ? v.r : 0.0, v.g == v.g ? v.g : 0.0, v.b == v.b ? v.b : 0.0);
    float f = clamp(fade, -1.0, 1.0);
    // Tone curve and fade.
    vec3 c1 = vec3(lookup(S1, source_scale[1], source_trans[1], v.r),
                   lookup(S1, source_scale[1], source_trans[1], v.g),
                   lookup(S1, source_scale[1], source_trans[1], v.b));
    vec3 c2 = c1;
    if (f < 0.0) {
        c2 = c1 * (1.0 + f) - v * f;
    } else if (f > 0.0) {
        vec3 faded = vec3(lookup(S6, source_scale[6], source_trans[6], v.r),
                          lookup(S6, source_scale[6], source_trans[6], v.g),
                          lookup(S6, source_scale[6], source_trans[6], v.b));
        c2 = faded * f + c1 * (1.0 - f);
    }
    // Smart brightness; the old luma is held in 0 .. 1 in its parabola.
    float y = luma(c2);
    float t = lookup(S5, source_scale[5], source_trans[5], y);
    float yc = clamp(y, 0.0, 1.0);
    float scale = (0.28 - (t - 0.5) * (t - 0.5)) / (0.28 - (yc - 0.5) * (yc - 0.5));
    vec3 c3 = clamp((c2 - y) * scale + t, 0.0, 1.0);
    // To hue, saturation and lightness.
    float mx = max(c3.r, max(c3.g, c3.b));
    float mn = min(c3.r, min(c3.g, c3.b));
    float chroma = mx - mn;
    float lightness = (mx + mn) * 0.5;
    float h = 0.0;
    float s = 0.0;
    if (chroma > 0.0) {
        float hp;
        if (mx == c3.r) {
            hp = (c3.g - c3.b) / chroma;
            if (hp < 0.0) {
                hp += 6.0;
            }
        } else if (mx == c3.g) {
            hp = (c3.b - c3.r) / chroma + 2.0;
        } else {
            hp = (c3.r - c3.g) / chroma + 4.0;
        }
        h = hp / 6.0;
        s = chroma / (1.0 - abs(2.0 * lightness - 1.0));
    }
    // The band shifts, all from the unshifted values.
    vec4 wa;
    vec4 wb;
    bandWeights(h, wa, wb);
    vec4 hueA = clamp(vec4(delta_hue_r, delta_hue_or, delta_hue_ye, delta_hue_g), -2.0, 2.0);
    vec4 hueB = clamp(vec4(delta_hue_cy, delta_hue_b, delta_hue_pu, delta_hue_mg), -2.0, 2.0);
    vec4 satA = clamp(vec4(sat_r, sat_or, sat_ye, sat_g), -2.0, 2.0);
    vec4 satB = clamp(vec4(sat_cy, sat_b, sat_pu, sat_mg), -2.0, 2.0);
    vec4 lumA = clamp(vec4(lum_r, lum_or, lum_ye, lum_g), -2.0, 2.0) * vec4(1.0, 1.0, 0.8, 0.75);
    vec4 lumB = clamp(vec4(lum_cy, lum_b, lum_pu, lum_mg), -2.0, 2.0) * vec4(0.6, 0.6, 0.7, 1.0);
    float h2 = h + (dot(hueA, wa) + dot(hueB, wb)) * 0.125;
    float lightShift = 2.0 * (dot(lumA, wa) + dot(lumB, wb)) * lightness * (1.0 - lightness) * s;
    float satShift = dot(satA, wa) + dot(satB, wb);
    if (h2 > 1.0) {
        h2 -= 1.0;
    }
    if (h2 < 0.0) {
        h2 += 1.0;
    }
    float l2 = clamp(lightness + lightShift, 0.0, 1.0);
    float s2 = clamp(s * (1.0 + satShift), 0.0, 1.0);
    // Back to RGB.
    float c = s2 * (1.0 - abs(2.0 * l2 - 1.0));
    float n = l2 - c * 0.5;
    float x1 = (1.0 - abs(6.0 * h2 - 1.0)) * c + n;
    float x3 = (1.0 - abs(6.0 * h2 - 3.0)) * c + n;
    float x5 = (1.0 - abs(6.0 * h2 - 5.0)) * c + n;
    vec3 c4;
    if (h2 < 1.0 / 6.0) {
        c4 = vec3(c + n, x1, n);
    } else if (h2 < 1.0 / 3.0) {
        c4 = vec3(x1, c + n, n);
    } else if (h2 < 0.5) {
        c4 = vec3(n, c + n, x3);
    } else if (h2 < 2.0 / 3.0) {
        c4 = vec3(n, x3, c + n);
    } else if (h2 < 5.0 / 6.0) {
        c4 = vec3(x5, n, c + n);
    } else {
        c4 = vec3(c + n, n, x5);
    }
    // Global saturation of the result and of the input, channel curves, strength.
    float sat = clamp(saturation, -1.0, 1.0);
    float keep = 1.0 - (1.0 + sat);
    vec3 c5 = c4 * (1.0 + sat) + luma(c4) * keep;
    vec3 o = v * (1.0 + sat) + luma(v) * keep;
    vec3 c6 = vec3(lookup(S2, source_scale[2], source_trans[2], c5.r),
                   lookup(S3, source_scale[3], source_trans[3], c5.g),
                   lookup(S4, source_scale[4], source_trans[4], c5.b));
    float k = clamp(strength, 0.0, 1.0);
    gl_FragColor = vec4(c6 * k + o * (1.0 - k), 1.0);
}
