// The world's pictures: the walkable-area mask (opaque is walkable) and the
// background of the whole map, where every room has a wall, a floor drawn
// exactly where the mask lets characters walk, and a small name tag; over
// them the passes of mundo_*.cpp draw doors, stairs, furniture and hotspots.
// Also the mouse cursor.
#include "herramientas/generador/mundo.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"
#include "mundo/escaleras.h"
#include "mundo/puertas.h"
#include "mundo/vistas.h"

namespace generador::mundo {

namespace {

// Floors, as world rectangles: every point a character is walked to lies on
// one of its view.
constexpr suelo SUELOS[] = {
    {1, {40, 132, 250, 168}},        // kitchen
    {2, {340, 134, 625, 152}},       //
    {3, {660, 134, 940, 152}},       //
    {4, {340, 334, 625, 352}},       //
    {5, {700, 334, 940, 352}},       //
    {6, {55, 334, 240, 370}},        //
    {7, {25, 528, 625, 560}},        // visits
    {8, {655, 535, 870, 565}},       //
    {9, {24, 727, 948, 746}},        // tunnel
    {10, {90, 938, 250, 962}},       // suit
    {11, {340, 946, 940, 964}},      // dining room
    {12, {1117, 86, 1124, 966}},     // the well's shaft
    {12, {1086, 963, 1160, 976}},    // the well's bottom
    {14, {1298, 538, 1428, 556}},    // left of the grille
    {14, {1448, 538, 1580, 556}},    // right of the grille
    {15, {1640, 536, 1900, 562}},    // television
    {16, {1300, 740, 1560, 770}},    // flies
    {17, {1625, 738, 1890, 770}},    // push-button
    {18, {1352, 934, 1530, 958}},    // sneakers
    {19, {1355, 1134, 1500, 1156}},  // toilet
    {20, {1700, 934, 1900, 956}},    // pc
    {21, {1622, 1132, 1830, 1160}},  // lockers
    {22, {2140, 955, 2229, 976}},    // stair tower, floors 1 to 9
    {22, {1938, 853, 2012, 872}},    //
    {22, {2150, 741, 2229, 760}},    //
    {22, {1938, 629, 2012, 648}},    //
    {22, {2150, 517, 2229, 537}},    //
    {22, {1938, 405, 2012, 425}},    //
    {22, {2150, 293, 2229, 314}},    //
    {22, {1938, 181, 2012, 202}},    //
    {22, {2150, 69, 2229, 91}},      //
    {23, {662, 1134, 945, 1160}},    // pipes
    {24, {978, 1132, 1200, 1156}},   // valve
    {25, {60, 1120, 629, 1174}},     // exit
};

// Every point a door or stairs takes a character to, with its view.
struct llegada {
  int vista;
  float x, y;
};
std::vector<llegada> llegadas() {
  std::vector<llegada> v;
  for (const auto& p : puertas::TABLA)
    v.push_back({static_cast<int>(p.vista), p.punto_paso.x, p.punto_paso.y});
  for (const auto& e : escaleras::TABLA) {
    v.push_back({static_cast<int>(e.vista), e.punto_abajo.x, e.punto_abajo.y});
    v.push_back({static_cast<int>(e.vista), e.punto_arriba.x, e.punto_arriba.y});
  }
  return v;
}

// The room names the signs give, in view order.
const char* const NOMBRES[] = {
    "",
    "Cocina",
    "Zona oscura 2",
    "Zona oscura 3",
    "Zona oscura 4",
    "Zona oscura 5",
    "Trastero",
    "Sala de visitas",
    "Sala de los esqueletos",
    "Túnel",
    "Cuarto del traje",
    "Comedor",
    "Pozo",
    "Exterior",
    "Sala de intercambio",
    "Sala de la tele",
    "Cuarto de las moscas",
    "Sala del pulsador",
    "Cuarto de las zapatillas",
    "Aseo",
    "Despacho",
    "Taquillas",
    "Escalera",
    "Sala de las tuberías",
    "Llave de paso",
    "Salida",
    "Inicio",
    "Advertencia",
    "Crítica",
};

const sf::Color SUELO{160, 146, 120};
const sf::Color JUNTA{138, 124, 100};
const sf::Color BASE{40, 38, 46};
const sf::Color RAYADO{58, 56, 68};
const sf::Color PLACA_TRAMPILLA{96, 100, 108};

sf::Color escala(sf::Color c, int por_ciento) {
  auto f = [&](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(v * por_ciento / 100, 0, 255));
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

void pinta_pared(sf::Image& img, int v) {
  const caja c = caja_de_vista(v);
  const sf::Color p = pared_de(v);
  rectangulo(img, c.x0, c.y0, c.ancho(), c.alto(), p);
  // Panels, and a line where the room ends.
  for (int x = c.x0 + 40; x < c.x1; x += 40) rectangulo(img, x, c.y0, 1, c.alto(), escala(p, 90));
  marco(img, c.x0, c.y0, c.ancho(), c.alto(), escala(p, 60));
}

// Under a floor its front edge, hatched: nobody walks there.
void pinta_base(sf::Image& img, const suelo& s) {
  if (s.c.ancho() < 20) return;
  const caja v = caja_de_vista(s.vista);
  const int fondo = std::min(v.y1, s.c.y1 + 40);
  for (int y = s.c.y1; y < fondo; ++y)
    for (int x = s.c.x0; x < s.c.x1; ++x) img.setPixel(x, y, ((x + y) % 6 == 0) ? RAYADO : BASE);
  // The skirting board where the wall meets the floor.
  rectangulo(img, s.c.x0, s.c.y0 - 3, s.c.ancho(), 3, escala(pared_de(s.vista), 60));
}

void pinta_suelo(sf::Image& img, const mascara& m) {
  for (int y = 0; y < ALTO_MUNDO; ++y)
    for (int x = 0; x < ANCHO_MUNDO; ++x)
      if (m.transitable(x, y)) img.setPixel(x, y, (x % 16 == 0 || y % 8 == 0) ? JUNTA : SUELO);
}

// Where a floor was cut out round another view's arrival point: a plate
// that is plainly not floor.
void pinta_huecos(sf::Image& img, const mascara& m) {
  for (const suelo& s : SUELOS)
    for (int y = s.c.y0; y < s.c.y1; ++y)
      for (int x = s.c.x0; x < s.c.x1; ++x)
        if (!m.transitable(x, y)) {
          const bool borde = !s.c.crece(-1).contiene(x, y) || (x + y) % 5 == 0;
          img.setPixel(x, y, borde ? escala(PLACA_TRAMPILLA, 70) : PLACA_TRAMPILLA);
        }
}

// The well: a shaft of stone round the climbing line.
void pinta_pozo(sf::Image& img) {
  const sf::Color piedra{70, 66, 62};
  const int x0 = 1098, x1 = 1143;
  rectangulo(img, x0, 60, x1 - x0, 963 - 60, piedra);
  for (int y = 60; y < 963; y += 6) {
    rectangulo(img, x0, y, x1 - x0, 1, escala(piedra, 75));
    for (int x = x0 + ((y / 6) % 2) * 6; x < x1; x += 12)
      rectangulo(img, x, y, 1, 6, escala(piedra, 75));
  }
  rectangulo(img, x0 - 3, 60, 3, 903, escala(piedra, 60));
  rectangulo(img, x1, 60, 3, 903, escala(piedra, 60));
}

// The outside seen from the shaft: sky, a far field and the window ledge.
void pinta_exterior(sf::Image& img) {
  const caja c = caja_de_vista(13);
  for (int y = c.y0; y < c.y1; ++y) {
    const int t = (y - c.y0) * 100 / c.alto();
    rectangulo(img, c.x0, y, c.ancho(), 1, mezcla({40, 70, 130}, {120, 160, 200}, t));
  }
  rectangulo(img, c.x0, c.y0 + 300, c.ancho(), 100, {60, 90, 50});
  for (int x = c.x0 + 7; x < c.x1; x += 23) punto(img, x, c.y0 + 310 + (x * 7) % 60, {40, 70, 40});
}

// The room's name in a corner of each screenful of it.
void pinta_nombres(rotulador& r) {
  for (const auto& f : vistas::TABLA) {
    if (f.id == 13 || f.id >= 26) continue;
    const caja v = visible_de_vista(f.id);
    for (int y = v.y0; y < v.y1; y += 200)
      for (int x = v.x0; x < v.x1; x += 320)
        r.en_esquina(nombre_de_vista(f.id),
                     {x, y, std::min(v.x1, x + 320), std::min(v.y1, y + 175)}, f.id);
  }
}

void pinta_fondo(sf::Image& img, const encargo&) {
  const mascara& m = la_mascara();
  // View 25 overlaps the bottom of views 10 and 11: it goes first.
  pinta_pared(img, 25);
  for (const auto& f : vistas::TABLA)
    if (f.id != 25) pinta_pared(img, f.id);
  pinta_exterior(img);
  pinta_pantallas(img);
  pinta_pozo(img);
  for (const suelo& s : SUELOS) pinta_base(img, s);
  pinta_suelo(img, m);
  pinta_huecos(img, m);

  rotulador r(img);
  for (const suelo& s : SUELOS) r.ocupa(s.c);
  marca_puertas(r);
  marca_escaleras(r);
  marca_soportes(r);
  marca_comentarios(r);
  pinta_escaleras(img, r);
  pinta_reja_intercambio(img, r);
  pinta_soportes(img);
  pinta_puertas(img, r);
  pinta_comentarios(img, r);
  pinta_nombres(r);
  r.termina();
}

void pinta_camino(sf::Image& img, const encargo&) {
  const mascara& m = la_mascara();
  for (int y = 0; y < ALTO_MUNDO; ++y)
    for (int x = 0; x < ANCHO_MUNDO; ++x)
      if (m.transitable(x, y)) img.setPixel(x, y, paleta(3, 3, 3));
}

// An arrow whose tip is the top-left pixel: the click point.
void pinta_raton(sf::Image& img, const encargo&) {
  const char* filas[] = {
      "#.........", "##........", "#o#.......", "#oo#......", "#ooo#.....", "#oooo#....",
      "#ooooo#...", "#oooooo#..", "#ooooooo#.", "#oooo#####", "#oo#o#....", "#o#.#o#...",
      "##..#o#...", "#....#o#..", ".....#o#..", "......##..",
  };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 10; ++x) {
      const char c = filas[y][x];
      if (c == '#') img.setPixel(x, y, paleta(0, 0, 0));
      if (c == 'o') img.setPixel(x, y, paleta(3, 3, 3));
    }
}

const imagen_suelta fondo("fondo.png", ANCHO_MUNDO, ALTO_MUNDO, pinta_fondo);
const imagen_suelta raton("raton.png", 10, 16, pinta_raton);
const pintor_de camino("camino.png", pinta_camino);

}  // namespace

caja caja_de(float x, float y, float ancho, float alto) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  return {x0, y0, static_cast<int>(std::ceil(x + ancho)), static_cast<int>(std::ceil(y + alto))};
}

