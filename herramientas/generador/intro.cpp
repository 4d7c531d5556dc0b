// The opening's pictures: the night over the intro's field and the two opening
// screens (regions of the background), the game's title that the intro
// projects piece by piece, and the credits with their mail link.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"
#include "herramientas/generador/mundo.h"
#include "motor/ventana_windows.h"

namespace generador::mundo {

namespace {

// The 4x4 ordered-dither matrix, over 16.
float umbral(int x, int y) {
  static constexpr int B[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return static_cast<float>(B[y & 3][x & 3]) / 16.f;
}

float suave(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

// Dithered between two colours: b where f (0..1) beats the pixel's threshold.
sf::Color trama(int x, int y, float f, sf::Color a, sf::Color b) {
  return f > umbral(x, y) ? b : a;
}

// The field's edge against the sky, in rows of the view.
int horizonte(int x) {
  const float fx = static_cast<float>(x);
  return 146 + static_cast<int>(std::lround(4.f * std::sin(fx / 23.f) + 2.f * std::sin(fx / 9.f)));
}

// The feet of the far-away figure b steps into his walk (how the intro moves him).
sf::Vector2i pie_del_paseo(int b) {
  const float fb = static_cast<float>(b);
  const float y = 0.19f * fb + 0.35f * static_cast<float>(std::max(b - 38, 0)) +
                  3.f * suave(std::min(fb / 16.f, 1.f));
  return {66 - b, 160 + static_cast<int>(std::lround(y))};
}

// View 26: a night sky over a field; the saucer lands its beam at (66, 160)
// and the figure walks off down the path to the left.
void pinta_noche(sf::Image& img) {
  const caja c = caja_de_vista(26);
  const sf::Color negro = paleta(0, 0, 0), azul = paleta(0, 0, 1), azul_claro = paleta(0, 1, 2);
  const sf::Color campo = paleta(0, 1, 0), campo_lejos = paleta(0, 1, 1);
  for (int y = 0; y < c.alto(); ++y)
    for (int x = 0; x < c.ancho(); ++x) {
      const int h = horizonte(x);
      sf::Color color;
      if (y < h) {
        // Black overhead, dark blue low down, a glow along the horizon.
        const float f = suave(static_cast<float>(y) / static_cast<float>(h));
        color = y > h - 6 ? trama(x, y, static_cast<float>(y - h + 6) / 6.f, azul, azul_claro)
                          : trama(x, y, f, negro, azul);
      } else {
        const float f = static_cast<float>(y - h) / 12.f;
        color = trama(x, y, f, campo_lejos, campo);
      }
      img.setPixel(static_cast<unsigned>(c.x0 + x), static_cast<unsigned>(c.y0 + y), color);
    }
  // Fixed stars, away from the two that twinkle and from the moon.
  for (int k = 0; k < 70; ++k) {
    const int x = (k * 131 + 17) % c.ancho(), y = (k * 61 + 5) % 120;
    if (y >= horizonte(x) - 8 || (x > 236 && x < 266 && y < 50)) continue;
    punto(img, c.x0 + x, c.y0 + y, k % 5 == 0 ? paleta(3, 3, 3) : paleta(2, 2, 2));
  }
  // A crescent moon.
  elipse(img, c.x0 + 250, c.y0 + 30, 9, 9, paleta(3, 3, 2));
  elipse(img, c.x0 + 254, c.y0 + 27, 8, 8, negro);
  // The path the figure takes from where the beam leaves him.
  for (int b = 0; b <= 80; ++b) {
    const sf::Vector2i p = pie_del_paseo(b);
    for (int dx = -1; dx <= 4; ++dx) punto(img, c.x0 + p.x + dx, c.y0 + p.y, paleta(1, 1, 0));
  }
  letras::escribe(img, c.x0 + 4, c.y0 + 2, "Zem, de noche", paleta(0, 2, 2));
}

// An opening screen: a framed panel with its heading, its text and the hint
// at its foot.
void pinta_apertura(sf::Image& img, int vista, const std::string& titulo,
                    const std::vector<std::string>& texto, sf::Color color) {
  const caja c = caja_de_vista(vista);
  rectangulo(img, c.x0, c.y0, c.ancho(), c.alto(), paleta(0, 0, 0));
  for (int y = 0; y < c.alto(); ++y)
    for (int x = 0; x < c.ancho(); ++x)
      if (trama(x, y, 0.25f, paleta(0, 0, 0), paleta(0, 0, 1)) != paleta(0, 0, 0))
        punto(img, c.x0 + x, c.y0 + y, paleta(0, 0, 1));
  marco(img, c.x0 + 8, c.y0 + 8, c.ancho() - 16, c.alto() - 16, color);
  marco(img, c.x0 + 10, c.y0 + 10, c.ancho() - 20, c.alto() - 20, oscuro(color));
  rotulo(img, sf::IntRect(c.x0, c.y0 + 22, c.ancho(), 24), titulo, color, 3);
  parrafo(img, sf::IntRect(c.x0 + 16, c.y0 + 54, c.ancho() - 32, 100), texto, paleta(3, 3, 3));
  rotulo(img, sf::IntRect(c.x0, c.y0 + 168, c.ancho(), 12), "Pulsa una tecla o haz clic",
         paleta(1, 3, 3));
}

}  // namespace

void pinta_pantallas(sf::Image& img) {
  pinta_noche(img);
  pinta_apertura(img, 27, "ADVERTENCIA",
                 {"Este juego tiene destellos de luz", "y escenas de humor absurdo.", "",
                  "Sus dibujos y sonidos son provisionales:", "cada uno dice lo que es."},
                 paleta(3, 3, 1));
  pinta_apertura(img, 28, "LA CRÍTICA",
                 {"\"¡Los píxeles más valientes del año!\"", "Revista de juegos imaginarios", "",
                  "\"Un platillo, tres héroes y un retrete.\"", "El crítico de guardia"},
                 paleta(3, 2, 0));
}

}  // namespace generador::mundo

namespace generador {

namespace {

// The title: the name in large yellow letters over a red shadow (no green in
// it: the shimmer leaves the shadow alone), and a cyan line under it that
// starts at the lower left, where the projector ray begins.
void pinta_titulo(sf::Image& img, const encargo&) {
  const int w = static_cast<int>(img.getSize().x);
  const std::string nombre = "VROKZEM";
  const int escala = 6;
  const int x = (w - letras::ancho(nombre) * escala) / 2;
  const int y = 18 - letras::SOBRE_LINEA * escala;
  letras::escribe(img, x + 3, y + 4, nombre, paleta(2, 0, 1), escala);
  letras::escribe(img, x, y, nombre, paleta(3, 3, 1), escala);
  // Green edges on the letters' left: the shimmer lights them too.
  const sf::Image copia = img;
  for (unsigned yy = 0; yy < img.getSize().y; ++yy)
    for (unsigned xx = 1; xx < img.getSize().x; ++xx)
      if (copia.getPixel(xx, yy) == paleta(3, 3, 1) && copia.getPixel(xx - 1, yy).a == 0)
        img.setPixel(xx, yy, paleta(1, 3, 1));
  rectangulo(img, 20, 84, w - 40, 2, paleta(0, 2, 2));
  rotulo(img, sf::IntRect(0, 92, w, 18), "una aventura de píxeles", paleta(1, 3, 3), 2);
  rotulo(img, sf::IntRect(0, 114, w, 24), "EL RESCATE", paleta(3, 3, 3), 3);
  rectangulo(img, 20, 120, 40, 3, paleta(1, 3, 1));
  rectangulo(img, w - 60, 120, 40, 3, paleta(1, 3, 1));
}

// The credits: the mail link on top (x 10-139 on rows 3-10, the whole width
// on rows 12-20), who made the game under it.
void pinta_creditos(sf::Image& img, const encargo&) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  rectangulo(img, 0, 0, w, h, paleta(0, 0, 1, 2));
  letras::escribe(img, 10, 3 - letras::SOBRE_LINEA, "Escribe al autor:", paleta(3, 3, 1));
  const std::string correo = CORREO_DESARROLLADOR;
  const int x = (w - letras::ancho(correo)) / 2;
  letras::escribe(img, x, 12 - letras::SOBRE_LINEA, correo, paleta(1, 3, 3));
  rectangulo(img, x, 20, letras::ancho(correo), 1, paleta(1, 3, 3));
  letras::escribe(img, w - 10 - letras::ancho("CRÉDITOS"), 3 - letras::SOBRE_LINEA, "CRÉDITOS",
                  paleta(2, 2, 2));
  rotulo(img, sf::IntRect(0, 26, w, 10), "VROKZEM: juego, dibujos y sonidos provisionales",
         paleta(3, 3, 3));
}

const pintor_de titulo("titulo.png", pinta_titulo);
const pintor_de creditos("creditos.png", pinta_creditos);

}  // namespace

}  // namespace generador
