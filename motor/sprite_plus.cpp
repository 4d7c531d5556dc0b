/*
 * Keeps one animated figure on screen: picks its texture, steps its frames, walks it, draws it and
 * tests it against points and other sprites. Frames lie side by side in a strip, and the current
 * frame is held nowhere but in the SFML sprite's texture rectangle. Direction and pose choose the
 * strip, DELTA_TIME feeds the frame, blink and walking clocks, and box overlap with the obstacles
 * can veto a new frame or step. Both ways of walking, single steps and trips to a point, take a
 * snapshot first, try the change and put the snapshot back when the way is blocked.
 */
#include "motor/sprite_plus.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "motor/collision.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"

namespace {

// A texture with no area stands for a picture the set does not have; callers then fall back or
// keep what is shown.
bool vacia(sf::Texture const& t) {
  return t.getSize().x == 0 || t.getSize().y == 0;
}

// Progress along a leg at which the leg counts as walked.
constexpr float FIN_DE_TRAMO = 0.9999f;
// Legs at most this long are already walked.
constexpr float TRAMO_NULO = 0.000001f;
// Below this a leg's component does not turn the sprite.
constexpr float ZONA_MUERTA = 0.1f;

}  // namespace

// Gives the point for the middle of a picture of size tam, so it suits a sprite whose origin is
// its centre. On a picture 320 wide, a sprite 40 wide goes to x = 300 at the right edge and x = 20
// at the left. A value outside the listed ones gives nothing.
std::optional<sf::Vector2f> posicion_en_pantalla(posicion_ventana p, sf::Vector2f tam) {
  const float ancho = static_cast<float>(video::ANCHO);
  const float alto = static_cast<float>(video::ALTO);
  const float izda = tam.x / 2.f, dcha = ancho - tam.x / 2.f, cx = ancho / 2.f;
  const float arriba = tam.y / 2.f, abajo = alto - tam.y / 2.f, cy = alto / 2.f;
  switch (p) {
    case posicion_ventana::centro:
      return sf::Vector2f(cx, cy);
    case posicion_ventana::centro_derecha:
      return sf::Vector2f(dcha, cy);
    case posicion_ventana::centro_izquierda:
      return sf::Vector2f(izda, cy);
    case posicion_ventana::centro_abajo:
      return sf::Vector2f(cx, abajo);
    case posicion_ventana::derecha_abajo:
      return sf::Vector2f(dcha, abajo);
    case posicion_ventana::izquierda_abajo:
      return sf::Vector2f(izda, abajo);
    case posicion_ventana::centro_arriba:
      return sf::Vector2f(cx, arriba);
    case posicion_ventana::derecha_arriba:
      return sf::Vector2f(dcha, arriba);
    case posicion_ventana::izquierda_arriba:
      return sf::Vector2f(izda, arriba);
  }
  return std::nullopt;
}

// Holds the view's centre half a view away from each edge of the map. With limits 0 and 640 and a
// half view of 160, x = 50 becomes 160 and x = 600 becomes 480. The upper limit is applied last,
// so it wins when the map is smaller than the view.
sf::Vector2f centro_camara(sf::Vector2f p, sf::Vector2f mitad, sf::Vector2f minimo,
                           sf::Vector2f maximo) {
  return {std::min(maximo.x - mitad.x, std::max(minimo.x + mitad.x, p.x)),
          std::min(maximo.y - mitad.y, std::max(minimo.y + mitad.y, p.y))};
}

