// The keypad's pictures: the keypad body with its display (where the game
// writes the typed digits) and a dark socket behind every key, so a click
// between keys visibly lands on the keypad; its caption says what it is; the
// cursor mark; and the twelve keys, each a strip of the resting and the
// highlighted look with its digit, "OK" for enter and "<-" for delete. Every
// place comes from the keypad's own table.
#include <SFML/Graphics/Image.hpp>

#include <string>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"
#include "interfaz/teclado.h"

namespace {

using namespace generador;

constexpr int ANCHO = 96;
constexpr int ALTO = 112;
// The keypad is drawn centred on the screen.
constexpr int IZQUIERDA = 160 - ANCHO / 2;
constexpr int ARRIBA = 100 - ALTO / 2;
constexpr int ANCHO_TECLA = 16;
constexpr int ALTO_TECLA = 12;

void pinta_teclado(sf::Image& img, const encargo&) {
  img.create(ANCHO, ALTO, sf::Color::Transparent);
  rectangulo(img, 0, 0, ANCHO, ALTO, paleta(1, 1, 1));
  marco(img, 0, 0, ANCHO, ALTO, paleta(3, 3, 3));
  // The display: four digits of 8 x 11, 16 apart, and room for the cursor.
  const int x = static_cast<int>(teclado::X_DIGITOS) - IZQUIERDA - 6;
  const int y = static_cast<int>(teclado::Y_DIGITOS) - ARRIBA - 3;
  const int w = static_cast<int>(teclado::PASO_DIGITOS) * 4 + 8;
  rectangulo(img, x, y, w, 17, paleta(0, 1, 0));
  marco(img, x, y, w, 17, paleta(2, 2, 2));
  for (const auto& t : teclado::TECLAS)
    rectangulo(img, static_cast<int>(t.x) - IZQUIERDA - 1, static_cast<int>(t.y) - ARRIBA - 1,
               ANCHO_TECLA + 2, ALTO_TECLA + 2, paleta(0, 0, 0));
  rotulo(img, sf::IntRect(0, ALTO - 20, ANCHO, 14), "TECLADO", paleta(3, 3, 0));
}

void pinta_cursor(sf::Image& img, const encargo&) {
  img.create(8, 11, sf::Color::Transparent);
  rectangulo(img, 1, 9, 6, 2, paleta(1, 3, 1));
}

// One key: resting (light grey) and highlighted (yellow), the label in black.
pintor tecla(std::string etiqueta) {
  return [etiqueta](sf::Image& img, const encargo&) {
    for (int k = 0; k < 2; ++k) {
      const int x = k * ANCHO_TECLA;
      rectangulo(img, x, 0, ANCHO_TECLA, ALTO_TECLA, k ? paleta(3, 3, 0) : paleta(2, 2, 2));
      marco(img, x, 0, ANCHO_TECLA, ALTO_TECLA, paleta(3, 3, 3));
      rotulo(img, sf::IntRect(x, 0, ANCHO_TECLA, ALTO_TECLA), etiqueta, paleta(0, 0, 0));
    }
  };
}

const pintor_de cuerpo("teclado.png", pinta_teclado);
const pintor_de marca("cursor.png", pinta_cursor);
const bool teclas = [] {
  for (char d = '0'; d <= '9'; ++d)
    pintor_de(std::string("boton_") + d + ".png", tecla(std::string(1, d)));
  pintor_de("boton_intro.png", tecla("OK"));
  pintor_de("boton_borrar.png", tecla("<-"));
  return true;
}();

}  // namespace
