// Deaths and the joke game over: the skull, the captives bursting under the
// splats with the fly or the rat, the fall down the well, and the game-over
// sign that turns out to be a joke.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/murcielagos.h"
#include "mundo/ratas.h"

namespace animacion {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float redondeo(float x) {
  return std::round(x);
}

sf::Vector2f redondeo(sf::Vector2f p) {
  return {std::round(p.x), std::round(p.y)};
}

void corre_crono() {
  if (crono_juego::crono != nullptr) crono_juego::crono->run();
}

// Asked again after each wait or scene, since those can also end because the window closed or an
// exit was requested; the scene's result must then be false.
bool puedo_seguir() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

// ---------------------------------------------------------------------------
// The burst sheet and the splats.

constexpr int COLUMNAS_ESTALLIDO = 7;
constexpr int ANCHO_ESTALLIDO = 96;
constexpr int ALTO_ESTALLIDO = 76;
const sf::Vector2f ORIGEN_ESTALLIDO(48.f, 72.f);
// The burst point is this much above the character's feet.
constexpr float ALTO_ESTALLIDO_PERSONAJE = 32.f;

constexpr int COLUMNAS_SALPICADURA = 23;
constexpr int ANCHO_SALPICADURA = 48;
constexpr int ALTO_SALPICADURA = 84;
const sf::Vector2f ORIGEN_SALPICADURA(24.f, 20.f);
constexpr float VUELO_SALPICADURA = 0.16f;
constexpr float CUADRO_SALPICADURA = 0.065f;
constexpr int CUADROS_VUELO = 3;
// This limit applies before the variant shift. Cells 0 to 2 are the flight, common to all splats;
// cells 3 to 24 are the 22 landed ones, repeated for three variants, so the highest cell is 24 +
// 44 = 68, the last of three rows of 23.
constexpr int ULTIMA_CELDA_SALPICADURA = 24;
constexpr int CELDAS_VARIANTE = 22;

// The splats flying onto the screen from the burst point.
class salpicadura_en_pantalla : public dibujo_local {
 public:
  // x and y are where the splat lands, in interface coordinates; retraso is how many seconds after
  // the burst it sets off.
  struct gota {
    float x, y, escala, retraso;
  };
  static constexpr std::array<gota, NUM_SALPICADURAS> gotas = {{
      {49, 39, 1.35f, 0.f},
      {250, 53, 1.15f, 0.04f},
      {115, 138, 0.85f, 0.08f},
      {285, 155, 1.5f, 0.10f},
      {177, 24, 0.65f, 0.12f},
      {23, 164, 0.8f, 0.15f},
  }};

  explicit salpicadura_en_pantalla(sf::Vector2f p) : punto(p) {
    en_vista_interfaz = true;
    sprite.setTexture(texturas::salpicadura_moscas);
    sprite.setOrigin(ORIGEN_SALPICADURA);
  }

  // Nothing is stored per splat: each pose is worked out again from tiempo, so the scene only has
  // to set that field before drawing. At its initial -1 no splat has set off and nothing is drawn.
  void dibuja() override {
    for (int i = 0; i < NUM_SALPICADURAS; ++i) {
      const auto g = salpicadura_en(i, tiempo, punto);
      if (!g) continue;
      sprite.setTextureRect(
          celda_en_columnas(g->celda, COLUMNAS_SALPICADURA, ANCHO_SALPICADURA, ALTO_SALPICADURA));
      sprite.setPosition(g->posicion);
      sprite.setScale(g->escala, g->escala);
      WINDOW.draw(sprite);
    }
  }

