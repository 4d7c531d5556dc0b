// The world without hue: the luminance of each texel, alpha kept.
uniform sampler2D texture;

void main() {
  vec4 c = gl_Color * texture2D(texture, gl_TexCoord[0].xy);
  float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(y, y, y, c.a);
}
