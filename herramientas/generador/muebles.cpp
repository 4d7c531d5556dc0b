// Pictures of the furniture and its scenes: the dining room's cupboard and the
// suit container with doors that turn open frame by frame, the suit on its
// hanger, the birthday jar with its lid, and the poses of opening the cage,
// breaking the mirror, pulling the stairs' handle, changing clothes and using
// a tool on a door. Every pose stands with its feet at the pose's origin in
// its cell and reaches where the scene has the hand.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <functional>
#include <string>

#include "herramientas/generador/dibujo.h"
#include "motor/texturas.h"

namespace {

using namespace generador;

const figura& por_variante(int v) {
  static const figura* const v4[] = {&BASTOLFO, &DISFRAZADO, &MELONIA, &PISTACHO};
  return *v4[std::clamp(v, 0, 3)];
}

// ---------------------------------------------------------------------------
// Figures acting.

// A figure standing with its feet on the row above (x, y), seen from the side
// (or the back), one arm reaching to the hand point (from the feet) and, when
// given, a tool in that hand.
struct accion {
  int mano_x, mano_y;
  pose mira = pose::izda;
  sf::Color herramienta = sf::Color::Transparent;
};

void figura_actuando(sf::Image& img, int x, int y, const figura& f, const accion& a) {
  persona(img, sf::IntRect(x - 12, y - 54, 25, 54), f, a.mira, 0);
  const int hombro_x = a.mano_x < 0 ? x - 7 : x + 7;
  const int hombro_y = y - 54 + 12;
  const int mx = x + a.mano_x, my = y + a.mano_y;
  linea(img, hombro_x, hombro_y, mx, my, piel());
  linea(img, hombro_x, hombro_y + 1, mx, my + 1, oscuro(piel()));
  rectangulo(img, mx - 1, my - 1, 3, 3, piel());
  if (a.herramienta.a > 0) {
    const int lado = a.mano_x < 0 ? -1 : 1;
    rectangulo(img, std::min(mx, mx + lado * 6), my - 1, 7, 2, a.herramienta);
  }
}

// A pose sheet: each cell painted in a picture of the cell's full size, feet
// at the origin, then its trimmed box copied into the file (cells side by
// side, rows one under the other).
void por_celdas(sf::Image& img, int columnas, int filas, int ancho, int alto, sf::IntRect caja,
                const std::function<void(sf::Image&, int, int)>& pinta) {
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < columnas; ++c) {
      sf::Image celda;
      celda.create(static_cast<unsigned>(ancho), static_cast<unsigned>(alto),
                   sf::Color::Transparent);
      pinta(celda, c, f);
      img.copy(celda, static_cast<unsigned>(c * caja.width), static_cast<unsigned>(f * caja.height),
               caja, true);
    }
}

void por_celdas(sf::Image& img, const texturas::entrada_textura& e,
                const std::function<void(sf::Image&, int, int)>& pinta) {
  por_celdas(img, e.celdas_x, e.celdas_y, e.celda_ancho, e.celda_alto,
             sf::IntRect(e.caja_x, e.caja_y, e.caja_ancho, e.caja_alto), pinta);
}

// Whole cells of a sheet read as it is.
void por_celdas_directas(sf::Image& img, int ancho, int alto,
                         const std::function<void(sf::Image&, int, int)>& pinta) {
  const int columnas = static_cast<int>(img.getSize().x) / ancho;
  const int filas = static_cast<int>(img.getSize().y) / alto;
  por_celdas(img, columnas, filas, ancho, alto, sf::IntRect(0, 0, ancho, alto), pinta);
}

// The disguised rescuer opens the cage at his left: reaches for the latch,
// lifts it, swings the door.
void pinta_abre_jaula(sf::Image& img, const encargo&) {
  static const accion CELDAS[] = {{-16, -30}, {-19, -36}, {-22, -30}};
  por_celdas_directas(img, 39, 54, [](sf::Image& i, int c, int) {
    figura_actuando(i, 26, 54, DISFRAZADO, CELDAS[c]);
    // The latch, lifted in the middle cell.
    rectangulo(i, 1, c == 1 ? 15 : 21, 3, 4, paleta(2, 2, 2));
  });
}

