// Pictures of the close-ups, the repairs and the views down the shaft: the
// cheese before and after the poison (the poisoned one on the key colour the
// game cuts away, so that only the bottle and the poison's stream show over
// the plain cheese), the baby bottle with its number under the magnifying
// glass, the glass's rim matching the lens the game draws, the heap of earth
// with the marker and the two planks the shovel leaves, the rope lowered with
// the magnet and raised with the screwdriver, the repair ladder standing and
// folded, the three broken pipes with their mended frame, and the characters'
// poses of these scenes.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"
#include "motor/texturas.h"
#include "mundo/puertas.h"

namespace {

using namespace generador;
using texturas::pieza;

constexpr int ANCHO = 320;
constexpr int ALTO_QUESO = 172;

// ---------------------------------------------------------------------------
// The cheese.

// The colour the game makes transparent in the poisoned picture.
const sf::Color CLAVE(0, 0, 170);
// Where the poison's stream falls (the game shows it growing down from here)
// and where the bottle's spout ends, on the cheese's picture.
constexpr int X_CHORRO = 123;
constexpr int Y_CHORRO = 45;
constexpr int ALTO_CHORRO = 29;
constexpr int X_PICO = 123;
constexpr int Y_PICO = 40;

// A wedge of cheese with its holes, its top edge at y, on a plate.
void queso(sf::Image& img, int y, bool envenenado) {
  elipse(img, 160, y + 62, 90, 12, paleta(2, 2, 2));
  elipse(img, 160, y + 60, 84, 9, paleta(3, 3, 3));
  const sf::Color amarillo = paleta(3, 3, 1), borde = paleta(2, 2, 0);
  for (int f = 0; f < 54; ++f) {
    // The wedge widens downwards from its tip on the left.
    const int izquierda = 90 + std::max(0, 40 - f * 2);
    rectangulo(img, izquierda, y + f, 220 - izquierda, 1, f < 6 ? claro(amarillo) : amarillo);
    punto(img, izquierda, y + f, borde);
    punto(img, 219, y + f, borde);
  }
  rectangulo(img, 90, y + 53, 130, 1, borde);
  for (const sf::Vector2i h : {sf::Vector2i(150, 20), {182, 32}, {200, 14}, {128, 40}, {170, 44}})
    elipse(img, h.x, y + h.y, 5, 4, borde);
  if (!envenenado) return;
  // The poison soaks in where the stream lands, and drips down its side.
  const sf::Color verde = paleta(1, 3, 0);
  elipse(img, X_CHORRO + 10, y + 4, 18, 5, verde);
  for (const sf::Vector2i g : {sf::Vector2i(118, 10), {142, 14}, {126, 22}})
    rectangulo(img, g.x, y + g.y - 6, 3, 8, verde);
}

void rotulo_abajo(sf::Image& img, const std::string& texto, sf::Color c) {
  parrafo(img, sf::IntRect(0, ALTO_QUESO - 24, ANCHO, 20), {texto}, c);
}

// The plain cheese: the close-up's ground, and the picture of picking it up.
void pinta_queso(sf::Image& img, const encargo&) {
  img.create(ANCHO, ALTO_QUESO, sf::Color::Transparent);
  rectangulo(img, 0, 0, ANCHO, ALTO_QUESO, paleta(2, 3, 3));
  marco(img, 0, 0, ANCHO, ALTO_QUESO, paleta(1, 1, 2));
  queso(img, Y_CHORRO + ALTO_CHORRO + 1, false);
  rotulo_abajo(img, "UN TROZO DE QUESO", paleta(3, 3, 3));
}

// The poison bottle lying on its side, its spout at the right end.
void botella_veneno(sf::Image& img) {
  const sf::Color vidrio = paleta(2, 0, 2), tapon = paleta(1, 1, 1);
  elipse(img, 60, Y_PICO, 38, 22, vidrio);
  rectangulo(img, 96, Y_PICO - 6, 22, 12, vidrio);
  rectangulo(img, 116, Y_PICO - 3, X_PICO - 116, 6, tapon);
  // Its label with a skull.
  rectangulo(img, 38, Y_PICO - 12, 44, 24, paleta(3, 3, 3));
  elipse(img, 50, Y_PICO - 2, 5, 5, paleta(0, 0, 0));
  punto(img, 48, Y_PICO - 3, paleta(3, 3, 3));
  punto(img, 52, Y_PICO - 3, paleta(3, 3, 3));
  rotulo(img, sf::IntRect(56, Y_PICO - 10, 26, 20), "VEN", paleta(3, 0, 0));
}

// The poisoned cheese: the bottle above it pouring, on the key colour.
void pinta_queso_envenenado(sf::Image& img, const encargo&) {
  img.create(ANCHO, ALTO_QUESO, CLAVE);
  botella_veneno(img);
  // The stream, inside the strip the game lets grow.
  rectangulo(img, X_CHORRO + 5, Y_CHORRO, 6, ALTO_CHORRO, paleta(1, 3, 0));
  rectangulo(img, X_CHORRO + 7, Y_CHORRO, 2, ALTO_CHORRO, paleta(2, 3, 1));
  queso(img, Y_CHORRO + ALTO_CHORRO + 1, true);
  rotulo_abajo(img, "QUESO ENVENENADO", paleta(1, 3, 0));
}

// ---------------------------------------------------------------------------
// The bottle under the glass.

// The lens's path over the picture ends here; the number waits under it.
constexpr int X_NUMERO = 184;
constexpr int Y_NUMERO = 127;

void pinta_biberon(sf::Image& img, const encargo&) {
  rectangulo(img, 0, 0, ANCHO, 200, paleta(2, 2, 3));
  // The bottle lying across the picture, its teat on the right.
  const sf::Color plastico = paleta(3, 3, 3), rosca = paleta(3, 2, 2);
  rectangulo(img, 20, 100, 210, 66, plastico);
  marco(img, 20, 100, 210, 66, paleta(1, 1, 2));
  rectangulo(img, 230, 106, 18, 54, rosca);
  elipse(img, 268, 133, 22, 14, paleta(3, 2, 1));
  // Its millilitre marks along the lens's way, finer than the eye can read.
  for (int k = 0; k < 10; ++k) {
    const int x = 40 + k * 18;
    rectangulo(img, x, 150 - (k % 2) * 3, 1, 8 + (k % 2) * 3, paleta(0, 0, 2));
    if (k % 2)
      letras::escribe(img, x - 6, 160 - letras::SOBRE_LINEA, std::to_string(25 * (k + 1)),
                      paleta(0, 0, 2));
  }
  rotulo(img, sf::IntRect(20, 102, 120, 16), "BIBERON", paleta(0, 0, 1));
  // The number printed small where the glass stops.
  const std::string n = std::to_string(puertas::CODIGO_PUERTA_10);
  const int w = letras::ancho(n);
  rectangulo(img, X_NUMERO - w / 2 - 2, Y_NUMERO - 5, w + 4, 11, paleta(3, 3, 2));
  letras::escribe(img, X_NUMERO - w / 2, Y_NUMERO - 4 - letras::SOBRE_LINEA, n, paleta(3, 0, 0));
  parrafo(img, sf::IntRect(0, 10, ANCHO, 24), {"EXAMINO EL BIBERÓN CON LA LUPA"}, paleta(3, 3, 3));
}

// The glass's rim round (58, 70), where the game draws the lens (about 47
// across and 58 down from its centre), and the handle.
void pinta_lupa(sf::Image& img, const encargo&) {
  const int cx = 58, cy = 70;
  const sf::Color aro = paleta(1, 1, 1);
  elipse(img, cx, cy, 52, 62, aro);
  elipse(img, cx, cy, 48, 59, sf::Color::Transparent);
  for (int y = -59; y <= 59; ++y)
    for (int x = -48; x <= 48; ++x)
      if (static_cast<float>(x * x) / (48.f * 48.f) + static_cast<float>(y * y) / (59.f * 59.f) <=
          1.f)
        img.setPixel(static_cast<unsigned>(cx + x), static_cast<unsigned>(cy + y),
                     sf::Color::Transparent);
  for (int d = -3; d <= 3; ++d) linea(img, 96 + d, 118, 140 + d, 144, paleta(2, 1, 0));
  rotulo(img, sf::IntRect(104, 124, 30, 10), "LUPA", paleta(3, 3, 3));
}

// ---------------------------------------------------------------------------
// The heap of earth.

// The marker the shovel stops at, in rows 31 to 49, and the planks it leaves
// in the rows below 50, as the dig reads them.
constexpr int COLUMNA_MARCA = 12;
const sf::Color MARCA(170, 0, 0);

bool en_tabla(int x, int y) {
  if (y <= 50 || x > 25) return false;
  const int d = x + (y - 51) / 3 - 9;
  return (d >= -1 && d <= 1) || (d >= 11 && d <= 13);
}

void pinta_tierra(sf::Image& img, const encargo&) {
  const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
  const sf::Color tierra = paleta(2, 1, 0), oscura = paleta(1, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A mound: a half ellipse resting on the bottom row.
      const float dx = (static_cast<float>(x) + 0.5f - w / 2.f) / (w / 2.f);
      const float dy = (static_cast<float>(h - y) - 0.5f) / static_cast<float>(h);
      if (dx * dx + dy * dy > 1.f) continue;
      const bool grumo = ((x * 7 + y * 13) % 17) == 0;
      img.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), grumo ? oscura : tierra);
    }
  // A stone buried on the left, outlined by the marker, and two planks.
  for (int y = 31; y <= 50; ++y) {
    for (int x = 0; x <= COLUMNA_MARCA + 1; ++x)
      if (img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a != 0)
        img.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), paleta(2, 2, 2));
    if (y <= 49 && img.getPixel(COLUMNA_MARCA, static_cast<unsigned>(y)).a != 0)
      img.setPixel(COLUMNA_MARCA, static_cast<unsigned>(y), MARCA);
  }
  for (int y = 51; y < h; ++y)
    for (int x = 0; x <= 25; ++x)
      if (en_tabla(x, y) && img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a)
        img.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), paleta(3, 2, 1));
  rotulo(img, sf::IntRect(30, 30, w - 50, 20), "TIERRA", paleta(0, 0, 0));
}

