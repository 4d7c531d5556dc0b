// The theatre curtain of a character switch and the name caption that shows
// when it opens.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "motor/texturas.h"
#include "motor/video.h"

namespace telon {

namespace {

constexpr float PI = 3.14159265358979f;
// Folds 22 pixels apart.
constexpr float PERIODO_PLIEGUES = 22.f;
// Rows of the hem at the bottom.
constexpr int FILA_DOBLADILLO = 191;
// Texture columns per half: CERRADO plus REBOTE, the widest a half gets at the top of the bounce,
// and half of ANCHO_TEXTURA. Change them together.
constexpr int ANCHO_MITAD = 164;

const sf::Color ROJO(170, 0, 0);
const sf::Color NEGRO(0, 0, 0);
const sf::Color BRILLO(255, 85, 85);
const sf::Color DORADO(170, 85, 0);

// The closed curtain: each half covers half the screen.
constexpr int CERRADO = 160;
constexpr float REBOTE = 4.f;
constexpr float CAPTION_FIJO = 1.75f;
constexpr float CAPTION_DISOLUCION = 0.34f;

}  // namespace

// The clamp lets callers pass times beyond the end: the result just stays at 1.
float suaviza(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

int ancho_en(bool abrir, float t) {
  if (!abrir)
    return static_cast<int>(std::lround(CERRADO * suaviza(t / telon_jugadores::DURACION_CIERRE)));
  const float rebote = telon_jugadores::DURACION_REBOTE;
  if (t < rebote)
    return CERRADO + static_cast<int>(std::lround(REBOTE * std::sin(PI * t / rebote)));
  const float u = (t - rebote) / (telon_jugadores::DURACION_APERTURA - rebote);
  if (u > 1.f) return 0;
  return static_cast<int>(std::lround(CERRADO * (1.f - suaviza(u))));
}

int desvio_fila(int ancho, float fase, int fila) {
  // No sway while closed or bouncing, so the seam stays straight and shut.
  if (ancho >= CERRADO) return 0;
  // Below 28 units the sway shrinks with the width; at 14 it has half its strength.
  const float amplitud = std::min(static_cast<float>(ancho) / 28.f, 1.f);
  return static_cast<int>(std::lround(1.6f * std::sin(10.f * fase + 0.035f * fila) * amplitud));
}

sf::Color color_textura(int p, int i, int j) {
  const float a = std::sin(0.047f * i + p);
  // b runs from -1 in the depth of a fold to 1 on its crest; a bends the folds a little from row
  // to row, and p shifts that bend so the halves are not mirror images.
  const float b = std::cos(2.f * PI * (j + 1.2f * a) / PERIODO_PLIEGUES);
  const int c = trama(i, j);
  sf::Color color = ROJO;
  if (b < -0.35f) {
    // Shading is dithered, not blended: a pixel changes colour when its threshold is under the
    // limit. At b = -1 the limit is int(12.6) = 12, so 12 of each 16 pixels turn black; at b = 1
    // it is int(4.7) = 4, so 4 of 16 shine.
    if (c < static_cast<int>(15.f * (-0.16f - b))) color = NEGRO;
  } else if (b > 0.59f) {
    if (c < static_cast<int>(10.f * (b - 0.53f))) color = BRILLO;
  }
  if (j == 0) {
    color = NEGRO;
  } else if (j == 2 && i < FILA_DOBLADILLO) {
    // The gold trim beside the seam, broken every fourth row; no hem here.
    return i % 4 == 3 ? color : DORADO;
  }
  // From here the hem overrides the colours chosen above, the black seam column included: two gold
  // lines that turn red deep in the folds, then a diagonal pattern of black pixels in rows 195 to
  // 199.
  if (i == FILA_DOBLADILLO || i == FILA_DOBLADILLO + 2) color = b < -0.28f ? ROJO : DORADO;
  if (i >= 195 && (i + j) % 4 == 0) color = NEGRO;
  return color;
}

// At t = 1.92 the dissolve is halfway and the level is 8. Rounding reaches 0 slightly before the
// dissolve time is over, which simply ends the caption then.
int nivel_rotulo(float t) {
  if (t < CAPTION_FIJO) return -1;
  const float x = (t - CAPTION_FIJO) / CAPTION_DISOLUCION;
  if (x > 1.f) return 0;
  return static_cast<int>(std::lround(16.f * (1.f - suaviza(x))));
}

}  // namespace telon

namespace {

using telon::ANCHO_MITAD;

// The name of the character the curtain opens on, dissolving after a while.
class nombre_jugador : public dibujable {
 public:
  nombre_jugador() {
    visible = true;
    en_vista_interfaz = true;
    run_suspendido = true;
  }

