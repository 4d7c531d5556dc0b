#pragma once
// The blocking scenes of the game: every puzzle step, death and cutscene is one
// function of this namespace that plays its keyframes while the world stands
// still, makes its change to the world at its moment, puts back everything it
// borrowed and says whether it ran to the end. Here: the frame they all share,
// bending down, the full-screen close-ups, and the wait for a key or click that
// modal screens, cutscenes and close-ups end with.
#include <SFML/Graphics.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "interfaz/espera.h"
#include "motor/escena.h"
#include "motor/globales.h"

class sprite_plus;
class rata;
class jugador;
class articulo;
class murcielago;
enum class id_articulo : int;
enum class id_puerta : int;

namespace animacion {

// ---------------------------------------------------------------------------
// The shared frame.

// While it lives, a blocking scene is playing: on entry the floating hint goes;
// on leaving, by any path, RELOJ restarts and DELTA_TIME is 0 so the world does
// not take the scene for one long frame. Nested scenes share the outermost one's
// keyframe count.
class marco {
 public:
  marco();
  ~marco();
  marco(const marco&) = delete;
  marco& operator=(const marco&) = delete;
};

// Whether a blocking scene is playing (some marco lives): for the tools and
// tests that play the game from outside and wait for a scene to end.
bool escena_en_curso();

// Drains the pending window events (a close requests the exit and ends the
// draining); true while the scene may go on: the window open and no exit asked.
bool sigo();

// How a keyframe's wait redraws: the scene as it is, or with the flashlight on
// a world point; the rest after each redraw (8 ms unless a scene says otherwise).
struct redibujo {
  std::optional<sf::Vector2f> luz;
  sf::Time descanso = sf::milliseconds(8);
  // Draws once before the first test of the clock.
  bool dibuja_primero = false;
};

// Holds for ms milliseconds on a clock of its own, redrawing; false when the
// window closed or an exit was requested meanwhile.
bool espero(int ms, redibujo const& r = {});

// One keyframe: stops (false) when the scene may not go on; otherwise applies
// it and holds it for ms.
bool keyframe(int ms, std::function<void()> const& aplica, redibujo const& r = {});

// Called with the keyframe's number (from 0 within the outermost scene) just
// before it is applied; tests use it to stop a scene at any keyframe.
extern std::function<void(int)> al_empezar_keyframe;

// A borrowed sprite: a full copy (texture, rectangle, origin, scale, position,
// colour) assigned back when the borrow ends.
class presto_sprite {
 public:
  explicit presto_sprite(sf::Sprite& s) : s_(s), copia_(s) {}
  ~presto_sprite() { s_ = copia_; }
  presto_sprite(const presto_sprite&) = delete;
  presto_sprite& operator=(const presto_sprite&) = delete;
  sf::Sprite const& copia() const { return copia_; }

 private:
  sf::Sprite& s_;
  sf::Sprite copia_;
};

// A drawable hidden while the borrow lasts (its visible flag put back after).
class oculto {
 public:
  explicit oculto(dibujable& d) : d_(d), antes_(d.visible) { d.visible = false; }
  ~oculto() { d_.visible = antes_; }
  oculto(const oculto&) = delete;
  oculto& operator=(const oculto&) = delete;

 private:
  dibujable& d_;
  bool antes_;
};

// A drawable in the scene for as long as this lives.
class en_escena {
 public:
  en_escena(dibujable& d, int capa) : d_(d) { ESCENA.inserta(&d, capa); }
  ~en_escena() { ESCENA.elimina(&d_); }
  en_escena(const en_escena&) = delete;
  en_escena& operator=(const en_escena&) = delete;

