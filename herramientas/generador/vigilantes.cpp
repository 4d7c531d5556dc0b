// The guards, their idle gestures and the push-button. The guards' scenes
// draw small patches over a guard's frame (a mouth, a drinking mouth, eyelids
// in the thought bubble) and the head turn cuts the top 21 rows as his head,
// so the guard here has a big head in those rows with his face where the
// patches land: eyes on row 9, mouth on row 15.
#include <SFML/Graphics/Image.hpp>

#include <array>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"

namespace {

using namespace generador;
using texturas::papel;

const sf::Color UNIFORME = paleta(2, 1, 0);
const sf::Color CASCO = paleta(1, 1, 0);
const sf::Color CARA = paleta(3, 2, 1);
const sf::Color OJO = paleta(0, 0, 0);
const sf::Color LABIO = paleta(1, 0, 0);
const sf::Color LENGUA = paleta(3, 1, 1);

// The face in a guard's 25 x 54 frame.
constexpr int CARA_X0 = 7, CARA_X1 = 17;  // columns of the face, both included
constexpr int CARA_Y0 = 5, CARA_Y1 = 20;  // rows of the face under the helmet
constexpr int FILA_OJOS = 9;
constexpr int FILA_BOCA = 15;
constexpr int ALTO_CABEZA = 21;

enum class mira { frente, espalda, dcha, izda };

mira mira_de(papel p) {
  switch (p) {
    case papel::espalda:
    case papel::arriba:
      return mira::espalda;
    case papel::vista_dcha:
    case papel::dcha:
      return mira::dcha;
    case papel::vista_izda:
    case papel::izda:
      return mira::izda;
    default:
      return mira::frente;
  }
}

// One guard in the frame at (x0, y0), feet on its bottom row; paso swings the
// legs and arms of the walking frames.
void soldado(sf::Image& img, int x0, int y0, int w, int h, mira m, int paso) {
  auto px = [&](int x, int y, sf::Color c) { punto(img, x0 + x, y0 + y, c); };
  auto caja = [&](int x, int y, int ww, int hh, sf::Color c) {
    rectangulo(img, x0 + x, y0 + y, ww, hh, c);
  };
  const int cx = w / 2;
  // Legs and boots.
  const int zancada = std::array<int, 4>{2, 0, -2, 0}[paso & 3];
  const int cintura = 37;
  caja(cx - 5 + zancada, cintura, 4, h - cintura, oscuro(UNIFORME));
  caja(cx + 2 - zancada, cintura, 4, h - cintura, oscuro(UNIFORME));
  caja(cx - 6 + zancada, h - 2, 5, 2, OJO);
  caja(cx + 2 - zancada, h - 2, 5, 2, OJO);
  // Body, belt and arms.
  caja(cx - 6, ALTO_CABEZA, 13, cintura - ALTO_CABEZA, UNIFORME);
  marco(img, x0 + cx - 6, y0 + ALTO_CABEZA, 13, cintura - ALTO_CABEZA, oscuro(UNIFORME));
  caja(cx - 6, cintura - 2, 13, 2, OJO);
  const int brazo = std::array<int, 4>{0, 1, 0, -1}[paso & 3];
  caja(cx - 8, ALTO_CABEZA + 1 + brazo, 2, 12, UNIFORME);
  caja(cx + 7, ALTO_CABEZA + 1 - brazo, 2, 12, UNIFORME);
  px(cx - 8, ALTO_CABEZA + 13 + brazo, CARA);
  px(cx + 8, ALTO_CABEZA + 13 - brazo, CARA);
  if (m != mira::espalda)
    rotulo(img, sf::IntRect(x0 + cx - 5, y0 + ALTO_CABEZA + 2, 11, cintura - ALTO_CABEZA - 5), "S",
           claro(claro(UNIFORME)));
  // Head: the helmet over the face.
  caja(CARA_X0, CARA_Y0, CARA_X1 - CARA_X0 + 1, CARA_Y1 - CARA_Y0 + 1,
       m == mira::espalda ? oscuro(CARA) : CARA);
  caja(CARA_X0 - 1, 0, CARA_X1 - CARA_X0 + 3, CARA_Y0 + 1, CASCO);
  caja(CARA_X0 - 2, CARA_Y0, CARA_X1 - CARA_X0 + 5, 1, oscuro(CASCO));
  switch (m) {
    case mira::frente:
      caja(9, FILA_OJOS, 2, 1, OJO);
      caja(14, FILA_OJOS, 2, 1, OJO);
      px(12, 12, oscuro(CARA));
      caja(10, FILA_BOCA, 5, 1, LABIO);
      break;
    case mira::dcha:
      caja(14, FILA_OJOS, 2, 1, OJO);
      px(CARA_X1 + 1, 12, CARA);
      caja(14, FILA_BOCA, 3, 1, LABIO);
      break;
    case mira::izda:
      caja(9, FILA_OJOS, 2, 1, OJO);
      px(CARA_X0 - 1, 12, CARA);
      caja(8, FILA_BOCA, 3, 1, LABIO);
      break;
    case mira::espalda:
      break;
  }
}

void pinta_soldado(sf::Image& img, const encargo& en) {
  const texturas::pieza& p = en.pieza;
  const int w = p.cuadro_ancho > 0 ? p.cuadro_ancho : p.ancho;
  const int h = p.cuadro_alto > 0 ? p.cuadro_alto : p.alto;
  for (int k = 0; k < p.cuadros; ++k) soldado(img, k * w, 0, w, h, mira_de(p.funcion), k);
}

const pintor_de soldado_frente("soldado_frente.png", pinta_soldado);
const pintor_de soldado_espalda("soldado_espalda.png", pinta_soldado);
const pintor_de soldado_vista_dcha("soldado_vista_dcha.png", pinta_soldado);
const pintor_de soldado_vista_izda("soldado_vista_izda.png", pinta_soldado);
const pintor_de soldado_arriba("soldado_arriba.png", pinta_soldado);
const pintor_de soldado_abajo("soldado_abajo.png", pinta_soldado);
const pintor_de soldado_dcha("soldado_dcha.png", pinta_soldado);

// The television guard's mouths, 9 x 4 each, laid over his frame at (8, 14):
// shut, half open, open, shouting. The face under them is covered whole.
void pinta_bocas(sf::Image& img, const encargo&) {
  for (int k = 0; k < 4; ++k) {
    const int x = k * 9;
    rectangulo(img, x, 0, 9, 4, CARA);
    switch (k) {
      case 0:
        rectangulo(img, x + 2, 1, 5, 1, LABIO);
        break;
      case 1:
        rectangulo(img, x + 2, 1, 5, 2, LABIO);
        rectangulo(img, x + 3, 1, 3, 1, OJO);
        break;
      case 2:
        rectangulo(img, x + 2, 0, 5, 4, LABIO);
        rectangulo(img, x + 3, 1, 3, 2, OJO);
        rectangulo(img, x + 3, 2, 3, 1, LENGUA);
        break;
      default:
        rectangulo(img, x + 1, 0, 7, 4, LABIO);
        rectangulo(img, x + 2, 0, 5, 4, OJO);
        rectangulo(img, x + 3, 3, 3, 1, LENGUA);
        break;
    }
  }
}
const pintor_de bocas_tv("soldado_tv_enfadado.png", pinta_bocas);

// The thirsty guard's eight 12 x 6 patches, laid over his frame at (7, 10):
// his mouth opens and his tongue runs along his lips and back.
void pinta_sed(sf::Image& img, const encargo&) {
  for (int k = 0; k < 8; ++k) {
    const int x = k * 12;
    const int fila_boca = FILA_BOCA - 10;
    rectangulo(img, x + 1, fila_boca - 1, 10, 2, CARA);
    const int abre = k < 4 ? k : 7 - k;
    rectangulo(img, x + 3, fila_boca - abre / 2, 5, 1 + abre / 2, LABIO);
    const int lengua = k < 4 ? 3 + k : 10 - k;
    rectangulo(img, x + lengua, fila_boca - 1, 2, 1, LENGUA);
  }
}
const pintor_de sed("soldado_sed.png", pinta_sed);

// The boss's two thought bubbles (68 x 42), and below them the two 10 x 3
// patches that close his eyes while he blinks (laid over his eyes, rows 8-10).
void pinta_pensamiento(sf::Image& img, const encargo&) {
  const char* texto[] = {"¿DVD...?", "ZZZ..."};
  for (int k = 0; k < 2; ++k) {
    const int x = k * 68;
    elipse(img, x + 34, 16, 32, 14, paleta(0, 0, 0));
    elipse(img, x + 34, 16, 31, 13, paleta(3, 3, 3));
    rotulo(img, sf::IntRect(x, 6, 68, 20), texto[k], paleta(0, 0, 1));
    elipse(img, x + 50, 33, 3, 2, paleta(3, 3, 3));
    elipse(img, x + 58, 39, 2, 1, paleta(3, 3, 3));
  }
  // Half shut: the lids come down over the eyes; shut: a line.
  for (int k = 0; k < 2; ++k) {
    const int x = k * 10;
    rectangulo(img, x, 42, 10, 3, CARA);
    for (int ojo : {2, 7}) {
      if (k == 0) {
        rectangulo(img, x + ojo - 1, 42, 4, 1, oscuro(CARA));
        rectangulo(img, x + ojo, 43, 2, 1, OJO);
      } else {
        rectangulo(img, x + ojo - 1, 43, 4, 1, OJO);
      }
    }
  }
}
const pintor_de pensamiento("pensamiento_solitario.png", pinta_pensamiento);

// The floor button: a plate with the red button up, then pressed and lit.
// Both frames are solid over the same rectangle, so whoever stands on it
// keeps touching it when it goes down.
void pinta_pulsador(sf::Image& img, const encargo& en) {
  const int w = en.pieza.cuadro_ancho, h = en.pieza.cuadro_alto;
  for (int k = 0; k < 2; ++k) {
    const int x = k * w;
    rectangulo(img, x, 0, w, h, paleta(1, 1, 1));
    marco(img, x, 0, w, h, paleta(0, 0, 0));
    const int alto_boton = k == 0 ? h - 3 : 3;
    rectangulo(img, x + 6, h - 2 - alto_boton, w - 12, alto_boton,
               k == 0 ? paleta(2, 0, 0) : paleta(3, 1, 1));
    rectangulo(img, x + 7, h - 2 - alto_boton, w - 14, 1, paleta(3, 2, 2));
  }
}
const pintor_de pulsador("pulsador.png", pinta_pulsador);

}  // namespace
