// Scales the colour of every pixel by the position of its centre inside its column, the
// fractional part of (x + 0.5) * invColumnWidth for image column x; alpha becomes 1.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float invColumnWidth;

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec3 c = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]).rgb;
    float p = (pos.x + 0.5) * invColumnWidth;
    gl_FragColor = vec4(c * (p - floor(p)), 1.0);
}
