// The hazards' and the deaths' pictures: the flies, the rat alive and dead,
// the skull, the captives bursting and the splats, the fall down the well, the fly swatter, and the
// fixed scenery that stands in front of or behind the characters (pillars, railings, a chair).
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "herramientas/generador/dibujo.h"

namespace {

using namespace generador;

constexpr double PI = std::numbers::pi;

const sf::Color NEGRO = paleta(0, 0, 0);
const sf::Color BLANCO = paleta(3, 3, 3);
const sf::Color PIEL = paleta(3, 2, 1);
const sf::Color ROSA = paleta(3, 2, 2);
const sf::Color GRIS = paleta(2, 2, 2);
const sf::Color GRIS_OSCURO = paleta(1, 1, 1);

// Cell k of a strip of frames of w x h.
sf::IntRect cuadro(const encargo& en, int k, int fila = 0) {
  const int w = en.pieza.cuadro_ancho, h = en.pieza.cuadro_alto;
  return {k * w, fila * h, w, h};
}

int cuadros(const encargo& en) {
  return std::max(1, en.pieza.cuadros);
}

// A thick line (two pixels across).
void trazo(sf::Image& i, int x0, int y0, int x1, int y1, sf::Color c) {
  linea(i, x0, y0, x1, y1, c);
  linea(i, x0 + 1, y0, x1 + 1, y1, c);
}

// ---------------------------------------------------------------------------
// The fly: black body, red eyes, pale wings beating; frame 1 has the wings
// folded and the legs out, which reads as the dead fly once turned over.

void pinta_mosca(sf::Image& img, const encargo& en) {
  const sf::Color ala = paleta(2, 3, 3, 2);
  for (int k = 0; k < cuadros(en); ++k) {
    const sf::IntRect r = cuadro(en, k);
    const int x = r.left, y = r.top;
    const int alas = k % 4;  // 0 up, 1 folded, 2 level, 3 down
    if (alas == 0) {
      elipse(img, x + 4, y + 3, 2, 3, ala);
      elipse(img, x + 7, y + 3, 2, 3, ala);
    } else if (alas == 2) {
      elipse(img, x + 3, y + 5, 3, 1, ala);
      elipse(img, x + 8, y + 5, 3, 1, ala);
    } else if (alas == 3) {
      elipse(img, x + 3, y + 8, 2, 2, ala);
      elipse(img, x + 8, y + 8, 2, 2, ala);
    }
    elipse(img, x + 5, y + 7, 3, 2, NEGRO);
    elipse(img, x + 9, y + 6, 1, 1, NEGRO);
    punto(img, x + 10, y + 5, paleta(3, 0, 0));
    punto(img, x + 9, y + 5, paleta(3, 0, 0));
    if (alas == 1) {
      rectangulo(img, x + 2, y + 5, 6, 1, ala);
      for (int p : {3, 5, 7}) linea(img, x + p, y + 9, x + p - 1, y + 11, NEGRO);
    } else {
      for (int p : {3, 5, 7}) punto(img, x + p, y + 9, NEGRO);
    }
  }
}

// ---------------------------------------------------------------------------
// The rat: grey, pink ears, snout and tail, running to the right.

void pinta_rata(sf::Image& img, const encargo& en) {
  for (int k = 0; k < cuadros(en); ++k) {
    const sf::IntRect r = cuadro(en, k);
    const int x = r.left, y = r.top;
    const int salto = (k % 2) ? 1 : 0;
    // Tail first, waving.
    const int cola = std::array<int, 4>{0, 2, 0, -2}[k % 4];
    linea(img, x + 8, y + 8, x + 4, y + 8 + cola / 2, ROSA);
    linea(img, x + 4, y + 8 + cola / 2, x, y + 6 + cola, ROSA);
    // Legs.
    const int paso = std::array<int, 4>{-1, 0, 1, 0}[k % 4];
    for (int p : {12 + paso, 19 - paso}) rectangulo(img, x + p, y + 10, 2, 2, GRIS_OSCURO);
    // Body and head.
    elipse(img, x + 15, y + 7 - salto, 7, 3, GRIS);
    elipse(img, x + 23, y + 7 - salto, 4, 3, GRIS);
    punto(img, x + 28, y + 7 - salto, ROSA);
    punto(img, x + 27, y + 7 - salto, ROSA);
    elipse(img, x + 21, y + 3 - salto, 1, 1, ROSA);
    punto(img, x + 24, y + 6 - salto, NEGRO);
    linea(img, x + 26, y + 8 - salto, x + 29, y + 9 - salto, GRIS_OSCURO);
  }
}

void pinta_rata_muerta(sf::Image& img, const encargo& en) {
  const sf::IntRect r = cuadro(en, 0);
  const int x = r.left, y = r.top;
  linea(img, x + 3, y + 12, x, y + 14, ROSA);
  elipse(img, x + 8, y + 11, 5, 3, GRIS);
  elipse(img, x + 13, y + 11, 2, 2, GRIS);
  // Legs in the air and a crossed-out eye.
  for (int p : {5, 7, 9, 11}) linea(img, x + p, y + 8, x + p, y + 6, GRIS_OSCURO);
  punto(img, x + 13, y + 10, NEGRO);
  punto(img, x + 14, y + 11, NEGRO);
  punto(img, x + 14, y + 10, NEGRO);
  punto(img, x + 13, y + 11, NEGRO);
}

// ---------------------------------------------------------------------------
// The skull: it grows from a dot, grins, and the bones cross behind it.

void pinta_calavera(sf::Image& img, const encargo& en) {
  const int n = cuadros(en);
  for (int k = 0; k < n; ++k) {
    const sf::IntRect r = cuadro(en, k);
    const int cx = r.left + r.width / 2, cy = r.top + r.height / 2 - 2;
    const int s = std::max(3, (r.width / 2 - 6) * (k + 1) / n);  // the skull's half width
    if (k == n - 1) {
      trazo(img, cx - s - 4, cy - s, cx + s + 3, cy + s + 4, paleta(3, 3, 2));
      trazo(img, cx + s + 3, cy - s, cx - s - 4, cy + s + 4, paleta(3, 3, 2));
    }
    elipse(img, cx, cy - s / 4, s, s * 3 / 4 + 1, BLANCO);
    rectangulo(img, cx - s / 2, cy + s / 4, s + 1, s / 2 + 2, BLANCO);
    const int ojo = std::max(1, s / 4);
    elipse(img, cx - s / 2 + 1, cy - s / 6, ojo, ojo, NEGRO);
    elipse(img, cx + s / 2 - 1, cy - s / 6, ojo, ojo, NEGRO);
    linea(img, cx, cy + s / 6, cx - 1, cy + s / 6 + std::max(1, s / 6), NEGRO);
    for (int d = cx - s / 2 + 1; d < cx + s / 2; d += 2)
      linea(img, d, cy + s / 2, d, cy + s / 4 + s / 2 + 1, GRIS_OSCURO);
  }
}

// ---------------------------------------------------------------------------
// Bursting: 96x76 cells, 7 a row, feet at (48, 72). Character 3 swells in
// cells 0-7, the others in 8-15; cells 16-20 are the burst itself.

void figura_hinchada(sf::Image& img, sf::IntRect r, const figura& f, int k) {
  const int cx = r.left + 48, pie = r.top + 72;
  const int tiembla = k >= 5 ? (k % 2 ? 1 : -1) : 0;
  const int gordo = 5 + k * 2;  // the body's half width
  const int alto = 24 + k;      // the body's height
  const int cintura = pie - 16;
  const int hombros = cintura - alto;
  const sf::Color borde = oscuro(f.color);
  trazo(img, cx - 4 + tiembla, cintura, cx - 4 + tiembla, pie - 1, borde);
  trazo(img, cx + 3 + tiembla, cintura, cx + 3 + tiembla, pie - 1, borde);
  elipse(img, cx + tiembla, (hombros + cintura) / 2, gordo, alto / 2, f.color);
  linea(img, cx - gordo + tiembla, hombros + alto / 3, cx - gordo - 5 + tiembla, cintura - 4, PIEL);
  linea(img, cx + gordo + tiembla, hombros + alto / 3, cx + gordo + 5 + tiembla, cintura - 4, PIEL);
  const int cabeza = 5 + k / 2;
  elipse(img, cx + tiembla, hombros - cabeza + 2, cabeza, cabeza, PIEL);
  // Cheeks puffing, eyes popping.
  punto(img, cx - 2 + tiembla, hombros - cabeza + 1, NEGRO);
  punto(img, cx + 2 + tiembla, hombros - cabeza + 1, NEGRO);
  if (k >= 3) elipse(img, cx + tiembla, hombros - 2, 1 + k / 3, 1, paleta(2, 0, 0));
  rotulo(img, sf::IntRect(cx - gordo + tiembla, hombros + 2, 2 * gordo, alto - 4), f.inicial,
         claro(claro(f.color)));
}

void pinta_estallido(sf::Image& img, const encargo&) {
  for (int k = 0; k < 21; ++k) {
    const sf::IntRect r(96 * (k % 7), 76 * (k / 7), 96, 76);
    if (k < 16) {
      figura_hinchada(img, r, k < 8 ? PISTACHO : MELONIA, k % 8);
      continue;
    }
    // The burst: a flash growing and breaking up into flying bits.
    const int f = k - 16;
    const int cx = r.left + 48, cy = r.top + 44;
    if (f < 3) {
      elipse(img, cx, cy, 12 + 10 * f, 10 + 7 * f, paleta(3, 2 - f / 2, 0));
      elipse(img, cx, cy, 6 + 7 * f, 5 + 5 * f, paleta(3, 3, 1));
    }
    for (int t = 0; t < 10; ++t) {
      const double a = t * 2 * PI / 10 + f * 0.3;
      const int d = 10 + f * 8;
      const int x = cx + static_cast<int>(std::lround(d * std::cos(a)));
      const int y = cy + static_cast<int>(std::lround(d * 0.7 * std::sin(a)));
      elipse(img, x, y, 2, 2, t % 2 ? paleta(3, 1, 2) : paleta(1, 2, 0));
    }
  }
}

// ---------------------------------------------------------------------------
// The splats: 48x84 cells, 23 a row, origin (24, 20). Cells 0-2 a drop in
// flight; then three colours of 22 frames: the splat spreads and runs down.

void pinta_salpicadura(sf::Image& img, const encargo&) {
  const sf::Color colores[] = {paleta(3, 0, 0), paleta(1, 3, 0), paleta(3, 3, 0)};
  for (int k = 0; k < 69; ++k) {
    const sf::IntRect r(48 * (k % 23), 84 * (k / 23), 48, 84);
    const int cx = r.left + 24, cy = r.top + 20;
    if (k < 3) {
      elipse(img, cx, cy, 2 + k, 3 + k * 2, paleta(3, 0, 0));
      continue;
    }
    const int v = (k - 3) / 22, f = (k - 3) % 22;
    const sf::Color c = colores[v];
    const int radio = 4 + std::min(f, 8);
    elipse(img, cx, cy, radio, radio * 3 / 4, c);
    // Spikes round the blob.
    for (int t = 0; t < 8; ++t) {
      const double a = t * 2 * PI / 8 + v;
      const int d = radio + 2 + (t % 3);
      elipse(img, cx + static_cast<int>(std::lround(d * std::cos(a))),
             cy + static_cast<int>(std::lround(d * 0.75 * std::sin(a))), 1 + t % 2, 1 + t % 2, c);
    }
    // Drips running down.
    const int gotea = std::max(0, f - 6) * 3;
    for (int t = -1; t <= 1; ++t) {
      const int largo = std::min(gotea * (2 + t) / 2, 60);
      if (largo > 0) rectangulo(img, cx + t * radio / 2, cy, 2, radio / 2 + largo, c);
    }
  }
}

// ---------------------------------------------------------------------------
// Falling down the well: one row per character, feet at the bottom centre
// of the box (where the sheet's origin puts them).

struct postura {
  int encogido = 0;     // the head this much lower (crouching, landing)
  int brazo_izdo = 20;  // arm angles in degrees: 0 down, 90 out, 180 up
  int brazo_dcho = 20;
  int piernas = 4;       // feet apart
  bool sentado = false;  // legs along the floor
  bool sorprendido = false;
};

void muneco(sf::Image& img, sf::IntRect caja, const figura& f, const postura& p) {
  const int pie = caja.top + caja.height;
  const int cx = caja.left + caja.width / 2;
  const int alto = caja.height - 8 - p.encogido;
  const int arriba = pie - alto;
  const int cabeza = 4;
  const int hombros = arriba + 2 * cabeza + 1;
  const int cintura = p.sentado ? pie - 3 : arriba + alto * 3 / 5;
  const sf::Color borde = oscuro(f.color);
  // Legs.
  if (p.sentado) {
    rectangulo(img, cx - 10, pie - 3, 9, 3, borde);
    rectangulo(img, cx + 2, pie - 3, 9, 3, borde);
  } else {
    trazo(img, cx - 2, cintura, cx - 2 - p.piernas / 2, pie - 1, borde);
    trazo(img, cx + 1, cintura, cx + 1 + p.piernas / 2, pie - 1, borde);
  }
  // Body.
  rectangulo(img, cx - 4, hombros, 9, std::max(3, cintura - hombros + 1), f.color);
  marco(img, cx - 4, hombros, 9, std::max(3, cintura - hombros + 1), borde);
  // Arms.
  auto brazo = [&](int lado, int grados) {
    const double a = grados * PI / 180.0;
    const int x0 = cx + lado * 5, y0 = hombros + 1;
    const int x1 = x0 + lado * static_cast<int>(std::lround(11 * std::sin(a)));
    const int y1 = y0 + static_cast<int>(std::lround(11 * std::cos(a)));
    linea(img, x0, y0, x1, y1, PIEL);
    linea(img, x0, y0 + 1, x1, y1 + 1, PIEL);
  };
  brazo(-1, p.brazo_izdo);
  brazo(1, p.brazo_dcho);
  // Head.
  const int cy = arriba + cabeza;
  elipse(img, cx, cy, cabeza, cabeza, PIEL);
  if (p.sorprendido) {
    elipse(img, cx - 2, cy - 1, 1, 1, BLANCO);
    elipse(img, cx + 2, cy - 1, 1, 1, BLANCO);
    punto(img, cx - 2, cy - 1, NEGRO);
    punto(img, cx + 2, cy - 1, NEGRO);
    elipse(img, cx, cy + 2, 1, 1, NEGRO);
  } else {
    punto(img, cx - 2, cy, NEGRO);
    punto(img, cx + 2, cy, NEGRO);
  }
  rotulo(img, sf::IntRect(cx - 3, hombros + 1, 7, std::max(1, cintura - hombros - 1)), f.inicial,
         claro(claro(f.color)));
}

// Column c of the fall: 0 startled, 1 falling, 2-5 flailing, 6-11 landing
// and getting up.
postura postura_caida(int c) {
  postura p;
  if (c == 0) {
    p.brazo_izdo = p.brazo_dcho = 150;
    p.sorprendido = true;
  } else if (c == 1) {
    p.brazo_izdo = p.brazo_dcho = 170;
    p.piernas = 2;
    p.sorprendido = true;
  } else if (c <= 5) {
    const int v = c - 2;
    p.brazo_izdo = v % 2 ? 170 : 100;
    p.brazo_dcho = v % 2 ? 100 : 170;
    p.piernas = std::array<int, 4>{10, 4, 12, 6}[v];
    p.sorprendido = true;
  } else {
    const int v = c - 6;
    p.encogido = std::array<int, 6>{22, 18, 12, 8, 4, 0}[v];
    p.sentado = v < 2;
    p.piernas = std::array<int, 6>{0, 0, 10, 8, 6, 4}[v];
    p.brazo_izdo = p.brazo_dcho = std::array<int, 6>{80, 60, 45, 35, 25, 20}[v];
  }
  return p;
}

void pinta_caida_pozo(sf::Image& img, const encargo& en) {
  const figura* filas[] = {&BASTOLFO, &DISFRAZADO, &MELONIA, &PISTACHO};
  const int w = en.pieza.cuadro_ancho, h = en.pieza.cuadro_alto;
  for (int f = 0; f < en.pieza.filas; ++f)
    for (int c = 0; c < en.pieza.cuadros; ++c)
      muneco(img, sf::IntRect(c * w, f * h, w, h), *filas[f % 4], postura_caida(c));
}

// ---------------------------------------------------------------------------
// The fly swatter: a mesh head on a handle whose end is the bottom-left
// pixel (the swing turns about it).

void pinta_matamoscas(sf::Image& img, const encargo& en) {
  for (int k = 0; k < cuadros(en); ++k) {
    const sf::IntRect r = cuadro(en, k);
    const int x = r.left, y = r.top;
    const sf::Color malla = k % 2 ? paleta(3, 1, 1) : paleta(3, 0, 0);
    trazo(img, x, y + 15, x + 7, y + 8, paleta(2, 1, 0));
    rectangulo(img, x + 7, y, 9, 9, malla);
    for (int d = 1; d < 9; d += 3) {
      rectangulo(img, x + 7 + d, y, 1, 9, oscuro(malla));
      rectangulo(img, x + 7, y + d, 9, 1, oscuro(malla));
    }
  }
}

// ---------------------------------------------------------------------------
// Scenery.

void pinta_pilares(sf::Image& img, const encargo&) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  const sf::Color piedra = paleta(2, 2, 1), sombra = paleta(1, 1, 1);
  const int fuste = (w - 4) / 2;
  for (int x0 : {0, w - fuste}) {
    rectangulo(img, x0, 0, fuste, 5, piedra);      // capital
    rectangulo(img, x0, h - 5, fuste, 5, piedra);  // base
    rectangulo(img, x0 + 2, 5, fuste - 4, h - 10, piedra);
    rectangulo(img, x0 + fuste - 5, 5, 2, h - 10, sombra);
    marco(img, x0, 0, fuste, 5, sombra);
    marco(img, x0, h - 5, fuste, 5, sombra);
  }
  rotulo(img, sf::IntRect(0, h / 2 - 8, w, 16), "PILAR", NEGRO);
}