  // The burst point, in interface coordinates.
  sf::Vector2f punto;
  // Seconds since the burst (negative before it).
  float tiempo = -1.f;
  sf::Sprite sprite;
};

// A world point as it shows in the interface view.
sf::Vector2f en_interfaz(sf::Vector2f mundo) {
  // The two views share only the window's pixels, so the point goes through them: world to pixel
  // with the game view, then pixel to interface. The result falls on a whole pixel.
  return WINDOW.mapPixelToCoords(WINDOW.mapCoordsToPixel(mundo, VISTA_JUEGO), VISTA_INTERFAZ);
}

// The burst common to the fly and the rat: the character swells and bursts
// step by step while `muevo_peligro(t)` moves the hazard; then
// `espera_final` (the screen waiting for a key or click). The character's
// sprite is put back on every path; the caller borrows the hazard's.
bool estallido(jugador& j, float u, std::function<void(float)> const& muevo_peligro,
               std::function<void()> const& espera_final) {
  marco m;
  // Borrowed before pongo_hoja changes the texture, origin and scale, so that what is put back is
  // the character's normal look.
  presto_sprite personaje(j.sprite->sprite);
  sf::Sprite& s = j.sprite->sprite;
  pongo_hoja(s, texturas::personajes_estallan_moscas, ORIGEN_ESTALLIDO, u < 0.f);
  s.setScale(u, 1.f);
  salpicadura_en_pantalla salpicadura(
      en_interfaz(s.getPosition() - sf::Vector2f(0.f, ALTO_ESTALLIDO_PERSONAJE)));
  en_escena salpicadura_en_escena(salpicadura, 20099);
  audio::reproduzco_estallido_personaje();
  // Stops the sound on the early returns inside the loop. The explicit stop after the loop is
  // still needed, because this destructor would only run once the player had answered the final
  // wait.
  struct sonido_parado {
    ~sonido_parado() { audio::detengo_estallido_personaje(); }
  } sonido;

  // One clock serves the whole burst and fin_ms adds up the durations, so each pose ends at a
  // fixed time from the start. A slow frame shortens the pose that follows instead of delaying the
  // burst, which must stay in step with T_ESTALLIDO.
  reloj cuenta;
  int fin_ms = 0;
  const int id = static_cast<int>(j.id);
  for (int k = 0; k < static_cast<int>(std::size(MS_ESTALLIDO)); ++k) {
    const bool sigue = keyframe(0, [&] {
      const int c = celda_estallido(k, id);
      // A negative cell gives an empty rectangle: the figure is gone while the splats and the
      // hazard go on moving.
      s.setTextureRect(c < 0 ? sf::IntRect() : rectangulo_estallido(c));
    });
    if (!sigue) return false;
    fin_ms += MS_ESTALLIDO[k];
    while (cuenta.getElapsedTime() < sf::milliseconds(fin_ms)) {
      if (!sigo()) return false;
      const float t = cuenta.getElapsedTime().asSeconds();
      // Negative until the burst moment, which keeps the splats hidden while the character is
      // still swelling.
      salpicadura.tiempo = t - T_ESTALLIDO;
      muevo_peligro(t);
      corre_crono();
      ESCENA.dibuja();
      tiempo::espera(sf::milliseconds(8));
    }
  }
  audio::detengo_estallido_personaje();
  espera_final();
  return puedo_seguir();
}

// ---------------------------------------------------------------------------
// The fly circling the head.

constexpr int LADO_MOSCA = 12;
constexpr int CUADROS_MOSCA = 4;
constexpr float ACERCAMIENTO_MOSCA = 0.15f;

// ---------------------------------------------------------------------------
// The rat's bite.

constexpr int ANCHO_RATA = 30;
constexpr int ALTO_RATA = 12;
const sf::Vector2f ORIGEN_RATA(15.f, 12.f);
constexpr float DISTANCIA_MORDISCO = 12.f;
constexpr float T_MORDISCO = 0.09f;

// ---------------------------------------------------------------------------
// The fall.

constexpr int LADO_CAIDA = 72;
const sf::Vector2f ORIGEN_CAIDA(36.f, 64.f);
constexpr float SOBRESALTO = 1.02f;
constexpr float GRAVEDAD = 650.f;
constexpr float TRAS_ATERRIZAR = 0.75f;
// Seconds after touching the ground at which the landing moves on one column.
constexpr std::array<float, 5> UMBRALES_ATERRIZAJE = {0.055f, 0.11f, 0.29f, 0.38f, 0.52f};

// ---------------------------------------------------------------------------
// The joke game over.

const sf::Vector2f CENTRO(160.f, 100.f);
constexpr float FIN_TEMBLOR = 2.f;
constexpr float PASO_TEMBLOR = 0.05f;
constexpr float APARECE_BROMA = 2.12f;
constexpr float CAE_BROMA = 2.33f;
constexpr float FIN_BROMA = 3.93f;

}  // namespace

// ---------------------------------------------------------------------------
// Pure pieces.

int celda_estallido(int paso, int id_personaje) {
  if (paso < 0 || paso >= 13) return -1;
  // The first eight steps depend on the character: id 3 uses cells 0 to 7 and the others 8 to 15.
  // Steps 8 to 12 are common, cells 16 to 20. Step 3 is cell 3 for id 3 and cell 11 for the rest;
  // step 10 is cell 18 for everyone.
  if (paso < 8) return id_personaje == 3 ? paso : paso + 8;
  return paso + 8;
}

