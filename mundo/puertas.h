#pragma once
// The doors of the world: where each one stands, where a character stands to
// use it, the door it leads to, and what keeps it shut. Walking onto a door's
// stand point after clicking it opens it, or takes the character through to
// its pair when it is open already.
#include <SFML/Graphics.hpp>

#include <iterator>
#include <map>
#include <ostream>

#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "mundo/articulos.h"
#include "mundo/escaleras.h"
#include "mundo/vistas.h"

// 0 is no door.
enum class id_puerta : int {
  pta_abajo_cocina = 1,
  pta_escaleras_izda_zona_oscura_2 = 2,
  pta_escaleras_dcha_zona_oscura_2 = 3,
  pta_escaleras_izda_zona_oscura_3 = 4,
  pta_escaleras_dcha_zona_oscura_3 = 5,
  pta_abajo_vista_6 = 6,
  pta_escaleras_izda_zona_oscura_4 = 7,
  pta_escaleras_dcha_zona_oscura_4 = 8,
  pta_escaleras_dcha_zona_oscura_5 = 9,
  pta_izda_cod = 10,
  pta_escaleras_dcha_visitas = 11,
  pta_frente_wc = 12,
  pta_arriba_izda = 13,
  pta_reja_abajo = 14,
  pta_reja_arriba = 15,
  pta_reja_dcha_tunel = 16,
  pta_reja_izda_contenedor_traje = 17,
  pta_reja_dcha_pozo = 18,
  pta_reja_izda_pozo = 19,
  pta_arriba_pozo = 20,
  pta_frente = 21,
  pta_escaleras_izda_comedor = 22,
  pta_escaleras_izda_gotas = 23,
  pta_escaleras_izda_llave_agua = 24,
  pta_abajo_llave_agua = 25,
  pta_arriba_moscas = 26,
  pta_dcha_reja_moscas = 27,
  pta_abajo_izda = 28,
  pta_izda_reja_pulsador = 29,
  pta_dcha_reja_pulsador = 30,
  pta_abajo_zapatillas = 31,
  pta_escaleras_dcha_rellano_1 = 32,
  pta_escaleras_izda_rellano_2 = 33,
  pta_escaleras_dcha_rellano_3 = 34,
  pta_escaleras_izda_rellano_4 = 35,
  pta_escaleras_dcha_rellano_5 = 36,
  pta_escaleras_izda_rellano_6 = 37,
  pta_escaleras_dcha_rellano_7 = 38,
  pta_escaleras_izda_rellano_8 = 39,
  pta_escaleras_dcha_rellano_9 = 40,
  pta_arriba_pc = 41,
  pta_escaleras_dcha_pc = 42,
  pta_escaleras_izda_wc = 43,
  pta_escaleras_izda_taquillas = 44,
  pta_escaleras_dcha_intercambio = 45,
  pta_izda_reja_intercambio = 46,
  pta_escaleras_dcha_tv = 47,
  pta_arriba_tv = 48,
};

