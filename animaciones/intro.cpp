// The opening of the game: the two opening screens, and the intro of every new
// game: a night sky over the intro view, the flying saucer that arrives and
// drops its beam, the tiny figure it leaves walking away, the title projected
// from the saucer, the credits faded in under it; after a key or click, the
// mission report and play in the exit view. Also the credits of the options
// menu.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <stdexcept>

#include "animaciones/animacion.h"
#include "animaciones/correo.h"
#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace animacion {

// Plays the intro as a chain of blocking steps run in order by inicio, each returning false when
// the intro must stop. The steps create their sprites in the pointers below and put them in
// ESCENA; limpia_inicio takes them out again, both on an early stop and before play begins. The
// step loops pump events, redraw, and where something moves they first refresh DELTA_TIME. The sky
// is computed afresh from elapsed time at each draw. The opening screens and the menu's credits
// stand apart from that chain.
dibujable* cielo_inicio = nullptr;
dibujable* titulo_inicio = nullptr;
sprite_plus* platillo_inicio = nullptr;
sprite_plus* creditos_inicio = nullptr;
bool clic_correo_pulsado = false;

namespace {

using namespace paleta;

constexpr float PI = std::numbers::pi_v<float>;
const sf::Time PASO_MAXIMO = sf::seconds(0.05f);

// The sky's layer: just over the background.
constexpr int CAPA_CIELO = 1;
constexpr float DURACION_CIELO = 3.f;
// The saucer comes in from the right, over the field.
const sf::Vector2f SALIDA_PLATILLO(1944.f, 131.f);
const sf::Vector2f LLEGADA_PLATILLO(1673.f, 48.f);
constexpr float CUADRO_PLATILLO = 0.075f;
constexpr float VELOCIDAD_PLATILLO = 100.f;
constexpr float FUNDIDO_CREDITOS = 1.f;
// The credits' screen in the options menu.
constexpr int CAPA_CORTINA_MENU = 20200;
constexpr int CAPA_CREDITOS_MENU = 20300;

bool puedo_seguir() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

// DELTA_TIME from the frame clock, capped so that nothing jumps.
void paso_de_tiempo() {
  DELTA_TIME = std::min(RELOJ.restart(), PASO_MAXIMO).asSeconds();
}

void pon_cursor_juego() {
  if (WINDOW.isOpen() && CURSOR_RATON) WINDOW.setMouseCursor(*CURSOR_RATON);
}

// Takes an intro drawable out of the scene and destroys it.
template <class T>
void quito(T*& d) {
  if (d == nullptr) return;
  // When kill returns false the object is still ours, so it is deleted here. Clearing the pointer
  // afterwards makes a second call harmless.
  if (!ESCENA.kill(d)) delete d;
  d = nullptr;
}

// ---------------------------------------------------------------------------
// The sky.

struct mata_hierba {
  // Centre column, the row just below the lowest pixel, and the height before trimming.
  int x, base, alto;
};
constexpr mata_hierba MATAS[] = {{23, 181, 6}, {62, 188, 4}, {294, 193, 6}};
// Pixels cut from each of the five blades: a tuft of height 6 gets blades of 4, 6, 5, 6 and 4.
constexpr int RECORTE_BRIZNA[] = {2, 0, 1, 0, 2};

void hierba(std::vector<luz_cielo>& v, float t) {
  for (const mata_hierba& m : MATAS) {
    // The phase lags with x, so a gust reaches the tufts from left to right. The second, slower
    // sine keeps the sway from looking like a plain pendulum.
    const float a = 2.5f * t - 0.035f * static_cast<float>(m.x);
    const float s = std::sin(a) + 0.35f * std::sin(0.63f * a);
    for (int i = 0; i < 5; ++i) {
      const int bx = m.x - 4 + 2 * i;
      const int n = m.alto - RECORTE_BRIZNA[i];
      // Outer blades lean outwards by up to 1.6 pixels at rest; the shared sway is added to all
      // five.
      const float vaiven = static_cast<float>(i - 2) * 0.8f + 1.8f * s;
      for (int j = 1; j <= n; ++j) {
        const float f = static_cast<float>(j) / static_cast<float>(n);
        // Squaring the height fraction bends the blade: the root stays put, the middle shifts a
        // quarter of the sway and the tip all of it.
        const int x = bx + static_cast<int>(std::lround(f * f * vaiven));
        v.push_back({{x, m.base - j}, j >= n - 1 ? VERDE : VERDE_OSCURO});
      }
    }
  }
}

void estrella_fugaz(std::vector<luz_cielo>& v, float t) {
  if (t >= DURACION_CIELO) return;
  // Progress from 0 to 1 between 1.25 s and 1.73 s; outside that span nothing is added.
  const float p = (t - 1.25f) / 0.48f;
  if (p < 0.f || p >= 1.f) return;
  // The tail grows during the first quarter of the flight and shrinks during the last. At p =
  // 0.125 the factor is 0.5, so n = 6 and seven pixels are drawn; in mid-flight it is 13.
  const int n = static_cast<int>(std::lround(12.f * std::min({(1.f - p) * 4.f, p * 4.f, 1.f})));
  for (int i = 0; i <= n; ++i) {
    const float fi = static_cast<float>(i);
    // The tail's slope, 0.35, equals 28/80, the slope of the flight, so the tail lies along the
    // path. At p = 0.5 the head is at (65, 34) and the last tail pixel at (53, 30).
    const sf::Vector2i q(static_cast<int>(std::round(80.f * p + 25.f - fi)),
                         static_cast<int>(std::round(28.f * p + 20.f - 0.35f * fi)));
    v.push_back({q, i < 3 ? BLANCO : (i <= 7 ? CIAN_CLARO : CIAN_OSCURO)});
  }
}

// A twinkling star: its place, its period, its two flashes {start, length}
// and the colour of its arms.
struct estrella {
  sf::Vector2i centro;
  float periodo;
  float destellos[2][2];
  sf::Color brazos;
};
const estrella ESTRELLAS[] = {
    {{206, 20}, 3.5f, {{0.4f, 0.52f}, {1.8f, 0.42f}}, AMARILLO},
    {{289, 94}, 4.1f, {{0.94f, 0.51f}, {2.3f, 0.51f}}, CIAN_CLARO},
};

void titila(std::vector<luz_cielo>& v, float t, const estrella& e) {
  // Time within the current period. Each flash has to end before the period does, or the wrap
  // would cut it short.
  const float u = std::fmod(t, e.periodo);
  float b = 0.f;
  for (const auto& d : e.destellos)
    if (u > d[0] && u < d[0] + d[1]) b = std::sin(PI * (u - d[0]) / d[1]);
  if (b <= 0.12f) return;
  v.push_back({e.centro, BLANCO});
  // Brightness sets the arm length. For the first star at t = 4.16, u is 0.66, the middle of its
  // first flash; b is 1 and the arms are two pixels long.
  const int brazo = b > 0.75f ? 2 : (b > 0.36f ? 1 : 0);
  for (int k = 1; k <= brazo; ++k)
    for (sf::Vector2i d :
         {sf::Vector2i(-k, 0), sf::Vector2i(k, 0), sf::Vector2i(0, -k), sf::Vector2i(0, k)})
      v.push_back({e.centro + d, e.brazos});
}

// The animated sky over the intro view's background.
class cielo_animado : public dibujo_local {
 public:
  cielo_animado() : quads_(sf::Quads) {}

