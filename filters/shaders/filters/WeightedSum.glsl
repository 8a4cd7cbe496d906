// The weighted sum of the sources, divided by the sum of the weights while normalize is above
// 0 and the weights do not cancel. Sources of weight 0 are bound to a placeholder: they add 0.
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float normalize;

uniform sampler2D S0;
uniform float sourceWeight0;
#if SOURCECOUNT > 1
uniform sampler2D S1;
uniform float sourceWeight1;
#endif
#if SOURCECOUNT > 2
uniform sampler2D S2;
uniform float sourceWeight2;
#endif
#if SOURCECOUNT > 3
uniform sampler2D S3;
uniform float sourceWeight3;
#endif
#if SOURCECOUNT > 4
uniform sampler2D S4;
uniform float sourceWeight4;
#endif
#if SOURCECOUNT > 5
uniform sampler2D S5;
uniform float sourceWeight5;
#endif
#if SOURCECOUNT > 6
uniform sampler2D S6;
uniform float sourceWeight6;
#endif
#if SOURCECOUNT > 7
uniform sampler2D S7;
uniform float sourceWeight7;
#endif
#if SOURCECOUNT > 8
uniform sampler2D S8;
uniform float sourceWeight8;
#endif
#if SOURCECOUNT > 9
uniform sampler2D S9;
uniform float sourceWeight9;
#endif
#if SOURCECOUNT > 10
uniform sampler2D S10;
uniform float sourceWeight10;
#endif
#if SOURCECOUNT > 11
uniform sampler2D S11;
uniform float sourceWeight11;
#endif
#if SOURCECOUNT > 12
uniform sampler2D S12;
uniform float sourceWeight12;
#endif
#if SOURCECOUNT > 13
uniform sampler2D S13;
uniform float sourceWeight13;
#endif
#if SOURCECOUNT > 14
uniform sampler2D S14;
uniform float sourceWeight14;
#endif
#if SOURCECOUNT > 15
uniform sampler2D S15;
uniform float sourceWeight15;
#endif

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    if (sourceWeight0 != 0.0) {
        sum += sourceWeight0 * texture2D(S0, pos * source_scale[0] + source_trans[0]);
        weights += sourceWeight0;
    }
#if SOURCECOUNT > 1
    if (sourceWeight1 != 0.0) {
        sum += sourceWeight1 * texture2D(S1, pos * source_scale[1] + source_trans[1]);
        weights += sourceWeight1;
    }
#endif
#if SOURCECOUNT > 2
    if (sourceWeight2 != 0.0) {
        sum += sourceWeight2 * texture2D(S2, pos * source_scale[2] + source_trans[2]);
        weights += sourceWeight2;
    }
#endif
#if SOURCECOUNT > 3
    if (sourceWeight3 != 0.0) {
        sum += sourceWeight3 * texture2D(S3, pos * source_scale[3] + source_trans[3]);
        weights += sourceWeight3;
    }
#endif
#if SOURCECOUNT > 4
    if (sourceWeight4 != 0.0) {
        sum += sourceWeight4 * texture2D(S4, pos * source_scale[4] + source_trans[4]);
        weights += sourceWeight4;
    }
#endif
#if SOURCECOUNT > 5
    if (sourceWeight5 != 0.0) {
        sum += sourceWeight5 * texture2D(S5, pos * source_scale[5] + source_trans[5]);
        weights += sourceWeight5;
    }
#endif
#if SOURCECOUNT > 6
    if (sourceWeight6 != 0.0) {
        sum += sourceWeight6 * texture2D(S6, pos * source_scale[6] + source_trans[6]);
        weights += sourceWeight6;
    }
#endif
#if SOURCECOUNT > 7
    if (sourceWeight7 != 0.0) {
        sum += sourceWeight7 * texture2D(S7, pos * source_scale[7] + source_trans[7]);
        weights += sourceWeight7;
    }
#endif
#if SOURCECOUNT > 8
    if (sourceWeight8 != 0.0) {
        sum += sourceWeight8 * texture2D(S8, pos * source_scale[8] + source_trans[8]);
        weights += sourceWeight8;
    }
#endif
#if SOURCECOUNT > 9
    if (sourceWeight9 != 0.0) {
        sum += sourceWeight9 * texture2D(S9, pos * source_scale[9] + source_trans[9]);
        weights += sourceWeight9;
    }
#endif
#if SOURCECOUNT > 10
    if (sourceWeight10 != 0.0) {
        sum += sourceWeight10 * texture2D(S10, pos * source_scale[10] + source_trans[10]);
        weights += sourceWeight10;
    }
#endif
#if SOURCECOUNT > 11
    if (sourceWeight11 != 0.0) {
        sum += sourceWeight11 * texture2D(S11, pos * source_scale[11] + source_trans[11]);
        weights += sourceWeight11;
    }
#endif
#if SOURCECOUNT > 12
    if (sourceWeight12 != 0.0) {
        sum += sourceWeight12 * texture2D(S12, pos * source_scale[12] + source_trans[12]);
        weights += sourceWeight12;
    }
#endif
#if SOURCECOUNT > 13
    if (sourceWeight13 != 0.0) {
        sum += sourceWeight13 * texture2D(S13, pos * source_scale[13] + source_trans[13]);
        weights += sourceWeight13;
    }
#endif
#if SOURCECOUNT > 14
    if (sourceWeight14 != 0.0) {
        sum += sourceWeight14 * texture2D(S14, pos * source_scale[14] + source_trans[14]);
        weights += sourceWeight14;
    }
#endif
#if SOURCECOUNT > 15
    if (sourceWeight15 != 0.0) {
        sum += sourceWeight15 * texture2D(S15, pos * source_scale[15] + source_trans[15]);
        weights += sourceWeight15;
    }
#endif
    if (normalize > 0.0 && abs(weights) >= 1.1920929e-7) {
        sum /= weights;
    }
    gl_FragColor = sum;
}
