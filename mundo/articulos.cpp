/*
 * Builds the world's items from TABLA, runs and draws them, and puts them back to their starting
 * state. creo() fills map_articulos and the scene; guardo_estado_inicial() must then record each
 * item before inicializo() can restore it. An item can lie in the world, in the backpack, in a
 * cupboard or under the pointer, and its flags decide which coordinates and which animation it
 * uses. The last part draws the earth thrown from the dug heap, as a function of time alone, from
 * one texture made at the start.
 */
#include "mundo/articulos.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/moscas.h"

namespace articulos {

registro_de<id_articulo, articulo> map_articulos;
sprite_plus* mueble_bote = nullptr;
tierra_esparcida* restos_tierra = nullptr;

}  // namespace articulos

namespace {

// The game area of the interface view ends where the band begins.
constexpr float FIN_ZONA_DE_JUEGO = 175.f;

// The frame as the record keeps it: negative for a picture without frames.
int frame_de(const sprite_plus& s) {
  const unsigned f = s.get_frame_actual();
  return f == 0xFFFFFFFFu ? -1 : static_cast<int>(f);
}

}  // namespace

articulo::articulo(id_articulo id_, struct_textura const& t, tag_articulo tag_)
    : sprite(new sprite_plus(t)), id(id_), tag(tag_) {
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
  sprite->set_origen_0();
  sprite->set_posicion(articulos::APARCAMIENTO.vector());
  sprite->tiempo_frame = 0.f;
  sprite->en_vista_interfaz = false;
}

articulo::~articulo() {
  delete sprite;
}

void articulo::set_es_visible(bool b) {
  visible = b;
  sprite->visible = b;
}

// The item and its sprite each carry this flag; changing one alone would leave them in different
// views.
void articulo::set_interfaz(bool b) {
  en_vista_interfaz = b;
  sprite->en_vista_interfaz = b;
}

bool articulo::esta_en_armario() const {
  return en_armario != id_armario::ninguno;
}

// Stored items and the cage answer to their whole box, the others to the sprite's own pixel test.
// The cage also needs the active character to be in the tv view and the pointer to be above the
// band: a height of 174.9 in the interface view counts, 175 does not.
bool articulo::encima_de(sf::Vector2i pixel) {
  const sf::FloatRect caja = sprite->sprite.getGlobalBounds();
  if (esta_en_armario()) return sprite->visible && caja.contains(raton::en_mundo(pixel));
  if (id == id_articulo::jaula_mando) {
    if (!sprite->visible || usado || ARRASTRANDO_SPRITE) return false;
    const jugador* j = jugadores::jugador_activo();
    if (j == nullptr || j->vista != id_vista::tv) return false;
    const float y = raton::en_vista(pixel, VISTA_INTERFAZ).y;
    if (y < 0.f || y >= FIN_ZONA_DE_JUEGO) return false;
    return caja.contains(raton::en_mundo(pixel));
  }
  return sprite->pixel_encima(pixel);
}

bool articulo::raton_encima() {
  return encima_de(raton::pixel());
}

// Backpack items are placed in interface coordinates, so the pixel is converted through that view
// and not through the world's.
bool articulo::en_mochila_bajo(sf::Vector2i pixel) const {
  return en_mochila && sprite->visible &&
         sprite->sprite.getGlobalBounds().contains(raton::en_vista(pixel, VISTA_INTERFAZ));
}

bool articulo::raton_encima_en_mochila() const {
  return en_mochila_bajo(raton::pixel());
}

// The order of the branches matters: dragging beats everything else, and an item under the pointer
// in the backpack plays its animation once, until leaving it rewinds and stops it.
void articulo::run() {
  if (arrastrando) {
    sprite->reinicia_animacion();
    sprite->modo_animacion = tipo_animacion::ninguna;
    WINDOW.setMouseCursorVisible(false);
    sprite->set_posicion_raton();
  } else if (raton_encima_en_mochila() && !ARRASTRANDO_SPRITE) {
    sprite->modo_animacion = tipo_animacion::una_vez;
    sprite->run();
  } else if (en_mochila || esta_en_armario()) {
    sprite->reinicia_animacion();
    sprite->modo_animacion = tipo_animacion::ninguna;
    sprite->run();
  } else {
    sprite->run();
  }
  print_mensaje();
  // Last on purpose: on the frame of the release it undoes the hiding done above by an item still
  // marked as dragged.
  if (SUELTO_BOTON_IZDO) WINDOW.setMouseCursorVisible(true);
}

