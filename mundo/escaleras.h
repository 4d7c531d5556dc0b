#pragma once
// Ladders and the flights of the stair tower: the two ends a character is
// taken between, and the door reached at the top.
#include <iterator>

#include "motor/texturas.h"
#include "mundo/vistas.h"

enum class id_puerta : int;

// 0 is no stairs.
enum class id_escalera : int {
  escalera_izda = 1,
  escalera_frente_pozo = 2,
  escalera_planta_1 = 3,
  escalera_planta_2 = 4,
  escalera_planta_3 = 5,
  escalera_planta_4 = 6,
  escalera_planta_5 = 7,
  escalera_planta_6 = 8,
  escalera_planta_7 = 9,
  escalera_planta_8 = 10,
  escalera_frente_pc = 11,
  escalera_frente_moscas = 12,
  escalera_frente_tv = 13,
};

enum class tipo_escalera : int { trepar = 0, planta = 1 };

namespace escaleras {

struct fila_escalera {
  id_escalera id;
  id_vista vista;
  // Top-left corner of the picture.
  punto_mundo posicion;
  // Foot points of the two ends.
  punto_mundo punto_abajo;
  punto_mundo punto_arriba;
  // 0 for none.
  id_puerta puerta_destino;
  tipo_escalera tipo;
  bool utilizable;
};

// A character counts as at the top when his y is at most the top's y plus this.
inline constexpr float MARGEN_ARRIBA = 20.f;

// The 13 stairs in id order.
// clang-format off
inline constexpr fila_escalera TABLA[] = {
    {id_escalera::escalera_izda, id_vista{8}, {663, 407}, {669, 539}, {669, 357}, id_puerta{13}, tipo_escalera::trepar, true},
    {id_escalera::escalera_frente_pozo, id_vista{12}, {1111, 833}, {1120, 966}, {1120, 888}, id_puerta{0}, tipo_escalera::trepar, true},
    {id_escalera::escalera_planta_1, id_vista{22}, {2002, 864}, {2165, 970}, {1989, 860}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_planta_2, id_vista{22}, {2002, 752}, {1989, 860}, {2168, 748}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_planta_3, id_vista{22}, {2002, 640}, {2168, 748}, {1989, 636}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_planta_4, id_vista{22}, {2002, 529}, {1989, 636}, {2168, 524}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_planta_5, id_vista{22}, {2002, 417}, {2168, 524}, {1989, 412}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_planta_6, id_vista{22}, {2002, 306}, {1989, 412}, {2168, 300}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_planta_7, id_vista{22}, {2002, 194}, {2168, 300}, {1989, 188}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_planta_8, id_vista{22}, {2002, 83}, {1989, 188}, {2168, 76}, id_puerta{0}, tipo_escalera::planta, true},
    {id_escalera::escalera_frente_pc, id_vista{20}, {1772, 810}, {1781, 946}, {1781, 752}, id_puerta{41}, tipo_escalera::trepar, false},
    {id_escalera::escalera_frente_moscas, id_vista{16}, {1432, 614}, {1442, 747}, {1442, 649}, id_puerta{26}, tipo_escalera::trepar, true},
    {id_escalera::escalera_frente_tv, id_vista{15}, {1772, 410}, {1781, 544}, {1781, 454}, id_puerta{48}, tipo_escalera::trepar, false},
};
// clang-format on

// The picture of each stairs, in id order; its bounds are what a click hits.
// clang-format off
inline constexpr const struct_textura* TEXTURAS[] = {
    &texturas::escalera_izda,  // 1
    &texturas::escalera_frente,  // 2
    &texturas::escalera_planta_izda,  // 3
    &texturas::escalera_planta_dcha,  // 4
    &texturas::escalera_planta_izda,  // 5
    &texturas::escalera_planta_dcha,  // 6
    &texturas::escalera_planta_izda,  // 7
    &texturas::escalera_planta_dcha,  // 8
    &texturas::escalera_planta_izda,  // 9
    &texturas::escalera_planta_dcha,  // 10
    &texturas::escalera_frente,  // 11
    &texturas::escalera_frente,  // 12
    &texturas::escalera_frente,  // 13
};
// clang-format on
static_assert(std::size(TEXTURAS) == std::size(TABLA));

}  // namespace escaleras
