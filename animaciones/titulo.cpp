// The title projection of the intro: the title picture cut into small pieces,
// a projector ray from the saucer that pulses towards the first piece and then
// sweeps from piece to piece, each piece lighting up with a cyan outline and a
// white front before it takes its own colours; once complete, a light band
// sweeps across it every 1.44 s until the intro takes it away.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/vistas.h"

namespace animacion {

namespace {

using namespace paleta;

// Row boundaries of the twelve bands; the last band ends at the picture's foot.
constexpr std::array<int, 12> BANDAS = {0, 27, 36, 45, 54, 64, 74, 86, 96, 105, 115, 125};
// Odd bands start half of this to the left, so the joints of neighbouring rows are staggered like
// brickwork.
constexpr int ANCHO_CELDA = 20;
// Where the ray's walk starts, in title pixels.
const sf::Vector2f ORIGEN_RECORRIDO(29.f, 122.f);

constexpr float ESCALA_TITULO = 0.8f;
const sf::Vector2f POSICION_TITULO(160.f, 102.f);

// The times of the scene (seconds).
constexpr float PULSO = 0.22f;
constexpr float PROYECCION = 0.62f;
// The 0.08 repeats ENCENDIDO_PIEZA: the last piece starts when the sweep ends and still needs that
// long to light up, so the two values must change together.
constexpr float FIN = PULSO + PROYECCION + 0.08f;  // 0.92: the last piece is complete
constexpr float ENCENDIDO_PIEZA = 0.08f;
// Pieces are repainted this many times a second, while the ray itself moves on every pass.
constexpr float HZ_PIEZAS = 40.f;
// In title pixels, before the scale is applied.
constexpr float COLA_MAXIMA = 8.f;

// The shimmer: its period, the part of it the band takes to cross, its slant
// and its half widths (white core, cyan edge).
constexpr float PERIODO_BRILLO = 1.44f;
constexpr float CRUCE_BRILLO = 0.54f;
constexpr float INCLINACION_BRILLO = 0.35f;
constexpr int NUCLEO_BRILLO = 5;
constexpr int MEDIA_FRANJA = 17;

// After a stall the scene moves on by no more than this, so the pulse or the sweep is not skipped.
const sf::Time PASO_MAXIMO = sf::seconds(0.05f);

float largo(sf::Vector2f v) {
  return std::hypot(v.x, v.y);
}

bool opaco(sf::Image const& img, int x, int y) {
  return img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 0;
}

bool puedo_seguir() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

sf::Vertex vertice(sf::Vector2f p, sf::Color c) {
  return sf::Vertex(p, c);
}

// The 2x2 white square at the ray's head.
void dibuja_cabeza(sf::Vector2f p) {
  sf::RectangleShape cuadrado({2.f, 2.f});
  cuadrado.setFillColor(BLANCO);
  // Rounding first keeps the square on whole coordinates, centred on the point.
  cuadrado.setPosition(std::round(p.x) - 1.f, std::round(p.y) - 1.f);
  WINDOW.draw(cuadrado);
}

// The title on screen while it is being projected, and after.
class proyeccion_titulo : public dibujo_local {
 public:
  // Copies the placement out of the given sprite, so that one may die afterwards. The own sprite
  // points at textura_, a member, so the object must stay at one address while it is drawn.
  proyeccion_titulo(sf::Transformable const& colocacion, sf::Image const& fuente,
                    std::vector<pieza_titulo> piezas, sf::Vector2f proyector)
      : fuente_(fuente), piezas_(std::move(piezas)), proyector_(proyector) {
    const sf::Vector2u t = fuente_.getSize();
    trabajo_.create(t.x, t.y, sf::Color::Transparent);
    if (!textura_.loadFromImage(trabajo_))
      throw std::runtime_error("No se pudo crear la proyección del título");
    sprite_.setTexture(textura_, true);
    sprite_.setOrigin(colocacion.getOrigin());
    sprite_.setScale(colocacion.getScale());
    sprite_.setPosition(colocacion.getPosition());
    en_vista_interfaz = true;
    if (!piezas_.empty()) cabeza_ = cola_ = ancla(0);
  }

