#pragma once
// Cross-cutting state of the game: the frame clock, the exit and progress
// flags, the input flags, the two folders, and the small helpers around them.
#include <SFML/Graphics.hpp>

#include <filesystem>
#include <functional>

// The game's one source of time. Every clock the game reads (the frame clock,
// each keyframe's clock, waits, walks, the play timer) and every wait goes
// through it. By default it is the real clock; a test installs a source of its
// own to drive time by hand, or to step it by a fixed amount on every frame
// shown, so scenes can be stopped at any moment and a whole game runs faster
// than real time.
namespace tiempo {

class fuente {
 public:
  virtual ~fuente() = default;
  // Time since an arbitrary origin; never goes back.
  virtual sf::Time ahora() = 0;
  // Blocks for d (a driven source just moves on by d).
  virtual void espera(sf::Time d) = 0;
  // Called once for every frame shown in the window.
  virtual void frame_mostrado() {}
};

// A source a test drives: time moves only by avanza, by espera, and by
// paso_por_frame on every frame shown.
class reloj_manual : public fuente {
 public:
  explicit reloj_manual(sf::Time paso = sf::Time::Zero) : paso_por_frame(paso) {}
  sf::Time ahora() override { return t_; }
  void espera(sf::Time d) override { avanza(d); }
  void frame_mostrado() override { avanza(paso_por_frame); }
  void avanza(sf::Time d) {
    if (d > sf::Time::Zero) t_ += d;
  }
  sf::Time paso_por_frame;

 private:
  sf::Time t_ = sf::Time::Zero;
};

// Installs a source (nullptr: the real clock again). The caller keeps it alive
// while installed. Clocks started on the previous source must be restarted;
// RELOJ is restarted here.
void pon_fuente(fuente* f);
sf::Time ahora();
void espera(sf::Time d);
void frame_mostrado();

}  // namespace tiempo

// A clock on the game's source of time, used like sf::Clock.
class reloj {
 public:
  reloj() : inicio_(tiempo::ahora()) {}
  sf::Time getElapsedTime() const { return tiempo::ahora() - inicio_; }
  sf::Time restart() {
    const sf::Time t = tiempo::ahora();
    const sf::Time transcurrido = t - inicio_;
    inicio_ = t;
    return transcurrido;
  }

 private:
  sf::Time inicio_;
};

// Frame timing.
extern reloj RELOJ;
extern float DELTA_TIME;

// Game flags.
extern bool SALIDA_SOLICITADA;
extern bool LOGROS_SIN_GUARDAR;
extern bool PARTIDA_TERMINADA;
extern bool BROMA_GAME_OVER_MOSTRADA;
extern bool MODO_DIOS;
extern bool TRUCOS_CTRL_ACTIVOS;
extern bool MUESTRA_MENSAJE_FLOTANTE;

// The current view's rectangle of world pixels, as the world sets it when the
// view changes: it bounds the camera.
extern float LIMITE_MINIMO_X;
extern float LIMITE_MINIMO_Y;
extern float LIMITE_MAX_X;
extern float LIMITE_MAX_Y;

// Folders, set by start-up.
extern std::filesystem::path RUTA_ARCHIVOS;
extern std::filesystem::path RUTA_PARTIDAS;

// Input flags.
extern bool TECLA_IZQUIERDA;
extern bool TECLA_DERECHA;
extern bool TECLA_ARRIBA;
extern bool TECLA_ABAJO;
extern bool CLIC_IZDO;
extern bool SUELTO_BOTON_IZDO;
extern bool MUEVO_RATON;
extern bool ARRASTRANDO_SPRITE;

// |a - b| < eps.
bool IGUAL(float a, float b, float eps);
// Both coordinates within eps.
bool IGUAL_COORDENADAS(sf::Vector2f const& p, sf::Vector2f const& q, float eps);

// Requests the exit: clears the pending clicks and arrow keys, and closes the
// window at once when nothing is left unsaved or the game is won.
void solicita_salida();

// The event poll of every loop: the next window event, keeping the arrow-key
// flags and the window's focus (video::tiene_foco, followed even through the
// events it lets go); while an exit is pending only a close event gets
// through. A poll pass is the run of calls up to the one that finds nothing
// left; a new pass lets a left release held by raton::anoto_evento take
// effect and takes a new reading of the pointer (raton::pixel).
bool leo_evento_ventana(sf::Event& e);

// Where leo_evento_ventana takes its events from: the window by default; a
// test installs its own source and puts the window back with nullptr.
using fuente_eventos = std::function<bool(sf::Event&)>;
void pon_fuente_eventos(fuente_eventos fuente);

// rand() reduced to 0..32767, the range the game's random choices are
// written for (glibc's RAND_MAX is far larger).
int aleatorio();