 private:
  dibujable& d_;
};

// Base of the drawables a scene draws with: they draw, they never run.
class dibujo_local : public dibujable {
 public:
  void run() override {}
};

// ---------------------------------------------------------------------------
// Pose sheets: equal cells, origin at the feet, mirrored by a negative x scale.

// Cell n of row `fila` of w x h cells.
sf::IntRect celda(int n, int fila, int w, int h);
// Cell k of a sheet packed in `columnas` columns (k mod columnas, k div columnas).
sf::IntRect celda_en_columnas(int k, int columnas, int w, int h);
// Faces left (mirrored) or right, keeping the size of the scale.
void espejo(sf::Sprite& s, bool izquierda);
// Sets a pose sheet on s without resetting its rectangle, with its origin and
// mirroring.
void pongo_hoja(sf::Sprite& s, sf::Texture const& hoja, sf::Vector2f origen, bool izquierda);

// ---------------------------------------------------------------------------
// Shared steps.

// The bending sheet's cell and the hand row of frame k (0..3) for a character.
struct cuadro_flexion {
  int celda;
  int fila_mano;
};
cuadro_flexion cuadro_de_flexion(int id_personaje, bool abajo, int k);
// Whether the character has bending poses (2, 3, and 1 in disguise).
bool tiene_flexion(int id_personaje, bool disfrazado);
// Where the hand is, in the pose's own coordinates, in hand row 0..3.
sf::Vector2f mano_flexion(int fila_mano);

// Bends down (abajo) or straightens up; a carried sprite follows the hand and
// the flashlight, when a point is given, is on it (else on the point). The
// sprite looks as before afterwards. True at the end or for a character
// without bending poses.
bool flexion(jugador& j, sf::Sprite& s, bool abajo, bool izquierda, sf::Sprite* llevado,
             const sf::Vector2f* luz);

// Easing over x clamped to [0, 1]: smoothstep 3x² - 2x³, and ease-out cubic 1 - (1 - x)³.
float suave(float x);
float sale_cubica(float x);

// The four-level palette the drawn scenes (the sky, the beam, the title) paint in: every
// channel 0, 85, 170 or 255, always opaque.
namespace paleta {
inline const sf::Color BLANCO{255, 255, 255};
inline const sf::Color AMARILLO{255, 255, 85};
inline const sf::Color VERDE{85, 255, 85};
inline const sf::Color VERDE_OSCURO{0, 170, 0};
inline const sf::Color CIAN_CLARO{85, 255, 255};
inline const sf::Color CIAN_OSCURO{0, 170, 170};
inline const sf::Color MARRON{170, 85, 0};
}  // namespace paleta

// Number of 320-pixel columns of a close-up sheet (at least one).
int columnas_primer_plano(unsigned ancho_hoja);

// A full-screen close-up: frame i of the row held durations[i] ms.
bool reproduzco_primer_plano(sf::Texture const& hoja, int fila, std::span<const int> duraciones,
                             int alto);
bool abro_lata_sardinas();
bool hago_nudo(id_articulo id);
bool coloco_pilas(id_articulo id);

// ---------------------------------------------------------------------------
// Picking up, handing over and storing (recoger.cpp).
// The character steps in, reaches for the item at its height and steps back; items pass
// face to face or through the grille; a soldier takes his gift; the cupboard takes an item.
// None of them changes the game: the caller moves the item only when they return true.

// How high an item lies for the hand that takes it, from d = feet y - item centre y.
enum class alcance { suelo, medio, alto };
alcance alcance_de(float d);
// The pose row of a character in the picking-up sheets: 0 the rescuer, 1 in disguise, 2 and
// 3 the captives (3 for anybody else).
int variante_recogida(int id_personaje, bool disfrazado);
// Milliseconds of a step of e pixels towards the item and back.
int duracion_paso(float e);
// Columns of a strip of cells w wide; a strip that failed to load still has one.
int columnas_tira(unsigned ancho, int w);

// Handing over through the grille: where the item is at p (0..1 over the whole handover)
// between the two hands, and its scale for a picture whose larger side is lado.
sf::Vector2f objeto_por_la_reja(sf::Vector2f mano_da, sf::Vector2f mano_recibe, float p);
float escala_por_la_reja(float x, float lado);
// The row of the handing-over sheet for a character, giving or receiving: the rescuer has
// one row; a captive faces right, or left (two rows further) when the other stands on his
// left.
int fila_entrega(int id_personaje, bool otro_a_la_izquierda);

// The character steps to the item, reaches for it at its height and steps back with it.
bool recojo_objeto(jugador& j, articulo& a);
// The giver hands the item to the receiver, face to face or through the exchange grille.
bool entrego_objeto(jugador& da, jugador& recibe, const articulo& a, bool por_la_reja);
// A guard takes the DVD, or drinks what he was given.
bool soldado_recibe_objeto(jugador& soldado, id_articulo id);
// The character puts the item (a copy standing at its place on the shelf) on a shelf of the
// cupboard whose layer is given.
bool guardo_en_armario(jugador& j, sf::Sprite objeto, std::size_t estante, int capa_armario);

// ---------------------------------------------------------------------------
// Furniture, doors and containers (muebles.cpp).
// Doors of furniture turning, lids, the stone, the cage, the mirror, the change of clothes,
// the stair handle and tools used on doors.
// The stone, the cage and the mirror open their prop themselves at their moment; the others
// leave the change to their callers, who make it only when they return true.

// Where the contents of a piece of furniture show while its door turns: for each of the four
// turning frames, the left and right edge of the gap, from the door's x.
using pasos_puerta = std::array<sf::Vector2i, 4>;

// One step of a door turning: the door's frame, the gap in the world and how long it holds.
struct paso_giro {
  int frame;
  float x_min, x_max;
  int ms;
};
// The four steps from a door at x0: frames 2 to 5 opening, 5 to 2 closing.
std::array<paso_giro, 4> pasos_de_giro(pasos_puerta const& pasos, float x0, bool abriendo);

// The columns [primera, fin) of a picture w columns wide, left edge at b and x scale sx,
// that lie inside [x_min, x_max] in the world; nothing to draw when primera >= fin.
struct columnas {
  int primera, fin;
};
columnas columnas_visibles(float x_min, float x_max, float b, float sx, int w);

// The door of a piece of furniture turns open (abriendo) or shut, its contents showing
// through the gap; the door ends on frame 0 opening and 1 closing, for the caller to open or
// close the furniture.
bool giro_puerta_mueble(sprite_plus& puerta, int capa, std::span<sprite_plus* const> contenido,
                        pasos_puerta const& pasos, bool abriendo);
// The lid comes off the birthday jar and falls beside it; the coins show once it has moved.
bool quito_tapa_bote(articulo& bote);
// The stone is pushed aside (by the rescuer in his own clothes, posed; anyone else stands).
void muevo_piedra(jugador& j, articulo& piedra);
// The cage of the remote opened.
void abro_jaula(jugador& j);
// The washbasin mirror broken.
void rompo_espejo(jugador& j);
// The rescuer changes clothes in the cabin, into the suit or (disguised) out
// of it. The hanging suit shows only on the first cell (and only if it showed
// before): in his hands, or on him, in the others.
bool cambio_disfraz(jugador& j, sprite_plus& traje);
// The folding stairs' handle pulled; he is left facing it.
bool tirador_escaleras(jugador& j, const sprite_plus& tirador);
// A key or screwdriver used on a door; at the doors other than 21 and 16 he bends to it.
bool uso_herramienta_en_acceso(jugador& j, id_puerta puerta);

// The row of the sheet of tools used on doors, for a character at a door.
int fila_acceso(int id_personaje, bool disfrazado, id_puerta puerta);

// ---------------------------------------------------------------------------
// Close-ups and examining (primeros_planos.cpp).
// The cheese, the bottle under the lens, the shoelaces and dialling the telephone.

// A stretch of time played pass by pass: `inicio` is applied as a keyframe
// (stop checks and the test hook included); then each pass hands `paso` the
// fraction of the time gone (0 to 1) and redraws, resting between passes,
// until the fraction reaches 1. `paso` returning false stops it (false). The
// repairs and the dig move by it too.
struct recorrido {
  // Draws instead of the scene when set.
  std::function<void()> pinta;
  sf::Time descanso = sf::milliseconds(8);
  // Whether the pass that reaches the end is applied and drawn.
  bool ultimo_paso = true;
};
bool recorro(sf::Time duracion, std::function<void()> const& inicio,
             std::function<bool(float)> const& paso, recorrido const& r = {});

// The poison poured on the cheese as a full-screen close-up; false, with
// nothing shown, when the poisoned picture cannot be prepared.
bool preparo_queso();

// The magnifying glass over the bottle: its centre in keyframe k (0 to 3) at
// the fraction p of it, and the lens around a centre (a fan showing the picture
// under it 2.8 times larger).
sf::Vector2f centro_lupa(int k, float p);
sf::VertexArray lente_lupa(sf::Vector2f centro);
// Reads the bottle under the glass, the play timer held meanwhile.
void examino_biberon();

// The lace's points in keyframe k (0 to 3), from the sneaker point to the hand
// of a character with his feet at `pies`; `lado` +1 when the sneaker is on his
// right, else -1.
std::vector<sf::Vector2f> puntos_cordon(int k, sf::Vector2f zapatilla, sf::Vector2f pies,
                                        float lado);
// A lace pulled out of the sneaker (its item given); character 1 takes it
// without a gesture.
bool saco_cordon(jugador& j, const articulo& zapatilla);

// The poses at the landing telephone around the keypad in telephone mode: the
// number dialled, -1 when cancelled or stopped.
int marcar_telefono(jugador& j);

// ---------------------------------------------------------------------------
// Machines, guards and water (maquinas.cpp).
// The arcade and the television, paying for water, the bottle falling, a guard turning
// round, the sardines for the cat.

// The disguised rescuer pressing the remote at the television (`id_articulo::tv`) or
// feeding a coin to a machine; true at once for anybody else.
bool uso_aparato(jugador& j, id_articulo aparato);
// Paying at the drinks machine: he leans over to its slot and back.
bool pago_agua(jugador& j, const articulo& maquina);

// The bottle falling out of the dispenser: its rows above the slot line cut
// away, for a bottle resting at `reposo` with that texture rectangle and y
// scale, lifted by dy.
struct recorte_botella {
  sf::IntRect rectangulo;
  sf::Vector2f posicion;
};
recorte_botella recorto_botella(sf::Vector2f reposo, sf::IntRect rectangulo, float escala_y,
                                float dy);
void cae_botella_del_dispensador(articulo& agua);

// A guard turning his head towards whoever speaks to him (to his right when
// `derecha`): his body without the head, and the head drawn apart.
struct partes_vigilante {
  sf::Sprite cuerpo;
  sf::Sprite cabeza;
};
partes_vigilante parto_vigilante(const sf::Sprite& guardia, bool en_banco);
// The head over the body with texture t, dipped `baja` pixels.
void giro_cabeza(sf::Sprite& cabeza, const sf::Sprite& guardia, bool en_banco, const sf::Texture& t,
                 int baja);
bool vigilante_se_vuelve(jugador& vigilante, bool derecha);

// Cell of the sardine put-down sheet of frame 0 to 2 for a character.
int celda_dejo_sardinas(int id_personaje, bool disfrazado, int frame);
// The open tin (a copy of its sprite where it will lie) put down for the cat.
bool dejo_sardinas(jugador& j, sf::Sprite lata);

// ---------------------------------------------------------------------------
// Repairs, digging and looking through (reparaciones.cpp).
// The pipe repair with the ladder, digging the heap, the mirror and the magnet views,
// the cactus prick.

// The spare pipe pushed into the leak, at the fraction p of the push: the
// climbing column, whether the pipe is still seen, its offset from the leak,
// and whether the pipe shows mended.
struct empuje {
  int columna;
  bool visible;
  sf::Vector2f desplazamiento;
  bool reparado;
};
empuje empuje_tubo(float p);
// The repair ladder fetched, climbed, the leak mended and the ladder carried
// back (to where it stood); the room's ladder, or the one given.
bool reparo_tuberia(jugador& j, articulo& roto, const articulo& tubo, float x_escalera);
bool reparo_tuberia(jugador& j, articulo& roto, const articulo& tubo, float x_escalera,
                    sprite_plus& escalera);

// The pixels of the heap's picture the shovel may take, row by row.
std::vector<sf::Vector2u> pixeles_del_monton(const sf::Image& monton);
// The heap's picture eaten pixel by pixel: three thirds of its pixels, each
// around its own dig centre from the top down with a wavy edge.
class desgaste_del_monton {
 public:
  desgaste_del_monton(const sf::Image& monton, bool derecha, std::uint32_t semilla);
  // The order third `ronda` is eaten in: lower first.
  float clave(int ronda, sf::Vector2u p) const;
  // Clears the listed pixels below floor(N * erosion / 3) (N the count) not
  // cleared yet; true when one was.
  bool desgasto(float erosion);
  bool preparo_textura();

