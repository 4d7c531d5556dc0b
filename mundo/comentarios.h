#pragma once
// Scenery hotspots: the keys, and the fixed points a click on some of them
// first walks the active character to.
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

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

// Where the active character goes, and how he ends up facing, before the
// hotspot acts.
struct acercamiento {
  id_comentario clave;
  id_vista vista;
  punto_mundo punto;
  vista_sprite cara;
};

inline constexpr acercamiento ACERCAMIENTOS[] = {
    {id_comentario::cartel_visitas, id_vista::visitas, {254, 542}, vista_sprite::izquierda},
    {id_comentario::cactus, id_vista::pc, {1849, 940}, vista_sprite::derecha},
    {id_comentario::telefono_rellano, id_vista::rellano, {2165, 960}, vista_sprite::derecha},
    {id_comentario::agujero_desarrollador, id_vista::gotas, {908, 1140}, vista_sprite::derecha},
};

// The telephone answers only while the active character's foot is inside
// this rectangle (left, top, width, height).
struct rectangulo_mundo {
  float x, y, ancho, alto;
};
inline constexpr rectangulo_mundo ZONA_PIES_TELEFONO = {2162, 956, 65, 19};

// The numbers the landing telephone answers, each given away by a picture of
// the game: the saucer stop, the developer's hole and the birthday notice.
inline constexpr int TELEFONO_OVNI = 2468;
inline constexpr int TELEFONO_TRUCOS = 1357;
inline constexpr int TELEFONO_REUNION = 5820;

}  // namespace comentarios
