#pragma once
// Full-screen drawables of the interface, drawn in the 320x200 interface
// space. The dim backdrop sits under every modal screen.
#include <SFML/Graphics.hpp>

#include "motor/escena.h"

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
