#pragma once
// Drawing for the placeholder art: a few primitives over sf::Image, the stock
// figures (people, animals), labels, and the registry of painters by file name
// through which any family can take over the picture of one pack image.
//
// The game reads alpha as shape: a pixel with alpha above 0 is solid for
// clicks, hovering, overlaps and hazards. Painters start from a transparent
// image and paint only the figure.
#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <string>
#include <vector>

#include "motor/texturas.h"

namespace generador {

// Colours of the 4-level palette: each channel level 0..3 is 0, 85, 170, 255.
sf::Color paleta(int r, int g, int b, int a = 3);
sf::Color oscuro(sf::Color c);
sf::Color claro(sf::Color c);

void rectangulo(sf::Image& i, int x, int y, int w, int h, sf::Color c);
void marco(sf::Image& i, int x, int y, int w, int h, sf::Color c);
void elipse(sf::Image& i, int cx, int cy, int rx, int ry, sf::Color c);
void linea(sf::Image& i, int x0, int y0, int x1, int y1, sf::Color c);
void punto(sf::Image& i, int x, int y, sf::Color c);

// Writes the text centred in the rectangle when it fits (at the largest scale
// up to escala_maxima that fits); returns whether it did.
bool rotulo(sf::Image& i, sf::IntRect caja, const std::string& texto, sf::Color c,
            int escala_maxima = 1);
// Text lines centred in the rectangle, with a dark shadow under the letters.
void parrafo(sf::Image& i, sf::IntRect caja, const std::vector<std::string>& lineas, sf::Color c);

// The stock figures.
enum class pose : int { frente, espalda, dcha, izda, trepar };
struct figura {
  sf::Color color;      // clothes: one colour per character
  std::string inicial;  // drawn on the chest where it fits
};
// Who is who: one colour per character, the same in every picture.
extern const figura BASTOLFO;
extern const figura DISFRAZADO;
extern const figura MELONIA;
extern const figura PISTACHO;
extern const figura SOLDADO;
sf::Color piel();

// A person standing in the box, feet on its bottom row; paso moves the legs
// (walking frames) and the arms (climbing, actions).
void persona(sf::Image& i, sf::IntRect caja, const figura& f, pose p, int paso);
// Who is who: one colour per character (the rescuer also in disguise), and the guards.
extern const figura BASTOLFO;
extern const figura DISFRAZADO;
extern const figura MELONIA;
extern const figura PISTACHO;
extern const figura SOLDADO;
void gato(sf::Image& i, sf::IntRect caja, pose p, int paso);
void rata(sf::Image& i, sf::IntRect caja, bool dcha, int paso);
void murcielago(sf::Image& i, sf::IntRect caja, int paso);

// A pose: how far the figure crouches (0 standing, 1 squatting), where its
// hand is from its feet in pixels, and which way it faces.
struct postura {
  float agacha = 0.f;
  int mano_x = 0;
  int mano_y = -26;
  bool izquierda = true;
  // Something held in the hand: its colour, none when transparent.
  sf::Color objeto = sf::Color::Transparent;
};
// A line of squares of the given side from a to b.
void trazo(sf::Image& img, sf::Vector2f a, sf::Vector2f b, int grosor, sf::Color c);
// A figure whose feet stand on the row above (x, y): legs folding as it
// crouches, the body leaning towards where it faces, one arm to the hand and
// the other hanging.
void figura_posada(sf::Image& img, int x, int y, const figura& f, const postura& p);
// Trimmed sheets: each cell's box packed edge to edge; pinta(img, x, y, column,
// row) with the feet of the pose at (pie_x, pie_y) of its box.
void por_celdas(sf::Image& img, const texturas::entrada_textura& e, int pie_x, int pie_y,
                const std::function<void(sf::Image&, int, int, int, int)>& pinta);

// Size of one frame of a catalogue entry as the generator draws it (for the
// pictures whose size the art decides, the size it gives them).
sf::Vector2i tamano_de_cuadro(const texturas::entrada_textura& e);

// One pack image to paint: the table entry it belongs to (null for images
// outside the catalogue) and the file with its shape.
struct encargo {
  const texturas::entrada_textura* entrada = nullptr;
  texturas::pieza pieza;
};

// Paints the image, which comes transparent and with the size the game needs;
// a painter may give it another size only where pieza says any size will do.
using pintor = std::function<void(sf::Image&, const encargo&)>;

// A painter for one file name (as after "texturas/"), taking over from the
// stock picture. Declared as a static object in the family's own source file.
struct pintor_de {
  pintor_de(std::string archivo, pintor p);
};
const pintor* pintor_para(const std::string& archivo);

// An image the game reads that is not in the catalogue (the background, the
// cursor), written with the catalogue's files.
struct imagen_suelta {
  imagen_suelta(std::string archivo, int ancho, int alto, pintor p);
};
struct entrada_suelta {
  std::string archivo;
  int ancho;
  int alto;
  pintor pinta;
};
const std::vector<entrada_suelta>& imagenes_sueltas();

}  // namespace generador
