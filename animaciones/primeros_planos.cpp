// Close-ups and examining: the poison poured on the cheese, the baby bottle read
// under a moving magnifying glass, a lace pulled out of a sneaker, and the landing
// telephone dialled. None of them changes the world for good: their callers do,
// once they return true (or a number).
#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <optional>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "interfaz/teclado.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"

namespace animacion {

// Runs inicio once through keyframe, then repeats step, redraw and rest until the time is up.
// False means that keyframe, sigo() or paso stopped it, so callers must give up their scene too.
// Progress comes from the clock, not from counting passes, so a slow redraw skips positions
// instead of lengthening the movement.
bool recorro(sf::Time duracion, std::function<void()> const& inicio,
             std::function<bool(float)> const& paso, recorrido const& r) {
  if (!keyframe(0, inicio)) return false;
  reloj cuenta;
  for (;;) {
    if (!sigo()) return false;
    // A zero duration counts as finished at once, which also avoids dividing by zero.
    const float p =
        duracion > sf::Time::Zero ? std::min(1.f, cuenta.getElapsedTime() / duracion) : 1.f;
    // Without ultimo_paso the end is tested before drawing, so a held pose gets no extra redraw.
    // With it, paso receives exactly 1 and that last position is drawn before returning.
    if (p >= 1.f && !r.ultimo_paso) return true;
    if (paso && !paso(p)) return false;
    if (r.pinta)
      r.pinta();
    else
      ESCENA.dibuja();
    if (p >= 1.f) return true;
    if (r.descanso > sf::Time::Zero) tiempo::espera(r.descanso);
  }
}

namespace {

// The rest between redraws, which keeps a loop to at most 125 passes a second.
const sf::Time DESCANSO = sf::milliseconds(8);

struct cuadro {
  int celda;
  int ms;
};

// Plays the cells of row 0 of w x h on the pose, each held its time.
bool poses(sf::Sprite& pose, std::span<const cuadro> cuadros, int w, int h,
           redibujo const& r = {}) {
  for (const cuadro& c : cuadros)
    if (!keyframe(
            c.ms, [&] { pose.setTextureRect(celda(c.celda, 0, w, h)); }, r))
      return false;
  return true;
}

// ---------------------------------------------------------------------------
// The cheese.

// The poisoned picture's background colour, cut away so that only the bottle
// shows over the cheese.
const sf::Color COLOR_CLAVE(0, 0, 170);
const sf::IntRect RECORTE_MENSAJE(0, 0, 320, 172);
const sf::IntRect RECORTE_BOTE(16, 0, 107, 81);
// The pivot inside the cut-out bottle, on its right edge. At (123, 40) with no rotation the cut's
// corner lands on 123 - 107 = 16 and 40 - 40 = 0, its own place in the poisoned picture, so the
// switch to the full picture doesn't make the bottle jump.
const sf::Vector2f ORIGEN_BOTE(107.f, 40.f);
// The poison strip grows down from here, as wide as this.
constexpr int X_VENENO = 123;
constexpr int Y_VENENO = 45;
constexpr int ANCHO_VENENO = 20;

// x and y place the bottle's pivot, not its corner; alto_veneno is how many rows of the poison
// strip show.
struct cuadro_queso {
  float x, y, grados;
  int alto_veneno;
  int ms;
};
// The bottle moves in and straightens over the first three entries with no poison, then stays
// still while the strip grows to 14 and 29 rows.
constexpr cuadro_queso CUADROS_QUESO[] = {
    {108, 52, -27, 0, 140}, {113, 45, -15, 0, 110}, {123, 40, 0, 0, 100},
    {123, 40, 0, 14, 105},  {123, 40, 0, 29, 110},
};

// The close-up's own frame: white, then the pictures, shown at once.
void pinto_primer_plano(std::initializer_list<const sf::Drawable*> cosas) {
  // Draws straight to the window, so the scene is left out of the frame. The pictures are painted
  // in list order, later ones on top.
  WINDOW.setView(VISTA_INTERFAZ);
  WINDOW.clear(sf::Color(255, 255, 255, 255));
  for (const sf::Drawable* c : cosas) WINDOW.draw(*c);
  ESCENA.muestra();
}

// ---------------------------------------------------------------------------
// The bottle under the lens.

const sf::Vector2f INICIO_LUPA(49.f, 156.f);
struct tramo_lupa {
  float x, y;
  int ms;
};
constexpr tramo_lupa TRAMOS_LUPA[] = {
    {78, 148, 180}, {121, 140, 250}, {150, 145, 220}, {184, 127, 290}};
struct punto {
  int x, y;
};
// Offsets from the lens centre, in order around the rim. The first point isn't repeated at the
// end: lente_lupa closes the outline itself.
constexpr std::array<punto, 25> BORDE_LENTE = {{
    {-44, 1},  {-42, -16}, {-36, -31}, {-29, -42}, {-20, -50}, {-9, -55}, {2, -56},
    {13, -54}, {22, -48},  {31, -40},  {38, -28},  {43, -14},  {46, 1},   {45, 14},
    {40, 27},  {33, 38},   {23, 47},   {12, 53},   {1, 56},    {-9, 55},  {-19, 52},
    {-28, 46}, {-36, 37},  {-41, 27},  {-44, 15},
}};
constexpr float ESCALA_BORDE = 1.03f;
constexpr float AUMENTO = 2.8f;
constexpr int CAPA_EXAMEN = 20100;
const sf::Time MINIMO_EXAMEN = sf::milliseconds(250);

// The bottle close-up: the picture, the lens over it, the magnifier's rim.
class examen : public dibujo_local {
 public:
  examen() {
    en_vista_interfaz = true;
    // A vertex array carries no texture of its own, so the lens takes the bottle picture through
    // these states.
    estados.texture = &texturas::biberon_examen;
    lupa.setOrigin(58.f, 70.f);
  }
  void dibuja() override {
    WINDOW.draw(biberon);
    WINDOW.draw(lente, estados);
    WINDOW.draw(lupa);
  }
  // The lens vertices hold absolute positions, so the fan is rebuilt at each move, from the same
  // centre as the rim to keep the two together.
  void coloco(sf::Vector2f centro) {
    lupa.setPosition(centro);
    lente = lente_lupa(centro);
  }

