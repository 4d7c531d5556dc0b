// The flying saucer's light beam: an ordered-dithered picture redrawn twenty
// times a second, growing from the saucer to the ground, flashing, throwing
// sparks and drawing back; and the far-away figure the intro's beam leaves
// behind, walking off on its own clock.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iostream>
#include <numbers>
#include <optional>
#include <span>
#include <stdexcept>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace animacion {

dibujable* bastolfo_inicio = nullptr;

namespace {

using namespace paleta;

constexpr float PI = std::numbers::pi_v<float>;

constexpr int CAPA_HAZ = 1171;
constexpr int CAPA_PASEO = 1172;
// The picture is redrawn at this rate; frame time is capped so no event is
// passed by more than one pass.
constexpr float CUADROS_POR_SEGUNDO = 20.f;
const sf::Time PASO_MAXIMO = sf::seconds(0.05f);

// Where the far-away figure is left, and when it sets off after that.
const sf::Vector2f SITIO_PASEO{1666.f, 150.f};
constexpr float ESPERA_PASEO = 1.67f;
constexpr float SUELO_INICIO = 150.f;
constexpr float SUELO_FINAL = 1172.f;

float fraccion(float x) {
  return x - std::floor(x);
}

int redondeo(float x) {
  return static_cast<int>(std::lround(x));
}

// ---------------------------------------------------------------------------
// The picture at time T.

// What is drawn at T and how strongly.
struct fase_haz {
  float T;
  int cuadro;
  float destello;  // F: the flash, 0 outside 1.12-1.32 s
  float largo;     // V: how far down the body reaches
  float ancho;     // U: how wide it has opened
  float densidad;  // S
  float retirada;  // g: how far it has drawn back
  bool cuerpo;
  bool suelo;
};

fase_haz fase_en(int f) {
  fase_haz z{};
  z.T = static_cast<float>(f) / CUADROS_POR_SEGUNDO;
  z.cuadro = f;
  const float T = z.T;
  // A triangle around 1.22: 0.5 at T = 1.17, 1 at 1.22 and 0 from 1.32 on.
  z.destello = std::max(0.f, 1.f - std::abs(T - 1.22f) / 0.1f);
  z.largo = z.ancho = z.densidad = 1.f;
  z.cuerpo = T >= 0.55f && T < 2.08f;
  z.suelo = T >= 0.78f || z.destello > 0.f;
  if (T < 0.78f) {
    // The thin descent.
    z.largo = sale_cubica((T - 0.54f) / 0.24f);
    z.ancho = T < 0.76f ? 0.f : sale_cubica((T - 0.76f) / 0.37f);
    return z;
  }
  if (T < 1.13f) z.ancho = sale_cubica((T - 0.76f) / 0.37f);
  if (T >= 1.61f) {
    z.retirada = suave((T - 1.61f) / 0.47f);
    z.largo = 1.f - z.retirada;
    z.ancho = 1.f - 0.68f * z.retirada;
    z.densidad = 1.f - 0.85f * z.retirada;
  }
  return z;
}

// The glow on the ground with the ring that spreads out of it.
void pinto_suelo(lienzo_haz& l, geometria_haz const& g, fase_haz const& z) {
  const int c = g.mitad, L = g.largo, m = g.base_elipse;
  const float T = z.T, F = z.destello;
  const float P = sale_cubica((T - 0.78f) / 0.38f);
  const float Q = F > 0.f ? 1.f : 1.f - suave((T - 1.76f) / 0.56f);
  // The radii of glow and ring, growing with P: in the intro, where m is 31, rx goes from 7 to 35.
  const float rx = 7.f + static_cast<float>(m + 4 - 7) * P;
  const float ry = std::min(2.f + 4.6f * P, 6.6f);
  for (int y = L + 1; y <= L + 15; ++y)
    for (int x = c - m - 4; x <= c + m + 4; ++x) {
      const float e =
          std::hypot(static_cast<float>(x - c) / rx, static_cast<float>(y - L - 8) / ry);
      if (e >= 1.f) continue;
      const float d = umbral_bayer(x, y);
      // The share of pixels lit falls from the centre outwards. With e = 0.5, no flash and Q = 1
      // the level is 0.58, above 10 of the 16 thresholds.
      if (!(d < (0.66f * (1.f - e) + 0.25f + 0.48f * F) * Q)) continue;
      if (e < 0.28f && F > 0.35f)
        l.pon(x, y, BLANCO);
      else
        l.pon(x, y, d < 0.8f * (1.f - e) * Q ? AMARILLO : VERDE);
    }
  const float k = (T - 0.78f) / 0.4f;
  if (k < 0.f || k >= 1.f) return;
  for (int i = 0; i < 48; ++i) {
    // 5 and 48 share no factor, so (5 * i) % 48 takes each value from 0 to 47 once and the points
    // go out in scattered order. At k = 0.5 those below 18 are gone and 30 are left.
    if (36.f * k > static_cast<float>((5 * i) % 48)) continue;
    const float a = 2.f * PI * static_cast<float>(i) / 48.f;
    l.pon(redondeo(static_cast<float>(c) + std::cos(a) * rx),
          redondeo(static_cast<float>(L + 8) + std::sin(a) * ry), i % 3 == 0 ? BLANCO : AMARILLO);
  }
}

// The sparks thrown out of the ground at the flash.
void pinto_chispas(lienzo_haz& l, geometria_haz const& g, fase_haz const& z) {
  if (!(z.T > 1.13f && z.T < 1.45f)) return;
  const float s = (z.T - 1.13f) / 0.32f;
  for (int i = 0; i < 14; ++i) {
    if (s >= 0.85f && i % 3 != 0) continue;
    // The sparks head for four distances, 7, 13, 19 and 25 px at s = 1. Some would pass below the
    // picture, and pon drops them.
    const float r = static_cast<float>((i % 4) * 6 + 7) * s;
    const float a = 2.67f * static_cast<float>(i);
    l.pon(g.mitad + static_cast<int>(std::lround(std::cos(a) * r)),
          g.largo + 4 + static_cast<int>(std::lround(std::sin(a) * r * 0.75f)),
          i % 2 ? AMARILLO : BLANCO);
  }
}

// The body of the beam, row by row from the saucer down, waving.
void pinto_cuerpo(lienzo_haz& l, geometria_haz const& g, fase_haz const& z) {
  const int c = g.mitad, L = g.largo, m = g.base_elipse;
  const float T = z.T, F = z.destello, U = z.ancho, S = z.densidad;
  const int filas = std::max(1, static_cast<int>(std::lround(z.largo * static_cast<float>(L))));
  const float b = 0.32f * F;
  for (int y = 8; y <= 7 + filas; ++y) {
    // Measured against the full length L and not the rows shown, so the cone is not squeezed or
    // stretched while it grows down or draws back.
    const float q = static_cast<float>(y - 8) / static_cast<float>(L);
    const float centro = static_cast<float>(c) + std::sin(3.f * q + 7.f * T) * q * 1.1f * U;
    // Half the width: 0.65 at the top; in the intro, fully open and without flash, (30 + 0.8) * 1
    // + 0.65 = 31.45 at q = 1.
    const float w = (static_cast<float>(m - 1) * U + 0.8f + 1.1f * F) * q + 0.65f;
    // Bright bands: the phase grows with both q and T, so a band keeps its phase by moving to
    // smaller q, up towards the saucer.
    const float a = 0.18f * std::max(std::cos(20.f * q + 21.f * T), 0.f);
    for (int x = static_cast<int>(std::floor(centro - w));
         x <= static_cast<int>(std::ceil(centro + w)); ++x) {
      const float r = std::abs(static_cast<float>(x) - centro) / w;
      if (r > 1.f) continue;
      // Too thin for dithering, which would leave holes in it: a solid line.
      if (U < 0.06f) {
        l.pon(x, y, r < 0.52f ? BLANCO : AMARILLO);
        continue;
      }
      const float d = umbral_bayer(x, y);
      const float nucleo = std::clamp(1.f - 1.8f * r, 0.f, 1.f);
      std::optional<sf::Color> color;
      float brillo = b;
      if (r > 0.87f && nucleo == 0.f) {
        // The edge is dashed, two rows in five, and the dashes shift by three rows with each
        // picture; S > d thins them out as the beam draws back.
        if ((y + 3 * z.cuadro) % 5 < 2 && S > d)
          color = AMARILLO;
        else if (d < (0.1f + a + b) * S)
          color = MARRON;
      } else {
        if (d < (0.78f * nucleo + 0.1f + a + b) * S) color = r < 0.81f ? AMARILLO : MARRON;
        brillo = (a + 0.68f) * nucleo + b;
      }
      if (!color) continue;
      // White by the same threshold. On the axis, with neither band nor flash, brillo is 0.68 and
      // the bound holds for d below 0.47, which is 8 of the 16 thresholds.
      l.pon(x, y, brillo > 0.55f * d + 0.42f ? BLANCO : *color);
    }
  }
}

// Sparkles rising up the beam while it is open.
void pinto_destellos(lienzo_haz& l, geometria_haz const& g, fase_haz const& z) {
  if (z.ancho < 0.25f || z.retirada >= 0.85f) return;
  const int L = g.largo;
  const float fin = static_cast<float>(std::lround(z.largo * static_cast<float>(L))) - 4.f;
  for (int k = 0; k < 18; ++k) {
    // How far up the sparkle is, 0 at the ground. There are five speeds, from 0.7 to 1.18 lengths
    // a second, and starts set 0.139 apart; fraccion sends it back to the ground after the top.
    const float p = fraccion((0.7f + 0.12f * static_cast<float>(k % 5)) * (z.T - 0.76f) +
                             0.139f * static_cast<float>(k));
    const int y = L - static_cast<int>(static_cast<float>(L) * p);
    if (!(y > 7 && static_cast<float>(y) < fin)) continue;
    const float x = (1.f - p) * static_cast<float>(g.base_elipse) * 0.77f * z.ancho *
                    std::sin(4.5f * p + 2.95f * static_cast<float>(k));
    l.pon(g.mitad + static_cast<int>(std::lround(x)), y + 8, k % 3 == 0 ? AMARILLO : BLANCO);
  }
}

// The star under the saucer.
void pinto_estrella(lienzo_haz& l, geometria_haz const& g, float T) {
  if (T < 0.24f || T >= 2.14f) return;
  float R = 4.f;
  if (T < 0.54f)
    R = 4.1f * suave((T - 0.24f) / 0.3f);
  else if (T >= 1.88f)
    R = 4.1f * (1.f - suave((T - 1.88f) / 0.26f));
  const int n = static_cast<int>(R);
  for (int dy = -(n + 1); dy <= n + 1; ++dy)
    for (int dx = -(n + 1); dx <= n + 1; ++dx) {
      const float h = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
      if (h < 1.2f) {
        l.pon(g.mitad + dx, 8 + dy, BLANCO);
      } else if (h <= static_cast<float>(n + 1) &&
                 (std::abs(dx) + std::abs(dy) < n + 1 || dx == 0 || dy == 0)) {
        l.pon(g.mitad + dx, 8 + dy, h < 2.5f ? AMARILLO : MARRON);
      }
    }
}

// ---------------------------------------------------------------------------
// The drawable.

class haz_ovni : public dibujo_local {
 public:
  // Throws when the picture cannot be made, and emite_haz_de_luz catches it. The size is tested
  // before the buffer is made for it. The sprite keeps a pointer to textura_, so the object must
  // not be copied or moved once built.
  explicit haz_ovni(geometria_haz const& g) : geometria_(g) {
    const unsigned maximo = sf::Texture::getMaximumSize();
    if (g.tamano.x == 0 || g.tamano.y == 0 || g.tamano.x > maximo || g.tamano.y > maximo ||
        !textura_.create(g.tamano.x, g.tamano.y))
      throw std::runtime_error("No se pudo crear la textura del haz del OVNI");
    lienzo_ = lienzo_haz(g.tamano.x, g.tamano.y);
    sprite_.setTexture(textura_, true);
    sprite_.setPosition(g.posicion);
  }