void articulo::print_mensaje() {
  if (mensaje_flotante == id_mensaje::ninguno) return;
  // The left window has a message only while the screwdriver has not been taken.
  if (id == id_articulo::ventana_izda && !articulos::ventana_tiene_destornillador()) return;
  if (ARRASTRANDO_SPRITE || en_mochila || !disponible) return;
  if (!raton_encima()) return;
  const bool mando_con_pilas = id == id_articulo::mando_tv && activo;
  mensajes::muestro_mensaje_flotante(mando_con_pilas ? id_mensaje::msj_nombre_mando_con_pilas
                                                     : mensaje_flotante);
}

void articulo::dibuja() {
  if (id == id_articulo::matamoscas && arrastrando && visible) {
    // The swatter in the hand, swinging after a kill.
    sprite->dibuja_pose(moscas::pose_matamoscas(sprite->sprite));
    return;
  }
  if (id == id_articulo::botiquin && sprite->visible) {
    const int f = frame_de(*sprite);
    // A picture without frames gives -1, so it skips this, as do frames 0 and 1.
    if (f > 1) {
      // The open door turns over the closed cabinet: its left strip stays.
      sf::Sprite tira = sprite->sprite;
      // Cut from the texture's top left corner, 8 pixels wide. The copy keeps the sprite's
      // position and scale, and it is drawn first so that the current frame goes over it.
      tira.setTextureRect(sf::IntRect(0, 0, 8, sprite->sprite.getTextureRect().height));
      sprite->dibuja_pose(tira);
    }
  }
  sprite->dibuja();
}

void articulo::guardo_estado_inicial() {
  estado& e = estado_inicial;
  e.posicion = sprite->get_posicion();
  e.escala = sprite->sprite.getScale();
  e.sprite_visible = sprite->visible;
  e.en_escena = ESCENA.contiene(this);
  e.en_vista_interfaz = en_vista_interfaz;
  e.en_mochila = en_mochila;
  e.arrastrando = arrastrando;
  e.recogible = recogible;
  e.usado = usado;
  e.activo = activo;
  e.disponible = disponible;
  e.en_armario = en_armario;
  e.mensaje_flotante = mensaje_flotante;
  e.frame = frame_de(*sprite);
  e.capa = capa;
  e.modo_animacion = sprite->modo_animacion;
  e.tiempo_frame = sprite->tiempo_frame;
}

// Brings back what guardo_estado_inicial() recorded; without that earlier call it would apply
// whatever estado_inicial holds by default.
void articulo::inicializo() {
  const estado& e = estado_inicial;
  sprite->set_posicion(e.posicion);
  sprite->set_escala(e.escala.x, e.escala.y);
  set_interfaz(e.en_vista_interfaz);
  en_mochila = e.en_mochila;
  arrastrando = e.arrastrando;
  recogible = e.recogible;
  usado = e.usado;
  activo = e.activo;
  disponible = e.disponible;
  en_armario = e.en_armario;
  mensaje_flotante = e.mensaje_flotante;
  sprite->reinicia_animacion();
  sprite->modo_animacion = e.modo_animacion;
  sprite->tiempo_frame = e.tiempo_frame;
  // Time left over from before would otherwise shorten the first frame.
  sprite->acumulador_frame = 0.f;
  // Comes after the rewind, which would lose the frame; -1 marks a picture without frames, with
  // nothing to set.
  if (e.frame >= 0) sprite->set_frame_inicial(static_cast<unsigned>(e.frame));
  // Taken out whatever its state, then put back only if it started in the scene: this avoids a
  // second entry and removes items that were added later.
  ESCENA.elimina(this);
  capa = e.capa;
  if (e.en_escena) ESCENA.inserta(this, e.capa);
  set_es_visible(e.sprite_visible);
}

