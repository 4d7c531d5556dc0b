/*
 * Draws the stock shapes and figures on an sf::Image and holds the registries of painters and
 * loose images. The shapes build on punto, which drops pixels outside the image, so figures may
 * overhang it without checks of their own. Pixels are replaced, not blended, so the order of calls
 * decides what shows: later parts cover earlier ones. The registries fill through the constructors
 * of pintor_de and imagen_suelta and are read back with pintor_para and imagenes_sueltas.
 */
#include "herramientas/generador/dibujo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "herramientas/generador/letras.h"

namespace generador {

namespace {

// Levels outside 0..3 are clamped before scaling, so 2 gives 170 and 5 gives 255.
std::uint8_t nivel(int n) {
  return static_cast<std::uint8_t>(std::clamp(n, 0, 3) * 85);
}

// Built on first use, so a static pintor_de in another source file finds the map ready whatever
// order the files are initialised in.
std::map<std::string, pintor>& pintores() {
  static std::map<std::string, pintor> m;
  return m;
}

std::vector<entrada_suelta>& sueltas() {
  static std::vector<entrada_suelta> v;
  return v;
}

const sf::Color PIEL = paleta(3, 2, 1);
const sf::Color TINTA = paleta(0, 0, 0);

}  // namespace

sf::Color paleta(int r, int g, int b, int a) {
  return {nivel(r), nivel(g), nivel(b), nivel(a)};
}

const figura BASTOLFO{paleta(0, 1, 3), "B"};
const figura DISFRAZADO{paleta(1, 1, 0), "D"};
const figura MELONIA{paleta(3, 1, 2), "M"};
const figura PISTACHO{paleta(1, 2, 0), "P"};
const figura SOLDADO{paleta(2, 1, 0), "S"};

sf::Color piel() {
  return paleta(3, 2, 1);
}

// One palette level down per channel, stopping at 0 and keeping alpha: skin (255, 170, 85) becomes
// (170, 85, 0), and applied twice (85, 0, 0).
sf::Color oscuro(sf::Color c) {
  auto baja = [](std::uint8_t v) { return static_cast<std::uint8_t>(v >= 85 ? v - 85 : 0); };
  return {baja(c.r), baja(c.g), baja(c.b), c.a};
}

sf::Color claro(sf::Color c) {
  auto sube = [](std::uint8_t v) { return static_cast<std::uint8_t>(v <= 170 ? v + 85 : 255); };
  return {sube(c.r), sube(c.g), sube(c.b), c.a};
}

void punto(sf::Image& i, int x, int y, sf::Color c) {
  // setPixel does no bounds check of its own, so this test is what lets callers pass coordinates
  // outside the image.
  const sf::Vector2u t = i.getSize();
  if (x >= 0 && y >= 0 && x < static_cast<int>(t.x) && y < static_cast<int>(t.y))
    i.setPixel(x, y, c);
}

void rectangulo(sf::Image& i, int x, int y, int w, int h, sf::Color c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) punto(i, xx, yy, c);
}

void marco(sf::Image& i, int x, int y, int w, int h, sf::Color c) {
  rectangulo(i, x, y, w, 1, c);
  rectangulo(i, x, y + h - 1, w, 1, c);
  rectangulo(i, x, y, 1, h, c);
  rectangulo(i, x + w - 1, y, 1, h, c);
}

void elipse(sf::Image& i, int cx, int cy, int rx, int ry, sf::Color c) {
  // A zero radius would divide by zero below, so the shape shrinks to one dot.
  if (rx <= 0 || ry <= 0) {
    punto(i, cx, cy, c);
    return;
  }
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (double(x) * x / (double(rx) * rx) + double(y) * y / (double(ry) * ry) <= 1.0)
        punto(i, cx + x, cy + y, c);
}

