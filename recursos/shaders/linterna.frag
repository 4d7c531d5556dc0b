// Drawn over the colour frame: the darkened black-and-white image everywhere
// but inside the circle of light, where it fades out so the colour shows.
uniform sampler2D texture;
uniform float lightRadius;
uniform vec2 lightPos;

void main() {
  vec2 uv = gl_TexCoord[0].xy;
  vec4 bn = texture2D(texture, uv);
  // Circle in screen proportions: the 320x200 image is wider than tall.
  vec2 d = (uv - lightPos) * vec2(1.6, 1.0);
  float dentro = (lightPos.x < 0.0) ? 0.0 : 1.0 - smoothstep(lightRadius * 0.75, lightRadius, length(d));
  gl_FragColor = vec4(bn.rgb * 0.45, 1.0 - dentro);
}