  sf::Image imagen;
  sf::Texture textura;
  std::vector<sf::Vector2u> pixeles;
  // Random offsets of the edge, one every 7 columns.
  std::vector<float> ondas;
  std::array<float, 3> centros{};
  std::size_t borrados = 0;
};
// Seed of the dig's randomness; unset, the system's random device.
extern std::optional<std::uint32_t> semilla_excavacion;
// Where the dig is at u strokes of 0.68 s: the figure's cell, the shovel
// sounds due, the thrown earth's progress and the erosion (0 to 3).
struct fase_excavacion {
  int celda;
  int paladas;
  float progreso;
  float erosion;
};
fase_excavacion fase_de_excavacion(float u);
// Characters 2 and 3 dig the heap away; false at once for anybody else, and
// false with nothing changed when its picture cannot be eroded.
bool cavo_tierra(jugador& j, articulo& tierra, bool derecha);

// The camera going down the shaft in the mirror and the magnet views at t
// seconds, and the wind's volume in the mirror's.
float y_bajada(float t);
float y_subida(float t);
float volumen_viento(float t);
// Looking through the floor grating with the hand mirror.
void ver_vista_espejo(jugador& j);
void miro_abajo_con_espejo();
// The magnet lowered down the shaft and the screwdriver fished up.
void ver_vista_iman_cuerda();

// The cactus prick's keyframes: cell, milliseconds, offset.
struct cuadro_cactus {
  int celda;
  int ms;
  float dx, dy;
};
extern const std::array<cuadro_cactus, 7> CUADROS_CACTUS;
void pinchazo_cactus(jugador& j);

// ---------------------------------------------------------------------------
// Deaths and the joke game over (muertes.cpp).
// Bursting, the splats, the fall and the joke game over.
// Each returns true when it ran to the end, false when the window closed or an
// exit was requested; the character's sprite is put back either way.

// The rescuer dies under a skull that plays once and goes.
bool muerte();
// A captive bursts while the fly that touched it circles his head, then the
// screen waits for a key or click.
bool muerte_por_mosca(jugador& j, sprite_plus& mosca);
// A captive bursts after the rat's bite; the rat hops back and patrols on
// while the screen waits for a key or click.
bool muerte_por_rata(jugador& j, rata& r);
// The active character, knocked off by the bat, falls to the bottom of the
// well (and stays there once landed); the bat flies on.
bool cae(murcielago& m);
// The joke game-over sign, once per game.
bool broma_game_over();

// The burst: 14 steps of these durations, the character gone at its end.
inline constexpr int MS_ESTALLIDO[] = {130, 80, 150, 80, 170, 80,  90,
                                       300, 60, 80,  90, 100, 100, 1320};
inline constexpr float T_ESTALLIDO = 1.08f;
// The sheet's cell of step k for a character (-1: none, he is gone), and
// where cell c lies.
int celda_estallido(int paso, int id_personaje);
sf::IntRect rectangulo_estallido(int celda);

// A splat on screen: where splat i is and which cell it shows a seconds
// after the burst at punto (interface coordinates); none before its delay.
struct gota_salpicadura {
  sf::Vector2f posicion;
  int celda;
  float escala;
};
std::optional<gota_salpicadura> salpicadura_en(int i, float a, sf::Vector2f punto);
inline constexpr int NUM_SALPICADURAS = 6;

// Where the fly circling a bursting character heads, t seconds in; inicio is
// the character's position, u his facing (1: the fly to his left).
sf::Vector2f objetivo_mosca(float t, sf::Vector2f inicio, float u);

// The rat biting a bursting character, t seconds in, from its foot point
// inicio towards objetivo_x, facing u.
struct pose_rata_mordisco {
  sf::Vector2f posicion;
  float rotacion;
  sf::Vector2f escala;
  // Walking away (the retreat sheet) and the walking frame.
  bool retirada;
  int cuadro;
};
pose_rata_mordisco rata_mordiendo(float t, sf::Vector2f inicio, float objetivo_x, float u);

// The fall down the well from the height y0: its length m (s), its height M
// and the landing time T (the startle lasts 1.02 s).
struct caida_pozo {
  float m;
  float alto;
  float aterrizaje;
};
caida_pozo calculo_caida(float y0);
inline const sf::Vector2f ATERRIZAJE_POZO{1120.f, 971.f};
// Where the falling character is P seconds in; u his facing.
sf::Vector2f posicion_caida(float P, sf::Vector2f inicio, float u, caida_pozo const& c);
// The fall sheet's column P seconds in, and the row of a character.
int columna_caida(float P, float aterrizaje);
int fila_caida(int id_personaje, bool disfrazado);

// Where the joke sign stands E seconds into the game over; none while hidden.
std::optional<sf::Vector2f> cartel_broma_en(float E);

// ---------------------------------------------------------------------------
// Opening screens, intro, title and credits (intro.cpp).
// The two opening screens, the night sky and the saucer, the title, the credits.

// The two opening screens of the first frame (views 27 and 28), each until a key or click.
void advertencia();
void critica();

// The intro of every new game, from the night sky to play in the exit view with the first
// character; cut short (window closed, exit asked) it leaves nothing of its own behind and
// play does not start.
void inicio();
// Its steps; each true when it ran to its end with the window open and no exit requested.
bool muestra_cielo_inicio();
bool llega_ovni();
bool muestra_creditos();
// Fades a sprite's alpha from a0 to a1 in the given seconds (false at once for no sprite or
// no time) while the saucer hovers.
bool fundido_sprite_inicio(sprite_plus* s, int a0, int a1, float segundos);
// Takes out of the scene and destroys everything the intro made.
void limpia_inicio();
// The mission report, then play in the exit view with the first character.
void comienza_juego();
// The intro's first step: nothing of it left, everything hidden, the intro view on screen.
// Whether the window is still open.
bool prepara_inicio();
// Pieces of the intro's loops: the camera centred and the scene drawn, the saucer's frame.
void dibuja_inicio();
void actualiza_ovni_inicio();

// The credits picture over a dimmed screen, from the options menu: a click outside the
// mail link closes it.
void muestra_creditos_menu();

// The intro's layer over everything of the world: the saucer, the title, the credits.
inline constexpr int CAPA_INICIO = 20100;

// What the intro has on screen while it plays (null otherwise): the sky and the title
// (the far-away figure, bastolfo_inicio, is the beam's), the saucer and the credits
// picture, and a pending press on the credits' mail link. While the intro plays, every
// wait runs its saucer and hands its events to the mail link first, and the credits
// make the waits strict.
extern dibujable* cielo_inicio;
extern dibujable* titulo_inicio;
extern sprite_plus* platillo_inicio;
extern sprite_plus* creditos_inicio;
extern bool clic_correo_pulsado;
// Hands the saucer and the mail link to the waits (the intro does it as they come on
// screen, and takes them back when it clears up).
void acompano_las_esperas_del_inicio();

// One lit pixel of the animated sky, from the camera's top-left corner.
struct luz_cielo {
  sf::Vector2i pixel;
  sf::Color color;
};
// The sky t seconds in: the swaying grass, the shooting star, the two twinkling stars.
std::vector<luz_cielo> luces_cielo(float t);

// ---------------------------------------------------------------------------
// The saucer's beam and the title projection (haz.cpp, titulo.cpp).
// The dithered light beam and the tiny figure walking into it; the title projected
// piece by piece.

// Who the beam is for: the intro drops the far-away figure, the ending takes the three away.
enum class uso_haz : int { inicio = 0, final = 1 };

// The far-away figure the intro's beam leaves on the ground while it exists (null
// otherwise); ESCENA owns it (kill).
extern dibujable* bastolfo_inicio;

// How long the beam lasts, and the moments of its one-shot events.
inline constexpr float DURACION_HAZ = 2.32f;
inline constexpr float T_EXPLOSION_INICIO = 0.55f;
inline constexpr float T_ABDUCCION = 1.2f;

// Where the beam's picture lies: the half width h (its centre column), the base of the
// ground ellipse's half width, the beam's length from the saucer's row (8) to the ground
// (row largo + 8), the picture's size and its top-left corner in the world.
struct geometria_haz {
  int mitad;
  int base_elipse;
  int largo;
  sf::Vector2u tamano;
  sf::Vector2f posicion;
};
// The beam of a saucer at `ovni` reaching the ground line `suelo`.
geometria_haz geometria_del_haz(sf::Vector2f ovni, uso_haz uso, float suelo);
// The ground line: below the far-away figure's spot, or the boarding line.
float suelo_del_haz(uso_haz uso);

// An RGBA picture that skips every pixel written outside it.
struct lienzo_haz {
  lienzo_haz(unsigned ancho, unsigned alto);
  void limpia();
  void pon(int x, int y, sf::Color c);
  sf::Color en(int x, int y) const;
  int ancho;
  int alto;
  std::vector<std::uint8_t> pixeles;
};

// The ordered-dither threshold of pixel (x, y): the 4x4 Bayer matrix over 16.
float umbral_bayer(int x, int y);
// Paints the beam's picture of frame f (f/20 seconds into the beam).
void pinto_haz(lienzo_haz& l, geometria_haz const& g, int f);

// The saucer's light beam: grows from the saucer to the ground, flashes, throws sparks
// and retracts in DURACION_HAZ seconds while the saucer keeps animating. The intro's
// beam plays the explosion at 0.55 s and leaves the far-away figure at 1.2 s; the
// ending's plays it at 1.2 s and hides the three characters. A beam whose picture cannot
// be made is skipped (one line on the error stream) with its events made at once. True
// when it ran with the window open and no exit asked.
bool emite_haz_de_luz(sprite_plus& ovni, uso_haz uso);

// The far-away figure s seconds after it was left: its step (0: standing still, over
// PASOS_PASEO: gone), where its body's top-left corner is, where its two one-pixel legs
// start, and the footstep it is on (-1 none).
inline constexpr int PASOS_PASEO = 71;
struct pose_paseo {
  int paso;
  sf::Vector2f cuerpo;
  sf::Vector2f piernas[2];
  int pisada;
};
pose_paseo paseo_en(float s);

// The figure walking off to the left and down the slope; it hides itself when its walk
// is over. Driven by its own clock from dibuja().
class paseo_bastolfo_inicio : public dibujo_local {
 public:
  paseo_bastolfo_inicio();
  void dibuja() override;