void linea(sf::Image& i, int x0, int y0, int x1, int y1, sf::Color c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's running error, with dy kept negative so that one sum serves every direction. From
  // (0, 0) to (3, 1) it starts at 3 - 1 = 2 and the dots are (0, 0), (1, 0), (2, 1), (3, 1).
  int e = dx + dy;
  for (;;) {
    punto(i, x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * e;
    if (e2 >= dy) e += dy, x0 += sx;
    if (e2 <= dx) e += dx, y0 += sy;
  }
}

bool rotulo(sf::Image& i, sf::IntRect caja, const std::string& texto, sf::Color c,
            int escala_maxima) {
  // The line box's spare rows (accents, descenders) are only counted when the
  // text has them.
  for (int e = escala_maxima; e >= 1; --e) {
    const int w = letras::ancho(texto) * e;
    const int h = letras::ALTO_LETRA * e;
    if (w > caja.width || h > caja.height) continue;
    const int x = caja.left + (caja.width - w) / 2;
    const int y = caja.top + (caja.height - h) / 2 - letras::SOBRE_LINEA * e;
    letras::escribe(i, x, y, texto, c, e);
    return true;
  }
  return false;
}

void parrafo(sf::Image& i, sf::IntRect caja, const std::vector<std::string>& lineas, sf::Color c) {
  const int alto = static_cast<int>(lineas.size()) * letras::ALTO_LINEA;
  // Nothing checks that the text fits: a block taller than the box gives a negative margin and
  // starts above it. An empty string still takes up a row of text, which makes a blank line.
  int y = caja.top + (caja.height - alto) / 2;
  const sf::Color sombra = paleta(0, 0, 1);
  for (const std::string& l : lineas) {
    const int x = caja.left + (caja.width - letras::ancho(l)) / 2;
    letras::escribe(i, x + 1, y + 1, l, sombra);
    letras::escribe(i, x, y, l, c);
    y += letras::ALTO_LINEA;
  }
}

void persona(sf::Image& i, sf::IntRect caja, const figura& f, pose p, int paso) {
  const int x0 = caja.left, y0 = caja.top, w = caja.width, h = caja.height;
  const int cx = x0 + w / 2;
  // The other measures hang from this radius. In a box 16 wide and 30 high it is 3: the head fills
  // rows 0 to 6, the body starts on row 7, the waist is on row 20 and half the body is 4 wide.
  const int cabeza = std::max(2, h / 10);   // head radius
  const int hombros = y0 + 2 * cabeza + 1;  // top of the body
  const int cintura = y0 + h * 2 / 3;       // bottom of the body
  const int medio = std::max(3, w / 4);     // half the body's width
  const sf::Color ropa = f.color, borde = oscuro(f.color);
  // Legs: frame by frame they swing apart and together.
  const int zancada = (p == pose::trepar) ? 0 : std::array<int, 4>{2, 0, -2, 0}[paso & 3];
  const int pierna = std::max(1, medio / 2);
  const int pie = y0 + h;  // one past the feet
  // The stride is added to one leg and taken from the other, so they move in mirror. With medio 4,
  // a stride of 2 puts them on cx-2..cx and cx..cx+2, touching; -2 spreads them beyond the body's
  // sides.
  rectangulo(i, cx - medio + zancada, cintura, pierna + 1, pie - cintura, borde);
  rectangulo(i, cx + medio - pierna - zancada, cintura, pierna + 1, pie - cintura, borde);
  // Body and arms.
  rectangulo(i, cx - medio, hombros, 2 * medio + 1, cintura - hombros + 1, ropa);
  marco(i, cx - medio, hombros, 2 * medio + 1, cintura - hombros + 1, borde);
  const int brazo = (p == pose::trepar) ? ((paso & 1) ? -cabeza * 2 : -cabeza)
                                        : std::array<int, 4>{0, 1, 0, -1}[paso & 3];
  const int codo = hombros + (cintura - hombros) / 2;
  if (p == pose::trepar) {
    linea(i, cx - medio - 1, hombros + 1, cx - medio - 1, y0 + std::max(0, cabeza + brazo), PIEL);
    linea(i, cx + medio + 1, hombros + 1, cx + medio + 1, y0 + std::max(0, cabeza - brazo / 2),
          PIEL);
  } else {
    // The comparisons count as 0 or 1: one hand swings out a pixel in frame 1, the other in frame
    // 3.
    linea(i, cx - medio - 1, hombros + 1, cx - medio - 1 - (brazo > 0), codo + 2, PIEL);
    linea(i, cx + medio + 1, hombros + 1, cx + medio + 1 + (brazo < 0), codo + 2, PIEL);
  }
  // Head, facing the way the pose says.
  const int cy = y0 + cabeza;
  elipse(i, cx, cy, cabeza, cabeza, PIEL);
  switch (p) {
    case pose::frente:
      punto(i, cx - cabeza / 2, cy, TINTA);
      punto(i, cx + cabeza / 2, cy, TINTA);
      break;
    case pose::espalda:
    case pose::trepar:
      // Hair over the skin disc: one row higher and one less in vertical radius, it shares the
      // head's top row and leaves the last two rows as skin.
      elipse(i, cx, cy - 1, cabeza, cabeza - 1, oscuro(oscuro(PIEL)));
      break;
    case pose::dcha:
      punto(i, cx + cabeza / 2, cy, TINTA);
      punto(i, cx + cabeza + 1, cy + 1, PIEL);
      break;
    case pose::izda:
      punto(i, cx - cabeza / 2, cy, TINTA);
      punto(i, cx - cabeza - 1, cy + 1, PIEL);
      break;
  }
  if (p == pose::frente || p == pose::dcha || p == pose::izda)
    rotulo(i, sf::IntRect(cx - medio + 1, hombros + 1, 2 * medio - 1, cintura - hombros - 1),
           f.inicial, claro(claro(f.color)));
}

void gato(sf::Image& i, sf::IntRect caja, pose p, int paso) {
  const sf::Color pelo = paleta(3, 2, 0), borde = paleta(2, 1, 0);
  const int x0 = caja.left, y0 = caja.top, w = caja.width, h = caja.height;
  // Only izda looks left; the front, back and climbing poses are drawn facing right.
  const bool dcha = p != pose::izda;
  const int cuerpo_y = y0 + h / 3;
  rectangulo(i, x0 + 3, cuerpo_y, w - 6, h / 2, pelo);
  const int patas = std::array<int, 4>{0, 1, 0, -1}[paso & 3];
  for (int k : {x0 + 4, x0 + w - 6})
    rectangulo(i, k + patas, cuerpo_y + h / 2, 2, y0 + h - cuerpo_y - h / 2, borde);
  const int cabeza_x = dcha ? x0 + w - 5 : x0 + 4;
  elipse(i, cabeza_x, y0 + h / 3, 4, 3, pelo);
  punto(i, cabeza_x - 2, y0, borde);
  punto(i, cabeza_x + 2, y0, borde);
  punto(i, cabeza_x + (dcha ? 1 : -1), y0 + h / 3 - 1, TINTA);
  linea(i, dcha ? x0 + 3 : x0 + w - 4, cuerpo_y, dcha ? x0 : x0 + w - 1, y0 + 1, borde);
  if (p == pose::espalda) rectangulo(i, x0 + w / 2 - 1, cuerpo_y, 2, h / 2, borde);
}

void rata(sf::Image& i, sf::IntRect caja, bool dcha, int paso) {
  const sf::Color pelo = paleta(2, 2, 2), borde = paleta(1, 1, 1);
  const int x0 = caja.left, y0 = caja.top, w = caja.width, h = caja.height;
  elipse(i, x0 + w / 2, y0 + h / 2, w / 3, h / 3, pelo);
  const int hocico = dcha ? x0 + w / 2 + w / 3 + 1 : x0 + w / 2 - w / 3 - 1;
  elipse(i, hocico, y0 + h / 2, 2, 2, pelo);
  punto(i, hocico + (dcha ? 1 : -1), y0 + h / 2 - 1, TINTA);
  // The tail leaves the body on the side away from the snout, and its tip drops two rows on odd
  // frames.
  linea(i, dcha ? x0 + w / 2 - w / 3 : x0 + w / 2 + w / 3, y0 + h / 2, dcha ? x0 : x0 + w - 1,
        y0 + h / 2 - 2 + (paso & 1) * 2, borde);
  const int patas = (paso & 1) ? 1 : -1;
  for (int k : {x0 + w / 2 - 4, x0 + w / 2 + 3}) rectangulo(i, k + patas, y0 + h - 2, 2, 2, borde);
}

void murcielago(sf::Image& i, sf::IntRect caja, int paso) {
  const sf::Color ala = paleta(1, 0, 2), cuerpo = paleta(0, 0, 1);
  const int x0 = caja.left, y0 = caja.top, w = caja.width, h = caja.height;
  const int cx = x0 + w / 2, cy = y0 + h / 2;
  // Height of the wing tips against the body: up, level, down, level. A box 12 high gives -5, 0,
  // 5, 0, which keeps the tips inside it.
  const int punta = std::array<int, 4>{-h / 2 + 1, 0, h / 2 - 1, 0}[paso & 3];
  linea(i, cx, cy, x0, cy + punta, ala);
  linea(i, cx, cy + 1, x0 + 1, cy + punta + 1, ala);
  linea(i, cx, cy, x0 + w - 1, cy + punta, ala);
  linea(i, cx, cy + 1, x0 + w - 2, cy + punta + 1, ala);
  elipse(i, cx, cy, 2, 2, cuerpo);
  punto(i, cx - 1, cy - 1, paleta(3, 0, 0));
  punto(i, cx + 1, cy - 1, paleta(3, 0, 0));
}

void trazo(sf::Image& img, sf::Vector2f a, sf::Vector2f b, int grosor, sf::Color c) {
  const float largo = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  // One step per pixel of the longer side, rounded up, so neighbouring squares leave no gap: (0,
  // 0) to (2.5, 1) takes 3 steps. The minimum of 1 avoids dividing by zero when both ends
  // coincide.
  const int pasos = std::max(1, static_cast<int>(std::ceil(largo)));
  for (int k = 0; k <= pasos; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(pasos);
    const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t));
    const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t));
    rectangulo(img, x - grosor / 2, y - grosor / 2, grosor, grosor, c);
  }
}