  sf::Sprite biberon{texturas::biberon_examen};
  sf::VertexArray lente{sf::TriangleFan};
  sf::RenderStates estados;
  sf::Sprite lupa{texturas::lupa_examen};
};

// The play timer paused while it lives, resumed after unless it was paused before.
class crono_en_pausa {
 public:
  crono_en_pausa() : c_(crono_juego::crono), antes_(c_ != nullptr && c_->pausado) {
    if (c_ != nullptr) c_->pauso();
  }
  ~crono_en_pausa() {
    if (c_ != nullptr && !antes_) c_->continuo();
  }
  crono_en_pausa(const crono_en_pausa&) = delete;
  crono_en_pausa& operator=(const crono_en_pausa&) = delete;

 private:
  // Must stay declared before antes_, whose initializer reads it.
  cronometro* c_;
  bool antes_;
};

// ---------------------------------------------------------------------------
// The lace.

constexpr cuadro CUADROS_CORDON[] = {{0, 110}, {1, 115}, {2, 140}, {2, 130}};
constexpr int ANCHO_CORDON = 49;
constexpr int ALTO_CORDON = 54;
const sf::Vector2f ORIGEN_CORDON(24.f, 54.f);

// The lace and its shadow a pixel below.
class linea_cordon : public dibujo_local {
 public:
  void dibuja() override {
    WINDOW.draw(sombra);
    WINDOW.draw(cordon);
  }
  // Replaces the previous line; an empty list leaves nothing to draw.
  void pongo(std::vector<sf::Vector2f> const& puntos) {
    cordon.clear();
    sombra.clear();
    for (const sf::Vector2f& p : puntos) {
      cordon.append(sf::Vertex(p, sf::Color(255, 255, 255, 255)));
      sombra.append(sf::Vertex(p + sf::Vector2f(0.f, 1.f), sf::Color(0, 0, 0, 255)));
    }
  }