// ---------------------------------------------------------------------------
// The shaft: the rope coming down with the magnet, and going up with the
// screwdriver on it.

void iman(sf::Image& img, int x, int y) {
  const sf::Color rojo = paleta(3, 0, 0);
  rectangulo(img, x + 1, y, 9, 3, rojo);
  rectangulo(img, x + 1, y + 3, 3, 5, rojo);
  rectangulo(img, x + 7, y + 3, 3, 5, rojo);
  rectangulo(img, x + 1, y + 7, 3, 1, paleta(3, 3, 3));
  rectangulo(img, x + 7, y + 7, 3, 1, paleta(3, 3, 3));
}

void cuerda(sf::Image& img, const pieza& p, bool bajando) {
  for (int k = 0; k < p.cuadros; ++k) {
    const int x = k * p.cuadro_ancho;
    const int n = bajando ? k + 1 : p.cuadros - k;
    const int largo = std::max(10, n * (p.cuadro_alto - 12) / p.cuadros);
    rectangulo(img, x + 5, 0, 1, largo, paleta(3, 3, 2));
    iman(img, x, largo);
    if (!bajando) {
      // The screwdriver hanging from the magnet: its shaft, then its handle.
      rectangulo(img, x + 4, largo + 8, 3, 1, paleta(2, 2, 2));
      rectangulo(img, x + 5, largo + 8, 1, 3, paleta(2, 2, 2));
      rectangulo(img, x + 4, largo + 11, 3, 1, paleta(3, 3, 0));
    }
  }
}

