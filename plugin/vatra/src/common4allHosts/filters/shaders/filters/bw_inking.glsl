// The inking mask of the black-and-white control points. S0: the denoised image; S1: the
// control-point parameter image, 8 x 99, one row per point. Gives the CPU kernel's mask: the
// inked points' share of the weight of all activated points.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float handleCount;

vec4 parameterPixel(float column, float row) {
    return texture2D(S1, vec2(column + 0.5, row + 0.5) * source_scale[1] + source_trans[1]);
}

void main() {
    vec2 pixel = floor(gl_TexCoord[0].xy);
    vec3 rgb = texture2D(S0, (pixel + 0.5) * source_scale[0] + source_trans[0]).rgb;
    vec3 f = vec3(1.4691 * rgb.r + 0.63115 * rgb.g + 0.3348 * rgb.b,
                  -0.6856 * rgb.g - 4.2318 * rgb.b,
                  -2.1159 * rgb.g - 0.7152 * rgb.b);
    float total = 0.000001;
    float inked = 0.0;
    int count = int(clamp(handleCount, 0.0, 99.0));
    for (int i = 0; i < 99; ++i) {
        if (i >= count) {
            break;
        }
        float row = float(i);
        vec4 state = parameterPixel(2.0, row);
        if (state.r == 0.0) {
            continue;
        }
        vec4 place = parameterPixel(3.0, row);
        vec3 d = abs(f - parameterPixel(4.0, row).rgb);
        float X = 120.0 * d.x + 160.0 * d.y + 160.0 * d.z + length(place.xy - pixel) * place.z +
                  place.w;
        float w = 1.0 / (X * X * X);
        total += w;
        if (state.g != 0.0) {
            inked += w;
        }
    }
    float v = inked / total;
    gl_FragColor = vec4(v, v, v, 1.0);
}
