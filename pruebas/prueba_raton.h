#pragma once
// The pointer as the tests move it. The game reads the pointer once for each
// poll pass (raton::pixel): the last mouse event of the pass gives it, or the
// window is asked. A test that moves the display's pointer and then runs a
// frame's work without a poll pass has the game read it at once; a scripted
// player gives its mouse events at the pixel it moved the pointer to, as the
// display's own events carry theirs.
#include <SFML/Graphics.hpp>

#include <optional>

#include "motor/raton.h"
#include "motor/video.h"

namespace prueba {

// Moves the display's pointer to the window pixel p and makes it the game's
// reading; what the window answers (p, on a display that moved it).
inline sf::Vector2i pongo_raton(sf::Vector2i p) {
  sf::Mouse::setPosition(p, WINDOW);
  return raton::leo_puntero();
}

// A mouse move or button event at the window pixel p; any other event as it is.
inline sf::Event en_pixel(sf::Event e, sf::Vector2i p) {
  if (e.type == sf::Event::MouseMoved) {
    e.mouseMove.x = p.x;
    e.mouseMove.y = p.y;
  } else if (e.type == sf::Event::MouseButtonPressed || e.type == sf::Event::MouseButtonReleased) {
    e.mouseButton.x = p.x;
    e.mouseButton.y = p.y;
  }
  return e;
}

// The event a scripted step gives: at the pixel the step moved the pointer
// to; a step that moved none gives it as it was built.
inline sf::Event en_el_puntero(sf::Event e, std::optional<sf::Vector2i> movido) {
  return movido ? en_pixel(e, *movido) : e;
}

}  // namespace prueba