  void dibuja() override {
    segundos_ = reloj_.getElapsedTime().asSeconds();
    // Light positions are offsets from the view's top left corner, so the corner is taken again at
    // each draw and the sky follows the view.
    esquina_ = VISTA_JUEGO.getCenter() - VISTA_JUEGO.getSize() / 2.f;
    quads_.clear();
    for (const luz_cielo& l : luces_cielo(segundos_)) {
      const sf::Vector2f p = esquina_ + sf::Vector2f(l.pixel);
      quads_.append(sf::Vertex(p, l.color));
      quads_.append(sf::Vertex(p + sf::Vector2f(1.f, 0.f), l.color));
      quads_.append(sf::Vertex(p + sf::Vector2f(1.f, 1.f), l.color));
      quads_.append(sf::Vertex(p + sf::Vector2f(0.f, 1.f), l.color));
    }
    if (quads_.getVertexCount() > 0) WINDOW.draw(quads_);
  }

 private:
  // Its own clock, because the steps restart RELOJ and that would make the sky jump back.
  reloj reloj_;
  float segundos_ = 0.f;
  sf::Vector2f esquina_;
  sf::VertexArray quads_;
};

// ---------------------------------------------------------------------------
// Steps.

// A step of the intro starts: the window may have closed meanwhile, and a test
// may stop the intro here as at any keyframe.
bool empiezo_paso() {
  // With a duration of zero the keyframe's wait loop makes no pass; what remains is the event
  // check and the test hook.
  return keyframe(0, nullptr);
}

// The title; when its picture cannot be made it is skipped, with a line on
// the error stream, and the intro goes on without it.
bool titulo_o_nada() {
  try {
    return muestra_titulo();
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    return puedo_seguir();
  }
}

// The loop flag is cleared too, so that a later playing of this sound does not repeat endlessly.
void paro_platillo() {
  audio::sound_ovni.stop();
  audio::sound_ovni.setLoop(false);
}

// The figure walks away while the saucer hovers; false when the intro must end.
bool espero_paseo() {
  RELOJ.restart();
  // This loop does not move the figure itself; it ends when visible is cleared elsewhere. A null
  // figure counts as already gone.
  while (bastolfo_inicio != nullptr && bastolfo_inicio->visible) {
    procesa_eventos();
    if (!puedo_seguir()) return false;
    paso_de_tiempo();
    actualiza_ovni_inicio();
    dibuja_inicio();
    tiempo::espera(sf::milliseconds(8));
  }
  return true;
}

// One of the opening screens: the background of its view until a key or click.
void pantalla_de_apertura(id_vista v) {
  ESCENA.oculta_elementos();
  vistas::cambio_vista(v);
  vistas::centra_vista();
  ESCENA.dibuja();
  procesa_eventos();
  if (WINDOW.isOpen()) espera_tecla_o_clic(sf::Time::Zero, nullptr);
}

}  // namespace