  void pon(int fila) {
    const sf::Texture& t = texturas::nombres_jugadores.textura_frente;
    const int w = static_cast<int>(t.getSize().x);
    sprite.setTexture(t);
    // The names are stacked 11 pixels apart and 9 high, counted from 0, so the second one starts
    // at y = 11.
    sprite.setTextureRect({0, 11 * fila, w, 9});
    sprite.setPosition(static_cast<float>((320 - w) / 2), 83.f);
    // The caption's time counts from here, before the curtain opens, so about 0.75 of its 1.75
    // fixed seconds remain once the one-second opening is over.
    reloj_nombre.restart();
  }

  void dibuja() override {
    if (!visible) return;
    const int k = telon::nivel_rotulo(reloj_nombre.getElapsedTime().asSeconds());
    if (k < 0) {
      WINDOW.draw(sprite);
      return;
    }
    if (k == 0) {
      // The caption switches itself off when dissolved; abre makes it visible again for the next
      // switch.
      visible = false;
      return;
    }
    const sf::IntRect r = sprite.getTextureRect();
    const sf::Vector2f p = sprite.getPosition();
    puntos.clear();
    puntos.setPrimitiveType(sf::Quads);
    for (int fila = 0; fila < r.height; ++fila)
      for (int col = 0; col < r.width; ++col) {
        // The matrix holds 0 to 15 once each, so level k keeps k of every 16 pixels: 8 leaves half
        // of them and 16 the whole caption.
        if (telon::trama(fila, col) >= k) continue;
        const float x = p.x + col, y = p.y + fila;
        const float u = float(r.left + col), v = float(r.top + fila);
        puntos.append(sf::Vertex({x, y}, {u, v}));
        puntos.append(sf::Vertex({x + 1, y}, {u + 1, v}));
        puntos.append(sf::Vertex({x + 1, y + 1}, {u + 1, v + 1}));
        puntos.append(sf::Vertex({x, y + 1}, {u, v + 1}));
      }
    WINDOW.draw(puntos, sprite.getTexture());
  }

  void run() override {}