namespace articulos {

namespace {

int capa_al_pie(const sprite_plus& s) {
  return static_cast<int>(s.pie_y());
}

// The shelf the jar stands on.
void creo_mueble_bote() {
  reemplazo(mueble_bote, new sprite_plus(texturas::mueble_bote));
  mueble_bote->set_origen_0();
  mueble_bote->set_posicion(POSICION_MUEBLE_BOTE.vector());
  ESCENA.inserta(mueble_bote, capa_al_pie(*mueble_bote));
}

// The layer depends on how the row is placed: by the foot's y cut to a whole number, or one above
// what the item rests on, so a base at layer 120 gives 121. For capa::sobre the base must already
// be in map_articulos, which means an earlier row of TABLA.
int capa_de(const fila_articulo& f, const articulo& a) {
  switch (f.en_capa) {
    case capa::pie:
      return capa_al_pie(*a.sprite);
    case capa::sobre:
      return map_articulos.at(f.base)->capa + 1;
    case capa::estante:
      return mueble_bote->capa + 1;
    case capa::interfaz:
      return CAPA_INTERFAZ;
    case capa::ninguna:
      break;
  }
  return 0;
}

articulo* construye(const fila_articulo& f) {
  auto* a = new articulo(f.id, *f.textura, f.tag);
  a->mensaje_flotante = f.flotante;
  a->mensaje_recogida = f.recogida;
  a->recogible = !f.fijo;
  if (f.inactivo) a->activo = false;
  a->sprite->tiempo_frame = f.tiempo_frame;
  if (f.en_bucle) a->sprite->modo_animacion = tipo_animacion::continua;
  a->sprite->set_escala(f.escala);
  a->sprite->set_posicion(f.posicion.vector());
  return a;
}

}  // namespace

void creo() {
  for (const fila_articulo& f : TABLA) {
    // The shelf is made just before the jar. A row using capa::estante may not come sooner, since
    // capa_de() reads mueble_bote, null until then on the first build.
    if (f.id == id_articulo::bote_cumpleanos) creo_mueble_bote();
    articulo* a = construye(f);
    map_articulos.pon(f.id, a);
    // The position is already set by construye(), as the foot's layer needs. Hidden items enter
    // the scene as well.
    if (f.en_capa != capa::ninguna) ESCENA.inserta(a, capa_de(f, *a));
    if (f.donde == inicio::oculto) {
      a->sprite->visible = false;
      if (f.id == id_articulo::mando_tv) a->visible = false;
    }
    if (f.id == id_articulo::tierra) {
      reemplazo(restos_tierra, new tierra_esparcida(*a));
      ESCENA.inserta(restos_tierra, 1);
      restos_tierra->run_suspendido = true;
    }
  }
}

void guardo_estado_inicial() {
  for (auto& [id, a] : map_articulos) a->guardo_estado_inicial();
}

void inicializo() {
  for (auto& [id, a] : map_articulos) a->inicializo();
}

// Worked out by elimination: the screwdriver counts as being in the window while it is not in the
// backpack, being dragged or in a cupboard.
bool ventana_tiene_destornillador() {
  const articulo* d = map_articulos.at(id_articulo::destornillador);
  return !d->en_mochila && !d->arrastrando && !d->esta_en_armario();
}

}  // namespace articulos

// ---------------------------------------------------------------------------
// The earth thrown out of the dug heap.

