#pragma once
// A small pixel font for the placeholder art: capitals and small letters with
// the Spanish accents, ñ and ü, the opening ¡ and ¿, digits and punctuation.
// Letters are 7 pixels tall from the cap line to the base line; accents over
// capitals rise 2 pixels above it and descenders hang 2 below, so one line of
// text takes ALTO_LINEA pixels. Text is UTF-8; characters without a glyph are
// drawn as a small box.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace letras {

constexpr int SOBRE_LINEA = 2;  // rows above the cap line (accents on capitals)
constexpr int ALTO_LETRA = 7;   // cap line to base line
constexpr int BAJO_LINEA = 2;   // descenders
constexpr int ALTO_LINEA = SOBRE_LINEA + ALTO_LETRA + BAJO_LINEA;
constexpr int ESPACIO = 1;  // columns between letters

// Width in pixels of one line of text at scale 1 (no trailing space).
int ancho(std::string_view texto);

// Draws one line with the top of its line box (the accents' row) at (x, y);
// every pixel of a letter becomes an escala x escala block of the colour.
// Pixels outside the image are skipped. Returns the width drawn.
int escribe(sf::Image& imagen, int x, int y, std::string_view texto, sf::Color color,
            int escala = 1);

// Splits text into lines no wider than the width (at scale 1), breaking at
// spaces and, for a word wider than a line, inside the word.
std::vector<std::string> parte(std::string_view texto, int ancho_maximo);

// Whether the font has a glyph for every character of the text.
bool cubre(std::string_view texto);

}  // namespace letras