// A captive breaks the washbasin mirror at his right: winds up, strikes,
// pulls back. Row 0 the first captive, row 1 the second.
void pinta_rompe_espejo(sf::Image& img, const encargo& en) {
  static const accion CELDAS[] = {{10, -38}, {24, -42}, {16, -34}};
  por_celdas(img, *en.entrada, [](sf::Image& i, int c, int f) {
    accion a = CELDAS[c];
    a.mira = pose::dcha;
    a.herramienta = paleta(2, 2, 2);
    figura_actuando(i, 12, 54, f == 0 ? MELONIA : PISTACHO, a);
    if (c == 1)  // the crack
      for (int k = 0; k < 4; ++k) punto(i, 42 + k, 8 + 2 * k, paleta(3, 3, 3));
  });
}

// The rescuer pulls the folding stairs' handle above him at his left, down
// and down again, then lets go. Row 0 in his clothes, row 1 disguised.
void pinta_tirador(sf::Image& img, const encargo& en) {
  static const accion CELDAS[] = {{-10, -50}, {-12, -53}, {-12, -46}, {-11, -40}, {-9, -30}};
  por_celdas(img, *en.entrada, [](sf::Image& i, int c, int f) {
    figura_actuando(i, 26, 54, f == 0 ? BASTOLFO : DISFRAZADO, CELDAS[c]);
    // The cord and its handle, pulled down with the hand.
    const int y = 54 + CELDAS[c].mano_y;
    linea(i, 26 + CELDAS[c].mano_x, 0, 26 + CELDAS[c].mano_x, y - 2, paleta(2, 2, 1));
  });
}

// Changing in the cabin at his left: in his clothes, the suit going on over
// the head, pulled down, then disguised.
void pinta_cambia_disfraz(sf::Image& img, const encargo&) {
  por_celdas_directas(img, 55, 54, [](sf::Image& i, int c, int) {
    const figura& quien = c < 2 ? BASTOLFO : DISFRAZADO;
    accion a{-4, -50 + c * 6};
    figura_actuando(i, 40, 54, quien, a);
    if (c == 1 || c == 2) {
      // The suit halfway on: its colour over the head or the legs.
      const int y = c == 1 ? 0 : 30;
      rectangulo(i, 33, y, 15, c == 1 ? 14 : 24, DISFRAZADO.color);
      marco(i, 33, y, 15, c == 1 ? 14 : 24, oscuro(DISFRAZADO.color));
    }
  });
}

// A key or screwdriver used on a door: rows 0-3 the front door 21 (seen from
// behind, the lock above), rows 4-7 the grille of the tunnel (at his right),
// rows 8-11 the other doors (low at his left); in each block the rescuer, the
// rescuer disguised and the two captives.
void pinta_abren_acceso(sf::Image& img, const encargo& en) {
  por_celdas(img, *en.entrada, [](sf::Image& i, int c, int f) {
    const int bloque = f / 4;
    accion a{};
    a.herramienta = paleta(3, 3, 0);
    if (bloque == 0) {
      a.mira = pose::espalda;
      a.mano_x = -4 + 2 * c;
      a.mano_y = -34 - 2 * c;
    } else if (bloque == 1) {
      a.mira = pose::dcha;
      a.mano_x = 12 + 2 * c;
      a.mano_y = -30 + c;
    } else {
      a.mano_x = -13 - 2 * c;
      a.mano_y = -22 + c;
    }
    figura_actuando(i, 24, 60, por_variante(f % 4), a);
  });
}

// ---------------------------------------------------------------------------
// Furniture with doors.

// The frame's number at its bottom left, for whoever steps through them.
void indice_celda(sf::Image& img, int x0, int k) {
  rotulo(img, sf::IntRect(x0 + 2, 70, 8, 9), std::to_string(k), paleta(3, 3, 3));
}

const sf::Color MADERA = paleta(2, 1, 0);
const sf::Color INTERIOR = paleta(0, 0, 1);

// The cupboard: a fixed panel of drawers on the left, the door hinged at
// column 30 over the shelves on the right. The door's free edge stands at
// 73 closed and at 63, 52, 39, 31 while it turns towards the viewer; open,
// it lies against the panel, its inside showing.
constexpr int BISAGRA_ARMARIO = 30;
constexpr int BORDES_ARMARIO[] = {63, 52, 39, 31};
// Where the shelves' boards are (under the holes).
constexpr int TABLAS[] = {15, 31, 48, 64, 76};