// Depends on t alone: the same time gives the same lights. Later entries are drawn over earlier
// ones.
std::vector<luz_cielo> luces_cielo(float t) {
  std::vector<luz_cielo> v;
  // The most that can be lit at once: 65 grass pixels, 13 of the shooting star and 9 for each of
  // the two stars.
  v.reserve(96);
  hierba(v, t);
  estrella_fugaz(v, t);
  for (const estrella& e : ESTRELLAS) titila(v, t, e);
  return v;
}

void dibuja_inicio() {
  vistas::centra_vista();
  ESCENA.dibuja();
}

void actualiza_ovni_inicio() {
  if (platillo_inicio != nullptr) platillo_inicio->run();
}

void advertencia() {
  pantalla_de_apertura(id_vista::advertencia);
}

void critica() {
  pantalla_de_apertura(id_vista::critica);
}

// The callbacks capture nothing and read the global pointers when called, so they stay valid after
// a sprite is destroyed and its pointer cleared.
void acompano_las_esperas_del_inicio() {
  acompana_las_esperas({[] { actualiza_ovni_inicio(); },
                        [](sf::Event const& e) {
                          return procesa_clic_correo(e, creditos_inicio, clic_correo_pulsado);
                        },
                        [] { return creditos_inicio != nullptr; }});
}

void limpia_inicio() {
  // The waits are unhooked before the sprites they refer to are destroyed.
  acompana_las_esperas({});
  audio::detengo_grillos();
  quito(cielo_inicio);
  quito(titulo_inicio);
  if (creditos_inicio != nullptr) {
    clic_correo_pulsado = false;
    pon_cursor_juego();
    quito(creditos_inicio);
  }
  quito(platillo_inicio);
  quito(bastolfo_inicio);
}