 private:
  reloj reloj_;
  int ultima_pisada_ = -1;
  sf::Sprite sprite_;
};

// The title projected piece by piece from the saucer (titulo.cpp): true when the
// projection finished (0.92 s) with the window open and no exit requested; the title then
// shimmers in the scene until the intro takes it away. Throws when the title cannot be made.
bool muestra_titulo();

// A piece of the title picture: a cell, the opaque pixel nearest its centre (the anchor,
// at the pixel's centre), and when the ray reaches it (seconds into the projection).
struct pieza_titulo {
  int x, y, ancho, alto;
  float ancla_x, ancla_y;
  float inicio;
};
// The picture's twelve bands cut in cells 20 wide (odd bands half a cell to the left),
// cells without opaque pixels left out.
std::vector<pieza_titulo> piezas_titulo(sf::Image const& titulo);
// The ray's order, nearest first from the title's lower left with a random handicap after
// the first piece, and the pieces' start times over the 0.62 s of the projection.
void ordeno_piezas_titulo(std::vector<pieza_titulo>& piezas, std::mt19937& azar);
// The ray's head and tail (title pixels) e seconds into the projection.
struct rayo {
  sf::Vector2f cabeza, cola;
};
rayo rayo_titulo(std::span<const pieza_titulo> piezas, float e);
// The pieces reached e seconds into the projection, painted into the work image: lit
// from the anchor outwards behind a white front, their border cyan until it passes.
void pinto_piezas_titulo(sf::Image& trabajo, sf::Image const& fuente,
                         std::span<const pieza_titulo> piezas, float e);
// Where the shimmer's band stands s seconds after the title is complete (slanted column),
// and the picture with the band there.
int franja_brillo(float s, int ancho, int alto);
void pinto_brillo_titulo(sf::Image& trabajo, sf::Image const& fuente, int s);

// ---------------------------------------------------------------------------
// Boarding, ending and mission report (final.cpp).
// The boarding notice, the saucer's pick-up, the mission report and the fly-by on the landing.

// Where each of the three walks to board, and when he sets off (s).
struct fila_embarque {
  int id_personaje;
  float x, y;
  float retraso;
};
inline constexpr fila_embarque FILA_EMBARQUE[] = {
    {1, 619.f, 1172.f, 0.f},
    {2, 598.f, 1172.f, 0.65f},
    {3, 577.f, 1172.f, 1.3f},
};
// Pixels a second the three step aside at while they make room.
inline constexpr float VELOCIDAD_HACER_SITIO = 60.f;

// Making room: the horizontal shift of each figure (the first stays) so that none
// overlaps another within [lo, hi]; the smallest shift wins, none when nothing fits.
std::vector<float> hago_sitio(std::vector<sf::FloatRect> const& cajas, float lo, float hi);
// How far (0..1) the camera is zoomed p seconds into the celebration tune.
float zoom_celebracion(float p);
// The camera zoomed by z from the saved one toward the line-up, never showing anything
// outside [minimo, maximo].
sf::View vista_con_zoom(sf::View const& guardada, float z, sf::Vector2f minimo,
                        sf::Vector2f maximo);

// The three make room, the celebration plays while the camera zooms in, and they walk to
// the line-up one after the other. True when it ran with the window open and no exit asked.
bool aviso_embarque();
// The saucer comes down over the line-up, the three look up, the beam takes them and the
// saucer leaves.
void final();

// The mission report: a page per character; the timer stands still meanwhile and the
// music is left paused.
enum class pagina_mision { informe, melonia, pistacho, bastolfo, salir };
enum class boton_informe {
  ficha_melonia,
  ficha_pistacho,
  ficha_rescatador,
  volver_juego,
  volver,
  ninguno
};
// The buttons a page shows, and where a release on a button leads.
std::vector<boton_informe> botones_de_pagina(pagina_mision p);
pagina_mision destino_de_boton(boton_informe b);
// Which page is up and which button is held: a button acts when it is released over
// itself after it was pressed; losing the focus forgets the press.
enum class evento_informe { pulsa, suelta, pierde_foco };
struct informe_mision {
  pagina_mision pagina = pagina_mision::informe;
  boton_informe pulsado = boton_informe::ninguno;
  // One event, with the shown button under the pointer; true when the page changes.
  bool procesa(evento_informe e, boton_informe bajo);
};
// The report until "back to the game" (or the window closes): the timer is paused
// meanwhile and runs again afterwards unless it was paused before.
void muestra_informe_mision();

// The saucer flying past the landing's window: where it is d (0..1) into its two seconds,
// from just off the right edge of a camera centred at x a and w wide to just off its left
// edge (f its frame width).
sf::Vector2f ovni_rellano_en(float d, float a, float w, float f);
void ovni_rellano();

// ---------------------------------------------------------------------------
// Waiting for a key or click (interfaz/espera.h), with a rat patrolling
// meanwhile when one is given (a death screen's).
using ::espera_tecla_o_clic;
using ::procesa_eventos;
void espera_tecla_o_clic(sf::Time minimo, rata* r);

}  // namespace animacion