std::span<const suelo> suelos() {
  return SUELOS;
}

mascara::mascara() : pixeles_(static_cast<std::size_t>(ANCHO_MUNDO) * ALTO_MUNDO, false) {
  for (const suelo& s : SUELOS)
    for (int y = s.c.y0; y < s.c.y1; ++y)
      for (int x = s.c.x0; x < s.c.x1; ++x)
        pixeles_[static_cast<std::size_t>(y) * ANCHO_MUNDO + x] = true;
  // Another room's arrival point lying on a floor is cut out of it, tightly:
  // only the pixel that holds it, so that nobody of this room stands on it and
  // the ways across the floor around it go on (the way from the push-button
  // to grille 29 passes a pixel and a half from the top of ladder 11).
  for (const llegada& l : llegadas())
    for (const suelo& s : SUELOS) {
      const int x = static_cast<int>(std::floor(l.x)), y = static_cast<int>(std::floor(l.y));
      if (s.vista != l.vista && s.c.contiene(x, y))
        pixeles_[static_cast<std::size_t>(y) * ANCHO_MUNDO + x] = false;
    }
}

const mascara& la_mascara() {
  static const mascara m;
  return m;
}

caja caja_de_vista(int v) {
  for (const auto& f : vistas::TABLA)
    if (f.id == v)
      return {static_cast<int>(f.x0), static_cast<int>(f.y0), static_cast<int>(f.x1),
              static_cast<int>(f.y1)};
  throw std::logic_error("no hay vista " + std::to_string(v));
}