// A figure whose feet stand on the row above (x, y): legs folding as it
// crouches, the body leaning towards where it faces, one arm to the hand and
// the other hanging.
void figura_posada(sf::Image& img, int x, int y, const figura& f, const postura& p) {
  const float dir = p.izquierda ? -1.f : 1.f;
  const sf::Color ropa = f.color, borde = oscuro(f.color), pies = oscuro(oscuro(f.color));
  const float pie_y = static_cast<float>(y) - 1.f;
  // Squatting, the hips go back and the knees forward.
  const float cadera_alto = 18.f - 9.f * p.agacha;
  // Facing right at (50, 100), standing puts the hips at (50, 81) and the knees at (50, 90); fully
  // squatting moves them to (46, 90) and (55, 94.5).
  const sf::Vector2f cadera{static_cast<float>(x) - dir * 4.f * p.agacha, pie_y - cadera_alto};
  const sf::Vector2f rodilla{static_cast<float>(x) + dir * 5.f * p.agacha,
                             pie_y - cadera_alto / 2.f};
  for (float lado : {-2.f, 2.f}) {
    trazo(img, cadera + sf::Vector2f(lado, 0.f), rodilla + sf::Vector2f(lado, 0.f), 3, borde);
    trazo(img, rodilla + sf::Vector2f(lado, 0.f), {static_cast<float>(x) + lado, pie_y - 1.f}, 3,
          borde);
    // The shoe is four wide around a centred leg, so the extra pixel goes to the side the figure
    // faces.
    rectangulo(img, x + static_cast<int>(lado) - 1 + (p.izquierda ? -1 : 0), y - 2, 4, 2, pies);
  }
  // The body leans forward as the figure goes down.
  const float inclina = p.agacha * 0.7f;
  const float torso = 20.f - 3.f * p.agacha;
  // The lean is in radians from the vertical: sine carries the shoulder forward and cosine lifts
  // it. Standing, it is 20 straight above the hips; squatting, the torso is 17 long and tilted
  // 0.7.
  const sf::Vector2f hombro{cadera.x + dir * torso * std::sin(inclina),
                            cadera.y - torso * std::cos(inclina)};
  // The far arm hangs behind the body.
  trazo(img, hombro, hombro + sf::Vector2f(-dir * 3.f, 12.f), 2, oscuro(piel()));
  trazo(img, cadera, hombro, 8, ropa);
  const sf::Vector2f medio = (cadera + hombro) / 2.f;
  rotulo(img, sf::IntRect(static_cast<int>(medio.x) - 3, static_cast<int>(medio.y) - 5, 7, 10),
         f.inicial, claro(claro(f.color)));
  // The head, its eye to the front.
  const sf::Vector2f cabeza{hombro.x + dir * 6.f * std::sin(inclina),
                            hombro.y - 6.f * std::cos(inclina) - 1.f};
  const int cx = static_cast<int>(std::lround(cabeza.x));
  const int cy = static_cast<int>(std::lround(cabeza.y));
  elipse(img, cx, cy, 5, 5, piel());
  punto(img, cx + static_cast<int>(dir) * 3, cy - 1, paleta(0, 0, 0));
  // The near arm reaches for the hand's point.
  const sf::Vector2f mano{static_cast<float>(x + p.mano_x), static_cast<float>(y + p.mano_y)};
  trazo(img, hombro, mano, 2, piel());
  rectangulo(img, static_cast<int>(mano.x) - 1, static_cast<int>(mano.y) - 1, 3, 3, piel());
  // Painted after the hand, covering its top row, so the object seems to rise from the fist.
  if (p.objeto.a > 0)
    rectangulo(img, static_cast<int>(mano.x) - 2, static_cast<int>(mano.y) - 4, 5, 4, p.objeto);
}

