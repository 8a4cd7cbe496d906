// Fill light: the image lifted towards its local luminance base. S0: the image; S1: the base,
// one channel. Gives the CPU kernel's colour.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float strength;

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec3 c = texture2D(S0, pos * source_scale[0] + source_trans[0]).rgb;
    float d = texture2D(S1, pos * source_scale[1] + source_trans[1]).r;
    float s = clamp(strength, 0.0, 1.0);
    float L = dot(c, vec3(0.2, 0.3, 0.1) / 0.6);
    float e = pow(0.5 - 0.5 * cos(3.1415 * d), 0.4);
    float h = clamp(1.0 - (1.0 - d) * ((1.0 / (800.0 * d * d + 1.0) + e) * s + 1.0 - s), 0.0, 1.0);
    float t = h / (d + 0.000001) * (L - d) + h;
    vec3 result = vec3(0.0);
    if (L >= 0.001) {
        float k = t / L;
        if (L > 0.999) {
            result = clamp(c * k, 0.0, 1.0);
        } else {
            float inv = 1.0 / log(L);
            vec3 v = max(c, vec3(1e-6));
            result = clamp(0.5 * vec3(pow(t, log(v.r) * inv), pow(t, log(v.g) * inv),
                                      pow(t, log(v.b) * inv)) + 0.5 * c * k,
                           0.0, 1.0);
        }
    }
    gl_FragColor = vec4(result, 1.0);
}
