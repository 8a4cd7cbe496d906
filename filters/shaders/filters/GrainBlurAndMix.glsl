// The grain blur and mix (its GPU half). S0: the grain image, colour in RGB and grain in alpha.
// The grain is blurred by the 13-tap Gaussian of blurWeights (squared distances 1, 2 and 4; the
// centre weighs 1) with the taps clamped to the image, then blended into the luminance by
// grainStrength, less in deep shadows and bright highlights, and the colour rebuilt around it.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec3 blurWeights;
uniform float grainStrength;
uniform vec2 imageSize;
uniform float clampOutput;

vec4 texel(vec2 p) {
    vec2 q = clamp(p, vec2(0.0), imageSize - 1.0);
    return texture2D(S0, (q + 0.5) * source_scale[0] + source_trans[0]);
}

float grain(vec2 p, float dx, float dy) {
    return texel(p + vec2(dx, dy)).a;
}

float chromaRoom(float l) {
    float d = clamp(l, 0.0, 1.0) - 0.5;
    return 0.28 - d * d;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec4 c = texel(pos);
    float l = ((0.0 + 0.299 * c.r) + 0.587 * c.g) + 0.114 * c.b;
    float n = (blurWeights.x + blurWeights.y + blurWeights.z) * 4.0 + 1.0;
    float g = (blurWeights.x * (grain(pos, -1.0, 0.0) + grain(pos, 1.0, 0.0) + grain(pos, 0.0, -1.0) +
                                grain(pos, 0.0, 1.0)) +
               c.a +
               blurWeights.y * (grain(pos, -1.0, -1.0) + grain(pos, 1.0, -1.0) +
                                grain(pos, -1.0, 1.0) + grain(pos, 1.0, 1.0)) +
               blurWeights.z * (grain(pos, -2.0, 0.0) + grain(pos, 2.0, 0.0) + grain(pos, 0.0, -2.0) +
                                grain(pos, 0.0, 2.0))) /
              n;
    float lc = clamp(l, 0.0, 1.0);
    float e = 1.0;
    float d = 1.0;
    if (lc > 0.8) {
        e = (((1811.9565 * lc - 6371.624) * lc + 8360.749) * lc - 4855.217) * lc + 1054.3854;
    }
    if (lc < 0.2) {
        d = (((1811.9565 * lc - 876.2021) * lc + 117.61617) * lc + 0.7646996) * lc + 0.25;
    }
    float k = e * d * grainStrength;
    float mixed = k * g + (1.0 - k) * l;
    vec3 result = mixed + (c.rgb - l) * chromaRoom(mixed) / chromaRoom(l);
    if (clampOutput > 0.5) {
        result = clamp(result, 0.0, 1.0);
    }
    gl_FragColor = vec4(result, 1.0);
}