sf::IntRect rectangulo_estallido(int c) {
  return celda_en_columnas(c, COLUMNAS_ESTALLIDO, ANCHO_ESTALLIDO, ALTO_ESTALLIDO);
}

std::optional<gota_salpicadura> salpicadura_en(int i, float tiempo, sf::Vector2f punto) {
  const auto& g = salpicadura_en_pantalla::gotas.at(static_cast<std::size_t>(i));
  const float a = tiempo - g.retraso;
  if (a < 0.f) return std::nullopt;
  float p = 1.f;
  int celda = 0;
  if (a <= VUELO_SALPICADURA) {
    const float f = a / VUELO_SALPICADURA;
    // Squared so that the splat leaves slowly and speeds up towards its landing point. At f = 1
    // the cell is already 3, the first landed one, so it takes the variant shift below.
    p = f * f;
    celda = static_cast<int>(CUADROS_VUELO * f);
  } else {
    // Once landed it runs through the cells and stays on the last. At a = 0.30 s, 0.14 / 0.065
    // gives 2, plus 3 is cell 5; splat 1 then adds 22 and shows cell 27.
    celda = std::min(static_cast<int>((a - VUELO_SALPICADURA) / CUADRO_SALPICADURA) + CUADROS_VUELO,
                     ULTIMA_CELDA_SALPICADURA);
  }
  if (celda >= CUADROS_VUELO) celda += CELDAS_VARIANTE * (i % 3);
  const sf::Vector2f destino(g.x, g.y);
  return gota_salpicadura{redondeo(punto + p * (destino - punto)), celda, g.escala};
}

// The point the fly chases, swaying around a centre on the side it came from (-u). The centre is
// 12 px aside and 45 px up until the burst, recoils for 0.24 s, and stays at 36 and 63. The
// stretches meet at their ends, so the centre never jumps.
sf::Vector2f objetivo_mosca(float t, sf::Vector2f inicio, float u) {
  const float vaiven_x = 8.f * std::sin(13.f * t);
  const float vaiven_y = 5.f * std::cos(17.f * t);
  if (t < T_ESTALLIDO) return {inicio.x + u * (vaiven_x - 12.f), inicio.y - 45.f + vaiven_y};
  if (t < T_ESTALLIDO + 0.24f) {
    const float a = (t - T_ESTALLIDO) / 0.24f;
    return {inicio.x + u * (-12.f - 24.f * a + vaiven_x), inicio.y - 45.f - 18.f * a + vaiven_y};
  }
  return {inicio.x + u * (vaiven_x - 36.f), inicio.y - 63.f + vaiven_y};
}

pose_rata_mordisco rata_mordiendo(float t, sf::Vector2f inicio, float objetivo_x, float u) {
  const float e = suave(std::min(t / T_MORDISCO, 1.f));
  // Two separate retreats add up in the position: this small step back after the bite, and the
  // leap away after the burst (atras), which covers up to 41 px, fast at first and slowing down.
  const float g = 10.f * suave((t - 0.16f) / 0.2f);
  const float h = std::clamp((t - T_ESTALLIDO) / 0.31f, 0.f, 1.f);
  const float atras = 41.f * (1.f - std::pow(1.f - h, 3.f));
  const bool saltando = h > 0.f && h < 1.f;
  // A parabola that is zero at both ends of the leap and highest in the middle: h = 0.5 gives 76 *
  // 0.25 = 19 px.
  const float alto = saltando ? 76.f * h * (1.f - h) : 0.f;
  pose_rata_mordisco p;
  p.posicion = {redondeo(inicio.x + (objetivo_x - inicio.x) * e - (atras + g) * u),
                redondeo(inicio.y - alto)};
  p.rotacion = 24.f * u * std::sin(PI * h);
  // The squash of the bite, from 0.042 s to 0.162 s. At its peak, 0.102 s, the rat is 1.18 times
  // as long and 0.74 times as high.
  const float s = t > 0.042f && t < 0.162f ? std::sin(PI * (t - 0.042f) / 0.12f) : 0.f;
  p.escala = {1.f + 0.18f * s, 1.f - 0.26f * s};
  p.retirada = t >= T_ESTALLIDO;
  // The legs run on the way in and during the leap; between the two, and after landing, the rat
  // holds frame 0.
  p.cuadro = t < 0.16f || saltando ? static_cast<int>(18.f * t) % 4 : 0;
  return p;
}

