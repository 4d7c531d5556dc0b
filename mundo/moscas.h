#pragma once
// The five flies of the flies' room (view 16). They hover, each on its own
// phase; touching one kills the active character, who comes back at the
// room's ladder. The fly swatter dragged over one in that room swats it: it
// drops to the floor and fades away. Which flies are alive is saved.
#include <SFML/Graphics.hpp>

#include <array>

#include "motor/escena.h"
#include "motor/sprite_plus.h"
#include "mundo/vistas.h"

class mosca : public dibujable {
 public:
  // The swatted fly: a copy of its picture, turned on its back, falling to
  // the floor line and fading.
  class caida_mosca : public dibujable {
   public:
    void dibuja() override;
    void run() override;

    sf::Sprite sprite;
    // Where the fly was hit.
    sf::Vector2f punto;
    float tiempo = 0.f;
  };

  mosca();
  ~mosca() override;
  mosca(const mosca&) = delete;
  mosca& operator=(const mosca&) = delete;

  void dibuja() override;
  void run() override;

  // Rest position and the phase it gives.
  void set_posicion(sf::Vector2f p);
  // Alive or not (a saved game's state); a falling fly leaves the scene.
  void set_es_visible(bool b);
  // The active character touches the fly: he dies and comes back (not in god mode).
  void check_choca_jugador();
  // The swatter dragged over the fly in its room swats it.
  void check_mato();
  // The hover step.
  void actualiza_vuelo();

  sf::Vector2f posicion;
  float fase = 0.f;
  caida_mosca caida;
  sprite_plus* sprite;
};

namespace moscas {

inline constexpr int CAPA = 10050;
inline constexpr int CAPA_CAIDA = 19999;
// The flies' rest positions, in the order they are built (and saved).
inline constexpr punto_mundo POSICIONES[] = {
    {1302, 708}, {1332, 716}, {1344, 740}, {1338, 691}, {1374, 671},
};
// Where a character killed by a fly comes back: the foot of the room's ladder.
inline constexpr punto_mundo REINICIO{1442, 750};
// The floor line a swatted fly falls to.
inline constexpr float Y_SUELO = 750.f;

extern std::array<mosca*, std::size(POSICIONES)> array_moscas;

// Builds the five flies into the scene.
void creo();
// The swatter as it is drawn while dragged: at the pointer, swinging for a
// moment after each kill.
sf::Sprite pose_matamoscas(sf::Sprite const& s);

// The pure pieces.
// The initial phase of a fly resting at p: (0.37 x + 0.19 y) mod 2 pi.
float fase_inicial(sf::Vector2f p);
// The phase after dt seconds: one turn every 1.4 s, kept in [0, 2 pi).
float avanza_fase(float fase, float dt);
// How far below its rest position the fly is at a phase: round(2 sin).
float bamboleo(float fase);
// The swatter's swing r seconds after a kill, in degrees (none from 0.19 s on).
float giro_matamoscas(float r);

// A swatted fly t seconds after the hit at punto.
struct paso_caida {
  sf::Vector2f posicion;
  float rotacion;
  sf::Vector2f escala;
  // Opacity 0..255.
  int alfa;
};
paso_caida caida_en(float t, sf::Vector2f punto);
// How long a swatted fly stays.
inline constexpr float DURACION_CAIDA = 2.45f;

}  // namespace moscas
