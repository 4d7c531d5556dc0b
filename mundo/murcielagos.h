#pragma once
// The six bats of the well (view 12): they fly back and forth across the
// shaft, one above the other, crossing its ladder. One that touches the
// active character knocks him down the well. They are not saved: they always
// fly.
#include <SFML/Graphics.hpp>

#include "motor/escena.h"
#include "motor/sprite_plus.h"
#include "mundo/vistas.h"

// Where a bat heads: its first (right) or its second (left) turning point.
enum class direccion_sprite : int { derecha = 1, izquierda = 2 };

class murcielago : public dibujable {
 public:
  murcielago(sf::Vector2f inicio, direccion_sprite d, sf::Vector2f primero, sf::Vector2f segundo);
  ~murcielago() override;
  murcielago(const murcielago&) = delete;
  murcielago& operator=(const murcielago&) = delete;

  void dibuja() override;
  // One flight step, then the touch test unless in god mode.
  void run() override;
  // One flight step: on to the point it heads for, turning there.
  void vuela();
  // Touching the active character makes him fall down the well.
  void check_choca_jugador();

  sf::Vector2f punto_1;
  sf::Vector2f punto_2;
  sprite_plus* sprite;
  direccion_sprite direccion = direccion_sprite::derecha;
};

namespace murcielagos {

inline constexpr int CAPA = 9998;
inline constexpr float VELOCIDAD = 50.f;
// The two turning points' x; each bat keeps its own height.
inline constexpr float X_DERECHA = 1140.f;
inline constexpr float X_IZQUIERDA = 1070.f;
// Where each bat starts, at its height.
inline constexpr punto_mundo INICIOS[] = {
    {1070, 788}, {1130, 648}, {1113, 508}, {1093, 368}, {1125, 228}, {1098, 118},
};

// Builds the six bats into the scene, where they stay.
void creo();

}  // namespace murcielagos