// The fall lasts what free fall from that height takes: 52 px gives sqrt(104 / 650) = 0.4 s,
// landing at 1.42 s. Starting level with the landing point or below it, height and duration are
// zero and he lands as soon as the startle ends.
caida_pozo calculo_caida(float y0) {
  caida_pozo c{0.f, ATERRIZAJE_POZO.y - y0, 0.f};
  if (c.alto > 0.f)
    c.m = std::sqrt(2.f * c.alto / GRAVEDAD);
  else
    c.alto = 0.f;
  c.aterrizaje = SOBRESALTO + c.m;
  return c;
}

sf::Vector2f posicion_caida(float P, sf::Vector2f inicio, float u, caida_pozo const& c) {
  // q is the fraction of the fall's time. The minimum divisor covers the fall of zero duration.
  const float q = (P - SOBRESALTO) / std::max(c.m, 0.001f);
  if (q < 0.f) return inicio;
  if (P >= c.aterrizaje || q > 1.f) return ATERRIZAJE_POZO;
  // Height grows with q squared, as in free fall: halfway through the time he has dropped a
  // quarter of the height. The sideways swing of 4 px is zero at both ends, so it does not move
  // the start or the landing.
  return {inicio.x + (ATERRIZAJE_POZO.x - inicio.x) * q + 4.f * u * std::sin(PI * q),
          inicio.y + q * q * c.alto};
}

int columna_caida(float P, float aterrizaje) {
  if (P < 0.1f) return 0;
  if (P < 0.23f) return 1;
  // Columns 2 to 5 in a loop at 13 per second: at P = 0.4, 0.17 * 13 gives 2, so column 4.
  if (P < 0.8f) return 2 + static_cast<int>((P - 0.23f) * 13.f) % 4;
  if (P < aterrizaje) return 1;
  int n = 0;
  // Counts the thresholds already passed: 0.3 s after landing three are behind, so column 9. The
  // last column is 11.
  for (float u : UMBRALES_ATERRIZAJE)
    if (P - aterrizaje >= u) ++n;
  return 6 + n;
}

int fila_caida(int id_personaje, bool disfrazado) {
  if (id_personaje == 2 || id_personaje == 3) return id_personaje;
  return disfrazado ? 1 : 0;
}

std::optional<sf::Vector2f> cartel_broma_en(float E) {
  if (E < APARECE_BROMA) return std::nullopt;
  if (E < CAE_BROMA) {
    const float g = (E - APARECE_BROMA) / (CAE_BROMA - APARECE_BROMA);
    // Drops from (270, -18), above the screen, to (248, 160), gaining speed: halfway through the
    // time it is only at about y = 58.
    return sf::Vector2f(248.f + redondeo(22.f * (1.f - g * g)),
                        160.f - redondeo(178.f * (1.f - (0.3f * g + 0.7f) * g)));
  }
  // The sign hops up one pixel for 0.06 s shortly after landing, then rests.
  return sf::Vector2f(248.f, E >= 2.37f && E < 2.43f ? 159.f : 160.f);
}

// ---------------------------------------------------------------------------
// The scenes.

bool muerte() {
  marco m;
  sprite_plus calavera(texturas::calavera);
  calavera.tiempo_frame = 0.1f;
  calavera.modo_animacion = tipo_animacion::una_vez;
  calavera.set_centro();
  calavera.en_vista_interfaz = true;
  calavera.reinicia_animacion();
  en_escena en(calavera, 20100);
  audio::sound_muere.play();
  // Restarted so that the first DELTA_TIME of the loop does not include the time spent before the
  // scene.
  RELOJ.restart();
  if (!keyframe(0, nullptr)) return false;
  // The skull plays once; an exit request ends it too, or a sheet of one
  // frame would never let it end while the game waits to ask about saving.
  while (!calavera.animacion_terminada) {
    if (!sigo()) return false;
    DELTA_TIME = RELOJ.restart().asSeconds();
    calavera.run();
    ESCENA.dibuja();
  }
  return true;
}