void pinta_armario(sf::Image& img, const encargo& en) {
  const int w = en.pieza.cuadro_ancho, h = en.pieza.cuadro_alto;
  for (int k = 0; k < en.pieza.cuadros; ++k) {
    const int x0 = k * w;
    rectangulo(img, x0, 0, w, h, MADERA);
    marco(img, x0, 0, w, h, oscuro(MADERA));
    // The drawers.
    for (int d = 0; d < 4; ++d) {
      marco(img, x0 + 3, 4 + d * 19, BISAGRA_ARMARIO - 6, 16, oscuro(MADERA));
      rectangulo(img, x0 + 13, 11 + d * 19, 6, 2, paleta(3, 3, 2));
    }
    if (k == 0) {
      rectangulo(img, x0 + BISAGRA_ARMARIO, 2, w - BISAGRA_ARMARIO - 2, h - 4, claro(MADERA));
      marco(img, x0 + BISAGRA_ARMARIO, 2, w - BISAGRA_ARMARIO - 2, h - 4, oscuro(MADERA));
      rotulo(img, sf::IntRect(x0 + BISAGRA_ARMARIO + 1, 20, w - BISAGRA_ARMARIO - 4, 12), "ARMARIO",
             paleta(0, 0, 1));
      rectangulo(img, x0 + w - 8, h / 2 - 4, 2, 8, paleta(3, 3, 2));
      continue;
    }
    // Open or opening: the shelves inside.
    rectangulo(img, x0 + BISAGRA_ARMARIO, 2, w - BISAGRA_ARMARIO - 2, h - 4, INTERIOR);
    for (int y : TABLAS)
      rectangulo(img, x0 + BISAGRA_ARMARIO, y, w - BISAGRA_ARMARIO - 2, 2, MADERA);
    if (k == 1) {
      // The open door against the panel, its inside darker.
      rectangulo(img, x0 + 2, 1, BISAGRA_ARMARIO - 2, h - 2, oscuro(MADERA));
      marco(img, x0 + 2, 1, BISAGRA_ARMARIO - 2, h - 2, oscuro(oscuro(MADERA)));
      indice_celda(img, x0, k);
      continue;
    }
    // The leaf from the hinge to its free edge, taller at the edge as it comes closer.
    const int borde = BORDES_ARMARIO[k - 2];
    const int crece = (73 - borde) / 8;
    for (int x = BISAGRA_ARMARIO; x < borde; ++x) {
      const int e = crece * (x - BISAGRA_ARMARIO) / std::max(1, borde - BISAGRA_ARMARIO);
      rectangulo(img, x0 + x, 2 - e, 1, h - 4 + 2 * e, claro(MADERA));
    }
    rectangulo(img, x0 + borde - 1, 2 - crece, 1, h - 4 + 2 * crece, oscuro(MADERA));
    indice_celda(img, x0, k);
  }
}

// The suit container: the left 33 columns hold the hinge, the door spans 33
// to 68. Open, the door swings to the left, its inside over the hinge's side;
// while it turns its free edge stands at 62, 48, 31, 16 (the game draws the
// leaf itself from the closed and open pictures).
constexpr int BISAGRA_CONTENEDOR = 33;
constexpr int BORDE_CONTENEDOR = 68;
constexpr int BORDES_CONTENEDOR[] = {62, 48, 31, 16};
const sf::Color METAL = paleta(1, 2, 2);

void hoja_contenedor(sf::Image& img, int x0, int desde, int hasta, sf::Color c) {
  const int a = std::min(desde, hasta), b = std::max(desde, hasta);
  rectangulo(img, x0 + a, 4, std::max(1, b - a), 72, c);
  marco(img, x0 + a, 4, std::max(1, b - a), 72, oscuro(c));
}

