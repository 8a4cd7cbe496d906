// Levels and curves: S0 the image, S1 to S5 the 256 x 1 tables of the master, red, green, blue
// and smart-brightness curves. Gives the CPU kernel's result: the tables are read at texel
// centres and interpolated here, so a value t lands between entries floor(255 t) and the next.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform sampler2D S4;
uniform sampler2D S5;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float strength;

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

float room(float y) {
    float d = y - 0.5;
    return 0.28 - d * d;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec3 a = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]).rgb;
    a = vec3(a.r == a.r ? a.r : 0.0, a.g == a.g ? a.g : 0.0, a.b == a.b ? a.b : 0.0);
    vec3 v;
    v.r = lookup(S2, source_scale[2], source_trans[2],
                 lookup(S1, source_scale[1], source_trans[1], a.r));
    v.g = lookup(S3, source_scale[3], source_trans[3],
                 lookup(S1, source_scale[1], source_trans[1], a.g));
    v.b = lookup(S4, source_scale[4], source_trans[4],
                 lookup(S1, source_scale[1], source_trans[1], a.b));
    float y = 0.299 * v.r + 0.587 * v.g + 0.114 * v.b;
    float s = lookup(S5, source_scale[5], source_trans[5], y);
    vec3 adjusted = clamp((v - y) * room(s) / room(clamp(y, 0.0, 1.0)) + s, 0.0, 1.0);
    float k = clamp(strength, 0.0, 1.0);
    gl_FragColor = vec4(a * (1.0 - k) + adjusted * k, 1.0);
}