namespace puertas {

struct fila_puerta {
  id_puerta id;
  id_vista vista;
  // Top-left corner of the picture.
  punto_mundo posicion;
  // Where a character stands to use the door, and where one coming through
  // its pair is placed.
  punto_mundo punto_paso;
  // The paired door.
  id_puerta salida;
  bool cerrada;
  // The stairs whose top reaches the door; 0 for a door walked to.
  id_escalera escalera;
};

// The 48 doors in id order.
// clang-format off
inline constexpr fila_puerta TABLA[] = {
    {id_puerta::pta_abajo_cocina, id_vista{1}, {159, 164}, {183, 162}, id_puerta{41}, false, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_zona_oscura_2, id_vista{2}, {332, 63}, {355, 144}, id_puerta{5}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_zona_oscura_2, id_vista{2}, {600, 63}, {600, 142}, id_puerta{39}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_zona_oscura_3, id_vista{3}, {652, 63}, {675, 144}, id_puerta{8}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_zona_oscura_3, id_vista{3}, {920, 63}, {920, 142}, id_puerta{2}, true, id_escalera{0}},
    {id_puerta::pta_abajo_vista_6, id_vista{6}, {158, 365}, {181, 364}, id_puerta{48}, false, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_zona_oscura_4, id_vista{4}, {332, 263}, {355, 344}, id_puerta{9}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_zona_oscura_4, id_vista{4}, {600, 263}, {600, 342}, id_puerta{4}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_zona_oscura_5, id_vista{5}, {920, 263}, {920, 342}, id_puerta{7}, true, id_escalera{0}},
    {id_puerta::pta_izda_cod, id_vista{7}, {14, 463}, {39, 545}, id_puerta{45}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_visitas, id_vista{7}, {600, 463}, {600, 545}, id_puerta{33}, true, id_escalera{0}},
    {id_puerta::pta_frente_wc, id_vista{7}, {139, 459}, {160, 534}, id_puerta{43}, true, id_escalera{0}},
    {id_puerta::pta_arriba_izda, id_vista{8}, {650, 399}, {670, 551}, id_puerta{28}, false, id_escalera{1}},
    {id_puerta::pta_reja_abajo, id_vista{8}, {769, 553}, {792, 552}, id_puerta{15}, true, id_escalera{0}},
    {id_puerta::pta_reja_arriba, id_vista{9}, {12, 658}, {36, 736}, id_puerta{14}, true, id_escalera{0}},
    {id_puerta::pta_reja_dcha_tunel, id_vista{9}, {951, 696}, {933, 736}, id_puerta{19}, true, id_escalera{0}},
    {id_puerta::pta_reja_izda_contenedor_traje, id_vista{10}, {80, 908}, {102, 948}, id_puerta{18}, true, id_escalera{0}},
    {id_puerta::pta_reja_dcha_pozo, id_vista{12}, {1157, 926}, {1146, 969}, id_puerta{17}, true, id_escalera{0}},
    {id_puerta::pta_reja_izda_pozo, id_vista{12}, {1074, 926}, {1096, 974}, id_puerta{16}, true, id_escalera{0}},
    {id_puerta::pta_arriba_pozo, id_vista{12}, {1096, 22}, {1120, 90}, id_puerta{25}, false, id_escalera{0}},
    {id_puerta::pta_frente, id_vista{25}, {304, 1056}, {323, 1141}, id_puerta{32}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_comedor, id_vista{11}, {332, 864}, {352, 956}, id_puerta{38}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_gotas, id_vista{23}, {654, 1063}, {677, 1149}, id_puerta{34}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_llave_agua, id_vista{24}, {972, 1064}, {994, 1143}, id_puerta{40}, true, id_escalera{0}},
    {id_puerta::pta_abajo_llave_agua, id_vista{24}, {1095, 1147}, {1118, 1145}, id_puerta{20}, false, id_escalera{0}},
    {id_puerta::pta_arriba_moscas, id_vista{16}, {1417, 606}, {1442, 750}, id_puerta{31}, false, id_escalera{12}},
    {id_puerta::pta_dcha_reja_moscas, id_vista{16}, {1554, 659}, {1545, 746}, id_puerta{29}, true, id_escalera{0}},
    {id_puerta::pta_abajo_izda, id_vista{16}, {1293, 742}, {1328, 764}, id_puerta{13}, false, id_escalera{0}},
    {id_puerta::pta_izda_reja_pulsador, id_vista{17}, {1606, 659}, {1642, 746}, id_puerta{27}, true, id_escalera{0}},
    {id_puerta::pta_dcha_reja_pulsador, id_vista{17}, {1874, 659}, {1874, 746}, id_puerta{46}, true, id_escalera{0}},
    {id_puerta::pta_abajo_zapatillas, id_vista{18}, {1417, 944}, {1441, 943}, id_puerta{26}, false, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_rellano_1, id_vista{22}, {2209, 887}, {2209, 969}, id_puerta{21}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_rellano_2, id_vista{22}, {1926, 785}, {1951, 867}, id_puerta{11}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_rellano_3, id_vista{22}, {2209, 673}, {2209, 755}, id_puerta{23}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_rellano_4, id_vista{22}, {1926, 561}, {1951, 643}, id_puerta{42}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_rellano_5, id_vista{22}, {2209, 450}, {2209, 532}, id_puerta{44}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_rellano_6, id_vista{22}, {1926, 338}, {1951, 420}, id_puerta{47}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_rellano_7, id_vista{22}, {2209, 227}, {2209, 309}, id_puerta{22}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_rellano_8, id_vista{22}, {1926, 115}, {1951, 197}, id_puerta{3}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_rellano_9, id_vista{22}, {2209, 4}, {2209, 86}, id_puerta{24}, true, id_escalera{0}},
    {id_puerta::pta_arriba_pc, id_vista{20}, {1757, 802}, {1781, 947}, id_puerta{1}, false, id_escalera{11}},
    {id_puerta::pta_escaleras_dcha_pc, id_vista{20}, {1883, 864}, {1883, 948}, id_puerta{35}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_wc, id_vista{19}, {1345, 1064}, {1369, 1143}, id_puerta{12}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_izda_taquillas, id_vista{21}, {1612, 1064}, {1636, 1143}, id_puerta{36}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_intercambio, id_vista{14}, {1560, 463}, {1560, 545}, id_puerta{10}, true, id_escalera{0}},
    {id_puerta::pta_izda_reja_intercambio, id_vista{14}, {1286, 460}, {1322, 547}, id_puerta{30}, true, id_escalera{0}},
    {id_puerta::pta_escaleras_dcha_tv, id_vista{15}, {1883, 464}, {1883, 543}, id_puerta{37}, true, id_escalera{0}},
    {id_puerta::pta_arriba_tv, id_vista{15}, {1757, 402}, {1781, 547}, id_puerta{6}, false, id_escalera{13}},
};
// clang-format on

// The picture of each door, in id order: frame 0 closed, frame 1 open; a
// grille plays its whole strip.
// clang-format off
inline constexpr const struct_textura* TEXTURAS[] = {
    &texturas::puerta_abajo,  // 1
    &texturas::puerta_escaleras_izda,  // 2
    &texturas::puerta_escaleras_dcha,  // 3
    &texturas::puerta_escaleras_izda,  // 4
    &texturas::puerta_escaleras_dcha,  // 5
    &texturas::puerta_abajo,  // 6
    &texturas::puerta_escaleras_izda,  // 7
    &texturas::puerta_escaleras_dcha,  // 8
    &texturas::puerta_escaleras_dcha,  // 9
    &texturas::puerta_izda_cod,  // 10
    &texturas::puerta_escaleras_dcha,  // 11
    &texturas::puerta_frente_wc,  // 12
    &texturas::puerta_arriba_izda,  // 13
    &texturas::rejilla_abajo,  // 14
    &texturas::rejilla_arriba,  // 15
    &texturas::rejilla_dcha,  // 16
    &texturas::rejilla_izda,  // 17
    &texturas::rejilla_dcha,  // 18
    &texturas::rejilla_izda,  // 19
    &texturas::puerta_arriba,  // 20
    &texturas::puerta_frente,  // 21
    &texturas::puerta_escaleras_izda,  // 22
    &texturas::puerta_escaleras_izda,  // 23
    &texturas::puerta_escaleras_izda,  // 24
    &texturas::puerta_abajo,  // 25
    &texturas::puerta_arriba,  // 26
    &texturas::puerta_dcha_reja,  // 27
    &texturas::puerta_abajo_izda,  // 28
    &texturas::puerta_izda_reja,  // 29
    &texturas::puerta_dcha_reja,  // 30
    &texturas::puerta_abajo,  // 31
    &texturas::puerta_escaleras_dcha,  // 32
    &texturas::puerta_escaleras_izda,  // 33
    &texturas::puerta_escaleras_dcha,  // 34
    &texturas::puerta_escaleras_izda,  // 35
    &texturas::puerta_escaleras_dcha,  // 36
    &texturas::puerta_escaleras_izda,  // 37
    &texturas::puerta_escaleras_dcha,  // 38
    &texturas::puerta_escaleras_izda,  // 39
    &texturas::puerta_escaleras_dcha,  // 40
    &texturas::puerta_arriba,  // 41
    &texturas::puerta_escaleras_dcha,  // 42
    &texturas::puerta_escaleras_izda,  // 43
    &texturas::puerta_escaleras_izda,  // 44
    &texturas::puerta_escaleras_dcha,  // 45
    &texturas::puerta_izda_reja,  // 46
    &texturas::puerta_escaleras_dcha,  // 47
    &texturas::puerta_arriba,  // 48
};
// clang-format on
static_assert(std::size(TEXTURAS) == std::size(TABLA));

// Who is kept out without the disguise: nobody, anybody while the door is
// closed, or anybody at all.
enum class restriccion : int { ninguna = 0, cerrada = 1, siempre = 2 };

// What keeps a door shut, for the doors that have more than a latch.
struct fila_cerradura {
  id_puerta id;
  // The item that unlocks it; 0 for no key lock.
  id_articulo llave;
  // The refusal of the key lock, the guard and the toilet check.
  id_mensaje mensaje_rechazo;
  // A guard stands at it.
  bool vigilada;
  // Opened with a code typed on the keypad.
  bool con_codigo;
  // Opens only from the other side.
  bool abre_fuera;
  // An animated grille, opened only by the push-button.
  bool reja;
  // The toilet's door: it checks the pipes and the water first.
  bool water;
  restriccion restringida;
};

// clang-format off
inline constexpr fila_cerradura CERRADURAS[] = {
    {id_puerta::pta_izda_cod, id_articulo{0}, id_mensaje{54}, true, true, false, false, false, restriccion::ninguna},
    {id_puerta::pta_frente_wc, id_articulo{0}, id_mensaje{55}, false, false, false, false, true, restriccion::ninguna},
    {id_puerta::pta_reja_abajo, id_articulo{3}, id_mensaje{24}, false, false, false, false, false, restriccion::ninguna},
    {id_puerta::pta_reja_dcha_tunel, id_articulo{3}, id_mensaje{24}, false, false, false, false, false, restriccion::ninguna},
    {id_puerta::pta_reja_izda_pozo, id_articulo{0}, id_mensaje{0}, false, false, true, false, false, restriccion::ninguna},
    {id_puerta::pta_frente, id_articulo{1}, id_mensaje{17}, false, false, false, false, false, restriccion::ninguna},
    {id_puerta::pta_escaleras_izda_gotas, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::cerrada},
    {id_puerta::pta_dcha_reja_moscas, id_articulo{0}, id_mensaje{0}, false, false, false, true, false, restriccion::ninguna},
    {id_puerta::pta_izda_reja_pulsador, id_articulo{0}, id_mensaje{0}, false, false, false, true, false, restriccion::ninguna},
    {id_puerta::pta_dcha_reja_pulsador, id_articulo{0}, id_mensaje{0}, false, false, false, true, false, restriccion::ninguna},
    {id_puerta::pta_escaleras_izda_rellano_2, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::siempre},
    {id_puerta::pta_escaleras_dcha_rellano_3, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::siempre},
    {id_puerta::pta_escaleras_izda_rellano_4, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::siempre},
    {id_puerta::pta_escaleras_dcha_rellano_5, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::siempre},
    {id_puerta::pta_escaleras_izda_rellano_6, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::siempre},
    {id_puerta::pta_escaleras_dcha_rellano_7, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::siempre},
    {id_puerta::pta_escaleras_izda_rellano_8, id_articulo{0}, id_mensaje{0}, false, false, false, false, false, restriccion::siempre},
    {id_puerta::pta_izda_reja_intercambio, id_articulo{0}, id_mensaje{0}, false, false, false, true, false, restriccion::ninguna},
};
// clang-format on

// The lock of a door; a plain latch for a door without a row.
constexpr fila_cerradura cerradura_de(id_puerta p) {
  for (const fila_cerradura& c : CERRADURAS)
    if (c.id == p) return c;
  return {p,     id_articulo{0}, id_mensaje{0},       false, false, false,
          false, false,          restriccion::ninguna};
}

// The master code every code lock accepts. The notes in the game's pictures
// give it away.
inline constexpr int CODIGO_MAESTRO = 7391;
// The code of door 10, the one code-locked door: the master code itself.
inline constexpr int CODIGO_PUERTA_10 = CODIGO_MAESTRO;

// The door's row of the table.
const fila_puerta& fila_de(id_puerta id);

}  // namespace puertas