void pinta_contenedor(sf::Image& img, const encargo& en) {
  const int w = en.pieza.cuadro_ancho, h = en.pieza.cuadro_alto;
  for (int k = 0; k < en.pieza.cuadros; ++k) {
    const int x0 = k * w;
    // The hinge's side: a narrow locker with vents.
    rectangulo(img, x0, 0, BISAGRA_CONTENEDOR, h, METAL);
    marco(img, x0, 0, BISAGRA_CONTENEDOR, h, oscuro(METAL));
    for (int y = 8; y < 30; y += 4) rectangulo(img, x0 + 6, y, 20, 1, oscuro(METAL));
    rectangulo(img, x0 + BISAGRA_CONTENEDOR, 0, w - BISAGRA_CONTENEDOR, h, METAL);
    marco(img, x0 + BISAGRA_CONTENEDOR, 0, w - BISAGRA_CONTENEDOR, h, oscuro(METAL));
    if (k == 0) {
      hoja_contenedor(img, x0, BISAGRA_CONTENEDOR, BORDE_CONTENEDOR, claro(METAL));
      rotulo(img, sf::IntRect(x0 + BISAGRA_CONTENEDOR + 1, 30, 34, 10), "TRAJE", paleta(0, 0, 1));
      rectangulo(img, x0 + BORDE_CONTENEDOR - 5, 38, 2, 8, paleta(3, 3, 2));
      continue;
    }
    // The cabin inside, with the rail the suit hangs from.
    rectangulo(img, x0 + BISAGRA_CONTENEDOR, 4, BORDE_CONTENEDOR - BISAGRA_CONTENEDOR, 72,
               INTERIOR);
    rectangulo(img, x0 + BISAGRA_CONTENEDOR + 2, 14, BORDE_CONTENEDOR - BISAGRA_CONTENEDOR - 4, 1,
               paleta(2, 2, 2));
    // The door: open, its inside over the hinge's side; turning, its leaf.
    const int borde = k == 1 ? 0 : BORDES_CONTENEDOR[k - 2];
    hoja_contenedor(img, x0, BISAGRA_CONTENEDOR, borde,
                    borde > BISAGRA_CONTENEDOR - 1 ? claro(METAL) : oscuro(METAL));
    indice_celda(img, x0, k);
  }
}

// The suit on its hanger: hook, shoulders, jacket and trousers.
void pinta_traje(sf::Image& img, const encargo&) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  const sf::Color c = DISFRAZADO.color;
  linea(img, w / 2, 0, w / 2, 3, paleta(2, 2, 2));
  linea(img, 2, 6, w / 2, 3, paleta(2, 2, 2));
  linea(img, w - 3, 6, w / 2, 3, paleta(2, 2, 2));
  rectangulo(img, 1, 6, w - 2, h / 2 - 4, c);
  marco(img, 1, 6, w - 2, h / 2 - 4, oscuro(c));
  rectangulo(img, w / 2, 7, 1, h / 2 - 6, oscuro(c));
  rectangulo(img, 4, h / 2 + 2, w / 2 - 5, h / 2 - 2, c);
  rectangulo(img, w / 2 + 1, h / 2 + 2, w / 2 - 5, h / 2 - 2, c);
  rotulo(img, sf::IntRect(1, 12, w - 2, 9), "D", claro(claro(c)));
}

// The birthday jar: lidded (its lid in the top 7 rows, columns 4 to 38),
// then without the lid in the left 44 columns of the second frame.
void pinta_bote(sf::Image& img, const encargo& en) {
  const int w = en.pieza.cuadro_ancho, h = en.pieza.cuadro_alto;
  const sf::Color vidrio = paleta(2, 3, 3, 2), tapa = paleta(3, 0, 0);
  for (int k = 0; k < en.pieza.cuadros; ++k) {
    const int x0 = k * w;
    rectangulo(img, x0 + 6, 8, 32, h - 9, vidrio);
    marco(img, x0 + 6, 8, 32, h - 9, paleta(1, 2, 2));
    rotulo(img, sf::IntRect(x0 + 7, 20, 30, 10), "BOTE", paleta(0, 0, 1));
    if (k == 0) {
      rectangulo(img, x0 + 4, 0, 35, 7, tapa);
      marco(img, x0 + 4, 0, 35, 7, oscuro(tapa));
    } else {
      rectangulo(img, x0 + 8, 7, 28, 2, paleta(1, 2, 2));
    }
  }
}

const pintor_de armario("armario.png", pinta_armario);
const pintor_de contenedor("contenedor_traje.png", pinta_contenedor);
const pintor_de traje("disfraz.png", pinta_traje);
const pintor_de bote("bote_cumpleanos.png", pinta_bote);
const pintor_de jaula("bastolfo_abre_jaula.png", pinta_abre_jaula);
const pintor_de espejo("romper_espejo_personajes.png", pinta_rompe_espejo);
const pintor_de tirador("bastolfo_tirador_escaleras.png", pinta_tirador);
const pintor_de disfraz("bastolfo_cambia_disfraz.png", pinta_cambia_disfraz);
const pintor_de acceso("personajes_abren_acceso.png", pinta_abren_acceso);

}  // namespace