  // One pass of the projection at E seconds of the scene.
  void avanzo(float E) {
    pulso_ = std::min(E / PULSO, 1.f);
    // Negative during the pulse: the ray then rests on the first anchor and no piece is painted
    // yet.
    const float e = E - PULSO;
    // This is also true during the pulse; dibuja tests pulso_ first to tell the two stages apart.
    proyectando_ = e / PROYECCION < 1.f;
    if (E >= PULSO) audio::detengo_pulso_titulo();
    if (proyectando_) {
      const rayo r = rayo_titulo(piezas_, e);
      cabeza_ = r.cabeza;
      cola_ = r.cola;
      float v = suave(std::min((e / PROYECCION) / 0.012f, 1.f));
      // The opening ramp is over after 1.2 % of the sweep; the closing one acts in the last 7 %,
      // about 0.043 s.
      const float cierre = suave((1.f - e / PROYECCION) / 0.07f);
      if (cierre < 1.f) v *= cierre;
      audio::actualizo_haz_titulo(cabeza_.x / static_cast<float>(fuente_.getSize().x), v);
    } else {
      audio::detengo_haz_titulo();
    }
    // A whole step lasts 25 ms: at E = 0.24 this is 9. The picture is rebuilt and uploaded only
    // when the number changes, and this goes on after the sweep so that the last pieces finish.
    const int paso = static_cast<int>(HZ_PIEZAS * E);
    if (paso != ultimo_paso_) {
      ultimo_paso_ = paso;
      pinto_piezas_titulo(trabajo_, fuente_, piezas_, e);
      textura_.update(trabajo_);
    }
  }

  void termino() {
    terminado_ = true;
    proyectando_ = false;
    // The shimmer reads its phase from this clock, so the first band enters from the left edge.
    reloj_.restart();
  }

  void dibuja() override {
    // Must come before the sprite is drawn, as it may change the texture. Its repaint starts from
    // the whole source picture, which also completes any piece left half lit.
    if (terminado_) brillo();
    WINDOW.draw(sprite_);
    if (piezas_.empty()) return;
    // Anchors and ray ends are in title pixels and need this transform; proyector_ is already in
    // interface coordinates.
    const sf::Transform& t = sprite_.getTransform();
    if (pulso_ < 1.f) {
      const sf::Vector2f A = t.transformPoint(ancla(0));
      const sf::Vector2f P = proyector_;
      const sf::Vector2f cabeza = P + pulso_ * (A - P);
      // The pulse trails a tenth of the way behind its head: at 0.5 the line runs from 0.4 to 0.5.
      const sf::Vertex linea[] = {vertice(P + std::max(pulso_ - 0.1f, 0.f) * (A - P), CIAN_OSCURO),
                                  vertice(cabeza, CIAN_CLARO)};
      WINDOW.draw(linea, 2, sf::Lines);
      dibuja_cabeza(cabeza);
    } else if (proyectando_) {
      const sf::Vector2f cola = t.transformPoint(cola_);
      const sf::Vector2f cabeza = t.transformPoint(cabeza_);
      const sf::Vector2f d = cabeza - cola;
      float l = largo(d);
      if (l <= 1.f) l = 0.25f;
      const sf::Vector2f normal(-d.y, d.x);
      // The middle of the ray is pushed sideways by a wobble. The normal is as long as the ray,
      // hence the division by l: with l = 4 the push is at most 1 pixel. The phase follows the
      // step counter, so it changes 40 times a second.
      const float onda = std::min(0.25f * l, 2.f) *
                         std::sin(2.4f * static_cast<float>(ultimo_paso_)) / std::max(l, 1.f);
      const sf::Vertex tira[] = {vertice(cola, CIAN_OSCURO),
                                 vertice((cola + cabeza) / 2.f + onda * normal, CIAN_CLARO),
                                 vertice(cabeza, BLANCO)};
      WINDOW.draw(tira, 3, sf::LinesStrip);
      dibuja_cabeza(cabeza);
    }
  }

 private:
  // There is no bounds check: callers make sure the list is not empty.
  sf::Vector2f ancla(std::size_t i) const { return {piezas_[i].ancla_x, piezas_[i].ancla_y}; }

  // The band moves on only by whole pixels; the picture is rebuilt then.
  void brillo() {
    const sf::Vector2u t = fuente_.getSize();
    const int s = franja_brillo(reloj_.getElapsedTime().asSeconds(), static_cast<int>(t.x),
                                static_cast<int>(t.y));
    if (s == ultimo_brillo_) return;
    ultimo_brillo_ = s;
    pinto_brillo_titulo(trabajo_, fuente_, s);
    textura_.update(trabajo_);
  }

