#pragma once
// Scenery drawn in front of or behind the characters by depth (pillars, the
// stair tower's railings, a chair) and a few looping scenery animations (the
// puff of smoke at a small window, the stench clouds). Placed once when the
// world is built and never touched again.
#include "motor/texturas.h"
#include "mundo/vistas.h"

namespace decorado {

// How a piece is layered: by its foot line (plus a margin), or at a fixed layer.
struct fila_decorado {
  struct_textura* textura;
  punto_mundo posicion;
  // The layer is the foot y plus this, unless capa_fija is not 0.
  int margen_capa;
  int capa_fija;
  // Looping animation: seconds per frame (0: none), and a random first frame.
  float tiempo_frame;
  bool inicio_aleatorio;
};

// clang-format off
inline constexpr fila_decorado TABLA[] = {
    {&texturas::pilares, {72, 656}, 10, 0, 0.f, false},
    {&texturas::barandilla_izda, {1997, 843}, 0, 0, 0.f, false},
    {&texturas::barandilla_izda, {1997, 619}, 0, 0, 0.f, false},
    {&texturas::barandilla_izda, {1997, 396}, 0, 0, 0.f, false},
    {&texturas::barandilla_izda, {1997, 173}, 0, 0, 0.f, false},
    {&texturas::barandilla_dcha, {2004, 731}, 0, 0, 0.f, false},
    {&texturas::barandilla_dcha, {2004, 508}, 0, 0, 0.f, false},
    {&texturas::barandilla_dcha, {2004, 285}, 0, 0, 0.f, false},
    {&texturas::barandilla_dcha, {2004, 62}, 0, 0, 0.f, false},
    {&texturas::calada_ventanilla, {208, 464}, 0, 1, 0.25f, false},
    {&texturas::hedor_1, {1380, 899}, 0, 0, 0.5f, true},
    {&texturas::hedor_2, {1380, 899}, 0, 0, 0.5f, true},
    {&texturas::hedor_3, {1380, 899}, 0, 0, 0.5f, true},
    {&texturas::hedor_4, {1380, 899}, 0, 0, 0.5f, true},
    {&texturas::silla_frente, {1726, 526}, 0, 0, 0.f, false},
};
// clang-format on

// Builds every piece of the table into the scene, in its order.
void creo();

}  // namespace decorado
