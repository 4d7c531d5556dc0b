// The pictures of the end of the mission: the three looking up at the saucer,
// the mission report's pages (the report and one file per character), all
// leaving free the places where the game draws the report's buttons.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"

namespace {

using namespace generador;

const sf::Color TINTA = paleta(0, 0, 0);
const sf::Color PIEL = paleta(3, 2, 1);
const sf::Color FONDO_PAGINA = paleta(0, 1, 1);
const sf::Color BORDE_PAGINA = paleta(3, 3, 0);
const sf::Color TEXTO = paleta(3, 3, 3);
const sf::Color TITULO = paleta(3, 3, 0);

// ---------------------------------------------------------------------------
// Looking up at the saucer: 3 frames of 25 x 54 a row, one row per character
// (the rescuer, the two captives, the rescuer in disguise). Frame by frame
// the eyes go up toward the saucer on the right, and in the last one the
// right arm points at it.

void pinta_mirada(sf::Image& img, const encargo& en) {
  static const figura* const filas[] = {&BASTOLFO, &MELONIA, &PISTACHO, &DISFRAZADO};
  const int w = en.pieza.cuadro_ancho, h = en.pieza.cuadro_alto;
  for (int f = 0; f < 4; ++f)
    for (int r = 0; r < 3; ++r) {
      const sf::IntRect caja(r * w, f * h, w, h);
      persona(img, caja, *filas[f], pose::frente, 0);
      // The head as persona draws it, eyes redrawn higher and to the right.
      const int cx = caja.left + w / 2;
      const int cabeza = std::max(2, h / 10);
      const int cy = caja.top + cabeza;
      const int medio = std::max(3, w / 4);
      const int hombros = caja.top + 2 * cabeza + 1;
      elipse(img, cx, cy, cabeza, cabeza, PIEL);
      const int ojo_y = cy - 1 - r;
      punto(img, std::min(cx + cabeza - 1, cx - cabeza / 2 + r), ojo_y, TINTA);
      punto(img, std::min(cx + cabeza, cx + cabeza / 2 + r), ojo_y, TINTA);
      // An open mouth of surprise.
      punto(img, cx + r / 2, cy + 2, TINTA);
      if (r == 2) {
        // The right arm up, pointing at the saucer.
        const int codo = hombros + (caja.top + h * 2 / 3 - hombros) / 2 + 2;
        for (int y = hombros + 1; y <= codo; ++y)
          img.setPixel(static_cast<unsigned>(cx + medio + 1), static_cast<unsigned>(y),
                       sf::Color::Transparent);
        linea(img, cx + medio + 1, hombros + 1, caja.left + w - 1, caja.top + 1, PIEL);
      }
    }
}

// ---------------------------------------------------------------------------
// The mission report's pages, 320 x 200.

void pagina(sf::Image& img, const std::string& titulo) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  rectangulo(img, 0, 0, w, h, FONDO_PAGINA);
  marco(img, 2, 2, w - 4, h - 4, BORDE_PAGINA);
  rotulo(img, sf::IntRect(0, 6, w, 16), titulo, TITULO, 2);
  rectangulo(img, 12, 24, w - 24, 1, BORDE_PAGINA);
}

// Lines of text from the left at y, one under another.
void texto(sf::Image& img, int x, int y, const std::vector<std::string>& lineas, sf::Color c) {
  for (const std::string& l : lineas) {
    letras::escribe(img, x + 1, y + 1, l, paleta(0, 0, 1));
    letras::escribe(img, x, y, l, c);
    y += letras::ALTO_LINEA;
  }
}

// The report: the mission in a few lines above the four buttons (from y 120).
void pinta_informe(sf::Image& img, const encargo&) {
  pagina(img, "INFORME DE LA MISIÓN");
  texto(img, 16, 32,
        {"Agente Bastolfo:", "Melonia y Pistacho están presos en esta base.",
         "Libéralos y reuníos los tres en la salida:", "allí os recogerá el OVNI.", "",
         "Consulta las fichas de cada uno:"},
        TEXTO);
}

// A character's file: the figure big on the left, its data on the right,
// the "back" button's place (224, 173) left free.
void pinta_ficha(sf::Image& img, const figura& f, const std::string& nombre,
                 const std::vector<std::string>& datos) {
  pagina(img, "FICHA: " + nombre);
  rectangulo(img, 16, 32, 72, 132, paleta(0, 0, 1));
  marco(img, 16, 32, 72, 132, f.color);
  persona(img, sf::IntRect(26, 40, 52, 118), f, pose::frente, 0);
  texto(img, 100, 36, datos, TEXTO);
}

void pinta_ficha_melonia(sf::Image& img, const encargo&) {
  pinta_ficha(img, MELONIA, "MELONIA",
              {"Nombre: Melonia", "Estado: cautiva", "", "Encerrada en la base."});
}

void pinta_ficha_pistacho(sf::Image& img, const encargo&) {
  pinta_ficha(img, PISTACHO, "PISTACHO",
              {"Nombre: Pistacho", "Estado: cautivo", "", "Encerrado en la base."});
}

void pinta_ficha_bastolfo(sf::Image& img, const encargo&) {
  pinta_ficha(img, BASTOLFO, "RESCATADOR",
              {"Nombre: Bastolfo", "Misión: rescate", "", "Entra solo en la base."});
}

const pintor_de mirada("mirada_ovni.png", pinta_mirada);
const pintor_de informe("mision_informe.png", pinta_informe);
const pintor_de melonia("mision_melonia.png", pinta_ficha_melonia);
const pintor_de pistacho("mision_pistacho.png", pinta_ficha_pistacho);
const pintor_de bastolfo("mision_bastolfo.png", pinta_ficha_bastolfo);

}  // namespace
