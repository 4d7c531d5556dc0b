#pragma once
// Full-screen drawables and transitions of the interface, all drawn in the
// 320x200 interface space: the two black bands that frame the game area, the
// one-second black wipe, the dim backdrop under every modal screen, the
// old-television switch-off and switch-on between rooms, and the red theatre
// curtain of a character switch with the new character's name.
//
// The timelines are plain functions of the seconds elapsed, so they can be
// looked at without a window.
#include <SFML/Graphics.hpp>

#include "motor/escena.h"
#include "motor/globales.h"

enum class id_jugador : int;

// The top band: a quad that fades from opaque black at the top edge to
// transparent ALTO pixels down.
class cortina_superior : public dibujable {
 public:
  static constexpr float ALTO = 10.f;
  static const sf::Color COLOR;

  cortina_superior();
  void dibuja() override;
  void run() override;

  sf::VertexArray vertices{sf::Quads, 4};
};

// The bottom band: opaque black behind the interface band (y 175 to 200).
class cortina_inferior : public dibujable {
 public:
  static constexpr float ALTO = 25.f;
  static const sf::Color COLOR;

  cortina_inferior();
  void dibuja() override;
  void run() override;

  sf::VertexArray vertices{sf::Quads, 4};
};

// The black wipe: a rectangle measured in window pixels that grows from the
// left edge (covering) or shrinks toward the right edge (uncovering) over
// DURACION seconds. Drawn in the 320-unit interface view, so at scales 2 and
// 3 the screen is covered (or clear) after 1/2 or 1/3 of the second.
class cortina_negra : public dibujable {
 public:
  static constexpr float DURACION = 1.0f;
  static const sf::Color COLOR;

  cortina_negra();
  void dibuja() override;
  void run() override;
  void inicio_animacion(bool cerrar);

  sf::RectangleShape rectangulo;
  reloj reloj_cortina;
  bool cerrando = false;
  bool animando = false;
};

// The rectangle of the wipe t seconds in, for a window of the given size in
// pixels: covering it is (t*W, H) at the left edge; uncovering (W*(1-t), H)
// against the right edge.
sf::FloatRect rectangulo_cortina_negra(bool cerrando, float t, sf::Vector2f ventana);

// The dim backdrop: a rectangle the size of the window in pixels, so it covers
// the interface view at any scale. The caller inserts it under its screen and
// deletes it when done.
class cortina_ventana : public dibujable {
 public:
  static const sf::Color COLOR_CORTINA;
  // Alpha of the default backdrop.
  static constexpr sf::Uint8 ALFA = 200;

  // COLOR_CORTINA with alpha 200.
  cortina_ventana();
  explicit cortina_ventana(sf::Color const& color);

  void dibuja() override;
  void run() override;

  sf::RectangleShape rectangulo;
};

namespace cortinas {

// Layers of the two bands.
inline constexpr int CAPA_SUPERIOR = 10000;
inline constexpr int CAPA_INFERIOR = 9999;

extern cortina_superior* superior;
extern cortina_inferior* inferior;

// Builds the two bands and puts them into the scene (world build).
void creo();

}  // namespace cortinas

namespace cortina {

// Layer of the wipe and of the theatre curtain.
inline constexpr int CAPA = 20200;

// The blocking wipe. With the scene running the whole world keeps moving and
// the frame clock is not restarted afterwards; without it the world stands
// still (DELTA_TIME 0) and RELOJ restarts at the end. Ends when the wipe does
// or the window closes.
void run(bool cerrar, bool escena_activa);
void abro(bool escena_activa);
void cierro(bool escena_activa);

}  // namespace cortina

// The old television: the current frame, captured, shrinks to a line and a
// dot and fades out (apaga), or opens from a dot through a line to the whole
// picture (enciende), with its click 25 ms into the switch-on. Both return
// false when the window closed or an exit was requested.
//
// The frame is captured into one texture kept for the game's life, made again
// only when the window's size has changed: a door crossing neither makes nor
// clears a texture of the window's size, twice.
namespace transicion_tv {

inline constexpr float DURACION_ENCENDIDO = 0.145f;
inline constexpr float DURACION_APAGADO = 0.165f;
inline constexpr float RETRASO_CLIC = 0.025f;

bool apaga();
bool enciende();

// Makes that texture at the window's size, copies the window into it and
// draws it once out of sight, as the effect draws it: the graphics driver
// compiles the code of that copy and of that drawing the first time each is
// done (tens of milliseconds), which would otherwise hold the first crossing's
// first frame. The mission report and a game loaded call it while the screen
// stands still; the first crossing makes the texture all the same if nothing
// did.
void preparo();

// The value along the switch-on timeline shown t seconds into the effect.
float valor(bool encendiendo, float t);

// What is drawn for a value s, centred on (160, 100).
struct etapa {
  enum class tipo { negro, punto, linea, imagen } que = tipo::negro;
  sf::Color color = sf::Color::Black;
  // Line width; picture height.
  int ancho = 0;
  int alto = 0;
  // Black scanlines over the opening picture.
  bool rayas = false;
};
etapa etapa_de(float s, bool encendiendo);

}  // namespace transicion_tv

// The red theatre curtain of a character switch: cierra() closes it over the
// screen from both sides, the switch happens behind it, and abre(id) opens it
// with a bounce while the new character's name shows in the middle and then
// dissolves. The destructor takes it out of the scene.
class telon_jugadores : public dibujable {
 public:
  static constexpr float DURACION_CIERRE = 0.6f;
  static constexpr float DURACION_REBOTE = 0.3f;
  static constexpr float DURACION_APERTURA = 1.0f;
  // Layer of the name caption.
  static constexpr int CAPA_NOMBRE = 20098;

  telon_jugadores();
  ~telon_jugadores() override;
  telon_jugadores(const telon_jugadores&) = delete;
  telon_jugadores& operator=(const telon_jugadores&) = delete;

  void dibuja() override;
  void run() override;

  // False when the window closed or an exit was requested.
  bool cierra();
  void abre(id_jugador id);
  bool anima(bool abrir);

  sf::VertexArray vertices{sf::Quads};
  float fase = 0.f;
  // Width each half covers from its side: 0 open, 160 closed, up to 164
  // during the bounce.
  int ancho = 0;
  bool mostrar_nombre = false;
};

namespace telon {

// The 4x4 ordered-dither threshold matrix.
inline constexpr int TRAMA[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
inline constexpr int trama(int fila, int columna) {
  return TRAMA[4 * (fila % 4) + (columna % 4)];
}

inline constexpr unsigned ANCHO_TEXTURA = 328;
inline constexpr unsigned ALTO_TEXTURA = 200;

// 3x^2 - 2x^3 on x clamped to [0, 1].
float suaviza(float x);

// The width of each half t seconds into the closing or the opening.
int ancho_en(bool abrir, float t);
// How far row i's inner edges sway for a curtain of that width and phase.
int desvio_fila(int ancho, float fase, int fila);
// Colour of the curtain texture for half p (0 left, 1 right), row i and j
// pixels out from the seam.
sf::Color color_textura(int p, int i, int j);
// The caption t seconds after it was set: -1 drawn whole, 1..16 drawn
// through the dither at that level, 0 gone.
int nivel_rotulo(float t);

}  // namespace telon
