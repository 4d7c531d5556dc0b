#pragma once
// Saved games. estado_partida is one game state as a plain value; the text
// file partida.save holds one, written by guardo_partida from the live world
// and read back by cargo_partida, which also reads the two older layouts. The
// pack keeps the initial game in the same format ("partidas/inicio.save"):
// new games apply it. Applying a state rebuilds the whole world from it.
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <list>
#include <optional>
#include <string>

#include "mundo/armarios.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "mundo/vistas.h"

struct estado_partida {
  // The file's fixed counts.
  static constexpr std::size_t MOSCAS = 5;
  static constexpr std::size_t CORDONES = 4;
  static constexpr std::size_t TUBERIAS = 3;
  static constexpr std::size_t MONEDAS = 2;

  float tiempo_juego = 0.f;
  sf::Vector2f bastolfo_posicion;
  id_vista bastolfo_vista{};
  bool bastolfo_disfrazado = false;
  sf::Vector2f melonia_posicion;
  id_vista melonia_vista{};
  sf::Vector2f pistacho_posicion;
  id_vista pistacho_vista{};
  bool broma_game_over_mostrada = false;
  id_jugador jugador_activo{};
  std::array<bool, MOSCAS> moscas_vivas{};
  // The passage rat is gone (killed).
  bool rata = false;
  sf::Vector2f rata_posicion;
  bool piedra_movida = false;
  bool nevera_abierta = false;
  bool botiquin_abierto = false;
  bool agua_laxante_hecha = false;  // derived
  bool taquilla_abierta = false;
  bool hucha_rota = false;
  bool espejo_lavabo_roto = false;
  bool tierra_excavada = false;
  std::array<bool, CORDONES> cordones_sacados{};  // derived
  std::list<id_articulo> items_bastolfo;
  std::list<id_articulo> items_melonia;
  std::list<id_articulo> items_pistacho;
  bool armario_comedor_cerrado = false;
  bool aviso_mision_mostrado = false;
  std::list<id_articulo> armario_comedor;
  bool contenedor_traje_cerrado = false;
  std::array<bool, TUBERIAS> tuberias_gotean{};
  bool llave_tuberia_abierta = false;
  bool boss_tiene_dvd = false;
  bool tv_on = false;
  bool mando_tv_funciona = false;
  bool jaula_mando_abierta = false;
  bool arcade_on = false;
  std::array<bool, MONEDAS> monedas_usadas{};
  bool soldado_con_laxante = false;
  bool gato_en_pulsador = false;
  bool queso_envenenado_hecho = false;  // derived
  bool lata_sardinas_abierta = false;   // derived
  bool agua_sacada = false;
  // Open doors that are not grilles, ascending.
  std::list<id_puerta> puertas_abiertas;

  // The item is in one of the three backpacks or in the cupboard.
  bool contiene_articulo(id_articulo id) const;
  // The members that follow from the lists and the saved flags.
  void calculo_estados_derivados();

  bool operator==(estado_partida const&) const = default;
};

// How many items a list of the file may hold: a backpack, the cupboard.
inline constexpr std::size_t CAPACIDAD_MOCHILA = mochila::MAX_ITEMS;
inline constexpr std::size_t CAPACIDAD_ARMARIO = armario::CAPACIDAD;

// The text of a saved game, exactly as partida.save holds it.
void escribo_partida(std::ostream& os, estado_partida const& e);
std::string texto_de_partida(estado_partida const& e);

// Where a save puts a character standing at `posicion` in `vista`: there,
// but for the top of a ladder that ends at a door and the part of a ladder
// that rises above its view. Only a character on his way through that door
// stands there (the climb crosses it on arrival), out of sight above the
// view for two of the ladders; he is saved where the climb leads, on the
// stand point of the door's pair, in its view. (The photograph then steps
// him aside from whoever stands there, as the crossing does.)
sitio_personaje sitio_guardado(sf::Vector2f posicion, id_vista vista);
// The place is the stand point where a climb through a ladder's door leads.
bool adonde_lleva_una_escalera(sitio_personaje s);

// The world exactly as its build leaves it, from the same tables the build
// reads: what the pack's initial game holds.
estado_partida partida_de_las_tablas();

