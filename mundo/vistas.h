#pragma once
// The world is one 2240x1200 map cut into 28 views (rooms). One view is
// current: its rectangle bounds the camera.
#include <SFML/System/Vector2.hpp>

#include <map>

#include "interfaz/identificadores.h"
#include "motor/escena.h"
#include "motor/globales.h"

struct vista {
  float minimo_x = 0.f;
  float minimo_y = 0.f;
  float max_x = 0.f;
  float max_y = 0.f;
  bool luz = true;

  vista() = default;
  vista(float x0, float y0, float x1, float y1)
      : minimo_x(x0), minimo_y(y0), max_x(x1), max_y(y1) {}
};

// A fixed point of the world in world pixels, for the constant tables of the
// world (where figures stand, doors, stairs...).
struct punto_mundo {
  float x = 0.f;
  float y = 0.f;
  sf::Vector2f vector() const { return {x, y}; }
};

namespace vistas {

// One view's rectangle of world pixels.
struct fila_vista {
  int id;
  float x0, y0, x1, y1;
};

// The 28 views in the order they are built.
inline constexpr fila_vista TABLA[] = {
    {1, 0, 0, 320, 200},          {2, 320, 0, 640, 200},        {3, 640, 0, 960, 200},
    {4, 320, 200, 640, 400},      {5, 640, 200, 960, 400},      {6, 0, 200, 320, 400},
    {7, 0, 400, 640, 600},        {8, 640, 400, 960, 600},      {9, 0, 600, 960, 800},
    {10, 0, 800, 320, 1000},      {12, 960, 0, 1280, 1000},     {25, 0, 960, 640, 1200},
    {11, 320, 800, 960, 1000},    {23, 640, 1000, 960, 1200},   {24, 960, 1000, 1280, 1200},
    {13, 1280, 0, 1600, 400},     {16, 1280, 600, 1600, 800},   {17, 1600, 600, 1920, 800},
    {18, 1280, 800, 1600, 1000},  {22, 1920, 0, 2240, 1000},    {20, 1600, 800, 1920, 1000},
    {19, 1280, 1000, 1600, 1200}, {21, 1600, 1000, 1920, 1200}, {26, 1600, 0, 1920, 200},
    {14, 1280, 400, 1600, 600},   {15, 1600, 400, 1920, 600},   {27, 1600, 200, 1920, 400},
    {28, 1920, 1000, 2240, 1200},
};

extern std::map<id_vista, vista> map_vistas;
extern id_vista actual;

void creo();
bool es_zona_oscura(id_vista v);
// How the scene lights the current view: a dark view shows only when the
// active character stands in it carrying the lit flashlight.
luz_vista luz_de_la_vista_actual();
// The light shortcut: switches the light of the active character's room
// (never a dark zone's); with it off, the flashlight shows if he carries it
// lit.
void conmuto_luz();
bool tiene_ambiente_de_aire(id_vista v);
void cambio_vista(id_vista v);
void centra_vista();
// The view is the one on screen: its top-left corner is the current limits' corner.
bool en_pantalla(id_vista v);

}  // namespace vistas