// ---------------------------------------------------------------------------
// One door.

class puerta : public dibujable {
 public:
  // Seconds per frame of a grille's strip.
  static constexpr float TIEMPO_FRAME_REJA = 0.2f;
  // How near a character must come to the point that completes a crossing.
  static constexpr float TOLERANCIA_LLEGADA = 5.f;

  // Open, without pair or locks; the picture's top-left corner at the position.
  puerta(id_puerta id, struct_textura const& t, sf::Vector2f posicion);
  ~puerta() override;
  puerta(const puerta&) = delete;
  puerta& operator=(const puerta&) = delete;

  void dibuja() override;
  // Hover hint, arrival and click.
  void run() override;

  // A grille plays its strip forward; another door shows its open frame,
  // with the door sound if asked. Nothing when open already.
  void abre(bool con_sonido);
  // The strip backwards or the closed frame. Always leaves the door closed.
  void cierra(bool con_sonido);
  bool tiene_salida() const;

  // The active character reached the door after a click: opens it, takes him
  // through, or refuses.
  void check_cruzo_puerta();
  // The keypad, then the code's verdict; always true (the crossing stops).
  bool cerrada_con_codigo();

  // Where the active character must stand to complete the crossing: the
  // stand point, or the top of the stairs that reach the door.
  sf::Vector2f punto_llegada() const;