namespace articulos {

namespace {

constexpr int ANCHO_RESTOS = 64;
// Each crumb has its own band of the texture, one under another. An entry of RESTOS wider than 64
// or taller than 16 would write outside its band.
constexpr int ALTO_BANDA_RESTOS = 16;
constexpr int NUM_RESTOS = static_cast<int>(std::size(RESTOS));
// The crumbs lie in the tunnel's view.
constexpr id_vista VISTA_RESTOS = id_vista::tunel;
// Seconds of the whole throw: the heap dug lies at rest from here on.
constexpr float FIN_DEL_LANZAMIENTO = 3.f;

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

// Paints each crumb as a ragged strip, thick in the middle and thin at the ends. The seed is
// fixed, so the picture repeats from run to run; since the pixels share one generator, an extra
// draw anywhere changes all that follow.
sf::Image imagen_restos() {
  sf::Image img;
  img.create(ANCHO_RESTOS, ALTO_BANDA_RESTOS * NUM_RESTOS, sf::Color::Transparent);
  std::mt19937 azar(320);
  const auto canonico = [&azar] {
    return std::generate_canonical<float, std::numeric_limits<float>::digits>(azar);
  };
  const sf::Color negro(0, 0, 0), rojo(170, 0, 0), pardo(170, 85, 0);
  for (int r = 0; r < NUM_RESTOS; ++r) {
    const int w = std::abs(RESTOS[r].w), h = RESTOS[r].h;
    // A random phase per crumb shifts its waves, so that crumbs of equal size differ.
    const float fase = 6.28f * canonico();
    for (int j = 0; j < w; ++j) {
      const float c = (static_cast<float>(j) + 0.5f) / static_cast<float>(w);
      const float d = std::sin(3.14159f * c);
      const float f = std::sin(8.f * c + fase);
      const float g = std::sin(14.f * c + fase);
      for (int k = 0; k < h; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(h);
        const float l = 0.12f * f + 0.51f;
        // Distance outside the strip's edge, as a share of the height; zero or less is inside. At
        // mid-length d is 1, so the half thickness runs from 0.22 to 0.42.
        const float m = std::abs(t - l) - (0.1f * g + 0.32f) * d;
        // Inside, the pixel is always painted. Outside, loose grains thin out with distance: at
        // mid-length, 0.1 beyond the edge, the chance is 0.25 - 0.1 = 15%.
        if (m > 0.f && canonico() > 0.25f * d - m) continue;
        const float u = canonico();
        const sf::Color color = u < (l < t ? 0.38f : 0.2f) ? negro : (u > 0.94f ? rojo : pardo);
        img.setPixel(static_cast<unsigned>(j), static_cast<unsigned>(ALTO_BANDA_RESTOS * r + k),
                     color);
      }
    }
  }
  return img;
}

// Gives the crumb's place and scale at second a, or nothing before it takes off. Crumbs leave in
// three waves a second apart, each with a small delay, and the division makes a whole wave land
// together. For i = 4 the wave is 1 and the delay 0.14, so at a = 1.57 c is 0.43 / 0.86 = 0.5. The
// last wave lands at exactly 3, the value of FIN_DEL_LANZAMIENTO.
std::optional<miga> miga_de(int i, float a, sf::Vector2f origen) {
  const banda_restos& b = RESTOS[i];
  const float retraso = static_cast<float>(i % 5) * 0.035f;
  float c = (a - static_cast<float>(i % 3) - retraso) / (1.f - retraso);
  if (c <= 0.f) return std::nullopt;
  c = std::min(c, 1.f);
  const float ancho = static_cast<float>(std::abs(b.w));
  const float w = static_cast<float>(b.w), h = static_cast<float>(b.h);
  // The resting point is the middle of the crumb's foot, matching the origin that dibuja() sets.
  const sf::Vector2f reposo{POSICION_TIERRA.x + static_cast<float>(b.x) + ancho / 2.f,
                            POSICION_TIERRA.y + static_cast<float>(b.y) + h};
  sf::Vector2f p = reposo;
  float crece = 1.f;
  if (c < 1.f) {
    // Height above the straight path, greatest at c = 0.5: 15 pixels when the factor is 60, 20.25
    // when it is 81.
    const float arco = (60.f + 7.f * static_cast<float>(i % 4)) * c * (1.f - c);
    p = {std::round(origen.x + (reposo.x - origen.x) * c),
         std::round(origen.y + (reposo.y - origen.y) * c - arco)};
    // Small in flight, growing only over the last stretch: 0 up to c = 0.82, a half at 0.91.
    crece = std::max(0.f, (c - 0.82f) / 0.18f);
  }
  // The sign of w survives the clamp and mirrors the crumb. With w = -20 it flies 5 wide, at scale
  // -0.25, and rests at -1.
  const float W = lerp(std::clamp(w, -5.f, 5.f), w, crece);
  const float H = lerp(std::min(h, 4.f), h, crece);
  return miga{p, {W / ancho, H / h}};
}

}  // namespace articulos

// Keeps a pointer to the heap and reads its state on every draw, so the heap has to outlive this
// object.
tierra_esparcida::tierra_esparcida(articulo const& t) : tierra(&t) {
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
  run_suspendido = true;
  if (!textura.loadFromImage(articulos::imagen_restos()))
    throw std::runtime_error("No se pudo preparar la tierra esparcida");
}

void tierra_esparcida::dibuja() {
  // Once the heap is used the crumbs are drawn at rest, whatever progreso holds; before that, a
  // progreso of 0 draws none.
  const float a = tierra->usado ? articulos::FIN_DEL_LANZAMIENTO : progreso;
  if (a <= 0.f || vistas::actual != articulos::VISTA_RESTOS) return;
  for (int i = 0; i < articulos::NUM_RESTOS; ++i) {
    const auto m = articulos::miga_de(i, a, origen);
    if (!m) continue;
    const articulos::banda_restos& b = articulos::RESTOS[i];
    const int ancho = std::abs(b.w);
    sf::Sprite s(textura, {0, articulos::ALTO_BANDA_RESTOS * i, ancho, b.h});
    s.setOrigin(static_cast<float>(ancho) / 2.f, static_cast<float>(b.h));
    s.setPosition(m->posicion);
    s.setScale(m->escala);
    tierra->sprite->dibuja_pose(s);
  }
}
