// The world's pictures: the background of the whole map (each view in its own
// colour with its number), the first walkable-area mask (one floor rectangle
// per room: opaque is walkable) and the mouse cursor.
#include <SFML/Graphics/Image.hpp>

#include <string>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"
#include "mundo/vistas.h"

namespace {

using namespace generador;

constexpr int ANCHO_MUNDO = 2240;
constexpr int ALTO_MUNDO = 1200;

// Floors, as world rectangles (left, top, right, bottom, right and bottom
// excluded): every point a character is walked to lies on one.
struct suelo {
  int x0, y0, x1, y1;
};
constexpr suelo SUELOS[] = {
    {40, 132, 250, 168},       // 1 kitchen
    {340, 134, 625, 152},      // 2
    {660, 134, 940, 152},      // 3
    {340, 334, 625, 352},      // 4
    {700, 334, 940, 352},      // 5
    {55, 334, 240, 370},       // 6
    {25, 528, 625, 560},       // 7 visits
    {655, 535, 870, 565},      // 8
    {24, 727, 948, 746},       // 9 tunnel
    {90, 938, 250, 962},       // 10 suit
    {340, 946, 940, 964},      // 11 dining room
    {1117, 86, 1124, 966},     // 12 the well's shaft
    {1086, 963, 1160, 976},    // 12 the well's bottom
    {1298, 538, 1428, 556},    // 14 left of the grille
    {1448, 538, 1580, 556},    // 14 right of the grille
    {1640, 536, 1900, 562},    // 15 television
    {1300, 740, 1560, 770},    // 16 flies
    {1625, 738, 1890, 770},    // 17 push-button
    {1352, 934, 1530, 958},    // 18 sneakers
    {1355, 1134, 1500, 1156},  // 19 toilet
    {1700, 934, 1900, 956},    // 20 pc
    {1622, 1132, 1830, 1160},  // 21 lockers
    {2140, 955, 2229, 976},    // 22 stair tower, floor 1
    {1938, 853, 2012, 872},    // 22 floors 2 to 9, left and right landings
    {2150, 741, 2229, 760},   {1938, 629, 2012, 648}, {2150, 517, 2229, 537},
    {1938, 405, 2012, 425},   {2150, 293, 2229, 314}, {1938, 181, 2012, 202},
    {2150, 69, 2229, 91},     {662, 1134, 945, 1160},  // 23 pipes
    {978, 1132, 1200, 1156},                           // 24 valve
    {60, 1120, 629, 1174},                             // 25 exit
};

// A colour of the 4-level palette per view, neither black nor white.
sf::Color color_de_vista(int v) {
  const int n = (v * 37) % 62 + 1;
  return paleta(n % 4, (n / 4) % 4, (n / 16) % 4);
}

sf::Color tinta_sobre(sf::Color c) {
  return c.r * 3 + c.g * 6 + c.b > 1300 ? paleta(0, 0, 0) : paleta(3, 3, 3);
}

void pinta_fondo(sf::Image& img, const encargo&) {
  // View 25 overlaps the bottom of views 10 and 11: it goes first.
  auto pinta = [&](const vistas::fila_vista& f) {
    const int x0 = static_cast<int>(f.x0), y0 = static_cast<int>(f.y0);
    const int x1 = static_cast<int>(f.x1), y1 = static_cast<int>(f.y1);
    const sf::Color c = color_de_vista(f.id);
    rectangulo(img, x0, y0, x1 - x0, y1 - y0, c);
    marco(img, x0, y0, x1 - x0, y1 - y0, oscuro(c));
  };
  // The number on a grid of half screens, so a whole one shows wherever the
  // camera is (view 25 starts below the band it shares with views 10 and 11).
  auto numera = [&](const vistas::fila_vista& f) {
    const int x0 = static_cast<int>(f.x0), x1 = static_cast<int>(f.x1);
    const int y0 = static_cast<int>(f.y0) + (f.id == 25 ? 40 : 0), y1 = static_cast<int>(f.y1);
    const sf::Color c = color_de_vista(f.id);
    for (int y = y0; y + 100 <= y1; y += 100)
      for (int x = x0; x + 160 <= x1; x += 160)
        rotulo(img, sf::IntRect(x, y + 20, 160, 40), std::to_string(f.id), tinta_sobre(c), 4);
  };
  for (const auto& f : vistas::TABLA)
    if (f.id == 25) pinta(f);
  for (const auto& f : vistas::TABLA)
    if (f.id != 25) pinta(f);
  for (const auto& f : vistas::TABLA) numera(f);
  // The floors, a shade darker, so the walkable ground can be seen.
  for (const suelo& s : SUELOS)
    for (int y = s.y0; y < s.y1; ++y)
      for (int x = s.x0; x < s.x1; ++x) img.setPixel(x, y, oscuro(img.getPixel(x, y)));
}

void pinta_camino(sf::Image& img, const encargo&) {
  for (const suelo& s : SUELOS)
    rectangulo(img, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, paleta(3, 3, 3));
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