void pinta_bajo_iman(sf::Image& img, const encargo& en) {
  cuerda(img, en.pieza, true);
}
void pinta_subo_destornillador(sf::Image& img, const encargo& en) {
  cuerda(img, en.pieza, false);
}

// ---------------------------------------------------------------------------
// The repair.

// Frame 0 the ladder standing open in its corner; frame 1 folded, as it is
// carried and set up under a leak. Its feet on the bottom row.
void pinta_escalera(sf::Image& img, const encargo& en) {
  const pieza& p = en.pieza;
  const sf::Color madera = paleta(3, 2, 0), travesano = paleta(2, 1, 0);
  for (int k = 0; k < p.cuadros; ++k) {
    const int x0 = k * p.cuadro_ancho;
    const int ancho = k == 0 ? p.cuadro_ancho - 4 : 10;
    const int izquierda = x0 + (p.cuadro_ancho - ancho) / 2;
    rectangulo(img, izquierda, 0, 2, p.cuadro_alto, madera);
    rectangulo(img, izquierda + ancho - 2, 0, 2, p.cuadro_alto, madera);
    for (int y = 5; y < p.cuadro_alto; y += 10) rectangulo(img, izquierda, y, ancho, 2, travesano);
    if (k == 1) {
      // The hinge at the top and the strap that holds it folded.
      rectangulo(img, izquierda - 1, 0, ancho + 2, 3, paleta(1, 1, 1));
      rectangulo(img, izquierda, p.cuadro_alto / 2, ancho, 3, paleta(3, 0, 0));
    }
    rotulo(img, sf::IntRect(x0, 1, p.cuadro_ancho, 9), k == 0 ? "ESC" : "", paleta(0, 0, 0));
  }
}

