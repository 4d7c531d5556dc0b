// The doors' pictures: a closed leaf and an open doorway that always differ
// and stay solid (a door is clicked on its opaque pixels, open or closed),
// small screwed grilles, the barred grilles that rise over five frames, and
// the hatches and trapdoors that never close. Many doors share a picture, so
// each door's number is on the sign the world background puts beside it.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <string>
#include <string_view>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"
#include "motor/texturas.h"

namespace {

using namespace generador;

const sf::Color MADERA = paleta(2, 1, 0);
const sf::Color HUECO = paleta(0, 0, 1);
const sf::Color METAL = paleta(2, 2, 2);
const sf::Color TINTA = paleta(0, 0, 0);

sf::IntRect celda(const texturas::pieza& p, int k) {
  return {k * p.cuadro_ancho, 0, p.cuadro_ancho, p.cuadro_alto};
}

// Letters stacked down a narrow box, or across it when they fit.
void rotula(sf::Image& i, sf::IntRect caja, const std::string& texto, sf::Color c) {
  if (rotulo(i, caja, texto, c)) return;
  const int paso = letras::ALTO_LETRA + 1;
  const int n = static_cast<int>(texto.size());
  if (n * paso > caja.height) return;
  int y = caja.top + (caja.height - n * paso) / 2;
  for (char ch : texto) {
    rotulo(i, sf::IntRect(caja.left, y, caja.width, letras::ALTO_LETRA), std::string(1, ch), c);
    y += paso;
  }
}

// The closed leaf: panels, a handle on the side away from the hinge, a label.
void hoja_cerrada(sf::Image& img, sf::IntRect r, bool bisagra_izda, const std::string& texto) {
  rectangulo(img, r.left, r.top, r.width, r.height, MADERA);
  marco(img, r.left, r.top, r.width, r.height, oscuro(MADERA));
  marco(img, r.left + 2, r.top + 2, r.width - 4, r.height / 2 - 3, oscuro(MADERA));
  marco(img, r.left + 2, r.top + r.height / 2 + 1, r.width - 4, r.height / 2 - 3, oscuro(MADERA));
  const int x = bisagra_izda ? r.left + r.width - 5 : r.left + 3;
  rectangulo(img, x, r.top + r.height / 2 - 2, 2, 4, paleta(3, 3, 0));
  rotula(img, sf::IntRect(r.left + 3, r.top + 4, r.width - 6, r.height - 8), texto,
         claro(claro(MADERA)));
}

// The open doorway: dark and solid, inside its jamb, with the leaf turned
// against the hinge side.
void hueco_abierto(sf::Image& img, sf::IntRect r, bool bisagra_izda) {
  rectangulo(img, r.left, r.top, r.width, r.height, HUECO);
  marco(img, r.left, r.top, r.width, r.height, oscuro(MADERA));
  const int hoja = std::max(3, r.width / 6);
  const int x = bisagra_izda ? r.left : r.left + r.width - hoja;
  rectangulo(img, x, r.top, hoja, r.height, claro(MADERA));
  marco(img, x, r.top, hoja, r.height, oscuro(MADERA));
}

void pinta_puerta(sf::Image& img, const encargo& en, bool bisagra_izda, const std::string& texto) {
  hoja_cerrada(img, celda(en.pieza, 0), bisagra_izda, texto);
  hueco_abierto(img, celda(en.pieza, 1), bisagra_izda);
}

// The code door: its keypad beside the label.
void pinta_puerta_clave(sf::Image& img, const encargo& en) {
  pinta_puerta(img, en, true, "CLAVE");
  const sf::IntRect r = celda(en.pieza, 0);
  const int x = r.left + r.width - 10, y = r.top + 6;
  rectangulo(img, x, y, 7, 9, paleta(1, 1, 1));
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 2; ++c) punto(img, x + 2 + 2 * c, y + 2 + 2 * f, paleta(3, 3, 3));
}