bool muerte_por_mosca(jugador& j, sprite_plus& mosca) {
  sf::Sprite& s = mosca.sprite;
  presto_sprite prestada(s);
  const sf::Vector2f inicio = j.sprite->get_posicion();
  // 1 when the fly is to the character's left, or level with him, and -1 when it is to his right.
  // The burst sheet is set with the same sign.
  const float u = inicio.x >= s.getPosition().x ? 1.f : -1.f;
  return estallido(
      j, u,
      [&](float t) {
        const sf::Vector2f objetivo = objetivo_mosca(t, inicio, u);
        const float e = suave(std::min(t / ACERCAMIENTO_MOSCA, 1.f));
        // Covers a fraction of the remaining distance each frame rather than following a fixed
        // path, so the fly joins its circling from wherever it was. The fraction stops changing
        // after 0.15 s.
        s.setPosition(redondeo(s.getPosition() + (objetivo - s.getPosition()) * e));
        const int cuadro = static_cast<int>(14.f * t) % CUADROS_MOSCA;
        s.setTextureRect({LADO_MOSCA * cuadro, 0, LADO_MOSCA, LADO_MOSCA});
      },
      [] { espera_tecla_o_clic(sf::Time::Zero); });
}

bool muerte_por_rata(jugador& j, rata& r) {
  sf::Sprite& s = r.sprite->sprite;
  presto_sprite prestada(s);
  // Taken before the sheet and origin change, because the whole bite is worked out from this
  // point.
  const sf::Vector2f inicio = r.sprite->pie();
  const float x_personaje = j.sprite->get_x();
  const float u = x_personaje >= inicio.x ? 1.f : -1.f;
  const sf::Texture& ida = u > 0.f ? texturas::rata.textura_dcha : texturas::rata.textura_izda;
  const sf::Texture& vuelta = u > 0.f ? texturas::rata.textura_izda : texturas::rata.textura_dcha;
  const float objetivo_x = x_personaje - DISTANCIA_MORDISCO * u;
  s.setTexture(ida, false);
  s.setOrigin(ORIGEN_RATA);
  // The movement function runs on every frame; this keeps the bite sound to a single time.
  bool mordida = false;
  return estallido(
      j, u,
      [&](float t) {
        if (!mordida && t >= T_MORDISCO) {
          audio::reproduzco_mordisco_rata();
          mordida = true;
        }
        const pose_rata_mordisco p = rata_mordiendo(t, inicio, objetivo_x, u);
        s.setTexture(p.retirada ? vuelta : ida, false);
        s.setTextureRect({ANCHO_RATA * p.cuadro, 0, ANCHO_RATA, ALTO_RATA});
        s.setPosition(p.posicion);
        s.setRotation(p.rotacion);
        s.setScale(p.escala);
      },
      [&] {
        if (!puedo_seguir()) return;
        // Back on its line (its x less the origin it has here), patrolling
        // while the player reads the screen.
        r.reanuda_patrulla(s.getPosition().x - ORIGEN_RATA.x, u < 0.f);
        espera_tecla_o_clic(sf::Time::Zero, &r);
      });
}

// The startle, the fall and the landing follow one clock, with the bat flying throughout. After a
// landing comes the joke game over. Returns false when there is no active character or the scene
// was stopped.
bool cae(murcielago& bat) {
  jugador* j = jugadores::jugador_activo();
  if (j == nullptr) return false;
  marco m;
  sprite_plus& sp = *j->sprite;
  // Optional so that the loan can be ended by hand before the function does, ahead of the final
  // placing of the character.
  std::optional<presto_sprite> prestada;
  prestada.emplace(sp.sprite);
  sf::Sprite& s = sp.sprite;
  const sf::Vector2f inicio = sp.get_posicion();
  const int fila = fila_caida(static_cast<int>(j->id), j->disfrazado);
  const float u = inicio.x > bat.sprite->get_x() + 7.f ? 1.f : -1.f;
  const caida_pozo c = calculo_caida(inicio.y);

  sp.yendo_a_destino = false;
  audio::actualizo_pasos_pozo(false);
  audio::sound_pasos_escaleras.stop();
  pongo_hoja(s, texturas::personajes_caida_pozo, ORIGEN_CAIDA, u < 0.f);
  s.setScale(u, 1.f);
  audio::reproduzco_aletazo_murcielago();
  reloj cuenta;
  RELOJ.restart();

  // Keyframes: the startle, the fall, the landing.
  int fase = 0;
  bool aterrizado = false;
  bool sigue = keyframe(0, nullptr);
  while (sigue) {
    if (!sigo()) {
      sigue = false;
      break;
    }
    const float P = cuenta.getElapsedTime().asSeconds();
    // Two separate tests, not an else: if a slow frame jumps past both moments, or the fall has no
    // height, both keyframes still happen in order in the same pass.
    if (fase == 0 && P >= SOBRESALTO) {
      if (!(sigue = keyframe(0, nullptr))) break;
      fase = 1;
    }
    if (fase == 1 && P >= c.aterrizaje) {
      if (!(sigue = keyframe(0, [] { audio::reproduzco_acordeon_caida_pozo(); }))) break;
      fase = 2;
      aterrizado = true;
    }
    const int columna = columna_caida(P, c.aterrizaje);
    s.setTextureRect(celda(columna, fila, LADO_CAIDA, LADO_CAIDA));
    s.setRotation(0.f);
    s.setPosition(redondeo(posicion_caida(P, inicio, u, c)));
    sp.set_vista();
    DELTA_TIME = RELOJ.restart().asSeconds();
    bat.vuela();
    corre_crono();
    ESCENA.dibuja();
    if (P >= c.aterrizaje + TRAS_ATERRIZAR) break;
    tiempo::espera(sf::milliseconds(8));
  }
  audio::detengo_aletazo_murcielago();
  // The joke is called first in the expression so that it plays whatever sigue holds; its result
  // can only turn sigue false.
  if (aterrizado && puedo_seguir()) sigue = broma_game_over() && sigue;

  // The loan ends here so that the position and view set below act on the character's own sprite.
  // Stopped before landing, he goes back to where he was.
  prestada.reset();
  sp.set_posicion(aterrizado ? ATERRIZAJE_POZO : inicio);
  sp.set_trepando(false);
  j->actualiza_textura_trepar_zona_10();
  sp.set_vista_frente();
  sp.set_vista();
  return sigue && puedo_seguir();
}

