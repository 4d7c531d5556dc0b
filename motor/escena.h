#pragma once
// Everything the player sees is a dibujable held by the one scene ESCENA,
// ordered by an integer layer: run in layer order once per frame, and drawn
// in layer order over the world background.
#include <SFML/Graphics.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "motor/enganche.h"
#include "motor/graficos.h"

class dibujable {
 public:
  virtual ~dibujable() = default;
  // Draws into the window's current view.
  virtual void dibuja() = 0;
  // Per-frame logic.
  virtual void run() = 0;

  bool visible = true;
  // Drawn in VISTA_INTERFAZ instead of VISTA_JUEGO.
  bool en_vista_interfaz = false;
  // Under the flashlight, belongs to the black-and-white world.
  bool afectado_por_linterna = true;
  int capa = 0;
  // The owner changed capa; the scene re-files it at the end of its next run pass.
  bool cambio_de_capa_pendiente = false;
  // The scene skips run() (the drawable is still drawn).
  bool run_suspendido = false;
};

// How the current view is lit, as the game decides it: as usual, by the
// flashlight alone (black and white around its circle), or not at all (only
// what belongs to the interface shows).
enum class luz_vista { normal, linterna, a_oscuras };

class escena_juego {
 public:
  // What the scene asks of the game, set once at start. How the current view
  // is lit (unset: as usual). What follows each run pass (the messages set it:
  // the floating hint goes unless a drawable showed it again).
  enganche<luz_vista()> luz_de_la_vista{"escena_juego::luz_de_la_vista"};
  enganche<void()> tras_run{"escena_juego::tras_run"};

  void inserta(dibujable* d, int capa);
  void inserta(dibujable* d) { inserta(d, 0); }
  bool contiene(dibujable* d) const;
  bool elimina(dibujable* d);
  // Removes d and destroys it, only if it was in the scene. During a run pass
  // the destruction waits until the pass is over.
  bool kill(dibujable* d);
  bool cambia_de_capa(dibujable* d, int capa);
  void actualizo_capas();
  void oculta_elementos();
  void muestra_elementos();

  void run();

  void set_fondo(std::filesystem::path const& nombre);
  // Composes the frame: under the flashlight, with its light at `luz` (none:
  // at the pointer, while it is over the window).
  void compone(std::optional<sf::Vector2f> luz);
  void dibuja();
  void dibuja(sf::Vector2f luz);
  // Under the flashlight, what belongs to the black-and-white world goes a
  // second time, without hue, into the flashlight's image (through the
  // black-and-white shader, in that image's own view). The window's pass of a
  // flashlight frame keeps these copies, in order, and the scene draws them
  // there in one go once that pass is over: switching between the window and
  // that image for every figure made the graphics driver finish the window's
  // drawing at each switch. Outside that pass they are let go: the image is
  // cleared before it next shows.
  void en_blanco_y_negro(sf::Sprite const& s);
  void en_blanco_y_negro(std::span<const sf::Vertex> v, sf::PrimitiveType tipo,
                         sf::RenderStates const& estados);
  // Whether something with these bounds, in the target's current view,
  // lies wholly where the flashlight's image covers the window this frame:
  // drawing it in the colour pass would show nothing.
  bool tapado(sf::RenderTarget const& destino, sf::FloatRect limites) const;
  // Shows the composed frame in the window; the game's time learns of it.
  void muestra();
  void pausa(float segundos);
  // The frame as compose() makes it, copied into `t` (not shown). The texture
  // is made at the window's size when it has another: one kept for captures
  // is made once, not at each. False, with the window untouched, when it
  // cannot be made.
  bool captura(sf::Texture& t);
  // What the window holds now copied into `t`, made at the window's size as
  // captura() makes it. False when it cannot be made.
  bool copia_la_ventana(sf::Texture& t);

  // The drawables in running and drawing order (for tests and tools).
  std::vector<dibujable*> en_orden() const;

  std::multimap<int, dibujable*> elementos;
  sf::Sprite sprite_fondo;

 private:
  // Built with the other graphics objects (graficos::construyo).
  graficos::diferido<sf::Texture> fondo_;

 public:
  sf::Texture& textura_fondo = fondo_.objeto;
  bool hay_fondo = false;
  sf::Color color_fondo{0, 0, 0, 255};
  // True while the flashlight composition draws, a second time in the same
  // frame, the drawables that stay in colour over the flashlight image.
  bool redibujando_sobre_linterna = false;
  // The colour pass of a flashlight frame keeps to the light's box (off: it
  // covers the whole window, for a test to compare the two).
  bool recorta_a_la_luz = true;

 private:
  int pasadas_en_curso = 0;
  std::unordered_set<dibujable*> por_destruir;
  // Clears the window to what shows behind the world (and the flashlight's
  // image to the same), then draws the world's background.
  void limpia_ventana(bool todo);
  void dibuja_fondo();
  void dibuja_pasada(bool todo, bool segunda);
  // While the colour pass of a flashlight frame draws: the window pixels its
  // image leaves uncovered.
  std::optional<sf::IntRect> recorte_;

  // The copies kept for the flashlight's image, and what that image is
  // cleared to before they are drawn.
  struct tira {
    std::vector<sf::Vertex> vertices;
    sf::PrimitiveType tipo;
    sf::RenderStates estados;
  };
  std::vector<std::variant<sf::Sprite, tira>> copias_en_gris_;
  bool guardando_copias_ = false;
  sf::Color fondo_en_gris_ = sf::Color::Black;
  void dibuja_copias_en_gris();
};

extern escena_juego ESCENA;

// The graphics driver finishes its code for a way of drawing on its first
// draw (a few milliseconds, tens on a busy machine), and apart for textures
// whose width, or height, is a power of two and those whose is not: one
// picture of each of these sides is one of each kind.
std::span<const sf::Vector2u> lados_de_cada_clase();
// One picture of each kind drawn into the window as nothing, as the scene
// draws its pictures: a room's first picture of a kind not drawn before would
// hold its frame (a door crossing's, or a thing's first appearance). For a
// still screen, which the next frame clears.
void preparo_cada_clase_de_imagen();

// "lightPos" for a light point in world coordinates: its place inside its
// 320x200 screen cell as a texture coordinate with y upwards; (-1, -1) without one.
sf::Vector2f posicion_luz(std::optional<sf::Vector2f> punto);
