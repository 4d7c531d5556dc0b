// The frame every blocking scene shares: the keyframe loop with its own clock,
// the checks that stop a scene when the window closes or the player wants to
// leave, bending down, and the full-screen close-ups.
#include <algorithm>
#include <array>

#include "animaciones/animacion.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/imagen_diferida.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"

namespace animacion {

std::function<void(int)> al_empezar_keyframe;

namespace {

// Nesting depth of the scenes playing, and the keyframes the outermost one has
// started.
int profundidad = 0;
int keyframes_empezados = 0;

bool puedo_seguir() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

// Checks before a keyframe is applied, telling the test hook first.
bool empiezo_keyframe() {
  if (!sigo()) return false;
  if (al_empezar_keyframe) {
    al_empezar_keyframe(keyframes_empezados);
    ++keyframes_empezados;
    return sigo();
  }
  ++keyframes_empezados;
  return true;
}

void redibujo_escena(redibujo const& r) {
  if (r.luz)
    ESCENA.dibuja(*r.luz);
  else
    ESCENA.dibuja();
}

}  // namespace

marco::marco() {
  if (profundidad++ == 0) keyframes_empezados = 0;
  mensajes::elimino_mensaje_flotante();
}

marco::~marco() {
  --profundidad;
  RELOJ.restart();
  DELTA_TIME = 0.f;
}

bool escena_en_curso() {
  return profundidad > 0;
}

bool sigo() {
  sf::Event e;
  while (leo_evento_ventana(e)) {
    if (e.type == sf::Event::Closed) {
      solicita_salida();
      break;
    }
  }
  return puedo_seguir();
}

bool espero(int ms, redibujo const& r) {
  const sf::Time duracion = sf::milliseconds(ms);
  reloj cuenta;
  if (r.dibuja_primero) redibujo_escena(r);
  while (cuenta.getElapsedTime() < duracion) {
    if (!sigo()) return false;
    redibujo_escena(r);
    if (r.descanso > sf::Time::Zero) tiempo::espera(r.descanso);
  }
  return puedo_seguir();
}

bool keyframe(int ms, std::function<void()> const& aplica, redibujo const& r) {
  if (!empiezo_keyframe()) return false;
  if (aplica) aplica();
  return espero(ms, r);
}

float suave(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

float sale_cubica(float x) {
  const float u = 1.f - std::clamp(x, 0.f, 1.f);
  return 1.f - u * u * u;
}

// ---------------------------------------------------------------------------
// Pose sheets.

sf::IntRect celda(int n, int fila, int w, int h) {
  return {n * w, fila * h, w, h};
}

sf::IntRect celda_en_columnas(int k, int columnas, int w, int h) {
  return celda(k % columnas, k / columnas, w, h);
}

void espejo(sf::Sprite& s, bool izquierda) {
  const sf::Vector2f e = s.getScale();
  const float x = std::abs(e.x);
  s.setScale(izquierda ? -x : x, e.y);
}

void pongo_hoja(sf::Sprite& s, sf::Texture const& hoja, sf::Vector2f origen, bool izquierda) {
  s.setTexture(hoja, false);
  s.setOrigin(origen);
  espejo(s, izquierda);
}

// ---------------------------------------------------------------------------
// Bending down and straightening up.

namespace {

constexpr int COLUMNAS_FLEXION = 8;
constexpr int ANCHO_FLEXION = 53;
constexpr int ALTO_FLEXION = 68;
constexpr int DURACION_FLEXION = 65;
const sf::Vector2f ORIGEN_FLEXION{24.f, 60.f};
constexpr std::array<float, 4> MANO_Y = {40.f, 43.f, 47.f, 51.f};

}  // namespace

bool tiene_flexion(int id_personaje, bool disfrazado) {
  return id_personaje == 2 || id_personaje == 3 || (id_personaje == 1 && disfrazado);
}

cuadro_flexion cuadro_de_flexion(int id_personaje, bool abajo, int k) {
  const int base = 7 * id_personaje - 4;
  if (abajo) return {base + 3 + k, k};
  return {base + 6 - k, 3 - k};
}

sf::Vector2f mano_flexion(int fila_mano) {
  return {25.f, MANO_Y.at(static_cast<std::size_t>(fila_mano))};
}

bool flexion(jugador& j, sf::Sprite& s, bool abajo, bool izquierda, sf::Sprite* llevado,
             const sf::Vector2f* luz) {
  const int id = static_cast<int>(j.id);
  if (!tiene_flexion(id, j.disfrazado)) return true;
  marco m;
  presto_sprite prestado(s);
  pongo_hoja(s, texturas::personajes_dejan_sardinas, ORIGEN_FLEXION, izquierda);
  for (int k = 0; k < 4; ++k) {
    redibujo r;
    const bool ok = keyframe(
        DURACION_FLEXION,
        [&] {
          const cuadro_flexion c = cuadro_de_flexion(id, abajo, k);
          s.setTextureRect(
              celda_en_columnas(c.celda, COLUMNAS_FLEXION, ANCHO_FLEXION, ALTO_FLEXION));
          if (llevado != nullptr)
            llevado->setPosition(s.getTransform().transformPoint(mano_flexion(c.fila_mano)));
          if (luz != nullptr) r.luz = llevado != nullptr ? llevado->getPosition() : *luz;
        },
        r);
    if (!ok) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Close-ups.

namespace {

constexpr int ANCHO_PRIMER_PLANO = 320;

// Shows one close-up frame until its time is out; every frame is drawn at least
// once. False when the scene may not go on.
bool muestro_cuadro(sf::Sprite const& s, int ms) {
  const sf::Time duracion = sf::milliseconds(ms);
  reloj cuenta;
  do {
    WINDOW.setView(VISTA_INTERFAZ);
    WINDOW.clear(sf::Color(255, 255, 255, 255));
    WINDOW.draw(s);
    ESCENA.muestra();
    tiempo::espera(sf::milliseconds(8));
    if (!sigo()) return false;
  } while (cuenta.getElapsedTime() < duracion);
  return true;
}

// A sheet kept for its first use, made for the close-up that shows it and let
// go of when it ends, however it ends: its bytes stay for another showing.
// Any other sheet is only borrowed.
class hoja_del_primer_plano {
 public:
  explicit hoja_del_primer_plano(sf::Texture const& hoja) : diferida_(texturas::en_espera(hoja)) {
    if (diferida_ != nullptr) diferida_->hago_textura();
  }
  ~hoja_del_primer_plano() {
    if (diferida_ != nullptr) diferida_->suelto();
  }
  hoja_del_primer_plano(const hoja_del_primer_plano&) = delete;
  hoja_del_primer_plano& operator=(const hoja_del_primer_plano&) = delete;

 private:
  imagen_diferida* diferida_;
};

}  // namespace

int columnas_primer_plano(unsigned ancho_hoja) {
  // A sheet narrower than one frame still shows its first column.
  return std::max(1, static_cast<int>(ancho_hoja) / ANCHO_PRIMER_PLANO);
}

bool reproduzco_primer_plano(sf::Texture const& hoja, int fila, std::span<const int> duraciones,
                             int alto) {
  // A sheet whose picture cannot be made is left empty: the close-up plays
  // its white frames all the same.
  const hoja_del_primer_plano preparada(hoja);
  marco m;
  sf::Sprite s(hoja);
  s.setPosition(0.f, 0.f);
  const int columnas = columnas_primer_plano(hoja.getSize().x);
  for (std::size_t i = 0; i < duraciones.size(); ++i) {
    if (!empiezo_keyframe()) return false;
    const int n = static_cast<int>(i);
    s.setTextureRect({(n % columnas) * ANCHO_PRIMER_PLANO, fila * alto, ANCHO_PRIMER_PLANO, alto});
    if (!muestro_cuadro(s, duraciones[i])) return false;
  }
  return true;
}

bool abro_lata_sardinas() {
  static constexpr int ms[] = {180, 110, 130, 100, 100, 100, 100, 100, 100, 110, 140, 420};
  return reproduzco_primer_plano(texturas::apertura_sardinas, 0, ms, 200);
}

bool hago_nudo(id_articulo id) {
  static constexpr int ms[] = {105, 120, 115, 100, 95, 155};
  return reproduzco_primer_plano(texturas::nudos_cuerda, id == id_articulo::iman_cuerda ? 1 : 0, ms,
                                 172);
}

bool coloco_pilas(id_articulo id) {
  static constexpr int ms[] = {110, 110, 105, 110, 115, 125, 120, 110, 150};
  return reproduzco_primer_plano(texturas::coloco_pilas, id == id_articulo::mando_tv ? 1 : 0, ms,
                                 172);
}

}  // namespace animacion