// Frame 0 broken: the pipe with its gap and the water coming out; frame 1
// mended: a new section (the spare's colour) in the gap.
void pinta_tubo_roto(sf::Image& img, const encargo& en) {
  const pieza& p = en.pieza;
  const int w = p.cuadro_ancho, h = p.cuadro_alto;
  const int grueso = std::max(3, h / 2);
  const int y0 = (h - grueso) / 2;
  const int hueco = w / 3;
  const int x_hueco = (w - hueco) / 2;
  for (int k = 0; k < p.cuadros; ++k) {
    const int x0 = k * w;
    rectangulo(img, x0, y0, w, grueso, paleta(2, 2, 2));
    rectangulo(img, x0, y0, w, 1, paleta(3, 3, 3));
    if (k == 0) {
      rectangulo(img, x0 + x_hueco, y0, hueco, grueso, sf::Color::Transparent);
      rectangulo(img, x0 + x_hueco + hueco / 2 - 1, y0 + grueso - 1, 2, h - y0 - grueso + 1,
                 paleta(1, 2, 3));
    } else {
      rectangulo(img, x0 + x_hueco - 1, y0 - 1, hueco + 2, grueso + 2, paleta(3, 2, 0));
    }
  }
}

// ---------------------------------------------------------------------------
// The characters' poses of these scenes, each with its feet where the game
// puts the pose's origin and its hand where the scene wants it.

struct punto_mano {
  float x, y;
};

