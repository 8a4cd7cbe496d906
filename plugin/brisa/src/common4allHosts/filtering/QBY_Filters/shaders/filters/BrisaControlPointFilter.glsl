// Blends the processed image over the input by the control points. S0: the input; S1: the
// processed image; S2: the denoised input, whose colour the points compare with; S3: the
// control-point parameter image, 8 x 64, one row per point. Per pixel, the weighted mean of the
// strengths of the active points (weight 1 / S^3, S the colour distance plus the scaled spatial
// distance plus the point's offset) beside a base point of strength baseFill and weight 1e-6.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float originalWidth;
uniform float originalHeight;
uniform float baseFill;
uniform float handleCount;

vec4 parameterTexel(float column, float row) {
    return texture2D(S3, vec2(column + 0.5, row + 0.5) * source_scale[3] + source_trans[3]);
}

void main() {
    vec2 pixel = floor(gl_TexCoord[0].xy);
    vec2 pos = pixel + 0.5;
    vec3 inputColour = texture2D(S0, pos * source_scale[0] + source_trans[0]).rgb;
    vec3 processed = texture2D(S1, pos * source_scale[1] + source_trans[1]).rgb;
    vec3 d = texture2D(S2, pos * source_scale[2] + source_trans[2]).rgb;
    vec3 k = vec3(1.4691 * d.r + 0.63115 * d.g + 0.3348 * d.b, -0.6856 * d.g - 4.2318 * d.b,
                  -2.1159 * d.g - 0.7152 * d.b);
    float b = clamp(baseFill, 0.0, 1.0);
    float weightSum = 0.000001;
    float weighted = b * 0.000001;
    int count = int(clamp(handleCount, 0.0, 64.0));
    for (int i = 0; i < 64; ++i) {
        if (i >= count) {
            break;
        }
        float row = float(i);
        if (parameterTexel(2.0, row).r == 0.0) {
            continue;
        }
        float s = parameterTexel(0.0, row).r;
        vec4 place = parameterTexel(3.0, row);
        vec3 c = parameterTexel(4.0, row).rgb;
        vec3 delta = abs(k - c);
        float S = 120.0 * delta.x + 160.0 * delta.y + 160.0 * delta.z +
                  length(place.xy - pixel) * place.z + place.w;
        float w = 1.0 / (S * S * S);
        weightSum += w;
        weighted += w * (s == s ? s : 0.0);
    }
    float t = weighted / weightSum;
    gl_FragColor = vec4(clamp(mix(inputColour, processed, t), 0.0, 1.0), 1.0);
}
