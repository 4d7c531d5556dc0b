#pragma once
// Scenery hotspots: the table of every hotspot (its view, the comment a click
// shows, the label hovering shows and the rectangles laid over the
// background), the fixed points a click on some of them first walks the
// active character to, and the numbers the landing telephone answers.
//
// The table is plain constant data: the placeholder generator includes this
// header to draw the hotspots into the background, without linking the game.
// Below it, the hotspot objects the game builds from it.
#include <SFML/Graphics/Rect.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "motor/escena.h"
#include "motor/registro.h"
#include "mundo/vistas.h"

// Declared in full with the characters and the messages; here only their
// values are written.
enum class vista_sprite : int;
enum class id_mensaje : int;

enum class id_comentario : int {
  altavoces = 0,
  zapatillas = 2,
  cuadro_retrete = 3,
  esqueletos = 4,
  piedras_salida = 5,
  cuadro_beicon = 6,
  maquinaria_llave_agua = 7,
  plantas_maquina_agua = 8,
  cartel_visitas = 9,
  pintada_wc = 10,
  pc_amstrad = 11,
  impresora_amstrad = 12,
  piel_oso = 13,
  poster_playboy = 14,
  diagrama_flujo = 15,
  nota_receta = 16,
  nota_clave = 17,
  nota_horas_extras = 18,
  cuadro_resplandor = 19,
  craneos = 20,
  dispensador_comedor = 21,
  reloj_pc = 22,
  cuadro_comedor = 23,
  calendario_tv = 24,
  radio_tv = 25,
  cubo_rubik = 26,
  consola_nes = 27,
  ropa_sucia = 28,
  bidon_corrosivo = 29,
  botellas_vodka = 30,
  medalla = 31,
  libros_fontaneria = 32,
  juegos_nes = 33,
  telefono_movil = 34,
  papel_wc = 35,
  caja_herramientas = 36,
  disquetes_amstrad = 37,
  bate_beisbol = 38,
  secador = 39,
  manchas_cocina = 40,
  pan_molde = 41,
  olla = 42,
  tarro_nevera = 43,
  vodka_nevera = 44,
  botones_gotas = 45,
  maquina_derecha_gotas = 46,
  nota_loteria = 47,
  foto_quimo = 48,
  maquina_escribir = 49,
  poster_sesos = 51,
  cartel_vigilante = 52,
  verja = 53,
  liquido_verde = 54,
  cafetera_tv = 55,
  certificado_prision_woke = 56,
  certificado_lenguaje_inclusivo = 57,
  certificado_prision_farmear = 58,
  foto_mirelvio_quilbo = 59,
  foto_quimo_woke = 60,
  foto_farmeando = 61,
  chiste_diana_v = 62,
  chiste_alf = 63,
  chiste_larry = 64,
  chiste_doc = 65,
  chiste_los_roper = 66,
  chiste_hannibal = 67,
  chiste_manostijeras = 68,
  chiste_naranjito = 69,
  aviso_importante_armario = 70,
  papelera_comedor = 71,
  carne_comedor = 72,
  verduras_comedor = 73,
  olla_comedor = 74,
  parada_ovni_zem = 75,
  pantalla_observacion = 76,
  brazo = 77,
  pierna = 78,
  aviso_cumple_quimo = 79,
  turno_visitas = 80,
  cactus = 81,
  telefono_rellano = 82,
  hilo_musical = 83,
  agujero_desarrollador = 84,
};

