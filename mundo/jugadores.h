#pragma once
// Everybody who stands in the world and can walk: the three playable
// characters, the four guards and the cat. The active character walks by
// click and by the arrow keys; the blocking walks bring a figure to a point.
#include <SFML/Graphics.hpp>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "motor/escena.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "mundo/vistas.h"

enum class id_puerta : int;

// How a figure ends up facing after an approach; any other value faces right.
enum class vista_sprite : int { espalda = 1, derecha = 2, izquierda = 3 };

// Where a figure stands: its position (the foot point) and its view.
struct sitio_personaje {
  sf::Vector2f posicion;
  id_vista vista{};
};

class jugador : public dibujable {
 public:
  jugador(id_jugador id, struct_textura const& t);
  ~jugador() override;
  jugador(const jugador&) = delete;
  jugador& operator=(const jugador&) = delete;

  void dibuja() override;
  void run() override;

  // Back to the initial state of a figure: speed, frame time, foot origin,
  // obstacles, no walk, view 1, neither disguised nor freed.
  void set(id_jugador nuevo);
  // The figure and its sprite together.
  void set_es_visible(bool b);
  // Only character 1: false, and nothing changes, for anybody else.
  bool pongo_disfraz();
  void quito_disfraz();

  // Starts a walk toward where the pending click was pressed; false for a
  // press over the interface band.
  bool muevo();
  // Arrow keys and click walking, only for the active character.
  void run_jugador_activo();
  // Blocking walk with its own frame loop and the walkable area switched off;
  // true when the figure got within the tolerance (and was put exactly there).
  bool ir_a(sf::Vector2f destino, float tolerancia);
  bool ir_a(float x, float y);
  // Walks to the point when the view is on screen and is the figure's own,
  // then faces as asked; false, without a message, when he does not arrive.
  bool acerco_para_interactuar(id_vista v, sf::Vector2f punto, vista_sprite cara);

  // On the well's ladder line with a climbing picture.
  bool esta_en_pozo_zona_10() const;
  void actualiza_textura_trepar_zona_10();

  // Seats the figure on the locker-room bench, blinking.
  void sientate_en_banco_taquillas();

  // --- Rooms (jugadores_cambio.cpp) ---
  // The figure's room is dark for it: no light and no lit torch in its
  // backpack. Sets the flashlight flag when it can see (off with the light on,
  // on with the torch); leaves it alone in the dark.
  bool a_oscuras();
  // Takes the figure through to the given door (the pair of the one it used),
  // with the television switch between two rooms; refusal 263 into the well
  // while one of the three characters is in it.
  void cruzo_puerta(id_puerta destino);
  // Steps aside from a figure standing on the same spot after arriving: at
  // once, or walking there (first vertically, then sideways).
  void dejo_sitio_al_entrar(bool andando);
  // How far the figure, arriving off any ladder at `llegada`, steps aside
  // from a figure standing on the same spot, as dejo_sitio_al_entrar steps
  // it; (0, 0) when it stays. `sitio_de` says where each other figure stands
  // (jugadores::sitio_de: where it stands now).
  sf::Vector2f desvio_al_entrar(
      sitio_personaje llegada,
      const std::function<sitio_personaje(const jugador&)>& sitio_de) const;
  // Behind the black wipe, to the landing, the tunnel, the toilet or the
  // exchange room (keyboard shortcuts and test set-ups).
  void tele_transporte_salida();
  void tele_transporte_tunel();
  void tele_transporte_wc();
  void tele_transporte_intercambio();
  // Characters 2 and 3 are freed exactly while they stand in the exit view.
  void aplico_regla_liberado();

  sprite_plus* sprite;
  id_jugador id;
  id_vista vista = id_vista::cocina;
  bool disfrazado = false;
  bool liberado = false;
  bool en_escalera = false;
  bool andaba = false;
  bool pisada_alterna = false;
  float tiempo_pisada = 0.25f;

 private:
  void pisadas(int frame_antes, sf::Vector2f antes, bool puede_sonar);
  void print_mensaje();
  bool sentado_en_banco() const;
};