  sf::VertexArray cordon{sf::LineStrip};
  sf::VertexArray sombra{sf::LineStrip};
};

// ---------------------------------------------------------------------------
// The telephone.

constexpr cuadro IDA_TELEFONO[] = {{0, 90}, {1, 110}, {2, 100}, {3, 180}};
// Starts at cell 2 because cell 3 is already showing when the keypad closes.
constexpr cuadro VUELTA_TELEFONO[] = {{2, 100}, {1, 110}, {0, 90}};
constexpr int ANCHO_TELEFONO = 46;
constexpr int ALTO_TELEFONO = 54;
const sf::Vector2f ORIGEN_TELEFONO(12.f, 54.f);

}  // namespace

// ---------------------------------------------------------------------------

bool preparo_queso() {
  // Works on a copy, so the shared texture keeps its background for the final picture.
  sf::Image imagen = texturas::msj_queso_envenenado.textura_frente.copyToImage();
  sf::Texture envenenado;
  const sf::Vector2u tam = imagen.getSize();
  if (tam.x == 0 || tam.y == 0) {
    std::cout << "No se pudo preparar el queso envenenado" << std::endl;
    return false;
  }
  imagen.createMaskFromColor(COLOR_CLAVE, 0);
  if (!envenenado.loadFromImage(imagen)) {
    std::cout << "No se pudo preparar el queso envenenado" << std::endl;
    return false;
  }
  marco m;
  const sf::Sprite queso(texturas::msj_queso_recogida.textura_frente, RECORTE_MENSAJE);
  sf::Sprite bote(envenenado, RECORTE_BOTE);
  bote.setOrigin(ORIGEN_BOTE);
  sf::Sprite veneno(envenenado);
  // The strip is placed at the same coordinates it is cut from, so it lines up with the finished
  // picture whatever its height.
  veneno.setPosition(static_cast<float>(X_VENENO), static_cast<float>(Y_VENENO));
  recorrido r;
  r.pinta = [&] { pinto_primer_plano({&queso, &bote, &veneno}); };
  r.descanso = DESCANSO;
  r.ultimo_paso = false;
  for (const cuadro_queso& c : CUADROS_QUESO) {
    const auto aplica = [&] {
      bote.setPosition(c.x, c.y);
      bote.setRotation(c.grados);
      veneno.setTextureRect({X_VENENO, Y_VENENO, ANCHO_VENENO, c.alto_veneno});
    };
    if (!recorro(sf::milliseconds(c.ms), aplica, nullptr, r)) return false;
  }
  // The uncut picture replaces the three layers. It is shown once and not held, so how long it
  // stays is up to the caller.
  const sf::Sprite final(texturas::msj_queso_envenenado.textura_frente, RECORTE_MENSAJE);
  pinto_primer_plano({&final});
  return true;
}

// Each stretch starts where the previous one ended, easing in and out. For k = 1 and p = 0.25, e
// is 0.0625 * 2.5 = 0.156, so the centre goes from (78, 148) towards (121, 140) as far as (85,
// 147) after rounding.
sf::Vector2f centro_lupa(int k, float p) {
  const std::size_t i = static_cast<std::size_t>(std::clamp(k, 0, 3));
  const sf::Vector2f desde =
      i == 0 ? INICIO_LUPA : sf::Vector2f(TRAMOS_LUPA[i - 1].x, TRAMOS_LUPA[i - 1].y);
  const sf::Vector2f hasta(TRAMOS_LUPA[i].x, TRAMOS_LUPA[i].y);
  const float q = std::clamp(p, 0.f, 1.f);
  const float e = q * q * (3.f - 2.f * q);
  const sf::Vector2f c = desde + (hasta - desde) * e;
  return {std::round(c.x), std::round(c.y)};
}

// Each rim vertex is drawn at its full offset but samples the picture at that offset divided by
// AUMENTO, which enlarges what lies under the centre. The rim point (46, 1) is drawn 47.38 pixels
// to the right and samples 16.9 to the right. Using screen positions as texture coordinates only
// works while the bottle sprite stays unscaled at the origin.
sf::VertexArray lente_lupa(sf::Vector2f centro) {
  const sf::Color blanco(255, 255, 255, 255);
  sf::VertexArray v(sf::TriangleFan);
  v.append(sf::Vertex(centro, blanco, centro));
  // Goes one past the last point, and the modulo brings back the first, which closes the fan.
  for (std::size_t i = 0; i <= BORDE_LENTE.size(); ++i) {
    const punto b = BORDE_LENTE[i % BORDE_LENTE.size()];
    const sf::Vector2f o =
        sf::Vector2f(static_cast<float>(b.x), static_cast<float>(b.y)) * ESCALA_BORDE;
    v.append(sf::Vertex(centro + o, blanco, centro + o / AUMENTO));
  }
  return v;
}

void examino_biberon() {
  marco m;
  crono_en_pausa pausa;
  {
    examen e;
    en_escena dentro(e, CAPA_EXAMEN);
    bool completo = true;
    for (int k = 0; k < 4 && completo; ++k) {
      // The last step is asked for so that each stretch ends exactly on the point where the next
      // begins.
      completo = recorro(sf::milliseconds(TRAMOS_LUPA[k].ms), nullptr,
                         [&](float p) {
                           e.coloco(centro_lupa(k, p));
                           return true;
                         },
                         {nullptr, DESCANSO, true});
    }
    if (completo) {
      audio::reproduzco_efecto(audio::sound_logro);
      espera_tecla_o_clic(MINIMO_EXAMEN);
    }
  }
  // Runs after the close-up has left the scene, whether it was completed or cut short.
  if (jugador* j = jugadores::jugador_activo()) j->sprite->actualizo_a_parado();
}

// Shapes the lace for keyframe k, with lado 1 or -1 mirroring it. Keyframe 0 has no lace yet, 1
// and 2 stretch it from the sneaker, and 3 hangs it from the hand alone. With the feet at (100,
// 200) and lado -1, the hand is at (87, 182).
std::vector<sf::Vector2f> puntos_cordon(int k, sf::Vector2f zapatilla, sf::Vector2f pies,
                                        float lado) {
  const sf::Vector2f mano(pies.x + 13.f * lado, pies.y - 18.f);
  switch (k) {
    case 1:
      return {zapatilla, {pies.x + 20.f * lado, pies.y - 11.f}};
    case 2:
      return {zapatilla, (zapatilla + mano) / 2.f + sf::Vector2f(0.f, 1.f), mano};
    case 3:
      return {mano, mano + sf::Vector2f(3.f * lado, 2.f), mano + sf::Vector2f(4.f * lado, 5.f),
              mano + sf::Vector2f(2.f * lado, 6.f)};
    default:
      return {};
  }
}

bool saco_cordon(jugador& j, const articulo& zapatilla) {
  // He has no scene here, but true lets the caller carry on as if it had been played.
  if (j.id == id_jugador::bastolfo) return true;
  marco m;
  const sf::Vector2f punto = zapatilla.sprite->get_posicion() + sf::Vector2f(6.f, 3.f);
  const sf::Vector2f pies = j.sprite->get_posicion();
  // The sneaker on his right: the bend mirrored, the right-hand rows of the sheet.
  const bool derecha = punto.x > pies.x;
  const float lado = derecha ? 1.f : -1.f;
  // Two rows per character, right before left: melonia uses 0 and 1, the others 2 and 3.
  const int fila = 2 * (j.id != id_jugador::melonia ? 1 : 0) + (derecha ? 0 : 1);
  sf::Sprite& pose = j.sprite->sprite;
  // Taken before the texture and origin change, so that the copy it keeps is the character's
  // normal pose.
  presto_sprite prestado(pose);
  pose.setTexture(texturas::personajes_sacan_cordones, false);
  pose.setOrigin(ORIGEN_CORDON);
  linea_cordon linea;
  std::optional<en_escena> dentro;
  dentro.emplace(linea, std::max(j.capa, zapatilla.capa) + 1);
  if (!flexion(j, pose, true, derecha, nullptr, nullptr)) return false;
  for (int k = 0; k < 4; ++k) {
    // k picks the lace's shape and c.celda the pose. The last two keyframes share cell 2, so only
    // the lace changes between them.
    const cuadro c = CUADROS_CORDON[k];
    const auto aplica = [&] {
      pose.setTextureRect(celda(c.celda, fila, ANCHO_CORDON, ALTO_CORDON));
      linea.pongo(puntos_cordon(k, punto, pies, lado));
    };
    if (!keyframe(c.ms, aplica)) return false;
  }
  // Ends the lace's place in the scene now, before the character straightens up, instead of when
  // the function returns.
  dentro.reset();
  return flexion(j, pose, false, derecha, nullptr, nullptr);
}

// Returns what the keypad gave, or -1 if either run of poses is interrupted; a number already
// dialled is then dropped.
int marcar_telefono(jugador& j) {
  marco m;
  sf::Sprite& pose = j.sprite->sprite;
  presto_sprite prestado(pose);
  pose.setTexture(texturas::telefono_rellano_poses, false);
  pose.setOrigin(ORIGEN_TELEFONO);
  if (!poses(pose, IDA_TELEFONO, ANCHO_TELEFONO, ALTO_TELEFONO)) return -1;
  const int numero = teclado::mostrar(teclado::modo::telefono);
  if (!poses(pose, VUELTA_TELEFONO, ANCHO_TELEFONO, ALTO_TELEFONO)) return -1;
  return numero;
}

}  // namespace animacion