  void pinta(int f) {
    pinto_haz(lienzo_, geometria_, f);
    // update reads a whole texture's worth of bytes, so the canvas must have the texture's size,
    // as the constructor sees to.
    textura_.update(lienzo_.pixeles.data());
  }

  void dibuja() override { WINDOW.draw(sprite_); }

 private:
  geometria_haz geometria_;
  sf::Texture textura_;
  lienzo_haz lienzo_{0, 0};
  sf::Sprite sprite_;
};

// The beam's one-shot events.
enum class evento_haz { explosion, deja_figura, se_los_lleva };
// The tables must be in order of t: the loop in emite_haz_de_luz stops at the first event that is
// not due.
struct momento_haz {
  float t;
  evento_haz que;
};
constexpr momento_haz EVENTOS_INICIO[] = {
    {T_EXPLOSION_INICIO, evento_haz::explosion},
    {T_ABDUCCION, evento_haz::deja_figura},
};
constexpr momento_haz EVENTOS_FINAL[] = {{T_ABDUCCION, evento_haz::se_los_lleva}};

std::span<const momento_haz> eventos_de(uso_haz uso) {
  if (uso == uso_haz::inicio) return EVENTOS_INICIO;
  return EVENTOS_FINAL;
}

void hago(evento_haz e) {
  switch (e) {
    case evento_haz::explosion:
      audio::reproduzco_efecto(audio::sound_explosion);
      break;
    case evento_haz::deja_figura:
      // A figure from an earlier beam goes first; it is deleted here when kill returns false.
      if (bastolfo_inicio != nullptr && !ESCENA.kill(bastolfo_inicio)) delete bastolfo_inicio;
      bastolfo_inicio = new paseo_bastolfo_inicio();
      ESCENA.inserta(bastolfo_inicio, CAPA_PASEO);
      break;
    case evento_haz::se_los_lleva:
      audio::reproduzco_efecto(audio::sound_explosion);
      for (id_jugador id : {id_jugador::bastolfo, id_jugador::melonia, id_jugador::pistacho})
        jugadores::map_jugadores.at(id)->set_es_visible(false);
      break;
  }
}

bool puedo_seguir() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

}  // namespace