  sprite_plus* sprite;
  id_puerta id;
  // The player clicked the door (or its stairs) and the arrival is awaited.
  // It belongs to that order: the next order, a crossing or a switch of
  // character forgets it (puertas::olvido_cruces); a click that gives no
  // order leaves it.
  bool cruce_pendiente = false;
  id_puerta salida{};
  sf::Vector2f punto_paso;
  id_vista vista{};
  bool cerrada = false;
  bool aviso_mision_mostrado = false;
  id_articulo llave = id_articulo::ninguno;
  id_mensaje mensaje_rechazo = id_mensaje::ninguno;
  bool con_codigo = false;
  int codigo = 0;
  bool por_escalera = false;
  id_escalera escalera_acceso{};
  bool reja = false;
  bool vigilada = false;
  bool abre_fuera = false;

 private:
  bool ofrece_pista() const;
};

namespace puertas {

extern registro_de<id_puerta, puerta> map_puertas;

// The doors' layer in the scene, and the one under it where the menu button
// is asked for them.
constexpr int CAPA = 1;
constexpr int CAPA_VIGIA_MENU = CAPA - 1;

// Builds the 48 doors and puts them into the scene (world build), with the
// watch of the menu button that runs before them.
void creo();
// The pointer of the pass rests on the band's menu button: no door reacts
// then. Asked once for each pass of the scene, before the doors run
// (miro_el_boton_menu).
extern bool menu_bajo_el_puntero;
void miro_el_boton_menu();
// Every door forgets its pending crossing. Called where the active character
// is given a new order that replaces the walk to the door: a walk, a door or
// stairs clicked (which then set their own), an item, a hotspot, the cat or
// the seated toilet guard clicked, any walk up to something to act on it,
// digging; and when a character arrives through a door or a teleport, or
// another one becomes active. A click that orders nothing (the band's empty
// part, the timer, an item picked up from the backpack and let go, the menu)
// leaves it.
void olvido_cruces();
// One door with every field of the tables, closed when it starts closed.
puerta* construye(id_puerta id);

// What the arrival check looks at besides the door itself.
struct entorno_llegada {
  bool disfrazado = false;
  // The pair's room has its light on.
  bool luz_destino = true;
  // The active character's backpack holds the lit torch, or the torch
  // without its battery.
  bool linterna_on = false;
  bool linterna_sin_bateria = false;
  bool tuberias_reparadas = false;
  bool tuberia_abierta = false;
};

enum class llegada { nada, cruza, abre, teclado, rechaza };
struct decision_llegada {
  llegada accion = llegada::nada;
  id_mensaje mensaje = id_mensaje::ninguno;
  // Shown after the refusal.
  id_mensaje aviso = id_mensaje::ninguno;
  bool operator==(const decision_llegada&) const = default;
};

// The arrival at a door, in the order the checks apply: the restricted
// doors, then an open door crosses when the room behind has light; a closed
// one refuses (opens only from the other side, the toilet, a guard, a key),
// asks for its code, stays shut (a grille) or opens. The toilet check writes
// its two lines to traza.
decision_llegada decido_llegada(const puerta& p, const entorno_llegada& e, std::ostream& traza);

// What a number typed on a code lock does.
enum class resultado_codigo { cancelado, incorrecto, correcto, maestro };
resultado_codigo compruebo_codigo(int tecleado, int codigo);

}  // namespace puertas