bool prepara_inicio() {
  limpia_inicio();
  ESCENA.oculta_elementos();
  vistas::cambio_vista(id_vista::inicio);
  vistas::centra_vista();
  ESCENA.dibuja();
  return procesa_eventos();
}

bool muestra_cielo_inicio() {
  cielo_inicio = new cielo_animado();
  ESCENA.inserta(cielo_inicio, CAPA_CIELO);
  audio::reproduzco_grillos_inicio();
  reloj cuenta;
  while (puedo_seguir()) {
    procesa_eventos();
    // This only delays the next step: the sky stays in the scene and goes on moving until
    // limpia_inicio.
    if (cuenta.getElapsedTime() >= sf::seconds(DURACION_CIELO)) break;
    dibuja_inicio();
    tiempo::espera(sf::milliseconds(10));
  }
  return puedo_seguir();
}

bool llega_ovni() {
  platillo_inicio = new sprite_plus(texturas::ovni);
  sprite_plus& p = *platillo_inicio;
  p.set_origen_pie();
  p.set_posicion(SALIDA_PLATILLO);
  p.modo_animacion = tipo_animacion::continua;
  p.tiempo_frame = CUADRO_PLATILLO;
  p.velocidad = VELOCIDAD_PLATILLO;
  p.usa_camino = false;
  ESCENA.inserta(platillo_inicio, CAPA_INICIO);
  acompano_las_esperas_del_inicio();
  p.muevo(LLEGADA_PLATILLO);
  // Time spent before the flight must not count in its first step.
  RELOJ.restart();
  while (p.yendo_a_destino) {
    if (!puedo_seguir()) return false;
    procesa_eventos();
    paso_de_tiempo();
    p.muevo_a_xy();
    dibuja_inicio();
  }
  // A pending exit request is not reported here; the next empiezo_paso catches it.
  return WINDOW.isOpen();
}

bool fundido_sprite_inicio(sprite_plus* s, int a0, int a1, float segundos) {
  // Also keeps the division by segundos below away from zero.
  if (s == nullptr || segundos <= 0.f) return false;
  RELOJ.restart();
  float acumulado = 0.f;
  const auto pon_alfa = [s](int a) {
    s->sprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::clamp(a, 0, 255))));
  };
  while (acumulado < segundos) {
    if (!puedo_seguir()) return false;
    procesa_eventos();
    paso_de_tiempo();
    // Capped steps are added up, so a stall lengthens the fade instead of skipping part of it: one
    // second takes at least 20 passes.
    acumulado += DELTA_TIME;
    // Eases both ends. A quarter of the way through, suave gives about 0.156, so a fade from 0 to
    // 255 stands at alpha 39.
    const float f = suave(std::min(acumulado / segundos, 1.f));
    pon_alfa(static_cast<int>(static_cast<float>(a0) + static_cast<float>(a1 - a0) * f));
    actualiza_ovni_inicio();
    dibuja_inicio();
  }
  pon_alfa(a1);
  return WINDOW.isOpen();
}

bool muestra_creditos() {
  creditos_inicio = new sprite_plus(texturas::creditos);
  creditos_inicio->en_vista_interfaz = true;
  creditos_inicio->set_posicion(posicion_ventana::centro_abajo);
  // Transparent before entering the scene, so the first draw does not flash the credits at full
  // strength.
  creditos_inicio->sprite.setColor(sf::Color(255, 255, 255, 0));
  ESCENA.inserta(creditos_inicio, CAPA_INICIO);
  acompano_las_esperas_del_inicio();
  return fundido_sprite_inicio(creditos_inicio, 0, 255, FUNDIDO_CREDITOS);
}