  reloj reloj_nombre;
  sf::Sprite sprite;
  sf::VertexArray puntos{sf::Quads};
};

// Built on the first call and kept. hecha is set only after the load succeeds, so a call that
// throws leaves the next one to try again.
sf::Texture& textura_telon() {
  static sf::Texture textura;
  static bool hecha = false;
  if (hecha) return textura;
  sf::Image i;
  i.create(telon::ANCHO_TEXTURA, telon::ALTO_TEXTURA, sf::Color(170, 0, 0, 255));
  for (int p = 0; p < 2; ++p)
    for (int fila = 0; fila < int(telon::ALTO_TEXTURA); ++fila)
      for (int j = 0; j < ANCHO_MITAD; ++j) {
        // j counts outwards from the seam: j = 0 is column 163 on the left and 164 on the right.
        const int x = p == 0 ? ANCHO_MITAD - 1 - j : ANCHO_MITAD + j;
        i.setPixel(unsigned(x), unsigned(fila), telon::color_textura(p, fila, j));
      }
  if (!textura.loadFromImage(i)) throw std::runtime_error("No se pudo crear la textura del telón");
  hecha = true;
  return textura;
}

// A static shared by all curtains, because the caption stays in the scene dissolving after the
// curtain that set it may be gone.
nombre_jugador* rotulo_cambio() {
  static nombre_jugador rotulo;
  return &rotulo;
}

// Adds a strip one unit high. The texture span equals the width w, so the cloth is never
// stretched.
void anado_fila(sf::VertexArray& v, float x, float y, float w, float u, float t) {
  v.append(sf::Vertex({x, y}, {u, t}));
  v.append(sf::Vertex({x + w, y}, {u + w, t}));
  v.append(sf::Vertex({x + w, y + 1}, {u + w, t + 1}));
  v.append(sf::Vertex({x, y + 1}, {u, t + 1}));
}

void detengo_sonidos_telon() {
  audio::sound_cortina_cierre.stop();
  audio::sound_cortina_apertura.stop();
}

}  // namespace

telon_jugadores::telon_jugadores() {
  visible = true;
  en_vista_interfaz = true;
  capa = 0;
}

telon_jugadores::~telon_jugadores() {
  ESCENA.elimina(this);
}

void telon_jugadores::run() {}

void telon_jugadores::dibuja() {
  if (ancho > 0) {
    vertices.clear();
    vertices.setPrimitiveType(sf::Quads);
    for (int fila = 0; fila < int(telon::ALTO_TEXTURA); ++fila) {
      int izda = ancho, dcha = ancho;
      if (ancho <= 159) {
        const int d = telon::desvio_fila(ancho, fase, fila);
        // Adding d on one side and subtracting it on the other moves both inner edges the same
        // way, so the gap between the halves keeps its width unless a half is clamped at 0.
        izda = std::max(ancho + d, 0);
        dcha = ancho - d;
      }
      const float y = float(fila);
      // Takes the columns next to the seam, so the trimmed edge leads and the cloth slides in from
      // the side instead of being uncovered in place.
      anado_fila(vertices, 0.f, y, float(izda), float(ANCHO_MITAD - izda), y);
      const int m = std::max(dcha, 0);
      anado_fila(vertices, float(320 - m), y, float(m), float(ANCHO_MITAD), y);
    }
    WINDOW.draw(vertices, &textura_telon());
  }
  if (mostrar_nombre) rotulo_cambio()->dibuja();
}

bool telon_jugadores::cierra() {
  // Builds the texture before the clock starts, so the first closing does not lose frames to it.
  textura_telon();
  // A caption from an earlier switch may still be dissolving in the scene.
  ESCENA.elimina(rotulo_cambio());
  ESCENA.inserta(this, cortina::CAPA);
  audio::reproduzco_efecto(audio::sound_cortina_cierre);
  return anima(false);
}

void telon_jugadores::abre(id_jugador id) {
  nombre_jugador* rotulo = rotulo_cambio();
  const int n = static_cast<int>(id);
  mostrar_nombre = n >= 1 && n <= 3;
  rotulo->visible = mostrar_nombre;
  if (mostrar_nombre) rotulo->pon(n - 1);
  // While the curtain opens it draws the caption itself; only afterwards does the caption enter
  // the scene on its own, so it is not drawn twice.
  if (anima(true) && mostrar_nombre) ESCENA.inserta(rotulo, CAPA_NOMBRE);
}

bool telon_jugadores::anima(bool abrir) {
  DELTA_TIME = 0.f;
  reloj r;
  bool apertura_sonando = false;
  while (WINDOW.isOpen() && !SALIDA_SOLICITADA) {
    sf::Event e;
    while (leo_evento_ventana(e))
      if (e.type == sf::Event::Closed) solicita_salida();
    if (!WINDOW.isOpen() || SALIDA_SOLICITADA) break;
    const float t = r.getElapsedTime().asSeconds();
    // The opening carries on from the phase where the closing ended, so the sway does not restart
    // from zero.
    fase = abrir ? DURACION_CIERRE + t : t;
    // The opening sound waits for the end of the bounce, when the halves begin to part.
    if (abrir && t >= DURACION_REBOTE && !apertura_sonando) {
      apertura_sonando = true;
      audio::sound_cortina_cierre.stop();
      audio::reproduzco_efecto(audio::sound_cortina_apertura);
    }
    ancho = telon::ancho_en(abrir, t);
    ESCENA.dibuja();
    // Tested after the draw, so the last frame shows the final width, 160 or 0, even if time has
    // run past the end.
    if (t >= (abrir ? DURACION_APERTURA : DURACION_CIERRE)) {
      RELOJ.restart();
      return true;
    }
    tiempo::espera(sf::milliseconds(10));
  }
  detengo_sonidos_telon();
  RELOJ.restart();
  return false;
}
