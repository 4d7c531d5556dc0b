#pragma once
// The world's placeholder pictures: what the background and the walkable mask
// share (the rooms, their floors, the mask itself), and the passes that draw
// the background from the game's tables: doors, stairs, furniture under the
// items, the hotspots, and the captions that say what each thing is.
#include <SFML/Graphics/Image.hpp>

#include <span>
#include <string>
#include <vector>

#include "mundo/mapa.h"

namespace generador::mundo {

// A box of world pixels, right and bottom excluded.
struct caja {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int ancho() const { return x1 - x0; }
  int alto() const { return y1 - y0; }
  bool contiene(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  bool contiene(const caja& o) const {
    return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
  }
  bool corta(const caja& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  caja crece(int n) const { return {x0 - n, y0 - n, x1 + n, y1 + n}; }
};
caja caja_de(float x, float y, float ancho, float alto);

// A floor: where the characters of one view walk.
struct suelo {
  int vista;
  caja c;
};
std::span<const suelo> suelos();

// The walkable-area mask, one flag per world pixel: the floors less, around
// every door's and stairs' arrival point, whatever another view's floor has
// within reach of it.
class mascara {
 public:
  mascara();
  bool transitable(int x, int y) const {
    return x >= 0 && y >= 0 && x < ANCHO_MUNDO && y < ALTO_MUNDO &&
           pixeles_[static_cast<std::size_t>(y) * ANCHO_MUNDO + x];
  }

 private:
  std::vector<bool> pixeles_;
};
const mascara& la_mascara();

// The rooms.
caja caja_de_vista(int vista);
// The part of a view the player sees in play: all of it but the bottom rows
// under the interface band (and, for the exit, the band it shares with the
// rooms above).
caja visible_de_vista(int vista);
// The view that holds a point; 0 for none (views 10 and 11 take their band
// shared with the exit).
int vista_de(int x, int y);
// Its name as the game's signs give it.
std::string nombre_de_vista(int vista);
sf::Color pared_de(int vista);

// Colours shared by the passes.
sf::Color mezcla(sf::Color a, sf::Color b, int por_ciento_de_b);
inline const sf::Color MADERA{120, 82, 46};
inline const sf::Color METAL{128, 134, 142};

// Writes the captions where nothing else is: every thing drawn is first
// marked as taken, then each caption goes next to its thing, inside the part
// of its view that the player sees, and over no thing and no other caption;
// the plates are written last, over the lines that lead to them.
class rotulador {
 public:
  enum class estilo { objeto, puerta, sala, planta };

  explicit rotulador(sf::Image& img) : img_(img) {}
  void ocupa(const caja& c) { ocupadas_.push_back(c); }
  // Lines of text next to the box (above, below, to a side or a little
  // further with a line back to it). Returns where it went.
  caja rotula(const std::vector<std::string>& lineas, const caja& junto_a, int vista, estilo e);
  // A plate in a corner of the box (the room's name).
  caja en_esquina(const std::string& texto, const caja& zona, int vista);
  // Writes the plates, over every line that leads to one.
  void termina();

 private:
  struct placa {
    caja c;
    std::vector<std::string> lineas;
    estilo e;
  };
  bool libre(const caja& c, int vista) const;
  void pinta(const caja& c, const std::vector<std::string>& lineas, estilo e);
  void escribe(const caja& c, const std::vector<std::string>& lineas, estilo e);

  sf::Image& img_;
  std::vector<caja> ocupadas_;
  std::vector<placa> pendientes_;
};

// The passes, in the order the background draws them. Each first marks what
// it draws (marca_*), so that no caption covers anything; then draws.
void marca_puertas(rotulador& r);
void marca_escaleras(rotulador& r);
void marca_soportes(rotulador& r);
void marca_comentarios(rotulador& r);
void pinta_escaleras(sf::Image& img, rotulador& r);
void pinta_reja_intercambio(sf::Image& img, rotulador& r);
void pinta_soportes(sf::Image& img);
void pinta_puertas(sf::Image& img, rotulador& r);
void pinta_comentarios(sf::Image& img, rotulador& r);
// The screens of the opening: the intro's night (view 26) and the two opening
// screens (views 27 and 28).
void pinta_pantallas(sf::Image& img);

}  // namespace generador::mundo