void comienza_juego() {
  if (!puedo_seguir()) return;
  muestra_informe_mision();
  if (!puedo_seguir()) return;
  cronometro& crono = *crono_juego::crono;
  // Reset after the mission report, so that reading it costs no game time.
  crono.reset();
  crono.calculo();
  if (audio::MUSICA_ON)
    audio::actualizo();
  else
    audio::musica_1->stop();
  jugadores::cambio_jugador(id_jugador::bastolfo);
  // Keys held down during the intro must not set the character walking.
  TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
  sprite_plus& s = *jugadores::jugador_activo()->sprite;
  s.yendo_a_destino = false;
  s.parar(true);
  s.set_vista_frente();
  vistas::cambio_vista(id_vista::salida);
  s.set_vista();
  RELOJ.restart();
  ESCENA.muestra_elementos();
  ESCENA.dibuja();
}

void inicio() {
  // Lives for the whole intro, so nested scenes continue its keyframe count instead of restarting
  // it. Its destructor restarts RELOJ and zeroes DELTA_TIME.
  marco m;
  audio::musica_1->stop();
  prepara_inicio();
  const auto corta = [] { limpia_inicio(); };

  if (!WINDOW.isOpen() || !empiezo_paso() || !muestra_cielo_inicio()) return corta();

  audio::sound_ovni.setLoop(true);
  audio::reproduzco_efecto(audio::sound_ovni);
  if (!empiezo_paso() || !llega_ovni()) {
    paro_platillo();
    return corta();
  }

  // The result is kept rather than tested at once, because the sounds must stop whether or not the
  // beam finished.
  const bool haz = empiezo_paso() && emite_haz_de_luz(*platillo_inicio, uso_haz::inicio);
  paro_platillo();
  audio::sound_explosion.stop();
  if (!haz) return corta();

  if (!empiezo_paso() || !espero_paseo()) return corta();
  audio::detengo_grillos();
  audio::musica_1->play();

  // Short-circuiting keeps the order: a step starts only if the one before it succeeded.
  if (!empiezo_paso() || !titulo_o_nada() || !empiezo_paso() || !muestra_creditos()) {
    audio::musica_1->stop();
    return corta();
  }
  espera_tecla_o_clic(sf::Time::Zero, nullptr);
  limpia_inicio();
  if (WINDOW.isOpen()) comienza_juego();
}

void muestra_creditos_menu() {
  cortina_ventana cortina;
  sprite_plus creditos(texturas::creditos);
  creditos.en_vista_interfaz = true;
  creditos.set_posicion(posicion_ventana::centro);
  // The guards are declared after the objects they show, so they are destroyed first, while the
  // curtain and credits still exist.
  en_escena con_cortina(cortina, CAPA_CORTINA_MENU);
  en_escena con_creditos(creditos, CAPA_CREDITOS_MENU);
  DELTA_TIME = 0.f;
  bool enlace_pulsado = false;
  // Closing needs a press and a release both seen here; the release left over from the click that
  // opened this screen is ignored.
  bool pulsado = false;
  bool cerrada = false;
  while (puedo_seguir() && !cerrada) {
    sf::Event e;
    while (!cerrada && leo_evento_ventana(e)) {
      if (e.type == sf::Event::Closed) {
        solicita_salida();
        // Leaves the event loop only; the puedo_seguir check below it ends the screen.
        break;
      }
      // The release may go to another window, so a press pending at that moment is dropped.
      if (e.type == sf::Event::LostFocus) pulsado = false;
      // A click taken by the mail link must not also close the credits.
      if (procesa_clic_correo(e, &creditos, enlace_pulsado)) {
        pulsado = false;
        continue;
      }
      // The type is tested first because mouseButton holds valid data only for mouse button
      // events.
      const bool izquierdo =
          (e.type == sf::Event::MouseButtonPressed || e.type == sf::Event::MouseButtonReleased) &&
          e.mouseButton.button == sf::Mouse::Left;
      if (!izquierdo) continue;
      if (e.type == sf::Event::MouseButtonPressed)
        pulsado = true;
      else if (pulsado)
        cerrada = true;
    }
    if (cerrada || !puedo_seguir()) break;
    ESCENA.dibuja();
    tiempo::espera(sf::milliseconds(10));
  }
  pon_cursor_juego();
}

}  // namespace animacion