class archivo {
 public:
  // Photographs the live world into RUTA_PARTIDAS / partida.save through
  // publico_partida; false, with the old save untouched, when any step
  // fails. On success shows message 76 and clears LOGROS_SIN_GUARDAR.
  bool guardo_partida() const;
  // Parses a saved game, refusing any state the game cannot reach: every id
  // is checked against its table, the play time must lie between 0 and
  // cronometro::SEGUNDOS_MAXIMOS seconds, each character stands in a view a
  // character can be in, inside its rectangle, once sitio_guardado has put
  // one on his way through a ladder's door beyond it (the rat on the world
  // map), the lists hold only items that can be carried, and each item is in
  // one place. On success overwrites the record and returns true; on failure
  // leaves it untouched.
  bool cargo_partida(estado_partida& estado, std::istream& is) const;
  // The same, saying in `motivo` what was refused.
  bool cargo_partida(estado_partida& estado, std::istream& is, std::string& motivo) const;
  // The same from a file; false when it cannot be opened.
  bool cargo_partida(estado_partida& estado, std::filesystem::path const& ruta) const;
  // The menu's load: the saved game applied and message 77, or refusal 85
  // with the world untouched.
  void cargo_partida() const;
  // One item list: a key and a count, then that many ids of items that can
  // be carried.
  bool cargo_items(std::istream& is, std::list<id_articulo>& lista) const;

  // Reads the initial game from the pack; throws std::runtime_error "La
  // partida inicial del paquete es inválida" when it cannot be used.
  void preparo_partida_inicial() const;
  // The initial game applied, then the intro; nothing before the initial
  // game is prepared.
  void nueva_partida() const;
  // Rebuilds the world from the record. sonido: a saved game being loaded
  // (the cat's push-button may sound), not a new game.
  void aplico_partida_cargada(estado_partida const& estado, bool sonido) const;

 private:
  void aplico_estado_jugadores(estado_partida const& e) const;
  void aplico_estado_moscas(estado_partida const& e) const;
  void aplico_estado_arcade(estado_partida const& e) const;
  void aplico_estado_articulos(estado_partida const& e) const;
  void aplico_estado_agua(estado_partida const& e) const;
  void aplico_estado_zapatillas(estado_partida const& e) const;
  void aplico_estado_mochilas(estado_partida const& e) const;
  void aplico_estado_armarios(estado_partida const& e) const;
  void aplico_estado_tuberias(estado_partida const& e) const;
  void aplico_estado_boss(estado_partida const& e) const;
  void aplico_estado_tv(estado_partida const& e) const;
  void aplico_estado_soldado_water(estado_partida const& e) const;
  void aplico_estado_puertas(estado_partida const& e) const;
  void aplico_estado_combinaciones(estado_partida const& e) const;
  void aplico_llegadas_de_escalera() const;
  void aplico_estado_jugador_activo(estado_partida const& e) const;
};

// What lies at the saved game's path: nothing, something whose status cannot
// be read, or a file (of any type).
enum class partida_guardada { no_hay, ilegible, hay };
partida_guardada miro_partida_guardada(std::filesystem::path const& ruta);

// The live world as a saved game records it.
estado_partida foto_de_la_partida();

// A save's text on disk: written whole to a temporary file of the save's own
// beside `destino`, flushed, read back (the game's reader must take it as
// written), then renamed over `destino`; false, with `destino` as it was and
// no temporary file left, when any step fails. A text the reader refuses is
// said in one line on the error stream. Saves running at the same moment
// (two games) each write their own file; each save first clears the
// temporary files left by saves that no longer run.
bool publico_partida(std::filesystem::path const& destino, std::string const& texto);

// The line's start when a save is not made because its text does not read back.
inline constexpr const char* TXT_PARTIDA_QUE_NO_SE_LEE = "La partida no se guarda: ";

// A save's temporary file, open and locked for as long as the save holds it:
// while it is, no other save takes it for a leftover. Letting it go (or the
// process ending) unlocks it; the file stays until a save renames or clears it.
class temporal_partida {
 public:
  temporal_partida(std::filesystem::path ruta, int fd);
  temporal_partida(temporal_partida&& otro) noexcept;
  temporal_partida& operator=(temporal_partida&&) = delete;
  ~temporal_partida();

  std::filesystem::path ruta;
  int fd = -1;
};

// The steps of publico_partida, apart so that a test can stop between them.
// The leftovers: every temporary file of `destino`'s saves that no save holds
// is removed (nothing is, while another save is making its own file).
void limpio_temporales(std::filesystem::path const& destino);
// The temporary file made under a fresh name (`destino`'s name, a dot, six
// random letters, ".tmp"), written whole and flushed; nothing, and no file
// left, when it fails.
std::optional<temporal_partida> escribo_temporal(std::filesystem::path const& destino,
                                                 std::string const& texto);
// What keeps the file from being the save: it does not hold the text, or the
// game's reader refuses it or reads it otherwise; nothing when it reads back.
std::optional<std::string> no_se_lee_de_vuelta(temporal_partida const& t, std::string const& texto);
// The file renamed over `destino`, still held; removed when that fails.
bool sustituyo_partida(temporal_partida t, std::filesystem::path const& destino);
