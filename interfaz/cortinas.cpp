#include "interfaz/cortinas.h"

#include "motor/video.h"

const sf::Color cortina_ventana::COLOR_CORTINA(0, 0, 0, 255);

namespace {
sf::Color atenuado(sf::Color c) {
  c.a = cortina_ventana::ALFA;
  return c;
}
}  // namespace

cortina_ventana::cortina_ventana() : cortina_ventana(atenuado(COLOR_CORTINA)) {}

cortina_ventana::cortina_ventana(sf::Color const& color) {
  en_vista_interfaz = true;
  rectangulo.setSize(sf::Vector2f(WINDOW.getSize()));
  rectangulo.setPosition(0.f, 0.f);
  rectangulo.setFillColor(color);
}

void cortina_ventana::dibuja() {
  WINDOW.draw(rectangulo);
}

void cortina_ventana::run() {}
