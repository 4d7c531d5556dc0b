// Captions on the background: small plates of pixel letters put where they
// cover nothing, each next to the thing it names.
#include <algorithm>
#include <string>
#include <vector>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/letras.h"
#include "herramientas/generador/mundo.h"

namespace generador::mundo {

namespace {

// Captions are placed first and drawn later. rotula and en_esquina search for a box that libre
// accepts, and pinta reserves it in ocupadas_ and queues the text; the plates reach the image only
// when termina runs. Since each reservation limits the next search, the order of calls decides
// which caption gets the nearer place.
struct colores {
  sf::Color placa, borde, tinta, segunda;  // segunda: the lines after the first
};

colores colores_de(rotulador::estilo e) {
  switch (e) {
    case rotulador::estilo::objeto:
      return {{22, 22, 30}, {235, 210, 60}, {250, 250, 225}, {250, 250, 225}};
    case rotulador::estilo::puerta:
      return {{18, 48, 26}, {130, 210, 130}, {225, 255, 225}, {255, 185, 110}};
    case rotulador::estilo::sala:
      return {{10, 10, 14}, {10, 10, 14}, {250, 220, 120}, {250, 220, 120}};
    case rotulador::estilo::planta:
      return {{70, 44, 12}, {240, 190, 90}, {255, 230, 170}, {255, 230, 170}};
  }
  return {};
}

// The 4 extra pixels pair with the 2-pixel indent in escribe: a widest line of 30 gives a plate 34
// wide.
sf::Vector2i medida(const std::vector<std::string>& lineas) {
  int w = 0;
  for (const std::string& l : lineas) w = std::max(w, letras::ancho(l));
  return {w + 4, static_cast<int>(lineas.size()) * letras::ALTO_LINEA};
}

int centro(int a, int b) {
  return (a + b) / 2;
}

}  // namespace

bool rotulador::libre(const caja& c, int vista) const {
  if (!visible_de_vista(vista).crece(-1).contiene(c)) return false;
  const caja con_margen = c.crece(1);
  return std::none_of(ocupadas_.begin(), ocupadas_.end(),
                      [&](const caja& o) { return o.corta(con_margen); });
}

void rotulador::pinta(const caja& c, const std::vector<std::string>& lineas, estilo e) {
  ocupadas_.push_back(c);
  pendientes_.push_back({c, lineas, e});
}

// Only the queue is emptied. ocupadas_ keeps its boxes, so later captions still avoid the plates
// drawn here.
void rotulador::termina() {
  for (const auto& [c, lineas, e] : pendientes_) escribe(c, lineas, e);
  pendientes_.clear();
}

void rotulador::escribe(const caja& c, const std::vector<std::string>& lineas, estilo e) {
  const colores k = colores_de(e);
  rectangulo(img_, c.x0, c.y0, c.ancho(), c.alto(), k.placa);
  marco(img_, c.x0, c.y0, c.ancho(), c.alto(), k.borde);
  int y = c.y0;
  for (std::size_t i = 0; i < lineas.size(); ++i, y += letras::ALTO_LINEA)
    letras::escribe(img_, c.x0 + 2, y, lineas[i], i ? k.segunda : k.tinta);
}

// Takes the first free place, so the order of trial is the preference. With a = {100, 50, 120, 90}
// and a 30x10 plate, cx is 95 and the first try is {95, 38, 125, 48}.
caja rotulador::rotula(const std::vector<std::string>& lineas, const caja& a, int vista, estilo e) {
  const sf::Vector2i m = medida(lineas);
  const int w = m.x, h = m.y;
  const int cx = centro(a.x0, a.x1) - w / 2, cy = centro(a.y0, a.y1) - h / 2;
  // Places around the thing, nearest first; a door's sign goes above it first.
  for (int d = 0; d <= 72; d += 3) {
    const caja arriba{cx, a.y0 - 2 - h - d, cx + w, a.y0 - 2 - d};
    const caja abajo{cx, a.y1 + 2 + d, cx + w, a.y1 + 2 + h + d};
    const caja dcha{a.x1 + 2 + d, cy, a.x1 + 2 + d + w, cy + h};
    const caja izda{a.x0 - 2 - w - d, cy, a.x0 - 2 - d, cy + h};
    // At one distance the four centred places come before the slid ones, and all of them before
    // any place 3 pixels farther out.
    std::vector<caja> sitios = {arriba, abajo, dcha, izda};
    // Sliding along the thing's sides too.
    for (int s = 4; s <= 40; s += 6) {
      sitios.push_back({cx - s, arriba.y0, cx - s + w, arriba.y1});
      sitios.push_back({cx + s, arriba.y0, cx + s + w, arriba.y1});
      sitios.push_back({cx - s, abajo.y0, cx - s + w, abajo.y1});
      sitios.push_back({cx + s, abajo.y0, cx + s + w, abajo.y1});
      sitios.push_back({dcha.x0, cy - s, dcha.x1, cy - s + h});
      sitios.push_back({dcha.x0, cy + s, dcha.x1, cy + s + h});
      sitios.push_back({izda.x0, cy - s, izda.x1, cy - s + h});
      sitios.push_back({izda.x0, cy + s, izda.x1, cy + s + h});
    }
    for (const caja& c : sitios) {
      if (!libre(c, vista)) continue;
      // Away from the thing: a line back to it.
      if (!c.crece(3).corta(a)) {
        const int px = std::clamp(centro(c.x0, c.x1), a.x0, a.x1 - 1);
        const int py = std::clamp(centro(c.y0, c.y1), a.y0, a.y1 - 1);
        // Runs from the plate's edge to the point of the thing nearest the plate's centre. In the
        // example above, at d = 3 the plate spans y 35 to 45, giving (110, 44) to (110, 50). It is
        // drawn at once, so plates painted by termina lie over it.
        linea(img_, std::clamp(px, c.x0, c.x1 - 1), std::clamp(py, c.y0, c.y1 - 1), px, py,
              colores_de(e).borde);
      }
      pinta(c, lineas, e);
      return c;
    }
  }
  // Nowhere free: above it, kept inside what the player sees.
  const caja v = visible_de_vista(vista);
  // std::clamp needs its low bound no greater than its high one, so the view must be at least w +
  // 2 wide and h + 2 high. Other plates are not consulted here.
  const int x = std::clamp(cx, v.x0 + 1, v.x1 - 1 - w);
  const int y = std::clamp(a.y0 - 2 - h, v.y0 + 1, v.y1 - 1 - h);
  const caja c{x, y, x + w, y + h};
  pinta(c, lineas, e);
  return c;
}

// Tries the top left and top right corners, moving inwards by 8, then down by 6. A zone 100 wide
// and a plate of 30 give s = 0, 8, 16; a plate of half the zone or more goes straight to the
// fallback.
caja rotulador::en_esquina(const std::string& texto, const caja& zona, int vista) {
  const sf::Vector2i m = medida({texto});
  const int w = m.x, h = m.y;
  for (int d = 0; d < zona.alto() - h; d += 6)
    for (int s = 0; s < zona.ancho() / 2 - w; s += 8)
      for (const caja& c :
           {caja{zona.x0 + 3 + s, zona.y0 + 3 + d, zona.x0 + 3 + s + w, zona.y0 + 3 + d + h},
            caja{zona.x1 - 3 - s - w, zona.y0 + 3 + d, zona.x1 - 3 - s, zona.y0 + 3 + d + h}})
        if (libre(c, vista)) {
          pinta(c, {texto}, estilo::sala);
          return c;
        }
  // The fallback corner is taken without asking libre, so it may overlap an earlier plate.
  const caja c{zona.x0 + 3, zona.y0 + 3, zona.x0 + 3 + w, zona.y0 + 3 + h};
  pinta(c, {texto}, estilo::sala);
  return c;
}

}  // namespace generador::mundo