namespace {

using ranura = ranura_textura;

// Texture of a standing pose.
ranura textura_de_pose(int pose) {
  switch (pose) {
    case pose_sprite::frente:
      return ranura_textura::frente;
    case pose_sprite::espalda:
      return ranura_textura::espalda;
    case pose_sprite::vista_dcha:
      return ranura_textura::vista_dcha;
    case pose_sprite::vista_izda:
      return ranura_textura::vista_izda;
    default:
      return ranura_textura::ninguna;
  }
}

// Walking strip of a direction.
ranura tira_de(int direccion) {
  // The result is used as a pointer to member, so ninguna must not be followed:
  // actualiza_textura() tests for it, and da_paso() is called with the four directions alone.
  switch (direccion) {
    case direccion_movimiento::izquierda:
      return ranura_textura::izda;
    case direccion_movimiento::derecha:
      return ranura_textura::dcha;
    case direccion_movimiento::arriba:
      return ranura_textura::arriba;
    case direccion_movimiento::abajo:
      return ranura_textura::abajo;
    default:
      return ranura_textura::ninguna;
  }
}

// Pose a direction walks and stands in: facing left or right, back or front.
int pose_de(int direccion) {
  switch (direccion) {
    case direccion_movimiento::izquierda:
      return pose_sprite::vista_izda;
    case direccion_movimiento::derecha:
      return pose_sprite::vista_dcha;
    case direccion_movimiento::arriba:
      return pose_sprite::espalda;
    case direccion_movimiento::abajo:
      return pose_sprite::frente;
    default:
      // Negative means that the direction has no pose of its own, as when standing;
      // actualizo_a_parado() tests for it.
      return -1;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and textures

sprite_plus::sprite_plus(struct_textura const& t)
    : texturas(&t), texturas_iniciales(&t), tamano_frame(t.tamano_frame) {
  set(t.tamano_frame.x, t.tamano_frame.y);
}

sprite_plus::~sprite_plus() {
  obstaculos.clear();
}

// Starts the sprite afresh from the front texture of the initial set, so scale, colour and
// position are lost too. Sizes are cut to whole pixels: 24.7 becomes 24, with the origin at 12.
// The walking limits keep half a frame inside the map, since the position is the centre of the
// picture.
void sprite_plus::set(float w, float h) {
  const int ancho = static_cast<int>(w);
  const int alto = static_cast<int>(h);
  const float a = static_cast<float>(ancho), b = static_cast<float>(alto);
  sprite = sf::Sprite(texturas_iniciales->textura_frente);
  sprite.setTextureRect(sf::IntRect(0, 0, ancho, alto));
  indice_pose = 0;
  sprite.setPosition(0.f, 0.f);
  sprite.setOrigin(a / 2.f, b / 2.f);
  limite_minimo_x = a / 2.f;
  limite_minimo_y = b / 2.f;
  limite_max_x = tamano_mapa.x - a / 2.f;
  limite_max_y = tamano_mapa.y - b / 2.f;
  direccion = direccion_movimiento::parado;
  pose = pose_sprite::frente;
  capa = 0;
  tamano_frame = sf::Vector2f(a, b);
}

// Shows t from its first frame, and returns false with the sprite unchanged when that cannot be
// done. While either climbing flag is set, t is ignored in favour of the climbing strip, or of the
// back view if the set has no such strip.
bool sprite_plus::actualiza_textura(sf::Texture const& t) {
  const sf::Texture* mostrar = &t;
  if (trepando || textura_trepar_zona_10) {
    mostrar =
        vacia(texturas->textura_trepar) ? &texturas->textura_espalda : &texturas->textura_trepar;
    // Already showing the climbing picture: leaving the rectangle alone lets its animation run on
    // when the direction changes, instead of jumping back to frame 0.
    if (sprite.getTexture() == mostrar) return true;
  }
  // Written as a negated comparison so that a NaN size is refused as well.
  if (vacia(*mostrar) || !(tamano_frame.x > 0.f) || !(tamano_frame.y > 0.f)) return false;
  // A texture smaller than the frame is shown whole; a larger rectangle would reach past its edge.
  const int ancho =
      std::min(static_cast<int>(tamano_frame.x), static_cast<int>(mostrar->getSize().x));
  const int alto =
      std::min(static_cast<int>(tamano_frame.y), static_cast<int>(mostrar->getSize().y));
  if (ancho <= 0 || alto <= 0) return false;
  sprite.setTexture(*mostrar);
  // setTexture() keeps the rectangle of the former texture, so it has to be set again here.
  sprite.setTextureRect(sf::IntRect(0, 0, ancho, alto));
  return true;
}

// Chooses again from the present state: the pose when standing, the walking strip otherwise.
// Called after a change of texture set or climbing flag.
void sprite_plus::actualiza_textura() {
  ranura slot =
      direccion == direccion_movimiento::parado ? textura_de_pose(pose) : tira_de(direccion);
  if (slot != ranura_textura::ninguna) actualiza_textura(texturas->*slot);
}

// Leaves the sprite in the walking direction, not standing, so a following step to the left finds
// its strip already in place and does not restart it.
void sprite_plus::set_vista_izquierda() {
  actualiza_textura(texturas->textura_izda);
  direccion = direccion_movimiento::izquierda;
  pose = pose_sprite::vista_izda;
}

void sprite_plus::set_vista_derecha() {
  actualiza_textura(texturas->textura_dcha);
  direccion = direccion_movimiento::derecha;
  pose = pose_sprite::vista_dcha;
}

// Unlike the side views, this one leaves the sprite standing.
void sprite_plus::set_vista_frente() {
  actualiza_textura(texturas->textura_frente);
  direccion = direccion_movimiento::parado;
  pose = pose_sprite::frente;
}

// Repeating the same value does nothing, so a caller may set it on every frame without resetting
// the frame clock.
void sprite_plus::set_trepando(bool b) {
  if (b == trepando) return;
  trepando = b;
  acumulador_frame = 0.f;
  actualiza_textura();
}

void sprite_plus::set_textura_trepar_zona_10(bool b) {
  if (b == textura_trepar_zona_10) return;
  textura_trepar_zona_10 = b;
  acumulador_frame = 0.f;
  actualiza_textura();
}

// Keeps the address of t, which must outlive its use here. indice_pose is not reset:
// anima_continuo() takes the next index modulo the new set's num_poses, so an old index cannot run
// past the list.
void sprite_plus::set_texturas(struct_textura const& t) {
  texturas = &t;
  actualiza_textura();
}

void sprite_plus::reset_texturas() {
  texturas = texturas_iniciales;
  actualiza_textura();
}

// ---------------------------------------------------------------------------
// Frames

std::optional<unsigned> sprite_plus::frames_utiles(unsigned minimo) const {
  const sf::Texture* t = sprite.getTexture();
  if (t == nullptr) {
    std::cout << "El sprite no tiene una textura" << std::endl;
    return std::nullopt;
  }
  const float w = tamano_frame.x, h = tamano_frame.y;
  // Checked before the division and the conversion to an integer below, which need a finite size
  // of at least one pixel.
  if (!std::isfinite(w) || !std::isfinite(h) || w < 1.f || h < 1.f) return std::nullopt;
  if (w > static_cast<float>(t->getSize().x) || h > static_cast<float>(t->getSize().y))
    return std::nullopt;
  // Counts whole frames: a texture 100 wide with frames of 24 gives 4, and the 4 pixels left over
  // are ignored.
  const unsigned n = static_cast<unsigned>(static_cast<float>(t->getSize().x) / w);
  // Callers ask for 1 to place a frame and for 2 to animate, since a single frame has nowhere to
  // go.
  if (n < minimo) return std::nullopt;
  return n;
}

// Computes the cell without checking that frame k exists; the range is the caller's business.
sf::IntRect sprite_plus::rectangulo_frame(long k) const {
  return sf::IntRect(static_cast<int>(static_cast<float>(k) * tamano_frame.x), 0,
                     static_cast<int>(tamano_frame.x), static_cast<int>(tamano_frame.y));
}

void sprite_plus::reinicia_animacion() {
  animacion_terminada = false;
  indice_pose = 0;
  sprite.setTextureRect(rectangulo_frame(0));
}

void sprite_plus::set_frame_inicial(unsigned k) {
  sprite.setTextureRect(rectangulo_frame(k));
}

void sprite_plus::set_frame_final() {
  if (const auto n = frames_utiles(1)) sprite.setTextureRect(rectangulo_frame(*n - 1));
}

// The conversion to unsigned comes before the remainder, so the frame number cannot be negative.
void sprite_plus::set_frame_inicial_aleatorio() {
  if (const auto n = frames_utiles(1))
    sprite.setTextureRect(rectangulo_frame(static_cast<unsigned>(aleatorio()) % *n));
}

unsigned sprite_plus::get_frame_actual() const {
  // Fewer than two usable frames gives this value in place of a frame number, even when one frame
  // is showing.
  if (!frames_utiles(2)) return 0xFFFFFFFFu;
  return static_cast<unsigned>(static_cast<float>(sprite.getTextureRect().left) / tamano_frame.x);
}

// Returns true when the last frame was already showing at the call, not when it is reached. With 4
// frames of 24, the call at left = 48 moves to 72 and returns false; the next one returns true.
// The last frame thus gets its full time before run() marks the end.
bool sprite_plus::calcula_frame(bool ciclico) {
  const auto n = frames_utiles(2);
  if (!n) return false;
  const sf::IntRect antes = sprite.getTextureRect();
  bool ultimo = true;
  if (static_cast<float>(antes.left) >= static_cast<float>(*n - 1) * tamano_frame.x) {
    if (ciclico) sprite.setTextureRect(rectangulo_frame(0));
  } else {
    ultimo = false;
    sprite.setTextureRect(
        sf::IntRect(static_cast<int>(static_cast<float>(antes.left) + tamano_frame.x), 0,
                    static_cast<int>(tamano_frame.x), static_cast<int>(tamano_frame.y)));
  }
  // An overlapped obstacle freezes the picture: the old rectangle comes back, and false keeps a
  // one-time animation from counting as finished.
  if (choca_con_obstaculo()) {
    sprite.setTextureRect(antes);
    return false;
  }
  return ultimo;
}

// Mirror of calcula_frame(): going from the second frame to the first returns false, and the call
// made on the first returns true. It does not test obstacles.
bool sprite_plus::calcula_frame_reversa() {
  if (!frames_utiles(2)) return false;
  const sf::IntRect antes = sprite.getTextureRect();
  if (antes.left <= 0) {
    sprite.setTextureRect(rectangulo_frame(0));
    return true;
  }
  sprite.setTextureRect(
      sf::IntRect(static_cast<int>(static_cast<float>(antes.left) - tamano_frame.x), 0,
                  static_cast<int>(tamano_frame.x), static_cast<int>(tamano_frame.y)));
  return false;
}

// Steps through all frames in a cycle, or through the set's own list of frame numbers when it has
// one. With the list 0, 1, 0, 2, index 3 is followed by index 0.
void sprite_plus::anima_continuo() {
  acumulador_frame += DELTA_TIME;
  if (acumulador_frame < tiempo_frame) return;
  if (texturas->poses == nullptr || texturas->num_poses == 0) {
    calcula_frame(true);
  } else if (frames_utiles(2)) {
    const std::size_t k = (indice_pose + 1) % texturas->num_poses;
    const sf::IntRect antes = sprite.getTextureRect();
    sprite.setTextureRect(rectangulo_frame(texturas->poses[k]));
    // When blocked, indice_pose stays as it was, so the same entry is tried again next time.
    if (choca_con_obstaculo())
      sprite.setTextureRect(antes);
    else
      indice_pose = k;
  }
  // Set to zero rather than reduced by tiempo_frame: a long DELTA_TIME advances one frame at most,
  // and the excess is dropped.
  acumulador_frame = 0.f;
}

// The end mark stays set until reinicia_animacion() clears it. The reversed mode starts from
// whatever frame is showing, so set_frame_final() has to come first to play the whole strip.
void sprite_plus::run() {
  switch (modo_animacion) {
    case tipo_animacion::una_vez:
      acumulador_frame += DELTA_TIME;
      if (acumulador_frame > tiempo_frame) {
        const bool ultimo = calcula_frame(false);
        acumulador_frame = 0.f;
        if (ultimo) animacion_terminada = true;
      }
      break;
    case tipo_animacion::continua:
      anima_continuo();
      break;
    case tipo_animacion::al_reves:
      acumulador_frame += DELTA_TIME;
      if (acumulador_frame > tiempo_frame) {
        const bool primero = calcula_frame_reversa();
        acumulador_frame = 0.f;
        if (primero) animacion_terminada = true;
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Drawing

bool sprite_plus::avanza_parpadeo() {
  // Even half-turns are shown and odd ones hidden. With a period of 0.5, a clock of 0.4 shows the
  // sprite, 0.6 hides it, and 1.0 shows it and restarts the clock.
  acumulador_parpadeo += DELTA_TIME;
  // Computed in floating point so that a zero period hides the sprite
  // instead of converting an infinity to an integer.
  const float medios = std::floor(acumulador_parpadeo / periodo_parpadeo);
  parpadeo_visible = std::fmod(medios, 2.f) == 0.f;
  if (acumulador_parpadeo >= 2.f * periodo_parpadeo) acumulador_parpadeo = 0.f;
  return parpadeo_visible;
}

namespace {

// Whether any of the sprite falls inside what the target's current view shows.
bool se_ve_en(sf::RenderTarget const& destino, sf::Sprite const& s) {
  const sf::View& v = destino.getView();
  const sf::FloatRect visible(v.getCenter() - v.getSize() / 2.f, v.getSize());
  // A rotated view does not cover the upright rectangle computed above, so everything counts as
  // seen there rather than be wrongly left out.
  return v.getRotation() != 0.f || s.getGlobalBounds().intersects(visible);
}

// Draws the sprite unless it lies wholly outside the target's view, or
// wholly under the flashlight's image, where drawing it would leave nothing
// but the cost of the draw.
void dibujo_si_se_ve(sf::RenderTarget& destino, sf::Sprite const& s,
                     sf::RenderStates const& estados = sf::RenderStates::Default) {
  if (se_ve_en(destino, s) && !ESCENA.tapado(destino, s.getGlobalBounds()))
    destino.draw(s, estados);
}

}  // namespace

// A hidden sprite leaves before the blink clock is touched, so the clock stands still meanwhile. A
// blinking one goes straight to the window and is not handed to the black-and-white image.
void sprite_plus::dibuja() {
  if (!visible) return;
  if (parpadeo) {
    // The flashlight composition draws interface and uncovered drawables a
    // second time in the same frame: that draw repeats the frame's decision
    // instead of advancing the blink clock again.
    const bool se_ve = ESCENA.redibujando_sobre_linterna ? parpadeo_visible : avanza_parpadeo();
    if (se_ve) dibujo_si_se_ve(WINDOW, sprite);
    return;
  }
  dibuja_pose(sprite);
}

// Each target is tested with its own view, so a sprite can enter one image and be left out of the
// other. The sprite to draw is a parameter and may differ from the member, while the flashlight
// setting is this object's.
void sprite_plus::dibuja_pose(sf::Sprite const& s) const {
  if (ACTIVO_SHADER_LINTERNA && afectado_por_linterna && se_ve_en(RENDER_TEXTURE, s))
    ESCENA.en_blanco_y_negro(s);
  dibujo_si_se_ve(WINDOW, s);
}

// Changes the colour's alpha and not the visible flag, so the sprite still blocks others as an
// obstacle.
void sprite_plus::set_invisible() {
  sprite.setColor(sf::Color(255, 255, 255, 0));
}

// ---------------------------------------------------------------------------
// Position

void sprite_plus::set_posicion(float x, float y) {
  sprite.setPosition(x, y);
}
void sprite_plus::set_posicion(sf::Vector2f const& p) {
  sprite.setPosition(p);
}

// The size comes from the global bounds, so scale counts. The result is right for a centred
// origin; an unlisted value leaves the sprite where it is.
void sprite_plus::set_posicion(posicion_ventana p) {
  const sf::FloatRect b = sprite.getGlobalBounds();
  if (const auto pos = posicion_en_pantalla(p, {b.width, b.height})) sprite.setPosition(*pos);
}

void sprite_plus::suma_posicion(float dx, float dy) {
  sprite.move(dx, dy);
}
void sprite_plus::set_posicion_raton() {
  sprite.setPosition(raton::coordenadas());
}
float sprite_plus::get_x() const {
  return sprite.getPosition().x;
}
float sprite_plus::get_y() const {
  return sprite.getPosition().y;
}
sf::Vector2f sprite_plus::get_posicion() const {
  return sprite.getPosition();
}

void sprite_plus::set_origen_centro() {
  const sf::FloatRect l = sprite.getLocalBounds();
  sprite.setOrigin(l.width / 2.f, l.height / 2.f);
}

// The position then means the feet. Coming from a centred origin with a frame 40 high, the same
// position draws the picture 20 pixels higher at scale 1.
void sprite_plus::set_origen_pie() {
  const sf::FloatRect l = sprite.getLocalBounds();
  sprite.setOrigin(l.width / 2.f, l.height);
}

void sprite_plus::set_origen_0() {
  sprite.setOrigin(0.f, 0.f);
}
void sprite_plus::set_escala(float f) {
  sprite.setScale(f, f);
}
void sprite_plus::set_escala(float x, float y) {
  sprite.setScale(x, y);
}

float sprite_plus::pie_y() const {
  const sf::FloatRect b = sprite.getGlobalBounds();
  return b.top + b.height;
}

// Taken from the global bounds, so it holds for whatever origin and scale are set;
// fuera_de_camino() tests this point.
sf::Vector2f sprite_plus::pie() const {
  const sf::FloatRect b = sprite.getGlobalBounds();
  return {b.left + b.width / 2.f, b.top + b.height};
}

// Gives a top-left corner, for a sprite whose origin is 0, that centres it on the other one and
// lifts it 4 pixels. Another at left 100 and 40 wide, with this one 20 wide, gives x = 110. The
// other sprite must not be null.
sf::Vector2f sprite_plus::get_posicion_centro_de(const sprite_plus* otro) const {
  const sf::FloatRect o = otro->sprite.getGlobalBounds();
  const sf::FloatRect e = sprite.getGlobalBounds();
  return {o.left + o.width / 2.f - e.width / 2.f, o.top + o.height / 2.f - e.height / 2.f - 4.f};
}

void sprite_plus::set_centro() {
  sprite.setPosition(160.f, 100.f);
}

// SFML targets keep a copy of their view, so the moved one has to be handed over again. The window
// is not given it here.
void sprite_plus::set_vista() {
  VISTA_JUEGO.setCenter(centro_camara(sprite.getPosition(), VISTA_JUEGO.getSize() / 2.f,
                                      {LIMITE_MINIMO_X, LIMITE_MINIMO_Y},
                                      {LIMITE_MAX_X, LIMITE_MAX_Y}));
  RENDER_TEXTURE.setView(VISTA_JUEGO);
}

// ---------------------------------------------------------------------------
// Hit tests

bool sprite_plus::punto_encima(sf::Vector2f punto) const {
  return visible && Collision::singlePixelTest(sprite, punto, 0);
}

bool sprite_plus::pixel_encima(sf::Vector2i pixel) {
  if (!visible) return false;
  const sf::View& vista = en_vista_interfaz ? VISTA_INTERFAZ : VISTA_JUEGO;
  // The window's former view is not put back, so whoever draws next must set the one it needs.
  WINDOW.setView(vista);
  return punto_encima(raton::en_vista(pixel, vista));
}

bool sprite_plus::raton_encima() {
  return pixel_encima(raton::pixel());
}

// Tests the pixel recorded for the click, not the pointer's present one. Without a click the
// window's view is left alone.
bool sprite_plus::clic_izdo() {
  return CLIC_IZDO && pixel_encima(raton::pixel_clic());
}

// Compares pixels, whereas colisiona_con() compares boxes. The other sprite must be visible; this
// one's own flag is not looked at.
bool sprite_plus::choca(const sprite_plus* otro) const {
  return otro != nullptr && otro->visible && Collision::pixelPerfectTest(sprite, otro->sprite, 0);
}

// ---------------------------------------------------------------------------
// Walking

sprite_plus::estado sprite_plus::guarda() const {
  // The sprite copy carries position, texture and rectangle together. Climbing flags and trip data
  // are left out, so restaura() does not undo changes to them.
  return {sprite, direccion, pose, acumulador_frame, indice_pose};
}

void sprite_plus::restaura(const estado& e) {
  sprite = e.sprite;
  direccion = e.direccion;
  pose = e.pose;
  acumulador_frame = e.acumulador_frame;
  indice_pose = e.indice_pose;
}

bool sprite_plus::fuera_de_camino() const {
  if (!usa_camino) return false;
  return !transitable(pie());
}

// The pointer is kept and followed at later steps and frames, so the obstacle must stay alive as
// long as this sprite can move or animate.
void sprite_plus::inserta_obstaculo(sprite_plus* o) {
  if (o != nullptr) obstaculos.insert(o);
}

bool sprite_plus::colisiona_con(const sprite_plus* o) const {
  if (o == nullptr || !o->visible) return false;
  const sf::FloatRect a = sprite.getGlobalBounds();
  const sf::FloatRect b = o->sprite.getGlobalBounds();
  const float izda = std::max(a.left, b.left);
  const float dcha = std::min(a.left + a.width, b.left + b.width);
  const float arriba = std::max(a.top, b.top);
  const float abajo = std::min(a.top + a.height, b.top + b.height);
  // Strict comparisons: boxes that merely touch do not collide. One ending at x = 50 and another
  // starting there give 50 < 50, which is false.
  return izda < dcha && arriba < abajo;
}

bool sprite_plus::choca_con_obstaculo() const {
  for (const sprite_plus* o : obstaculos)
    if (colisiona_con(o)) return true;
  return false;
}

// Tries one step and says whether it was made. A refused step also undoes the turn and the
// animation, so a sprite against a wall does not turn to face it.
bool sprite_plus::da_paso(int hacia, sf::Vector2f sentido) {
  const estado antes = guarda();
  const sf::Vector2f desde = sprite.getPosition();
  sf::Texture const& tira = texturas->*tira_de(hacia);
  if (direccion != hacia) {
    direccion = hacia;
    // The pose follows only if the new picture could be shown; the direction changes either way.
    if (actualiza_textura(tira)) pose = pose_de(hacia);
  }
  // Walking down animates only with a walking-down strip of its own.
  if (hacia != direccion_movimiento::abajo || !vacia(tira)) anima_continuo();

  // With velocidad 60 and DELTA_TIME 0.05, the step is 3 pixels.
  const sf::Vector2f hasta = desde + sentido * (velocidad * DELTA_TIME);
  // Only the moving coordinate is tested against its limit; a coordinate
  // exactly on the limit is allowed.
  const bool fuera_del_limite =
      (sentido.x < 0 && hasta.x < limite_minimo_x) || (sentido.x > 0 && hasta.x > limite_max_x) ||
      (sentido.y < 0 && hasta.y < limite_minimo_y) || (sentido.y > 0 && hasta.y > limite_max_y);
  if (fuera_del_limite) {
    restaura(antes);
    return false;
  }
  sprite.setPosition(hasta);
  // Tested after the move because both checks read the sprite's bounds at its new place.
  if ((usa_camino && fuera_de_camino()) || choca_con_obstaculo()) {
    restaura(antes);
    return false;
  }
  return true;
}

bool sprite_plus::izquierda() {
  return da_paso(direccion_movimiento::izquierda, {-1.f, 0.f});
}
bool sprite_plus::derecha() {
  return da_paso(direccion_movimiento::derecha, {1.f, 0.f});
}
bool sprite_plus::arriba() {
  return da_paso(direccion_movimiento::arriba, {0.f, -1.f});
}
bool sprite_plus::abajo() {
  return da_paso(direccion_movimiento::abajo, {0.f, 1.f});
}

// Records the trip; muevo_a_xy() does the walking, one call per frame. destino may be replaced by
// a detour, while destino_final keeps the point asked for.
void sprite_plus::muevo(sf::Vector2f d) {
  destino_final = destino = d;
  yendo_a_destino = true;
  progreso = 0.f;
  en_movimiento = true;
  posicion_inicial = sprite.getPosition();
  rodeo_horizontal = rodeo_vertical = false;
}

void sprite_plus::muevo_a_xy() {
  if (!yendo_a_destino) return;
  const estado antes = guarda();
  const sf::Vector2f p = sprite.getPosition();
  const sf::Vector2f tramo = destino - posicion_inicial;
  const float largo = std::hypot(tramo.x, tramo.y);

  // The position is set before actualizo_a_parado(), whose own snapshot then already holds the
  // destination: a refused standing pose does not take the sprite back.
  const auto llega = [this] {
    sprite.setPosition(destino);
    actualizo_a_parado();
    yendo_a_destino = false;
    progreso = 0.f;
    en_movimiento = false;
  };
  // Also keeps the division by largo below away from zero.
  if (largo <= TRAMO_NULO) {
    llega();
    return;
  }

  // Progress is a share of the leg: velocidad 50 and DELTA_TIME 0.1 add 0.05 on a leg of 100. The
  // position is worked out from the leg's start each time, so rounding errors do not pile up in
  // it.
  progreso += velocidad * DELTA_TIME / largo;
  if (progreso >= FIN_DE_TRAMO) {
    progreso = 1.f;
    sprite.setPosition(posicion_inicial + tramo);
  } else {
    sprite.setPosition(posicion_inicial + tramo * progreso);
  }

  // Facing: the larger component of the leg, ignoring tiny ones.
  const float ax = std::fabs(tramo.x), ay = std::fabs(tramo.y);
  // A diagonal tie goes to the horizontal: (30, -30) faces right. When both components are tiny,
  // the facing stays as it was.
  int nueva = -1;
  if (ax > ZONA_MUERTA && ax >= ay)
    nueva = tramo.x > 0 ? direccion_movimiento::derecha : direccion_movimiento::izquierda;
  else if (ay > ZONA_MUERTA)
    nueva = tramo.y > 0 ? direccion_movimiento::abajo : direccion_movimiento::arriba;
  if (nueva >= 0 && nueva != direccion) {
    direccion = nueva;
    actualiza_textura(texturas->*tira_de(nueva));
    pose = pose_de(nueva);
  }

  const bool bloqueado = choca_con_obstaculo() || (usa_camino && fuera_de_camino());
  if (!bloqueado) {
    if (progreso >= FIN_DE_TRAMO)
      llega();
    else
      anima_continuo();
    return;
  }

  // Puts the sprite back at p, with its former facing, before a new leg is set from there.
  restaura(antes);
  // First block: go on horizontally; second: vertically; third: give up. Bound for (100, 80) and
  // blocked at (40, 30), the leg becomes one to (100, 30); blocked again at (70, 30), one to (70,
  // 80).
  if (!rodeo_horizontal && !rodeo_vertical) {
    posicion_inicial = p;
    destino = sf::Vector2f(destino.x, p.y);
    progreso = 0.f;
    rodeo_horizontal = true;
  } else if (rodeo_horizontal) {
    posicion_inicial = p;
    destino = sf::Vector2f(p.x, destino_final.y);
    progreso = 0.f;
    rodeo_horizontal = false;
    rodeo_vertical = true;
  } else {
    yendo_a_destino = false;
    rodeo_horizontal = rodeo_vertical = false;
    progreso = 0.f;
    en_movimiento = false;
    actualizo_a_parado();
  }
}

void sprite_plus::actualizo_a_parado() {
  const estado antes = guarda();
  // Cleared before the texture is chosen, or actualiza_textura() would put the climbing picture in
  // place of the standing one. The snapshot does not hold this flag, so it stays cleared even if
  // the pose is refused.
  trepando = false;
  const int nueva_pose = pose_de(direccion);
  if (nueva_pose >= 0) {
    actualiza_textura(texturas->*textura_de_pose(nueva_pose));
    pose = nueva_pose;
  }
  // If the standing picture overlaps an obstacle, the walking picture and direction come back, and
  // the sprite does not count as standing.
  if (choca_con_obstaculo()) {
    restaura(antes);
    return;
  }
  direccion = direccion_movimiento::parado;
}

// Sets the flag that get_esta_parado() reads and nothing else: muevo_a_xy() goes by
// yendo_a_destino, so a trip under way continues.
void sprite_plus::parar(bool b) {
  en_movimiento = !b;
}
bool sprite_plus::get_esta_parado() const {
  return !en_movimiento;
}