  // Kept untouched; each repaint takes its colours from here and writes them to trabajo_, which is
  // what gets uploaded.
  sf::Image fuente_;
  sf::Image trabajo_;
  sf::Texture textura_;
  sf::Sprite sprite_;
  std::vector<pieza_titulo> piezas_;
  sf::Vector2f proyector_;
  sf::Vector2f cabeza_, cola_;
  float pulso_ = 0.f;
  bool proyectando_ = false;
  int ultimo_paso_ = -1;
  bool terminado_ = false;
  reloj reloj_;
  // Outside the range of franja_brillo, which starts at -20, so the first call always paints.
  int ultimo_brillo_ = -100;
};

// The saucer's place on screen, where the projector ray starts.
sf::Vector2f punto_proyector() {
  // The saucer stands in the world view and the title in the interface view, so the point goes
  // through the window pixel both share. The saucer must exist; muestra_titulo checks it.
  const sf::Vector2i pixel = WINDOW.mapCoordsToPixel(platillo_inicio->get_posicion(), VISTA_JUEGO);
  return WINDOW.mapPixelToCoords(pixel, VISTA_INTERFAZ);
}

void corro_platillo() {
  if (platillo_inicio != nullptr) platillo_inicio->run();
}

}  // namespace

// Cuts each band into cells and keeps those with some opaque pixel. The anchor is the opaque pixel
// nearest the cell's centre, the first one found on a tie, so the ray always aims at something
// visible. Bands beyond the picture's height are skipped.
std::vector<pieza_titulo> piezas_titulo(sf::Image const& titulo) {
  const int W = static_cast<int>(titulo.getSize().x);
  const int H = static_cast<int>(titulo.getSize().y);
  std::vector<pieza_titulo> piezas;
  for (std::size_t b = 0; b < BANDAS.size(); ++b) {
    const int y0 = std::min(BANDAS[b], H);
    const int y1 = b + 1 < BANDAS.size() ? std::min(BANDAS[b + 1], H) : H;
    if (y1 <= y0) continue;
    // In an odd band of a picture 45 wide, c takes -10, 10 and 30, which gives cells 0 to 10, 10
    // to 30 and 30 to 45.
    for (int c = (b % 2 == 0) ? 0 : -ANCHO_CELDA / 2; c < W; c += ANCHO_CELDA) {
      const int x0 = std::max(c, 0);
      const int x1 = std::min(c + ANCHO_CELDA, W);
      if (x1 <= x0) continue;
      const float cx = (x0 + x1) / 2.f, cy = (y0 + y1) / 2.f;
      float mejor = std::numeric_limits<float>::infinity();
      pieza_titulo p{x0, y0, x1 - x0, y1 - y0, 0.f, 0.f, 0.f};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          if (!opaco(titulo, x, y)) continue;
          const float d = largo({x + 0.5f - cx, y + 0.5f - cy});
          if (d < mejor) {
            mejor = d;
            p.ancla_x = x + 0.5f;
            p.ancla_y = y + 0.5f;
          }
        }
      if (mejor != std::numeric_limits<float>::infinity()) piezas.push_back(p);
    }
  }
  return piezas;
}

