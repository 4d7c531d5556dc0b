/*
 * Defines the shared flags and takes time and window events from replaceable sources, falling back
 * to the real clock and WINDOW. leo_evento_ventana is to be called until it returns false, since
 * only then does the next call open a new pass in raton; on the way it updates the arrow flags and
 * shows events to video and raton. solicita_salida switches that same poll to letting only close
 * events out.
 */
#include "motor/globales.h"

#include <cmath>
#include <cstdlib>

#include "motor/raton.h"
#include "motor/video.h"

namespace tiempo {
namespace {

// The real clock: the one place that reads and sleeps on it.
class reloj_real : public fuente {
 public:
  sf::Time ahora() override { return reloj_.getElapsedTime(); }
  void espera(sf::Time d) override { sf::sleep(d); }

 private:
  sf::Clock reloj_;
};

// Built on first use: RELOJ's constructor already reads the time during static initialization,
// before main.
fuente& real() {
  static reloj_real r;
  return r;
}

fuente* FUENTE_TIEMPO = nullptr;

fuente& actual() {
  return FUENTE_TIEMPO != nullptr ? *FUENTE_TIEMPO : real();
}

}  // namespace

void pon_fuente(fuente* f) {
  FUENTE_TIEMPO = f;
  // Comes after the swap, so that RELOJ's start and its later readings share one origin.
  RELOJ.restart();
}

sf::Time ahora() {
  return actual().ahora();
}

void espera(sf::Time d) {
  actual().espera(d);
}

void frame_mostrado() {
  actual().frame_mostrado();
}

}  // namespace tiempo

reloj RELOJ;
float DELTA_TIME = 0.f;

bool SALIDA_SOLICITADA = false;
bool LOGROS_SIN_GUARDAR = false;
bool PARTIDA_TERMINADA = false;
bool BROMA_GAME_OVER_MOSTRADA = false;
bool MODO_DIOS = false;
bool TRUCOS_CTRL_ACTIVOS = false;
bool MUESTRA_MENSAJE_FLOTANTE = false;

float LIMITE_MINIMO_X = 0.f;
float LIMITE_MINIMO_Y = 0.f;
float LIMITE_MAX_X = 0.f;
float LIMITE_MAX_Y = 0.f;

std::filesystem::path RUTA_ARCHIVOS;
std::filesystem::path RUTA_PARTIDAS;

bool TECLA_IZQUIERDA = false;
bool TECLA_DERECHA = false;
bool TECLA_ARRIBA = false;
bool TECLA_ABAJO = false;
bool CLIC_IZDO = false;
bool SUELTO_BOTON_IZDO = false;
bool MUEVO_RATON = false;
bool ARRASTRANDO_SPRITE = false;

namespace {

fuente_eventos FUENTE;

// The last poll found the queue empty: the next call begins a new pass.
bool PASADA_TERMINADA = true;

void suelta_flechas() {
  TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
}

bool siguiente_evento(sf::Event& e) {
  return FUENTE ? FUENTE(e) : WINDOW.pollEvent(e);
}

bool* flecha(sf::Keyboard::Key k) {
  switch (k) {
    case sf::Keyboard::Left:
      return &TECLA_IZQUIERDA;
    case sf::Keyboard::Right:
      return &TECLA_DERECHA;
    case sf::Keyboard::Up:
      return &TECLA_ARRIBA;
    case sf::Keyboard::Down:
      return &TECLA_ABAJO;
    default:
      return nullptr;
  }
}

}  // namespace

bool IGUAL(float a, float b, float eps) {
  return std::fabs(a - b) < eps;
}

bool IGUAL_COORDENADAS(sf::Vector2f const& p, sf::Vector2f const& q, float eps) {
  return IGUAL(p.x, q.x, eps) && IGUAL(p.y, q.y, eps);
}

void solicita_salida() {
  SALIDA_SOLICITADA = true;
  CLIC_IZDO = false;
  SUELTO_BOTON_IZDO = false;
  raton::olvido_suelta_retenida();
  suelta_flechas();
  // Otherwise the window stays open, and leo_evento_ventana discards everything but Closed.
  if (!LOGROS_SIN_GUARDAR || PARTIDA_TERMINADA) WINDOW.close();
}

bool leo_evento_ventana(sf::Event& e) {
  if (PASADA_TERMINADA) {
    PASADA_TERMINADA = false;
    raton::nueva_pasada();
  }
  while (siguiente_evento(e)) {
    video::sigo_foco(e);
    if (SALIDA_SOLICITADA) {
      // sigo_foco has already seen the event, so the focus is followed even through those dropped
      // here.
      if (e.type != sf::Event::Closed) continue;
      suelta_flechas();
      return true;
    }
    // A key let go while another window has the focus may send no release here, and its flag would
    // stay set.
    if (e.type == sf::Event::Closed || e.type == sf::Event::LostFocus) {
      suelta_flechas();
    } else if (e.type == sf::Event::KeyPressed || e.type == sf::Event::KeyReleased) {
      if (bool* f = flecha(e.key.code)) *f = e.type == sf::Event::KeyPressed;
    }
    raton::miro_evento(e);
    return true;
  }
  PASADA_TERMINADA = true;
  return false;
}

void pon_fuente_eventos(fuente_eventos fuente) {
  FUENTE = std::move(fuente);
  // Even if the previous source was left half drained, the next call starts a new pass.
  PASADA_TERMINADA = true;
  raton::olvido_suelta_retenida();
}

int aleatorio() {
  // Keeps the low 15 bits: 40000 becomes 40000 - 32768 = 7232.
  return std::rand() & 0x7FFF;
}
