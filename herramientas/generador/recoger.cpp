// Pictures of picking up, handing over and storing: the characters reaching
// for an item on the floor, at mid height, high up and on a cupboard shelf,
// bending down and straightening up, crouching to the key at the exit and
// pushing the stone, handing an item over, a guard taking the DVD or drinking,
// and the rescuer turning the valve with the wrench. Every pose stands with
// its feet where the game puts the pose's origin, and reaches where the game
// puts the item in its hand.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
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

// The hands of the reaches, as the game holds them (from the feet, facing left).
struct mano {
  int x, y;
};
constexpr mano MANO_SUELO[] = {{-10, -8}, {-11, -4}, {-17, 1}};
constexpr mano MANO_RECOGE[] = {{-12, -26}, {-18, -28}, {-24, -27}, {-19, -42}, {-25, -59}};
constexpr mano MANO_LLAVE[] = {{3, -21},  {2, -21},   {0, -19},  {-3, -17},
                               {-7, -15}, {-11, -14}, {-15, -14}};
constexpr int MANO_ARMARIO_X[] = {-12, -18, -23, -27};
constexpr int MANO_ARMARIO_Y[4][4] = {
    {-26, -41, -54, -65}, {-26, -35, -43, -50}, {-26, -31, -34, -37}, {-26, -26, -25, -25}};
// Bending down: the hand rows of the bend, from the feet.
constexpr int MANO_FLEXION_Y[] = {-20, -17, -13, -9};

// Reaching for an item: per character row, standing, two middle reaches, two high.
void pinta_recogen(sf::Image& img, const encargo& en) {
  por_celdas(img, *en.entrada, 26, 61, [](sf::Image& i, int x, int y, int c, int f) {
    postura p;
    p.mano_x = MANO_RECOGE[c].x;
    p.mano_y = MANO_RECOGE[c].y;
    p.agacha = c == 0 ? 0.f : (c < 3 ? 0.15f * static_cast<float>(c) : 0.f);
    figura_posada(i, x, y, por_variante(f), p);
  });
}

// The rescuer at the cupboard: standing, then three reaches for each of four shelves.
void pinta_guarda_armario(sf::Image& img, const encargo& en) {
  por_celdas(img, *en.entrada, 28, 67, [](sf::Image& i, int x, int y, int c, int) {
    const int estante = c == 0 ? 0 : (c - 1) / 3;
    const int frame = c == 0 ? 0 : (c - 1) % 3 + 1;
    postura p;
    p.mano_x = MANO_ARMARIO_X[frame];
    p.mano_y = MANO_ARMARIO_Y[estante][frame];
    figura_posada(i, x, y, BASTOLFO, p);
  });
}

// Three cells of crouching to the floor, then (for each character past the
// first) four of bending down, seven cells a character.
void pinta_dejan_sardinas(sf::Image& img, const encargo& en) {
  por_celdas(img, *en.entrada, 17, 53, [](sf::Image& i, int x, int y, int c, int f) {
    const int k = f * 8 + c;
    const int variante = k < 3 ? 0 : 1 + (k - 3) / 7;
    const int paso = k < 3 ? k : (k - 3) % 7;
    postura p;
    if (paso < 3) {
      p.agacha = 0.8f + 0.1f * static_cast<float>(paso);
      p.mano_x = MANO_SUELO[paso].x;
      p.mano_y = MANO_SUELO[paso].y;
    } else {
      const int b = paso - 3;
      p.agacha = 0.25f * static_cast<float>(b + 1);
      p.mano_x = -2 - 2 * b;
      p.mano_y = MANO_FLEXION_Y[b];
    }
    figura_posada(i, x, y, por_variante(variante), p);
  });
}

// The rescuer crouching to the key (cells 0-6), then pushing the stone aside.
void pinta_mueve_piedra(sf::Image& img, const encargo& en) {
  por_celdas(img, *en.entrada, 31, 54, [](sf::Image& i, int x, int y, int c, int) {
    postura p;
    if (c < 7) {
      p.agacha = 0.15f * static_cast<float>(c);
      p.mano_x = MANO_LLAVE[c].x;
      p.mano_y = MANO_LLAVE[c].y;
    } else {
      // Pushing: low, both arms forward, a little further each cell.
      p.agacha = 0.7f;
      p.mano_x = -20 - (c - 7) % 4;
      p.mano_y = -14;
    }
    figura_posada(i, x, y, BASTOLFO, p);
  });
}

