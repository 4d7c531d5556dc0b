// What takes a character from one place to another, on the background: a
// frame round every door with a sign naming the room it leads to and what
// locks it, the flights of the stair tower as steps with every landing
// numbered, the ladders' captions, and view 14's grille; and the furniture
// under every item that rests above the floor.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "herramientas/generador/catalogo.h"
#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/mundo.h"
#include "mundo/articulos.h"
#include "mundo/escaleras.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"

namespace generador::mundo {

namespace {

// The tables' texture pointers as catalogue keys, read at compile time.
template <std::size_t N>
consteval std::array<const char*, N> claves(const struct_textura* const (&t)[N]) {
  std::array<const char*, N> a{};
  for (std::size_t i = 0; i < N; ++i) a[i] = clave_de(t[i]);
  return a;
}
constexpr auto CLAVES_PUERTAS = claves(puertas::TEXTURAS);
constexpr auto CLAVES_ESCALERAS = claves(escaleras::TEXTURAS);

// What the background needs of an item.
struct articulo_plano {
  const char* clave = "";
  punto_mundo posicion;
  float escala = 1.f;
  articulos::inicio donde = articulos::inicio::fuera;
  articulos::capa en_capa = articulos::capa::ninguna;
  id_articulo base = id_articulo::ninguno;
  bool fijo = false;
};
consteval auto planos() {
  std::array<articulo_plano, std::size(articulos::TABLA)> a{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& f = articulos::TABLA[i];
    a[i] = {clave_de(f.textura), f.posicion, f.escala, f.donde, f.en_capa, f.base, f.fijo};
  }
  return a;
}
constexpr auto ARTICULOS = planos();

caja caja_de_textura(const char* clave, punto_mundo en, float escala = 1.f) {
  const sf::Vector2i m = tamano_de_cuadro(entrada_de(clave));
  return caja_de(en.x, en.y, m.x * escala, m.y * escala);
}

caja caja_de_puerta(const puertas::fila_puerta& p) {
  return caja_de_textura(CLAVES_PUERTAS[static_cast<int>(p.id) - 1], p.posicion);
}

const puertas::fila_puerta& puerta(id_puerta id) {
  return puertas::TABLA[static_cast<int>(id) - 1];
}

// The floors of the stair tower are counted from the bottom by their doors.
int planta_de(const puertas::fila_puerta& p) {
  int n = 1;
  for (const auto& q : puertas::TABLA)
    if (q.vista == p.vista && q.punto_paso.y > p.punto_paso.y) ++n;
  return n;
}

std::string destino_de(const puertas::fila_puerta& p) {
  const auto& par = puerta(p.salida);
  const int v = static_cast<int>(par.vista);
  if (par.vista == id_vista::rellano)
    return nombre_de_vista(v) + ", planta " + std::to_string(planta_de(par));
  return nombre_de_vista(v);
}

// What keeps the door shut, as its sign says it.
std::vector<std::string> cierre_de(id_puerta id) {
  const puertas::fila_cerradura c = puertas::cerradura_de(id);
  std::vector<std::string> v;
  if (c.vigilada) v.push_back("Vigilada");
  if (c.con_codigo) v.push_back("Con clave");
  if (c.llave == id_articulo::destornillador)
    v.push_back("Atornillada");
  else if (c.llave != id_articulo::ninguno)
    v.push_back("Cerrada con llave");
  if (c.abre_fuera) v.push_back("Se abre desde el otro lado");
  if (c.reja) v.push_back("Reja: la abre el pulsador");
  if (c.water) v.push_back("Sin agua, no se usa");
  if (c.restringida != puertas::restriccion::ninguna) v.push_back("Solo personal");
  return v;
}

const sf::Color PELDANO{176, 150, 110};
const sf::Color TABICA{96, 74, 50};
const sf::Color ZANCA{70, 52, 34};

// A flight's steps: the box of each, from its bottom point to its top, one
// rise above the last, down to the line between the two points.
std::vector<caja> peldanos(const escaleras::fila_escalera& e) {
  const sf::Vector2f b = e.punto_abajo.vector(), t = e.punto_arriba.vector();
  constexpr int N = 16;
  const float paso_x = (t.x - b.x) / N, paso_y = (t.y - b.y) / N;
  std::vector<caja> v;
  for (int i = 0; i < N; ++i) {
    const int xa = static_cast<int>(std::lround(b.x + paso_x * i));
    const int xb = static_cast<int>(std::lround(b.x + paso_x * (i + 1)));
    const int y = static_cast<int>(std::lround(b.y + paso_y * (i + 1)));
    v.push_back({std::min(xa, xb), y, std::max(xa, xb), y + 12});
  }
  return v;
}

bool es_tramo(const escaleras::fila_escalera& e) {
  return e.tipo == tipo_escalera::planta;
}

caja caja_de_escalera(const escaleras::fila_escalera& e) {
  return caja_de_textura(CLAVES_ESCALERAS[static_cast<int>(e.id) - 1], e.posicion);
}

// The items that rest on something drawn in the background: in the world,
// on their own (not inside a prop), away from the floor.
struct apoyo {
  caja objeto;
  int vista;
  bool fijo;
  // The floor under it, if near: it stands on a table reaching down to it.
  int suelo_y = -1;
};
std::vector<apoyo> apoyos() {
  std::vector<apoyo> v;
  for (const articulo_plano& a : ARTICULOS) {
    using articulos::inicio;
    if (a.donde != inicio::mundo && a.donde != inicio::oculto) continue;
    if (a.base != id_articulo::ninguno || a.en_capa == articulos::capa::estante) continue;
    const caja c = caja_de_textura(a.clave, a.posicion, a.escala);
    const int v_id = vista_de(c.x0, c.y1 - 1);
    const int cx = (c.x0 + c.x1) / 2;
    // The floor of its view nearest to it across: on it or in front of it,
    // the item stands on the floor.
    const suelo* cerca = nullptr;
    int distancia = 0;
    for (const suelo& s : suelos()) {
      if (s.vista != v_id || s.c.ancho() < 20) continue;
      const int d = cx < s.c.x0 ? s.c.x0 - cx : cx >= s.c.x1 ? cx - s.c.x1 + 1 : 0;
      if (!cerca || d < distancia) cerca = &s, distancia = d;
    }
    const bool en_suelo = cerca && c.y1 >= cerca->c.y0;
    const int suelo_y = cerca && distancia == 0 && cerca->c.y0 - c.y1 <= 24 ? cerca->c.y0 : -1;
    if (!en_suelo) v.push_back({c, v_id, a.fijo, suelo_y});
  }
  return v;
}

}  // namespace

void marca_puertas(rotulador& r) {
  for (const auto& p : puertas::TABLA) r.ocupa(caja_de_puerta(p).crece(3));
}

void marca_escaleras(rotulador& r) {
  for (const auto& e : escaleras::TABLA) {
    if (!es_tramo(e)) {
      r.ocupa(caja_de_escalera(e));
      continue;
    }
    for (const caja& c : peldanos(e)) r.ocupa(c.crece(1));
  }
  r.ocupa({static_cast<int>(mochilas::X_REJA_INTERCAMBIO) - 10, 430,
           static_cast<int>(mochilas::X_REJA_INTERCAMBIO) + 11, 566});
}

void marca_soportes(rotulador& r) {
  for (const apoyo& a : apoyos()) r.ocupa(a.objeto.crece(4));
  // Every item the world shows, the jar's shelf, and the figures where they
  // start (the guards stay there): no caption hides behind them.
  for (const articulo_plano& a : ARTICULOS)
    if (a.donde == articulos::inicio::mundo || a.donde == articulos::inicio::oculto)
      r.ocupa(caja_de_textura(a.clave, a.posicion, a.escala));
  r.ocupa(caja_de_textura("mueble_bote", articulos::POSICION_MUEBLE_BOTE));
  for (const auto& f : jugadores::FIGURAS)
    if (f.id != id_jugador::gato) r.ocupa(caja_de(f.posicion.x - 13, f.posicion.y - 54, 26, 54));
}

void pinta_puertas(sf::Image& img, rotulador& r) {
  for (const auto& p : puertas::TABLA) {
    const caja c = caja_de_puerta(p);
    // The frame, kept inside the door's room: a dark jamb round a lighter
    // moulding, and the dark doorway behind the door's picture.
    const caja sala = caja_de_vista(static_cast<int>(p.vista));
    const sf::Color tonos[] = {
        mezcla(MADERA, {0, 0, 0}, 45), MADERA, mezcla(MADERA, {255, 255, 255}, 35), {16, 14, 18}};
    for (int y = c.y0 - 3; y < c.y1 + 3; ++y)
      for (int x = c.x0 - 3; x < c.x1 + 3; ++x) {
        const int hondo = std::min({x - c.x0 + 3, c.x1 + 2 - x, y - c.y0 + 3, c.y1 + 2 - y});
        if (sala.contiene(x, y)) img.setPixel(x, y, tonos[std::min(hondo, 3)]);
      }
    std::vector<std::string> letrero{std::to_string(static_cast<int>(p.id)) +
                                     ". A: " + destino_de(p)};
    for (const std::string& l : cierre_de(p.id)) letrero.push_back(l);
    r.rotula(letrero, c.crece(3), static_cast<int>(p.vista), rotulador::estilo::puerta);
  }
}

void pinta_escaleras(sf::Image& img, rotulador& r) {
  for (const auto& e : escaleras::TABLA) {
    const int v = static_cast<int>(e.vista);
    if (!es_tramo(e)) {
      // Ladders draw themselves; the one without a door says where it goes.
      if (e.puerta_destino == id_puerta{0})
        r.rotula({"Escala: sube el pozo"}, caja_de_escalera(e), v, rotulador::estilo::objeto);
      continue;
    }
    // Each step lit on its tread, dark on its riser.
    for (const caja& c : peldanos(e)) {
      rectangulo(img, c.x0, c.y0, c.ancho(), c.alto(), TABICA);
      rectangulo(img, c.x0, c.y0, c.ancho(), 2, PELDANO);
      rectangulo(img, c.x0, c.y1 - 4, c.ancho(), 4, ZANCA);
    }
  }
  // The landings, numbered from the bottom by the doors on them.
  for (const auto& p : puertas::TABLA) {
    if (p.vista != id_vista::rellano) continue;
    for (const suelo& s : suelos())
      if (s.vista == static_cast<int>(p.vista) &&
          s.c.contiene(static_cast<int>(p.punto_paso.x), static_cast<int>(p.punto_paso.y)))
        r.rotula({"Planta " + std::to_string(planta_de(p))}, s.c, static_cast<int>(p.vista),
                 rotulador::estilo::planta);
  }
}

void pinta_reja_intercambio(sf::Image& img, rotulador& r) {
  const int x = static_cast<int>(mochilas::X_REJA_INTERCAMBIO);
  const caja c{x - 10, 430, x + 11, 566};
  for (int k = -2; k <= 2; ++k) rectangulo(img, x + 4 * k - 1, c.y0, 2, c.alto(), METAL);
  for (int y : {c.y0, 509, 528, c.y1 - 3})
    rectangulo(img, c.x0, y, c.ancho(), 3, mezcla(METAL, {0, 0, 0}, 30));
  r.rotula({"Reja"}, c, 14, rotulador::estilo::objeto);
}

void pinta_soportes(sf::Image& img) {
  for (const apoyo& a : apoyos()) {
    const caja& c = a.objeto;
    if (a.fijo) {
      // Hung on the wall: a mounting plate behind it, and its hook.
      rectangulo(img, c.x0 - 2, c.y0 - 2, c.ancho() + 4, c.alto() + 4,
                 mezcla(METAL, {0, 0, 0}, 40));
      rectangulo(img, (c.x0 + c.x1) / 2 - 1, c.y0 - 5, 2, 3, METAL);
    } else if (a.suelo_y >= 0) {
      // A small table down to the floor.
      rectangulo(img, c.x0 - 3, c.y1, c.ancho() + 6, 3, MADERA);
      rectangulo(img, c.x0 - 2, c.y1 + 3, 2, a.suelo_y - c.y1 - 1, mezcla(MADERA, {0, 0, 0}, 30));
      rectangulo(img, c.x1, c.y1 + 3, 2, a.suelo_y - c.y1 - 1, mezcla(MADERA, {0, 0, 0}, 30));
    } else {
      // A shelf on a bracket.
      rectangulo(img, c.x0 - 4, c.y1, c.ancho() + 8, 3, MADERA);
      const sf::Color sombra = mezcla(MADERA, {0, 0, 0}, 40);
      for (int k = 0; k < 4; ++k)
        rectangulo(img, (c.x0 + c.x1) / 2 - 1 + k / 2, c.y1 + 3 + k, 2, 1, sombra);
    }
  }
}

}  // namespace generador::mundo