// Plays in full only once: with the flag already set it returns true straight away. Cut short, it
// returns false and leaves the flag unset, so the next fall plays it again.
bool broma_game_over() {
  if (BROMA_GAME_OVER_MOSTRADA) return true;
  if (!puedo_seguir()) return false;
  marco m;
  cortina_ventana fondo;
  en_escena fondo_en_escena(fondo, 20099);
  sprite_plus game_over(texturas::msj_game_over);
  game_over.en_vista_interfaz = true;
  game_over.set_posicion(CENTRO);
  en_escena game_over_en_escena(game_over, 20100);
  sprite_plus broma(texturas::msj_es_broma);
  broma.en_vista_interfaz = true;
  en_escena broma_en_escena(broma, 20101);
  broma.visible = false;
  audio::sound_game_over.play();
  RELOJ.restart();

  // Keyframes: the shaking sign, the sign still, the joke dropping in, the thud.
  float E = 0.f;
  float proximo_temblor = 0.f;
  int fase = 0;
  bool terminada = false;
  if (keyframe(0, nullptr)) {
    while (!SALIDA_SOLICITADA) {
      if (!sigo()) break;
      if (E < FIN_TEMBLOR) {
        if (E >= proximo_temblor) {
          const float x = CENTRO.x + static_cast<float>(aleatorio() % 5 - 2);
          const float y = CENTRO.y + static_cast<float>(aleatorio() % 5 - 2);
          // The next shake is scheduled from the previous one and not from E, which keeps the
          // rhythm at 20 a second even when frames do not fall exactly on the step.
          game_over.set_posicion(x, y);
          proximo_temblor += PASO_TEMBLOR;
        }
      } else {
        const int llegada = E >= CAE_BROMA ? 3 : E >= APARECE_BROMA ? 2 : 1;
        bool sigue = true;
        // Goes through the phases one by one, so a long frame from 1.9 s to 2.4 s still gives
        // keyframes 1, 2 and 3, and the thud is not lost.
        while (sigue && fase < llegada) {
          ++fase;
          sigue = keyframe(0, [&] {
            if (fase == 3) audio::reproduzco_golpe_seco();
          });
        }
        if (!sigue) break;
        // Undoes the offset left by the last shake.
        game_over.set_posicion(CENTRO);
        if (const auto p = cartel_broma_en(E)) {
          broma.visible = true;
          broma.set_posicion(*p);
        }
      }
      corre_crono();
      ESCENA.dibuja();
      DELTA_TIME = RELOJ.restart().asSeconds();
      E += DELTA_TIME;
      if (E >= FIN_BROMA) {
        terminada = true;
        break;
      }
    }
  }
  // Only a joke seen to its end counts as shown and raises the progress flag.
  if (terminada && puedo_seguir()) {
    BROMA_GAME_OVER_MOSTRADA = true;
    LOGROS_SIN_GUARDAR = true;
  }
  audio::actualizo();
  return terminada && puedo_seguir();
}

}  // namespace animacion