// ---------------------------------------------------------------------------
// Geometry and the pixel buffer.

geometria_haz geometria_del_haz(sf::Vector2f ovni, uso_haz uso, float suelo) {
  geometria_haz g{};
  g.mitad = uso == uso_haz::inicio ? 39 : 50;
  g.base_elipse = g.mitad - 8;
  // At least 1, since pinto_cuerpo divides by it.
  g.largo = static_cast<int>(std::max(1L, std::lround(suelo - ovni.y)));
  g.tamano = {static_cast<unsigned>(2 * g.mitad + 1), static_cast<unsigned>(g.largo + 17)};
  // Puts the saucer's point on column mitad and row 8, where the star is drawn. The 17 rows added
  // to largo leave room for the glow, whose last row is largo + 15.
  g.posicion = {std::round(ovni.x) - static_cast<float>(g.mitad), std::round(ovni.y) - 8.f};
  return g;
}

float suelo_del_haz(uso_haz uso) {
  if (uso == uso_haz::final) return SUELO_FINAL;
  // 150 is also the height the figure is left at, so the beam ends at the bottom of its picture.
  return SUELO_INICIO + texturas::bastolfo_lejos.tamano_frame.y;
}

lienzo_haz::lienzo_haz(unsigned w, unsigned h)
    : ancho(static_cast<int>(w)), alto(static_cast<int>(h)), pixeles(std::size_t{w} * h * 4, 0) {}