void por_celdas(sf::Image& img, const texturas::entrada_textura& e, int pie_x, int pie_y,
                const std::function<void(sf::Image&, int, int, int, int)>& pinta) {
  // With boxes of 20x30 and feet at (10, 30), column 2 of row 1 gets (50, 60). The painter
  // receives the whole sheet, so nothing stops a pose from spilling into the next cell.
  for (int f = 0; f < e.celdas_y; ++f)
    for (int c = 0; c < e.celdas_x; ++c)
      pinta(img, c * e.caja_ancho + pie_x, f * e.caja_alto + pie_y, c, f);
}

pintor_de::pintor_de(std::string archivo, pintor p) {
  // A second registration under the same name replaces the first. Between source files the order
  // of static objects is not fixed, so each name should have one painter.
  pintores()[std::move(archivo)] = std::move(p);
}

const pintor* pintor_para(const std::string& archivo) {
  // find, unlike operator[], adds no empty painter for an unknown name. The pointer stays valid as
  // others register, since map nodes do not move.
  auto it = pintores().find(archivo);
  return it == pintores().end() ? nullptr : &it->second;
}

imagen_suelta::imagen_suelta(std::string archivo, int ancho, int alto, pintor p) {
  // Unlike the painters, repeated names are all kept. Adding an entry may move the list's storage,
  // so references to entries should be taken after registration ends.
  sueltas().push_back({std::move(archivo), ancho, alto, std::move(p)});
}

const std::vector<entrada_suelta>& imagenes_sueltas() {
  return sueltas();
}

}  // namespace generador