namespace comentarios {

// A rectangle of world pixels: left, top, width, height. An empty one (zero
// width) stands for none.
struct rectangulo_mundo {
  float x = 0.f;
  float y = 0.f;
  float ancho = 0.f;
  float alto = 0.f;
  constexpr bool vacio() const { return ancho <= 0.f || alto <= 0.f; }
};

// What a click does besides showing the comment: ask first whether the player
// wants a joke (question 89, then the picture with laughter), or show the
// comment with laughter.
enum class marca_comentario : int { ninguna = 0, pregunta = 1, risas = 2 };

// The most rectangles one hotspot has.
inline constexpr std::size_t MAX_ZONAS = 7;

struct fila_comentario {
  id_comentario id;
  id_vista vista;
  // Shown on click; 0 for a hotspot that only has a label.
  id_mensaje mensaje_clic;
  // The hotspot's own label (some views show the generic "Mirar" instead).
  id_mensaje mensaje_flotante;
  marca_comentario marca;
  // The first rectangles; the rest are empty.
  std::array<rectangulo_mundo, MAX_ZONAS> zonas;
  // When not empty, the active character's foot must be inside it.
  rectangulo_mundo zona_pies = {};
};

// How many rectangles a row has.
constexpr std::size_t numero_zonas(fila_comentario const& f) {
  std::size_t n = 0;
  while (n < MAX_ZONAS && !f.zonas[n].vacio()) ++n;
  return n;
}

inline constexpr marca_comentario SIN = marca_comentario::ninguna;
inline constexpr marca_comentario PREGUNTA = marca_comentario::pregunta;
inline constexpr marca_comentario RISAS = marca_comentario::risas;

// The 83 hotspots in key order (keys 1 and 50 are unused); a click goes to the
// first hovered one in this order.
// clang-format off
inline constexpr fila_comentario TABLA[] = {
    {id_comentario::altavoces, id_vista{17}, id_mensaje{96}, id_mensaje{43}, SIN, {{{1670, 652, 55, 85}, {1807, 652, 51, 85}}}},
    {id_comentario::zapatillas, id_vista{18}, id_mensaje{97}, id_mensaje{43}, RISAS, {{{1380, 899, 28, 24}}}},
    {id_comentario::cuadro_retrete, id_vista{18}, id_mensaje{98}, id_mensaje{43}, SIN, {{{1426, 844, 32, 49}}}},
    {id_comentario::esqueletos, id_vista{8}, id_mensaje{99}, id_mensaje{43}, RISAS, {{{802, 457, 26, 65}, {842, 453, 27, 72}, {880, 459, 28, 65}}}},
    {id_comentario::piedras_salida, id_vista{25}, id_mensaje{100}, id_mensaje{43}, SIN, {{{79, 1131, 38, 17}, {125, 1135, 25, 11}}}},
    {id_comentario::cuadro_beicon, id_vista{24}, id_mensaje{101}, id_mensaje{43}, SIN, {{{1101, 1044, 25, 41}}}},
    {id_comentario::maquinaria_llave_agua, id_vista{24}, id_mensaje{102}, id_mensaje{43}, SIN, {{{1012, 1082, 55, 51}, {1023, 1078, 10, 4}}}},
    {id_comentario::plantas_maquina_agua, id_vista{7}, id_mensaje{103}, id_mensaje{43}, SIN, {{{65, 486, 32, 49}, {551, 486, 32, 49}}}},
    {id_comentario::cartel_visitas, id_vista{7}, id_mensaje{104}, id_mensaje{43}, SIN, {{{191, 445, 80, 15}, {193, 461, 76, 40}, {191, 501, 80, 5}}}},
    {id_comentario::pintada_wc, id_vista{19}, id_mensaje{105}, id_mensaje{43}, SIN, {{{1380, 1032, 47, 75}}}},
    {id_comentario::pc_amstrad, id_vista{20}, id_mensaje{106}, id_mensaje{43}, SIN, {{{1694, 900, 32, 20}}}},
    {id_comentario::impresora_amstrad, id_vista{20}, id_mensaje{107}, id_mensaje{43}, SIN, {{{1662, 911, 30, 9}}}},
    {id_comentario::piel_oso, id_vista{20}, id_mensaje{108}, id_mensaje{43}, RISAS, {{{1680, 942, 71, 17}, {1692, 936, 20, 6}}}},
    {id_comentario::poster_playboy, id_vista{21}, id_mensaje{109}, id_mensaje{43}, SIN, {{{1884, 1048, 28, 27}}}},
    {id_comentario::diagrama_flujo, id_vista{21}, id_mensaje{110}, id_mensaje{43}, SIN, {{{1736, 1035, 49, 37}}}},
    {id_comentario::nota_receta, id_vista{20}, id_mensaje{111}, id_mensaje{225}, SIN, {{{1828, 877, 10, 8}}}},
    {id_comentario::nota_clave, id_vista{20}, id_mensaje{112}, id_mensaje{226}, SIN, {{{1829, 889, 10, 7}}}},
    {id_comentario::nota_horas_extras, id_vista{20}, id_mensaje{113}, id_mensaje{122}, SIN, {{{1810, 879, 14, 7}}}},
    {id_comentario::cuadro_resplandor, id_vista{10}, id_mensaje{114}, id_mensaje{43}, SIN, {{{217, 859, 16, 21}, {233, 854, 17, 22}, {250, 849, 16, 21}, {212, 944, 52, 8}, {205, 952, 62, 8}, {201, 960, 55, 5}}}},
    {id_comentario::craneos, id_vista{2}, id_mensaje{115}, id_mensaje{43}, SIN, {{{514, 88, 40, 13}, {514, 105, 40, 12}, {514, 119, 40, 11}}}},
    {id_comentario::dispensador_comedor, id_vista{11}, id_mensaje{116}, id_mensaje{43}, SIN, {{{378, 847, 24, 87}}}},
    {id_comentario::reloj_pc, id_vista{20}, id_mensaje{117}, id_mensaje{43}, SIN, {{{1740, 858, 20, 20}}}},
    {id_comentario::cuadro_comedor, id_vista{11}, id_mensaje{118}, id_mensaje{43}, SIN, {{{560, 830, 80, 49}}}},
    {id_comentario::calendario_tv, id_vista{15}, id_mensaje{119}, id_mensaje{43}, SIN, {{{1734, 464, 24, 40}}}},
    {id_comentario::radio_tv, id_vista{15}, id_mensaje{120}, id_mensaje{43}, SIN, {{{1799, 496, 55, 16}, {1823, 472, 16, 24}, {1848, 488, 6, 8}}}},
    {id_comentario::cubo_rubik, id_vista{6}, id_mensaje{121}, id_mensaje{123}, SIN, {{{144, 322, 10, 8}}}},
    {id_comentario::consola_nes, id_vista{6}, id_mensaje{124}, id_mensaje{125}, SIN, {{{161, 324, 16, 6}}}},
    {id_comentario::ropa_sucia, id_vista{6}, id_mensaje{126}, id_mensaje{127}, SIN, {{{91, 271, 22, 14}, {149, 270, 16, 15}}}},
    {id_comentario::bidon_corrosivo, id_vista{6}, id_mensaje{128}, id_mensaje{129}, SIN, {{{104, 289, 11, 13}}}},
    {id_comentario::botellas_vodka, id_vista{6}, id_mensaje{130}, id_mensaje{131}, SIN, {{{198, 273, 35, 12}}}},
    {id_comentario::medalla, id_vista{6}, id_mensaje{132}, id_mensaje{133}, SIN, {{{158, 301, 8, 5}, {160, 306, 4, 4}}}},
    {id_comentario::libros_fontaneria, id_vista{6}, id_mensaje{134}, id_mensaje{135}, SIN, {{{141, 291, 40, 10}}}},
    {id_comentario::juegos_nes, id_vista{6}, id_mensaje{136}, id_mensaje{137}, SIN, {{{164, 310, 9, 7}, {174, 308, 8, 9}}}},
    {id_comentario::telefono_movil, id_vista{6}, id_mensaje{138}, id_mensaje{139}, SIN, {{{201, 307, 6, 8}, {199, 315, 10, 2}}}},
    {id_comentario::papel_wc, id_vista{6}, id_mensaje{140}, id_mensaje{141}, SIN, {{{87, 305, 42, 13}}}},
    {id_comentario::caja_herramientas, id_vista{6}, id_mensaje{142}, id_mensaje{145}, SIN, {{{214, 310, 18, 7}, {220, 306, 5, 4}}}},
    {id_comentario::disquetes_amstrad, id_vista{6}, id_mensaje{143}, id_mensaje{144}, SIN, {{{117, 323, 12, 7}}}},
    {id_comentario::bate_beisbol, id_vista{6}, id_mensaje{146}, id_mensaje{147}, SIN, {{{196, 325, 15, 3}, {211, 323, 21, 7}}}},
    {id_comentario::secador, id_vista{6}, id_mensaje{148}, id_mensaje{149}, SIN, {{{208, 291, 13, 5}, {215, 296, 4, 4}}}},
    {id_comentario::manchas_cocina, id_vista{1}, id_mensaje{150}, id_mensaje{43}, RISAS, {{{176, 64, 7, 8}, {183, 55, 16, 8}, {200, 47, 7, 8}, {200, 64, 15, 15}}}},
    {id_comentario::pan_molde, id_vista{1}, id_mensaje{151}, id_mensaje{152}, SIN, {{{241, 68, 13, 8}}}},
    {id_comentario::olla, id_vista{1}, id_mensaje{153}, id_mensaje{154}, SIN, {{{234, 83, 16, 9}}}},
    {id_comentario::tarro_nevera, id_vista{1}, id_mensaje{155}, id_mensaje{156}, SIN, {{{232, 113, 8, 11}}}},
    {id_comentario::vodka_nevera, id_vista{1}, id_mensaje{157}, id_mensaje{158}, SIN, {{{231, 96, 6, 12}}}},
    {id_comentario::botones_gotas, id_vista{23}, id_mensaje{159}, id_mensaje{43}, SIN, {{{713, 1094, 24, 8}}}},
    {id_comentario::maquina_derecha_gotas, id_vista{23}, id_mensaje{160}, id_mensaje{43}, SIN, {{{834, 1052, 34, 75}, {855, 1082, 48, 47}, {833, 1123, 71, 10}}}},
    {id_comentario::nota_loteria, id_vista{20}, id_mensaje{161}, id_mensaje{43}, SIN, {{{1623, 895, 1, 1}, {1620, 896, 6, 3}, {1622, 899, 1, 1}}}},
    {id_comentario::foto_quimo, id_vista{20}, id_mensaje{170}, id_mensaje{171}, SIN, {{{1802, 890, 5, 6}}}},
    {id_comentario::maquina_escribir, id_vista{14}, id_mensaje{162}, id_mensaje{43}, SIN, {{{1515, 503, 16, 16}}}},
    {id_comentario::poster_sesos, id_vista{8}, id_mensaje{164}, id_mensaje{43}, SIN, {{{752, 446, 40, 56}}}},
    {id_comentario::cartel_vigilante, id_vista{25}, id_mensaje{172}, id_mensaje{43}, SIN, {{{273, 1062, 23, 32}}}},
    {id_comentario::verja, id_vista{25}, id_mensaje{72}, id_mensaje{43}, SIN, {{{473, 1111, 16, 12}}}},
    {id_comentario::liquido_verde, id_vista{16}, id_mensaje{163}, id_mensaje{43}, SIN, {{{1361, 702, 24, 40}, {1379, 708, 23, 39}, {1394, 699, 24, 40}}}},
    {id_comentario::cafetera_tv, id_vista{15}, id_mensaje{174}, id_mensaje{43}, SIN, {{{1674, 493, 12, 12}}}},
    {id_comentario::certificado_prision_woke, id_vista{14}, id_mensaje{175}, id_mensaje{43}, SIN, {{{1335, 446, 28, 19}}}},
    {id_comentario::certificado_lenguaje_inclusivo, id_vista{14}, id_mensaje{176}, id_mensaje{43}, SIN, {{{1365, 446, 28, 19}}}},
    {id_comentario::certificado_prision_farmear, id_vista{14}, id_mensaje{177}, id_mensaje{43}, SIN, {{{1335, 467, 28, 19}}}},
    {id_comentario::foto_mirelvio_quilbo, id_vista{14}, id_mensaje{178}, id_mensaje{171}, SIN, {{{1375, 475, 5, 6}}}},
    {id_comentario::foto_quimo_woke, id_vista{14}, id_mensaje{179}, id_mensaje{171}, SIN, {{{1382, 481, 5, 6}}}},
    {id_comentario::foto_farmeando, id_vista{14}, id_mensaje{180}, id_mensaje{171}, SIN, {{{1371, 484, 5, 6}}}},
    {id_comentario::chiste_diana_v, id_vista{7}, id_mensaje{206}, id_mensaje{43}, PREGUNTA, {{{92, 445, 32, 40}}}},
    {id_comentario::chiste_alf, id_vista{8}, id_mensaje{207}, id_mensaje{43}, PREGUNTA, {{{710, 445, 32, 40}}}},
    {id_comentario::chiste_larry, id_vista{16}, id_mensaje{208}, id_mensaje{43}, PREGUNTA, {{{1345, 648, 32, 40}}}},
    {id_comentario::chiste_doc, id_vista{7}, id_mensaje{90}, id_mensaje{43}, PREGUNTA, {{{390, 445, 32, 40}}}},
    {id_comentario::chiste_los_roper, id_vista{16}, id_mensaje{209}, id_mensaje{43}, PREGUNTA, {{{1385, 648, 32, 40}}}},
    {id_comentario::chiste_hannibal, id_vista{7}, id_mensaje{205}, id_mensaje{43}, PREGUNTA, {{{504, 445, 32, 40}}}},
    {id_comentario::chiste_manostijeras, id_vista{16}, id_mensaje{210}, id_mensaje{43}, PREGUNTA, {{{1467, 648, 32, 40}}}},
    {id_comentario::chiste_naranjito, id_vista{16}, id_mensaje{211}, id_mensaje{43}, PREGUNTA, {{{1511, 648, 32, 40}}}},
    {id_comentario::aviso_importante_armario, id_vista{11}, id_mensaje{86}, id_mensaje{227}, SIN, {{{787, 863, 21, 14}}}},
    {id_comentario::papelera_comedor, id_vista{11}, id_mensaje{216}, id_mensaje{43}, SIN, {{{788, 904, 20, 31}}}},
    {id_comentario::carne_comedor, id_vista{11}, id_mensaje{217}, id_mensaje{43}, SIN, {{{586, 913, 50, 15}, {655, 913, 51, 15}}}},
    {id_comentario::verduras_comedor, id_vista{11}, id_mensaje{218}, id_mensaje{43}, SIN, {{{516, 913, 50, 15}}}},
    {id_comentario::olla_comedor, id_vista{11}, id_mensaje{219}, id_mensaje{43}, SIN, {{{454, 899, 42, 29}}}},
    {id_comentario::parada_ovni_zem, id_vista{25}, id_mensaje{220}, id_mensaje{43}, SIN, {{{621, 1120, 18, 48}}}},
    {id_comentario::pantalla_observacion, id_vista{14}, id_mensaje{0}, id_mensaje{221}, SIN, {{{1453, 437, 88, 48}, {1451, 485, 93, 4}}}},
    {id_comentario::brazo, id_vista{1}, id_mensaje{0}, id_mensaje{223}, SIN, {{{13, 66, 7, 2}, {10, 68, 12, 5}, {11, 73, 9, 6}, {13, 79, 7, 8}, {12, 87, 10, 4}, {11, 91, 9, 5}, {13, 96, 6, 3}}}},
    {id_comentario::pierna, id_vista{1}, id_mensaje{0}, id_mensaje{224}, SIN, {{{30, 68, 9, 2}, {28, 70, 13, 5}, {29, 75, 10, 6}, {30, 81, 7, 7}, {30, 88, 10, 2}, {30, 90, 14, 5}}}},
    {id_comentario::aviso_cumple_quimo, id_vista{22}, id_mensaje{228}, id_mensaje{43}, SIN, {{{1960, 588, 22, 25}}}},
    {id_comentario::turno_visitas, id_vista{7}, id_mensaje{230}, id_mensaje{43}, SIN, {{{407, 487, 20, 23}}}},
    {id_comentario::cactus, id_vista{20}, id_mensaje{0}, id_mensaje{222}, SIN, {{{1857, 890, 10, 16}}}},
    {id_comentario::telefono_rellano, id_vista{22}, id_mensaje{0}, id_mensaje{250}, SIN, {{{2177, 906, 18, 27}}}, {2162, 956, 65, 19}},
    {id_comentario::hilo_musical, id_vista{7}, id_mensaje{0}, id_mensaje{251}, SIN, {{{274, 408, 16, 9}, {496, 408, 16, 9}}}},
    {id_comentario::agujero_desarrollador, id_vista{23}, id_mensaje{255}, id_mensaje{43}, SIN, {{{918, 1073, 14, 14}}}},
};
// clang-format on

// Where the active character goes, and how he ends up facing (2 right,
// 3 left), before the hotspot acts.
struct acercamiento {
  id_comentario clave;
  id_vista vista;
  punto_mundo punto;
  vista_sprite cara;
};

inline constexpr acercamiento ACERCAMIENTOS[] = {
    {id_comentario::cartel_visitas, id_vista::visitas, {254, 542}, vista_sprite{3}},
    {id_comentario::cactus, id_vista::pc, {1849, 940}, vista_sprite{2}},
    {id_comentario::telefono_rellano, id_vista::rellano, {2165, 960}, vista_sprite{2}},
    {id_comentario::agujero_desarrollador, id_vista::gotas, {908, 1140}, vista_sprite{2}},
};

// The numbers the landing telephone answers, each given away by a picture of
// the game: the saucer stop, the developer's hole and the birthday notice.
inline constexpr int TELEFONO_OVNI = 2468;
inline constexpr int TELEFONO_TRUCOS = 1357;
inline constexpr int TELEFONO_REUNION = 5820;

}  // namespace comentarios