// Where a click walks the active character: nothing for a pointer below the
// game area (interface coordinates); on the well's ladder the line x 1120
// between its top and bottom.
std::optional<sf::Vector2f> destino_de_clic(sf::Vector2f en_interfaz, sf::Vector2f en_mundo,
                                            bool en_pozo);

// A figure's frame index as the footsteps count it: -1 where there is none.
int frame_de_pisada(const sprite_plus& s);

namespace jugadores {

// Where each figure is built, and how fast it walks.
struct fila_jugador {
  id_jugador id;
  id_vista vista;
  // Foot point; the cat's top-left corner.
  punto_mundo posicion;
  float velocidad;
};

// clang-format off
inline constexpr fila_jugador FIGURAS[] = {
    {id_jugador::bastolfo, id_vista::salida, {606, 1172}, 200},
    {id_jugador::melonia, id_vista::zapatillas, {1491, 940}, 200},
    {id_jugador::pistacho, id_vista::pulsador, {1740, 742}, 200},
    {id_jugador::soldado_pc, id_vista::pc, {1816, 945}, 50},
    {id_jugador::soldado_tv, id_vista::tv, {1712, 549}, 50},
    {id_jugador::soldado_taquilla, id_vista::taquillas, {1813, 1156}, 50},
    {id_jugador::soldado_water, id_vista::visitas, {52, 552}, 200},
    {id_jugador::gato, id_vista::pulsador, {1613, 761}, 50},
};
// clang-format on
// The row of a figure, and the pictures it is built from.
const fila_jugador& fila_de(id_jugador id);
struct_textura const& textura_de(id_jugador id);

// A guard's answer to a click: the active character stands dx to his side
// (left of him when dx < 0) and the guard says his line.
struct fila_vigilante {
  id_jugador id;
  float dx;
  int mensaje;
};
inline constexpr fila_vigilante VIGILANTES[] = {
    {id_jugador::soldado_pc, 24.f, 46},
    {id_jugador::soldado_tv, -24.f, 62},
    {id_jugador::soldado_taquilla, -24.f, 64},
    {id_jugador::soldado_water, 24.f, 56},
};

// The well's ladder line and how far up and down a click takes a figure on it.
inline constexpr float X_POZO = 1120.f;
inline constexpr float Y_MINIMA_POZO = 90.f;
inline constexpr float Y_MAXIMA_POZO = 966.f;

// Where the curtain teleports put a figure.
struct destino_fijo {
  id_vista vista;
  punto_mundo punto;
};
inline constexpr destino_fijo TELE_SALIDA = {id_vista::rellano, {2209, 969}};
inline constexpr destino_fijo TELE_TUNEL = {id_vista::tunel, {36, 736}};
inline constexpr destino_fijo TELE_WC = {id_vista::wc, {1369, 1143}};
inline constexpr destino_fijo TELE_INTERCAMBIO = {id_vista::intercambio, {1322, 547}};

// The three characters side by side at the exit, in id order.
inline constexpr destino_fijo REUNION[] = {
    {id_vista::salida, {323, 1141}},
    {id_vista::salida, {355, 1141}},
    {id_vista::salida, {387, 1141}},
};

// --- Guards and the cat (vigilantes.cpp) ---

// The figure of an id: the boss, the television guard, the thirsty guard and
// the cat are figures with an idle scene of their own.
jugador* nueva_figura(id_jugador id);
// The seated guard shown on the toilet, who answers the pointer.
sprite_plus* nuevo_vigilante_en_vater(struct_textura const& t);
// The cat at its corner behind the grilles: stopped, facing front, dozing
// through its strip. Its reference point is its top-left corner.
void gato_a_su_sitio(jugador& gato);

// A click on a guard: the active character walks up to him, the guard turns
// and says his line (a hidden guard says nothing). True: the click is taken.
bool clic_vigilante(id_jugador id);
// A click on the cat: it is hungry (message 65) until it has its sardines.
bool clic_gato_wilson();
// The open sardine tin used on the push-button: the button is cleared, the
// active character lays the sardines on it and the cat walks there to eat,
// keeping the button pressed. False, with the cat and the tin put back, when
// a walk or the put-down did not complete.
bool coloco_sardinas_para_wilson();
// After loading: the cat eating at the sardines or back at its corner, and
// the push-button's grilles set to match (the grilles' sound if asked).
void restauro_wilson(bool sardinas_puestas, bool sonido);

// The idle scenes as functions of each guard's cycle time t (seconds).
inline constexpr float CICLO_JEFE = 5.f;
inline constexpr float CICLO_SOLDADO_TV = 1.97f;
inline constexpr float CICLO_SEDIENTO = 2.28f;
inline constexpr float CICLO_GATO = 1.4f;
// t + dt wrapped at the period.
float avanza_ciclo(float t, float dt, float periodo);

// The boss's thought bubble: a frame of its sheet, drawn from row `fila` to
// its bottom (0: whole); nothing while it is not shown.
struct trozo_pensamiento {
  int frame;
  int fila;
  bool operator==(const trozo_pensamiento&) const = default;
};
std::optional<trozo_pensamiento> pensamiento_jefe(float t);

// The television guard grumbling: his mouth (a frame of the angry sheet) and
// the frame of his speech bubble.
struct gesto_tv {
  int boca;
  int bocadillo;
  bool operator==(const gesto_tv&) const = default;
};
inline constexpr int BOCAS_SOLDADO_TV[] = {1, 2, 1, 3, 1, 0, 1, 2, 3};
std::optional<gesto_tv> gesto_soldado_tv(float t);

// The thirsty guard's drinking gesture: a frame of his sheet.
std::optional<int> trago_sediento(float t);

// The cat eating: a frame of its eating sheet.
inline constexpr int SECUENCIA_GATO[] = {0, 0, 1, 2, 3, 2, 3, 2, 4, 5, 4, 5, 5, 0};
int bocado_gato(float t);

// Where the sardines lie: the top-left corner that centres the (scaled) tin
// on the button, moved up and left.
sf::Vector2f punto_sardinas(const sprite_plus& lata, const sprite_plus& boton);
// Where the n-th character found on the button is walked away to (0 first),
// and where the one laying the sardines stands; b is the button's rectangle.
sf::Vector2f punto_apartado(sf::FloatRect b, int n);
sf::Vector2f punto_para_dejar_sardinas(sf::FloatRect b);

extern registro_de<id_jugador, jugador> map_jugadores;
extern id_jugador activo;
// Seated guards shown in place of guards 4 to 7 in later states of the game.
extern sprite_plus* boss_sentado;
extern sprite_plus* soldado_en_tv;
extern sprite_plus* soldado_arcade;
extern sprite_plus* soldado_water;

// Builds the eight figures and the four seated guards.
void creo();
jugador* jugador_activo();
bool esta_protegido();
// Clicks on the figures, once per frame from the main loop.
void check_clic();

// --- Switching, gathering and winning (jugadores_cambio.cpp) ---
// Makes the target the active character behind the theatre curtain; into a
// dark room without the lit torch it refuses behind the black curtain.
void cambio_jugador(id_jugador destino);
// The active character, if any, stops where he is (a modal message came up).
void detengo_al_activo();
// The three characters side by side at the exit, the two captives freed.
void reuno_en_salida();
// Every frame: both captives freed and the rescuer at the exit win the game.
void check_libres();
bool partida_ganada(bool libre_melonia, bool libre_pistacho, id_vista vista_bastolfo);

// Stepping aside on arrival, as plain geometry: where the figure stands,
// who else stands in the room, and what it may step onto.
struct hueco_llegada {
  sf::Vector2f pie;
  // The figure's bounds.
  sf::FloatRect caja;
  // The stair tower, where figures stand on flights.
  bool en_torre = false;
  // The room's horizontal limits.
  float minimo_x = 0.f;
  float maximo_x = 0.f;
  std::vector<sf::Vector2f> otros;
  std::vector<sf::FloatRect> obstaculos;
  std::function<bool(sf::Vector2f)> transitable;
};
// How far the figure steps from its foot point; (0, 0) when it stays.
sf::Vector2f desplazamiento_al_entrar(const hueco_llegada& h);
// Where the figure stands now.
sitio_personaje sitio_de(const jugador& j);

}  // namespace jugadores