punto_mano mezcla(punto_mano a, punto_mano b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

postura en(punto_mano m, bool izquierda, float agacha = 0.f,
           sf::Color objeto = sf::Color::Transparent) {
  postura p;
  p.mano_x = static_cast<int>(std::lround(m.x));
  p.mano_y = static_cast<int>(std::lround(m.y));
  p.izquierda = izquierda;
  p.agacha = agacha;
  p.objeto = objeto;
  return p;
}

// Digging towards the right, 24 cells a stroke: the shovel goes up behind,
// comes down into the heap at cell 10 (the shovel's sound), throws the earth
// and comes back. Melonia's row, then Pistacho's.
struct palada {
  punto_mano mano;
  float angulo;  // of the shovel, from the hand to its blade
  float agacha;
};
palada palada_en(int c) {
  const palada reposo{{14, -22}, 0.9f, 0.1f}, arriba{{2, -38}, -2.2f, 0.f},
      clavada{{22, -12}, 1.3f, 0.4f}, lanzada{{18, -32}, -0.5f, 0.1f};
  const auto entre = [](palada a, palada b, float t) {
    return palada{mezcla(a.mano, b.mano, t), a.angulo + (b.angulo - a.angulo) * t,
                  a.agacha + (b.agacha - a.agacha) * t};
  };
  const float k = static_cast<float>(c);
  if (c < 10) return entre(reposo, arriba, k / 10.f);
  if (c < 14) return entre(arriba, clavada, (k - 10.f) / 4.f);
  if (c < 19) return entre(clavada, lanzada, (k - 14.f) / 5.f);
  return entre(lanzada, reposo, (k - 19.f) / 5.f);
}

void pinta_excavan(sf::Image& img, const encargo& en_) {
  por_celdas(img, *en_.entrada, 12, 54, [](sf::Image& i, int x, int y, int c, int f) {
    const palada p = palada_en(c);
    figura_posada(i, x, y, f == 0 ? MELONIA : PISTACHO, en(p.mano, false, p.agacha));
    const sf::Vector2f mano(static_cast<float>(x) + p.mano.x, static_cast<float>(y) + p.mano.y);
    const sf::Vector2f pala = mano + 18.f * sf::Vector2f(std::cos(p.angulo), std::sin(p.angulo));
    trazo(i, mano, pala, 1, paleta(2, 1, 0));
    trazo(i, pala, pala + 4.f * sf::Vector2f(std::cos(p.angulo), std::sin(p.angulo)), 3,
          paleta(2, 2, 2));
  });
}

// Pulling a lace out of a sneaker, bent low: reaching, gripping, pulling up
// to the hand point. Rows: Melonia to her right, to her left, then Pistacho.
void pinta_sacan_cordones(sf::Image& img, const encargo& en_) {
  por_celdas(img, *en_.entrada, 22, 37, [](sf::Image& i, int x, int y, int c, int f) {
    static constexpr punto_mano manos[] = {{18, -8}, {20, -11}, {13, -18}};
    const float lado = f % 2 == 0 ? 1.f : -1.f;
    const punto_mano m{manos[c].x * lado, manos[c].y};
    figura_posada(i, x, y, f < 2 ? MELONIA : PISTACHO,
                  en(m, lado < 0.f, 0.75f, c == 2 ? paleta(3, 3, 3) : sf::Color::Transparent));
  });
}

// Kneeling at the floor grating with the hand mirror, facing left: nineteen
// cells going down, the last held while looking. Pistacho's row, then Melonia's.
void pinta_espejo_reja(sf::Image& img, const encargo& en_) {
  por_celdas(img, *en_.entrada, 27, 80, [](sf::Image& i, int x, int y, int c, int f) {
    const float t = std::min(1.f, static_cast<float>(c) / 14.f);
    const punto_mano m = mezcla({-10, -26}, {-16, -3}, t);
    figura_posada(i, x, y, f == 0 ? PISTACHO : MELONIA, en(m, true, 0.9f * t, paleta(2, 3, 3)));
  });
}

// Sheets read as they are: one pose a cell of w x 54, feet at (pie, 54),
// facing right.
void poses_de_pie(sf::Image& img, int w, int pie, const figura& f,
                  std::initializer_list<postura> poses) {
  int k = 0;
  for (const postura& p : poses) figura_posada(img, k++ * w + pie, 54, f, p);
}

const sf::Color AURICULAR = paleta(0, 0, 0);
const sf::Color MONEDA = paleta(3, 3, 0);
const sf::Color MANDO = paleta(1, 1, 1);

// The disguised rescuer reaching up to the landing telephone and lifting its
// handset to his ear.
void pinta_telefono(sf::Image& img, const encargo&) {
  poses_de_pie(img, 46, 12, DISFRAZADO,
               {en({10, -26}, false), en({16, -36}, false), en({20, -42}, false, 0.f, AURICULAR),
                en({7, -46}, false, 0.f, AURICULAR)});
}

// The rescuer paying at the drinks machine (the game shows it mirrored, facing
// the machine): the coin up to the slot, in, and the hand back.
void pinta_paga_agua(sf::Image& img, const encargo&) {
  poses_de_pie(img, 46, 12, BASTOLFO,
               {en({8, -26}, false, 0.f, MONEDA), en({14, -30}, false, 0.f, MONEDA),
                en({20, -34}, false, 0.f, MONEDA), en({20, -34}, false), en({12, -28}, false)});
}

// The disguised rescuer pointing the remote, or feeding a coin to a machine.
void pinta_mando(sf::Image& img, const encargo& en_) {
  por_celdas(img, *en_.entrada, 9, 54, [](sf::Image& i, int x, int y, int c, int) {
    static constexpr punto_mano manos[] = {{10, -26}, {16, -32}, {20, -36}};
    figura_posada(i, x, y, DISFRAZADO, en(manos[c], false, 0.f, MANDO));
  });
}
void pinta_moneda(sf::Image& img, const encargo& en_) {
  por_celdas(img, *en_.entrada, 9, 54, [](sf::Image& i, int x, int y, int c, int) {
    static constexpr punto_mano manos[] = {{10, -28}, {16, -33}, {20, -35}};
    figura_posada(i, x, y, DISFRAZADO,
                  en(manos[c], false, 0.f, c < 2 ? MONEDA : sf::Color::Transparent));
  });
}

// The cactus: reaching out to it, pricked (the hand jumps), the arm flung
// back, then the hand shaken twice.
void pinta_cactus(sf::Image& img, const encargo& en_) {
  const int w = en_.pieza.cuadro_ancho;
  const punto_mano manos[] = {{10, -40}, {14, -44}, {-2, -48}, {4, -30}, {8, -34}};
  for (int k = 0; k < en_.pieza.cuadros; ++k) {
    const punto_mano m = manos[std::min(k, 4)];
    figura_posada(img, k * w + 16, en_.pieza.cuadro_alto, BASTOLFO, en(m, false));
    if (k == 1) {
      // The prick: a red star at the fingertip.
      const int px = k * w + 16 + static_cast<int>(m.x),
                py = en_.pieza.cuadro_alto + static_cast<int>(m.y);
      linea(img, px - 2, py - 2, px + 2, py + 2, paleta(3, 0, 0));
      linea(img, px - 2, py + 2, px + 2, py - 2, paleta(3, 0, 0));
    }
  }
}

const pintor_de queso_recogida("queso_recogida_ilustrado.png", pinta_queso);
const pintor_de queso_envenenado("queso_envenenado_ilustrado.png", pinta_queso_envenenado);
const pintor_de biberon("biberon_examen.png", pinta_biberon);
const pintor_de lupa("lupa_examen.png", pinta_lupa);
const pintor_de monton("tierra.png", pinta_tierra);
const pintor_de bajo("bajo_iman.png", pinta_bajo_iman);
const pintor_de subo("subo_destornillador.png", pinta_subo_destornillador);
const pintor_de escalera("escalera_reparacion.png", pinta_escalera);
const pintor_de roto_1("tubo_1_roto.png", pinta_tubo_roto);
const pintor_de roto_2("tubo_2_roto.png", pinta_tubo_roto);
const pintor_de roto_3("tubo_3_roto.png", pinta_tubo_roto);
const pintor_de excavan("personajes_excavan.png", pinta_excavan);
const pintor_de cordones("personajes_sacan_cordones.png", pinta_sacan_cordones);
const pintor_de espejo_reja("personajes_espejo_reja.png", pinta_espejo_reja);
const pintor_de telefono("telefono_rellano_poses.png", pinta_telefono);
const pintor_de paga_agua("bastolfo_paga_agua.png", pinta_paga_agua);
const pintor_de mando("personajes_pulsan_mando_tv.png", pinta_mando);
const pintor_de moneda("personajes_insertan_moneda.png", pinta_moneda);
const pintor_de cactus("bastolfo_pinchazo_cactus.png", pinta_cactus);

}  // namespace