// A small grille screwed over a hole: slots and four screws; open, the hole.
void pinta_rejilla(sf::Image& img, const encargo& en) {
  const sf::IntRect r = celda(en.pieza, 0);
  rectangulo(img, r.left, r.top, r.width, r.height, METAL);
  marco(img, r.left, r.top, r.width, r.height, oscuro(METAL));
  const bool tumbada = r.width > r.height;
  for (int k = 2; k < (tumbada ? r.width : r.height) - 2; k += 3) {
    if (tumbada)
      rectangulo(img, r.left + k, r.top + 3, 1, r.height - 6, TINTA);
    else
      rectangulo(img, r.left + 2, r.top + k, r.width - 4, 1, TINTA);
  }
  for (int dx : {1, r.width - 2})
    for (int dy : {1, r.height - 2}) punto(img, r.left + dx, r.top + dy, paleta(3, 3, 3));
  const sf::IntRect a = celda(en.pieza, 1);
  rectangulo(img, a.left, a.top, a.width, a.height, TINTA);
  marco(img, a.left, a.top, a.width, a.height, oscuro(METAL));
}

// A barred grille: closed in frame 0, the bars rising frame by frame over
// the dark passage behind them, open in the last frame.
void pinta_reja(sf::Image& img, const encargo& en) {
  const int n = en.pieza.cuadros;
  for (int k = 0; k < n; ++k) {
    const sf::IntRect r = celda(en.pieza, k);
    rectangulo(img, r.left, r.top, r.width, r.height, HUECO);
    const int largo = std::max(2, (r.height - 2) * (n - 1 - k) / std::max(1, n - 1));
    for (int x = r.left + 2; x < r.left + r.width - 2; x += 5)
      rectangulo(img, x, r.top, 2, largo, METAL);
    rectangulo(img, r.left, r.top + largo - 1, r.width, 2, oscuro(METAL));
    marco(img, r.left, r.top, r.width, r.height, METAL);
  }
}

// A hatch or trapdoor that is always open: a dark hole with a rim and an
// arrow pointing the way it leads.
void pinta_siempre_abierta(sf::Image& img, const encargo& en) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  rectangulo(img, 0, 0, w, h, HUECO);
  marco(img, 0, 0, w, h, oscuro(MADERA));
  marco(img, 1, 1, w - 2, h - 2, MADERA);
  const bool sube = std::string_view(en.entrada->clave).find("arriba") != std::string_view::npos;
  const int cx = w / 2, alto = std::min(h - 4, 12);
  const int y0 = (h - alto) / 2;
  for (int k = 0; k < alto; ++k) {
    const int ancho = sube ? k : alto - 1 - k;
    rectangulo(img, cx - ancho / 2, y0 + k, std::max(1, ancho), 1, paleta(3, 3, 3));
  }
}

const pintor_de escaleras_izda("pta_escaleras_izda.png", [](sf::Image& i, const encargo& e) {
  pinta_puerta(i, e, true, "PUERTA");
});
const pintor_de escaleras_dcha("pta_escaleras_dcha.png", [](sf::Image& i, const encargo& e) {
  pinta_puerta(i, e, false, "PUERTA");
});
const pintor_de frente("pta_frente.png",
                       [](sf::Image& i, const encargo& e) { pinta_puerta(i, e, true, "SALIDA"); });
const pintor_de frente_wc("pta_frente_wc.png",
                          [](sf::Image& i, const encargo& e) { pinta_puerta(i, e, true, "WC"); });
const pintor_de izda_cod("pta_izda_cod.png", pinta_puerta_clave);
const pintor_de rejilla_izda("pta_reja_izda.png", pinta_rejilla);
const pintor_de rejilla_dcha("pta_reja_dcha.png", pinta_rejilla);
const pintor_de rejilla_abajo("pta_reja_abajo.png", pinta_rejilla);
const pintor_de rejilla_arriba("pta_reja_arriba.png", pinta_rejilla);
const pintor_de reja_dcha("pta_dcha_reja.png", pinta_reja);
const pintor_de reja_izda("pta_izda_reja.png", pinta_reja);
const pintor_de arriba("pta_arriba.png", pinta_siempre_abierta);
const pintor_de abajo("pta_abajo.png", pinta_siempre_abierta);
const pintor_de arriba_izda("pta_arriba_izda.png", pinta_siempre_abierta);
const pintor_de abajo_izda("pta_abajo_izda.png", pinta_siempre_abierta);

}  // namespace