// ---------------------------------------------------------------------------
// The hotspots in the world, built from the table: invisible rectangles that
// show a label while hovered and answer a click with a comment.

class comentario : public dibujable {
 public:
  // Visible, in the world's view, under the flashlight, layer 0.
  comentario(id_vista v, id_mensaje clic, id_mensaje flotante, std::vector<sf::FloatRect> zonas,
             std::optional<sf::FloatRect> zona_pies = std::nullopt);

  // Draws nothing: the picture is the background's.
  void dibuja() override {}
  // The label while hovered.
  void run() override;
  // The window pixel / the pointer is over the hotspot.
  bool encima_de(sf::Vector2i pixel) const;
  bool raton_encima() const;

  std::optional<sf::FloatRect> zona_pies;
  std::vector<sf::FloatRect> zonas;
  id_mensaje mensaje_clic;
  id_mensaje mensaje_flotante;
  bool pregunta = false;
  id_vista vista;
};

namespace comentarios {

extern registro_de<id_comentario, comentario> map_comentarios;

// Builds the 83 hotspots of the table and puts them in the scene at layer 1.
void creo();
// A click on a hotspot, once per frame from the main loop after the items and
// the figures.
void check_clic();

// What the hover test looks at besides the hotspot.
struct situacion {
  bool arrastrando = false;
  // The active character's view; nothing without one.
  std::optional<id_vista> vista_activo;
  // His walkable-area test (off only during a blocking walk) and his foot.
  bool usa_camino = true;
  sf::Vector2f pie;
  bool nevera_abierta = false;
  sf::Vector2f raton_interfaz;
  sf::Vector2f raton_mundo;
};
// Whether the pointer is over the hotspot in that situation.
bool encima(comentario const& c, situacion const& s);
// The things inside the fridge react only while it is open.
bool dentro_de_nevera(id_mensaje clic);
// The label hovering shows: the hotspot's own, or the generic "Mirar" outside
// view 6 for a hotspot with a comment of no name of its own.
id_mensaje etiqueta(comentario const& c);
// The comment comes with laughter (the jokes and a few others).
bool con_risas(comentario const& c);
// The hotspot does something with a click; a hotspot with only a label lets
// it pass to the next one.
bool atiende_clic(id_comentario k, comentario const& c);
// The first hotspot under the click's press, in key order, that takes it.
std::optional<id_comentario> quien_atiende_clic();

// What the landing telephone does with a number dialled.
enum class llamada : int { nada, ovni, trucos, reunion };
llamada que_hace(int numero);
// Does it: the saucer flies past, the test shortcuts come on, or the three
// characters gather at the exit; -1 (hung up) and any other number, nothing.
void atiendo_llamada(int numero);

}  // namespace comentarios
