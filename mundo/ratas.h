#pragma once
// The rat of the underground passage (view 9): it patrols its line back and
// forth; a character it touches dies and comes back at the passage's
// entrance. The poisoned cheese dragged onto it makes it eat and die, and
// the dead rat lies where it fell. Whether it is gone, and where, is saved.
#include <SFML/Graphics.hpp>

#include "motor/escena.h"
#include "motor/sprite_plus.h"
#include "mundo/vistas.h"

class rata : public dibujable {
 public:
  // Headings.
  static constexpr int MUERTA = 0;
  static constexpr int HACIA_A = 1;
  static constexpr int HACIA_B = 2;

  rata(sf::Vector2f inicio, sf::Vector2f a, sf::Vector2f b);
  ~rata() override;
  rata(const rata&) = delete;
  rata& operator=(const rata&) = delete;

  void dibuja() override;
  // Nothing while dead; else a patrol step, the cheese test and, unless the
  // cheese killed it, the touch test.
  void run() override;
  // One patrol step: on along the line, turning at its ends.
  void patrulla();
  // Back on the line at x (kept between its ends), heading for B when asked
  // and possible, and always from the left end.
  void reanuda_patrulla(float x, bool hacia_b);
  // Placed at p, alive or dead; a dead rat leaves the dead-rat item there.
  void restauro_estado(sf::Vector2f const& p, bool muerta);
  // The active character touches it: he dies and comes back (not in god mode).
  void check_choca_jugador();
  // The poisoned cheese dragged onto it: it eats and dies. True when it did.
  bool check_uso_queso_envenenado();
  // It eats the cheese and dies (blocking). True when it ran to the end.
  bool anima_muerte();

  sf::Vector2f punto_a;
  sf::Vector2f punto_b;
  sprite_plus* sprite;
  int rumbo = HACIA_A;
};

namespace ratas {

inline constexpr punto_mundo INICIO{486, 725};
inline constexpr punto_mundo PUNTO_A{200, 725};
inline constexpr punto_mundo PUNTO_B{486, 725};
inline constexpr float VELOCIDAD = 100.f;
// Where a character killed by the rat comes back: the passage's entrance.
inline constexpr punto_mundo REINICIO{36, 736};

extern rata* rata_pasadizo;

// Builds the passage's rat into the scene.
void creo();

// Where a rat put back on its line at x stands and heads.
struct reanudacion {
  float x;
  int rumbo;
};
reanudacion reanudo(float x, bool hacia_b, float a_x, float b_x);

// The eating and dying rat t seconds into its death.
struct paso_muerte_rata {
  // Bites taken (0..3) and the cheese's scale left.
  int mordiscos;
  float escala_queso;
  // Squashed in a bite.
  bool mordiendo;
  // From 0.75 s: dying progress 0..1.
  bool muriendo;
  float progreso;
};
paso_muerte_rata muerte_rata_en(float t);

}  // namespace ratas