void lienzo_haz::limpia() {
  std::fill(pixeles.begin(), pixeles.end(), std::uint8_t{0});
}

// Points outside the canvas are dropped, so the painters need no bounds of their own. A point
// replaces what was there, without blending.
void lienzo_haz::pon(int x, int y, sf::Color c) {
  if (x < 0 || y < 0 || x >= ancho || y >= alto) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) +
                         static_cast<std::size_t>(x)) *
                        4;
  pixeles[i] = c.r;
  pixeles[i + 1] = c.g;
  pixeles[i + 2] = c.b;
  pixeles[i + 3] = c.a;
}

sf::Color lienzo_haz::en(int x, int y) const {
  if (x < 0 || y < 0 || x >= ancho || y >= alto) return sf::Color::Transparent;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {pixeles[i], pixeles[i + 1], pixeles[i + 2], pixeles[i + 3]};
}

// Values from 0 to 15/16, so under the test d < level a level of 0 lights nothing and 1 lights
// everything. Adding 4 keeps the index in range for negative coordinates: -1 % 4 is -1 and becomes
// 3.
float umbral_bayer(int x, int y) {
  static constexpr int B[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return static_cast<float>(B[((y % 4) + 4) % 4][((x % 4) + 4) % 4]) / 16.f;
}

// Later painters cover earlier ones: the ground lies under the beam and the star on top. Before
// 0.24 s the canvas is just cleared.
void pinto_haz(lienzo_haz& l, geometria_haz const& g, int f) {
  l.limpia();
  const fase_haz z = fase_en(f);
  if (z.T < 0.24f) return;
  if (z.suelo) pinto_suelo(l, g, z);
  pinto_chispas(l, g, z);
  if (z.cuerpo) {
    pinto_cuerpo(l, g, z);
    pinto_destellos(l, g, z);
  }
  pinto_estrella(l, g, z.T);
}

// ---------------------------------------------------------------------------
// The scene.

bool emite_haz_de_luz(sprite_plus& ovni, uso_haz uso) {
  marco m;
  const geometria_haz g = geometria_del_haz(ovni.get_posicion(), uso, suelo_del_haz(uso));
  std::optional<haz_ovni> haz;
  try {
    haz.emplace(g);
  } catch (std::exception const& e) {
    // Without its picture the beam is skipped; what it does to the world
    // still happens, so the scene around it goes on.
    std::cerr << e.what() << std::endl;
    for (const momento_haz& ev : eventos_de(uso)) hago(ev.que);
    return puedo_seguir();
  }
  en_escena dentro(*haz, CAPA_HAZ);
  const std::span<const momento_haz> eventos = eventos_de(uso);
  std::size_t siguiente = 0;
  float t = 0.f;
  int ultimo_cuadro = -1;
  RELOJ.restart();
  if (!keyframe(0, nullptr)) return false;
  while (true) {
    if (!sigo()) return false;
    DELTA_TIME = std::min(RELOJ.restart(), PASO_MAXIMO).asSeconds();
    // Adds up capped steps, so a stall holds the beam back instead of jumping over part of it.
    t += DELTA_TIME;
    // Several events may fall due in one pass; they run in table order, each once, since siguiente
    // does not go back.
    for (; siguiente < eventos.size() && t >= eventos[siguiente].t; ++siguiente)
      if (!keyframe(0, [&] { hago(eventos[siguiente].que); })) return false;
    const int f = static_cast<int>(CUADROS_POR_SEGUNDO * t);
    // Passes can come faster than pictures: t = 0.11 and t = 0.14 are both picture 2, painted and
    // uploaded once.
    if (f != ultimo_cuadro) {
      haz->pinta(f);
      ultimo_cuadro = f;
    }
    ovni.run();
    if (uso == uso_haz::inicio) vistas::centra_vista();
    ESCENA.dibuja();
    if (t >= DURACION_HAZ) break;
  }
  return puedo_seguir();
}

// ---------------------------------------------------------------------------
// The far-away figure.

pose_paseo paseo_en(float segundos) {
  static constexpr int OFFSET_PIERNA[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  const float s = segundos - ESPERA_PASEO;
  pose_paseo p{};
  // Nothing moves for 1.67 s, then there are 20 steps a second: 2.2 s give step 10.
  p.paso = s <= 0.f ? 0 : static_cast<int>(CUADROS_POR_SEGUNDO * s);
  const int b = p.paso;
  const float fb = static_cast<float>(b);
  // One pixel left per step. Down goes 0.19 px a step, 0.54 after step 38, with an extra drop
  // eased in over the first 16 steps.
  p.cuerpo = {
      SITIO_PASEO.x - fb,
      SITIO_PASEO.y + std::round(0.19f * fb + 0.35f * static_cast<float>(std::max(b - 38, 0)) +
                                 3.f * suave(std::min(fb / 16.f, 1.f)))};
  for (int k = 0; k < 2; ++k) {
    const int fase = (b + 4 * k) % 8;
    const float sube = (fase == 1 || fase == 2) ? 1.f : 0.f;
    p.piernas[k] = {p.cuerpo.x + static_cast<float>(1 + k + OFFSET_PIERNA[fase]),
                    p.cuerpo.y + 7.f - sube};
  }
  // -1 until step 3, then a new footfall every 8 steps: 3 to 10 give 0, 11 to 18 give 1.
  p.pisada = b > 2 ? (b - 3) / 8 : -1;
  return p;
}

paseo_bastolfo_inicio::paseo_bastolfo_inicio() : sprite_(texturas::bastolfo_lejos.textura_frente) {}

void paseo_bastolfo_inicio::dibuja() {
  const pose_paseo p = paseo_en(reloj_.getElapsedTime().asSeconds());
  if (p.paso > PASOS_PASEO) {
    visible = false;
    return;
  }
  if (p.paso == 0) {
    const sf::Vector2u t = sprite_.getTexture()->getSize();
    sprite_.setTextureRect({0, 0, static_cast<int>(t.x), static_cast<int>(t.y)});
    sprite_.setPosition(SITIO_PASEO);
    WINDOW.draw(sprite_);
    return;
  }
  // A step can last several draws; remembering the last footfall keeps its sound from repeating.
  // Odd ones use the other foot.
  if (p.pisada >= 0 && p.pisada != ultima_pisada_) {
    ultima_pisada_ = p.pisada;
    audio::reproduzco_pisada_campo(p.pisada % 2 == 1);
  }
  // Walking, the texture is used in parts: a body of 4 by 7 and, under it, legs of 1 by 3 in
  // columns 1 and 2.
  sprite_.setTextureRect({0, 0, 4, 7});
  sprite_.setPosition(p.cuerpo);
  WINDOW.draw(sprite_);
  for (int k = 0; k < 2; ++k) {
    sprite_.setTextureRect({k + 1, 7, 1, 3});
    sprite_.setPosition(p.piernas[k]);
    WINDOW.draw(sprite_);
  }
}

}  // namespace animacion