// Builds the walk in place, picking a near piece again and again: those before j are settled, the
// rest are candidates. The first pick has no luck in it, just the piece nearest ORIGEN_RECORRIDO.
void ordeno_piezas_titulo(std::vector<pieza_titulo>& piezas, std::mt19937& azar) {
  sf::Vector2f punto = ORIGEN_RECORRIDO;
  for (std::size_t j = 0; j < piezas.size(); ++j) {
    std::size_t elegida = j;
    float mejor = std::numeric_limits<float>::infinity();
    for (std::size_t k = j; k < piezas.size(); ++k) {
      const sf::Vector2f d(piezas[k].ancla_x - punto.x, piezas[k].ancla_y - punto.y);
      float puntos = largo(d);
      if (j > 0) {
        // Pieces on the same line wait a little; the rest is luck.
        if (std::abs(d.y) < 4.f) puntos += 12.f;
        // The factor runs from 0.55 to 1.65. A piece 20 away on the same line scores 32 before it
        // and may drop to 17.6, beating one 15 away on another line that drew 24.
        puntos *= 0.55f + 1.1f * std::generate_canonical<float, 24>(azar);
      }
      if (puntos < mejor) {
        mejor = puntos;
        elegida = k;
      }
    }
    std::swap(piezas[j], piezas[elegida]);
    punto = {piezas[j].ancla_x, piezas[j].ancla_y};
  }
  // Each piece starts when the ray, at a steady speed, reaches its anchor.
  float total = 0.f;
  for (std::size_t j = 0; j < piezas.size(); ++j) {
    if (j > 0)
      total += largo(
          {piezas[j].ancla_x - piezas[j - 1].ancla_x, piezas[j].ancla_y - piezas[j - 1].ancla_y});
    piezas[j].inicio = total;
  }
  // Turns path lengths into seconds, so the last piece starts exactly at PROYECCION: legs of 30
  // and 60 give starts of 0, 0.207 and 0.62. The minimum of 1 avoids dividing by zero when there
  // is a single piece.
  const float escala = PROYECCION / std::max(total, 1.f);
  for (pieza_titulo& p : piezas) p.inicio *= escala;
}

// Needs the pieces in order of start, as ordeno_piezas_titulo leaves them. Before the first start
// and after the last one, head and tail meet on an anchor.
rayo rayo_titulo(std::span<const pieza_titulo> piezas, float e) {
  if (piezas.empty()) return {};
  const auto ancla = [&](std::size_t i) {
    return sf::Vector2f(piezas[i].ancla_x, piezas[i].ancla_y);
  };
  // The last piece started, and the next one.
  std::size_t i = 0;
  bool alguna = false;
  for (std::size_t k = 0; k < piezas.size(); ++k)
    if (piezas[k].inicio <= e) {
      i = k;
      alguna = true;
    }
  if (!alguna) return {ancla(0), ancla(0)};
  if (i + 1 >= piezas.size()) return {ancla(i), ancla(i)};
  const float tramo = piezas[i + 1].inicio - piezas[i].inicio;
  const float u = tramo > 0.f ? std::clamp((e - piezas[i].inicio) / tramo, 0.f, 1.f) : 1.f;
  const sf::Vector2f cabeza = ancla(i) + u * (ancla(i + 1) - ancla(i));
  // The tail never reaches back past the last anchor: 5 pixels after it the tail is 5 long, 20
  // pixels after it 8. So the ray does not cut corners.
  sf::Vector2f atras = cabeza - ancla(i);
  if (const float l = largo(atras); l > COLA_MAXIMA) atras *= COLA_MAXIMA / l;
  return {cabeza, cabeza - atras};
}

// Pixels of pieces not yet started are left as they are, so the caller must keep the same work
// image between calls and let e grow.
void pinto_piezas_titulo(sf::Image& trabajo, sf::Image const& fuente,
                         std::span<const pieza_titulo> piezas, float e) {
  for (const pieza_titulo& p : piezas) {
    const float l = (e - p.inicio) / ENCENDIDO_PIEZA;
    if (l < 0.f) continue;
    // With steps of 25 ms the lighting shows only a few stages; this copy settles whatever they
    // left white or cyan.
    if (l >= 1.f) {
      trabajo.copy(fuente, static_cast<unsigned>(p.x), static_cast<unsigned>(p.y),
                   sf::IntRect(p.x, p.y, p.ancho, p.alto));
      continue;
    }
    const float diagonal = largo({static_cast<float>(p.ancho), static_cast<float>(p.alto)});
    // The front starts below zero, so at first only the outline shows. At l = 0.61 it is 0.5:
    // pixels with r up to 0.5 have their own colour, those up to 0.64 are white, and beyond that
    // just the border is cyan.
    const float frente = (l - 0.22f) / 0.78f;
    for (int y = p.y; y < p.y + p.alto; ++y)
      for (int x = p.x; x < p.x + p.ancho; ++x) {
        const sf::Color propio =
            fuente.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        if (propio.a == 0) continue;
        const float r = largo({x + 0.5f - p.ancla_x, y + 0.5f - p.ancla_y}) / diagonal;
        const bool borde = x == p.x || y == p.y || x == p.x + p.ancho - 1 || y == p.y + p.alto - 1;
        const unsigned ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
        if (frente >= r)
          trabajo.setPixel(ux, uy, propio);
        else if (r - frente < 0.14f)
          trabajo.setPixel(ux, uy, BLANCO);
        else if (borde)
          trabajo.setPixel(ux, uy, CIAN_CLARO);
      }
  }
}