// Handing over: two frames per row, the arm half out then right out. Row 0
// the rescuer (facing left, towards the grille), rows 1-2 the captives facing
// right, rows 3-4 facing left. The file stores each box transposed.
void pinta_entrega(sf::Image& img, const encargo& en) {
  const auto& e = *en.entrada;
  const int w = e.caja_ancho, h = e.caja_alto;
  sf::Image cuadros;
  cuadros.create(static_cast<unsigned>(w * e.celdas_x), static_cast<unsigned>(h * e.celdas_y),
                 sf::Color::Transparent);
  static const figura* const filas[] = {&BASTOLFO, &MELONIA, &PISTACHO, &MELONIA, &PISTACHO};
  for (int f = 0; f < e.celdas_y; ++f)
    for (int c = 0; c < e.celdas_x; ++c) {
      postura p;
      p.izquierda = f == 0 || f >= 3;
      const int fuera = c == 0 ? 7 : 12;
      p.mano_x = p.izquierda ? -fuera : fuera;
      p.mano_y = c == 0 ? -26 : -27;
      figura_posada(cuadros, c * w + 18, f * h + h, *filas[f], p);
    }
  for (int f = 0; f < e.celdas_y; ++f)
    for (int c = 0; c < e.celdas_x; ++c) {
      const int k = f * e.celdas_x + c;
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
          img.setPixel(
              static_cast<unsigned>(k * h + j), static_cast<unsigned>(i),
              cuadros.getPixel(static_cast<unsigned>(c * w + i), static_cast<unsigned>(f * h + j)));
    }
}

// A guard facing right, feet at x 12 of each 39-pixel cell.
void pinta_soldado(sf::Image& img, const mano* manos, const bool* con_objeto, int n,
                   sf::Color objeto) {
  for (int k = 0; k < n; ++k) {
    postura p;
    p.izquierda = false;
    p.mano_x = manos[k].x;
    p.mano_y = manos[k].y;
    if (con_objeto[k]) p.objeto = objeto;
    figura_posada(img, k * 39 + 12, 54, SOLDADO, p);
  }
}

void pinta_recibe_dvd(sf::Image& img, const encargo&) {
  static constexpr mano manos[] = {{14, -26}, {19, -28}, {7, -31}};
  static constexpr bool lleva[] = {false, true, true};
  pinta_soldado(img, manos, lleva, 3, paleta(2, 2, 3));
}

void pinta_bebe_agua(sf::Image& img, const encargo&) {
  // Takes the bottle, lifts it to his mouth twice, lowers it, done.
  static constexpr mano manos[] = {{14, -26}, {8, -40}, {5, -47}, {8, -40}, {5, -47}};
  static constexpr bool lleva[] = {true, true, true, true, true};
  pinta_soldado(img, manos, lleva, 5, paleta(0, 2, 3));
}

// The disguised rescuer turning the valve at his upper right with the wrench,
// one 45-pixel frame per frame of the valve; drawn from his top-left corner.
void pinta_gira_llave(sf::Image& img, const encargo&) {
  const int frames = static_cast<int>(img.getSize().x) / 45;
  const sf::Vector2f valvula{38.5f, 10.f};
  for (int k = 0; k < frames; ++k) {
    const float x0 = static_cast<float>(k * 45);
    postura p;
    p.izquierda = false;
    const float a = static_cast<float>(k) * 3.14159f / 4.f;
    const sf::Vector2f mango{valvula.x + 6.f * std::cos(a), valvula.y + 6.f * std::sin(a)};
    p.mano_x = static_cast<int>(std::lround(mango.x)) - 12;
    p.mano_y = static_cast<int>(std::lround(mango.y)) - 54;
    figura_posada(img, k * 45 + 12, 54, DISFRAZADO, p);
    trazo(img, {x0 + valvula.x, valvula.y}, {x0 + mango.x, mango.y}, 2, paleta(2, 2, 2));
  }
}

const pintor_de recogen("personajes_recogen_objeto.png", pinta_recogen);
const pintor_de guarda("bastolfo_guarda_armario.png", pinta_guarda_armario);
const pintor_de dejan("personajes_dejan_sardinas.png", pinta_dejan_sardinas);
const pintor_de piedra("bastolfo_mueve_piedra.png", pinta_mueve_piedra);
const pintor_de entrega("personajes_entrega_objeto.png", pinta_entrega);
const pintor_de recibe_dvd("soldado_recibe_dvd.png", pinta_recibe_dvd);
const pintor_de bebe_agua("soldado_bebe_agua.png", pinta_bebe_agua);
const pintor_de gira_llave("bastolfo_gira_llave.png", pinta_gira_llave);

}  // namespace