caja visible_de_vista(int v) {
  caja c = caja_de_vista(v);
  if (v == 25) c.y0 = 1000;
  c.y1 -= 25;
  return c;
}

int vista_de(int x, int y) {
  for (int v : {10, 11})
    if (caja_de_vista(v).contiene(x, y)) return v;
  for (const auto& f : vistas::TABLA)
    if (caja_de_vista(f.id).contiene(x, y)) return f.id;
  return 0;
}

std::string nombre_de_vista(int v) {
  return NOMBRES[v];
}

sf::Color pared_de(int v) {
  // Muted, mid-dark walls: light captions, the figures' colours and the
  // game's messages read on every one of them.
  const double h = std::fmod(v * 137.5, 360.0) / 60.0, s = 0.28, l = 0.40;
  const double c = (1 - std::fabs(2 * l - 1)) * s, x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
  const double m = l - c / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto n = [&](double k) { return static_cast<std::uint8_t>(std::lround((k + m) * 255)); };
  return {n(r), n(g), n(b)};
}

sf::Color mezcla(sf::Color a, sf::Color b, int p) {
  auto f = [&](std::uint8_t u, std::uint8_t w) {
    return static_cast<std::uint8_t>((u * (100 - p) + w * p) / 100);
  };
  return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), 255};
}

}  // namespace generador::mundo