// For a picture of 200 by 100 the band goes from -20 to 255 in 0.54 s and waits there for the rest
// of the period. The margin of 20 is wider than MEDIA_FRANJA, so it is out of sight at both ends,
// and the fixed value while waiting spares brillo the repaints.
int franja_brillo(float segundos, int ancho, int alto) {
  const float recorrido = static_cast<float>(ancho) + INCLINACION_BRILLO * alto;
  const float p = std::fmod(segundos, PERIODO_BRILLO) / CRUCE_BRILLO;
  if (p > 1.f) return static_cast<int>(std::lround(recorrido + 20.f));
  return static_cast<int>(std::lround(-20.f + p * (recorrido + 40.f)));
}

void pinto_brillo_titulo(sf::Image& trabajo, sf::Image const& fuente, int s) {
  const sf::Vector2u t = fuente.getSize();
  for (unsigned y = 0; y < t.y; ++y)
    for (unsigned x = 0; x < t.x; ++x) {
      sf::Color c = fuente.getPixel(x, y);
      // Transparent pixels and those without green keep their colour under the band.
      if (c.a > 0 && c.g != 0) {
        const int d = std::abs(
            static_cast<int>(INCLINACION_BRILLO * static_cast<float>(y) + static_cast<float>(x)) -
            s);
        if (d <= NUCLEO_BRILLO)
          c = BLANCO;
        else if (d <= MEDIA_FRANJA && c != BLANCO)
          c = CIAN_CLARO;
      }
      trabajo.setPixel(x, y, c);
    }
}

// Returns true only when the projection ran to its end and the game goes on. The title stays in
// the scene on return, so its shimmer continues.
bool muestra_titulo() {
  // The title's place on screen, as a sprite of the catalogue would stand.
  sprite_plus colocacion(texturas::titulo);
  colocacion.set_escala(ESCALA_TITULO);
  colocacion.set_posicion(POSICION_TITULO);
  const sf::Image fuente = texturas::titulo.textura_frente.copyToImage();
  std::vector<pieza_titulo> piezas = piezas_titulo(fuente);
  if (piezas.empty()) throw std::runtime_error("El título no tiene píxeles que proyectar");
  std::mt19937 azar{std::random_device{"default"}()};
  ordeno_piezas_titulo(piezas, azar);
  // Taken before the list is moved into the projection. Without a saucer the pulse starts and ends
  // here.
  const sf::Vector2f primera =
      colocacion.sprite.getTransform().transformPoint({piezas[0].ancla_x, piezas[0].ancla_y});
  const sf::Vector2f proyector = platillo_inicio != nullptr ? punto_proyector() : primera;
  auto titulo =
      std::make_unique<proyeccion_titulo>(colocacion.sprite, fuente, std::move(piezas), proyector);

  proyeccion_titulo& p = *titulo;
  // From here the global pointer holds the object and nothing in this function frees it; p stays
  // valid for the loop.
  titulo_inicio = titulo.release();
  ESCENA.inserta(titulo_inicio, CAPA_INICIO);
  // Leaves the time spent cutting and ordering the pieces out of the first step.
  RELOJ.restart();
  audio::reproduzco_pulso_titulo();
  float E = 0.f;
  while (puedo_seguir()) {
    procesa_eventos();
    const sf::Time dt = std::min(RELOJ.restart(), PASO_MAXIMO);
    DELTA_TIME = dt.asSeconds();
    E += DELTA_TIME;
    if (E >= FIN) {
      // One more frame is drawn after this, so the complete title is on screen before the loop
      // ends.
      p.termino();
      corro_platillo();
      ESCENA.dibuja();
      break;
    }
    p.avanzo(E);
    corro_platillo();
    vistas::centra_vista();
    ESCENA.dibuja();
  }
  // Needed on both ways out: leaving midway would otherwise keep the sounds going, and the last
  // pass does not call avanzo.
  audio::detengo_pulso_titulo();
  audio::detengo_haz_titulo();
  // The time alone is not enough, as the player may ask to leave during the last pass.
  return E >= FIN && puedo_seguir();
}

}  // namespace animacion