// A handrail climbing along the stairs with its posts; dcha climbs to the right.
void pinta_barandilla(sf::Image& img, bool dcha) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  const sf::Color madera = paleta(2, 1, 0);
  auto alto_en = [&](int x) {
    return dcha ? (h - 8) * (w - 1 - x) / (w - 1) : (h - 8) * x / (w - 1);
  };
  for (int x = 2; x < w; x += 7) rectangulo(img, x, alto_en(x) + 2, 2, h - alto_en(x) - 2, madera);
  trazo(img, 0, alto_en(0), w - 2, alto_en(w - 2), oscuro(madera));
  linea(img, 0, alto_en(0) + 2, w - 1, alto_en(w - 1) + 2, oscuro(madera));
}

void pinta_silla(sf::Image& img, const encargo&) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  const sf::Color madera = paleta(2, 1, 0);
  rectangulo(img, 3, 0, w - 6, 3, madera);  // the back's top rail
  for (int x = 3; x < w - 3; x += 5) rectangulo(img, x, 3, 2, h / 2 - 3, oscuro(madera));
  rectangulo(img, w - 5, 3, 2, h / 2 - 3, oscuro(madera));
  rectangulo(img, 0, h / 2, w, 4, madera);  // the seat
  rectangulo(img, 1, h / 2 + 4, 3, h / 2 - 4, oscuro(madera));
  rectangulo(img, w - 4, h / 2 + 4, 3, h / 2 - 4, oscuro(madera));
  rotulo(img, sf::IntRect(0, 3, w, h / 2 - 3), "SILLA", BLANCO);
}

const pintor_de mosca("mosca.png", pinta_mosca);
const pintor_de rata("rata_dcha.png", pinta_rata);
const pintor_de rata_muerta("rata_muerta.png", pinta_rata_muerta);
const pintor_de calavera("calavera.png", pinta_calavera);
const pintor_de caida_pozo("personajes_caida_pozo.png", pinta_caida_pozo);
const pintor_de estallido("personajes_estallan_moscas.png", pinta_estallido);
const pintor_de salpicadura("salpicadura_moscas.png", pinta_salpicadura);
const pintor_de matamoscas("matamoscas.png", pinta_matamoscas);
const pintor_de pilares("pilares.png", pinta_pilares);
const pintor_de barandilla_izda("barandilla_izda.png",
                                [](sf::Image& i, const encargo&) { pinta_barandilla(i, false); });
const pintor_de barandilla_dcha("barandilla_dcha.png",
                                [](sf::Image& i, const encargo&) { pinta_barandilla(i, true); });
const pintor_de silla("silla_frente.png", pinta_silla);

}  // namespace
