// The luminance of the input, 0.299 R + 0.587 G + 0.114 B, limited to [0, 1], in every colour
// channel. S0: the colour input.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec3 c = texture2D(S0, pos * source_scale[0] + source_trans[0]).rgb;
    float y = clamp(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 0.0, 1.0);
    gl_FragColor = vec4(y, y, y, 1.0);
}
