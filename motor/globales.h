#pragma once
// Cross-cutting state of the game: the frame clock, the exit and progress
// flags, the input flags, the two folders, and the small helpers around them.
#include <SFML/Graphics.hpp>

#include <filesystem>
#include <functional>

// Frame timing.
extern sf::Clock RELOJ;
extern float DELTA_TIME;

// Game flags.
extern bool SALIDA_SOLICITADA;
extern bool LOGROS_SIN_GUARDAR;
extern bool PARTIDA_TERMINADA;
extern bool BROMA_GAME_OVER_MOSTRADA;
extern bool MODO_DIOS;
extern bool TRUCOS_CTRL_ACTIVOS;
extern bool MUESTRA_MENSAJE_FLOTANTE;

// Walkable-area mask over the whole world: opaque pixels are walkable.
extern sf::Sprite SPRITE_CAMINO;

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

// The walkable-area mask sprite from the catalogue's mask texture.
void INICIALIZA_CAMINO();

// Requests the exit: clears the pending clicks and arrow keys, and closes the
// window at once when nothing is left unsaved or the game is won.
void solicita_salida();

// The event poll of every loop: the next window event, keeping the arrow-key
// flags; while an exit is pending only a close event gets through.
bool leo_evento_ventana(sf::Event& e);

// Where leo_evento_ventana takes its events from: the window by default; a
// test installs its own source and puts the window back with nullptr.
using fuente_eventos = std::function<bool(sf::Event&)>;
void pon_fuente_eventos(fuente_eventos fuente);

// rand() reduced to 0..32767, the range the game's random choices are
// written for (glibc's RAND_MAX is far larger).
int aleatorio();
