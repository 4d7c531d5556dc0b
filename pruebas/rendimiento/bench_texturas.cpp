// The texture catalogue's first load as start-up meets it: in a fresh process
// set up as start-up leaves it just before (the real pack open, the shaders,
// the window, the cursor), texturas::cargo() reads, decodes, rebuilds,
// uploads and masks every picture of the catalogue (the close-ups' sheets,
// kept for their first use, are only checked and kept). Beside it, in another
// fresh process set up alike, the bare cost of what the catalogue ends with:
// each picture file it decodes at start decoded once with its own decoder
// (motor/imagen_png, a band of rows at a time) from its bytes in the pack,
// and made into every texture and collision mask the catalogue makes of it,
// at the file's size straight from the bands, or laid out at a size of its
// own (a mirrored strip, a rebuilt sheet, the composed picture) in one block
// reused from one to the next; every texture and mask kept. Both sides then
// make the same textures and masks, of the same sizes: a texture's fresh
// memory, which a busy machine makes dearer, weighs the same on each. Rounds
// alternate the two sides.
//
// Goal: the catalogue within 1.05 times the bare side in real time, both on
// one thread. What the catalogue does beyond it: a picture decoded again for
// each texture it makes of it, and its sheets rebuilt cell by cell. The run
// fails when the catalogue's CPU time passes 1.1 times the bare side's (the
// median of the rounds' ratios), with both sides kept on one processor: past
// what was seen with the machine loaded, and below what one more decode of
// each picture costs. The figures, with the date and machine they were taken
// on, are in this folder's README.
#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "motor/collision.h"
#include "motor/graficos.h"
#include "motor/imagen_png.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 11;
constexpr banco::meta META{
    1.05, 1.1,
    "en el tiempo de CPU de cada lado, los dos en un mismo procesador: por encima de lo visto con "
    "la máquina cargada, y por debajo de lo que cuesta decodificar otra vez cada imagen",
    banco::juzgada::en_tiempo_de_cpu};

// Start-up as it stands when the catalogue is loaded.
void construyo_y_cargo() {
  preparo_proceso();
  recursos::abre(VROKZEM_PAQUETE);
  graficos::construyo();
  shaders::cargo();
  video::configuro();
  raton::creo();
}

// A texture or a mask the catalogue makes at start from a file.
struct hecha {
  bool textura = true;
  bool mascara = true;
  // Laid out at a size of its own (0 x 0: the file's) rather than filled
  // straight from the bands.
  bool ordenada = false;
  sf::Vector2u tam{};
};

// What the catalogue makes of each file it decodes at start, files in the
// order it first decodes them.
struct de_un_archivo {
  std::string archivo;
  std::vector<hecha> hechas;
};

std::vector<de_un_archivo> lo_que_hace_el_catalogo() {
  using texturas::carga;
  std::vector<de_un_archivo> v;
  std::map<std::string, std::size_t> donde;
  auto anade = [&](const std::string& archivo, hecha h) {
    const auto [it, nuevo] = donde.emplace(archivo, v.size());
    if (nuevo) v.push_back({archivo, {}});
    v[it->second].hechas.push_back(h);
  };
  const hecha sin_mascara{.mascara = false};
  for (const texturas::entrada_textura& e : texturas::CATALOGO) {
    if (e.al_usarse) continue;
    const std::vector<texturas::pieza> piezas = texturas::piezas(e);
    const auto hoja = [&](int w, int h) {
      anade(piezas[0].archivo, {.mascara = false, .ordenada = true, .tam = sf::Vector2u(w, h)});
    };
    switch (e.tipo) {
      case carga::simple:
        anade(piezas[0].archivo, {.textura = !e.solo_mascara});
        break;
      case carga::numeros:
        for (const texturas::pieza& p : piezas) anade(p.archivo, {});
        break;
      case carga::completa:
      case carga::lateral:
        for (const texturas::pieza& p : piezas) {
          anade(p.archivo, {});
          // The side views shown as the front image.
          if (p.funcion == texturas::papel::frente && e.vistas_de_frente)
            for (int k = 0; k < 2; ++k) anade(p.archivo, {});
          if (p.funcion != texturas::papel::dcha) continue;
          if (e.lateral == movimiento_lateral::reflejado) anade(p.archivo, {.ordenada = true});
          // The front of a record of side strips shows the right strip.
          if (e.tipo == carga::lateral) anade(p.archivo, {});
        }
        break;
      case carga::recortada:
      case carga::transpuesta:
        hoja(e.celdas_x * e.celda_ancho, e.celdas_y * e.celda_alto);
        break;
      case carga::compuesta:
        hoja(e.hoja_ancho, e.hoja_alto);
        break;
      case carga::directa:
        anade(piezas[0].archivo, sin_mascara);
        break;
      case carga::resplandor:
        hoja(320, 200);
        anade(piezas[1].archivo, {.textura = false, .mascara = false});
        break;
    }
  }
  return v;
}

// Every texture and mask made, kept to the end as the catalogue keeps them.
struct hecho {
  std::deque<sf::Texture> texturas;
  std::deque<Collision::Bitmask> mascaras;
  std::vector<std::uint8_t> lienzo;  // reused for each picture laid out
};

// One file's bands to each texture and mask made at its size, and whole into
// memory when something is laid out from it.
class a_todas : public imagen_png::destino {
 public:
  a_todas(const std::vector<hecha>& hechas, hecho& h, imagen_png::pixeles& entera)
      : hechas_(hechas), hecho_(h), entera_(entera) {}

 private:
  const std::vector<hecha>& hechas_;
  hecho& hecho_;
  imagen_png::pixeles& entera_;
  std::vector<imagen_png::a_textura> texturas_;
  std::vector<Collision::Bitmask*> mascaras_;
  bool entera_hace_falta_ = false;

  bool empieza(unsigned ancho, unsigned alto) override {
    for (const hecha& h : hechas_) {
      if (h.ordenada) {
        entera_hace_falta_ = true;
        continue;
      }
      if (h.textura) {
        texturas_.emplace_back(hecho_.texturas.emplace_back());
        if (!texturas_.back().empieza(ancho, alto)) return false;
      }
      if (h.mascara) mascaras_.push_back(&hecho_.mascaras.emplace_back());
    }
    for (Collision::Bitmask* m : mascaras_) *m = Collision::emptyMask({ancho, alto});
    entera_.tam = {ancho, alto};
    if (entera_hace_falta_) entera_.rgba.resize(std::size_t{ancho} * alto * 4);
    return true;
  }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    for (imagen_png::a_textura& t : texturas_) t.recibe(rgba, y, filas);
    for (Collision::Bitmask* m : mascaras_) Collision::fillRows(*m, rgba, y, filas);
    if (entera_hace_falta_)
      std::memcpy(&entera_.rgba[std::size_t{y} * entera_.tam.x * 4], rgba,
                  std::size_t{filas} * entera_.tam.x * 4);
  }
};

// A texture of its own size laid out from the whole picture: its rows copied
// in, what the picture does not cover left clear.
bool ordeno(const hecha& h, const imagen_png::pixeles& entera, hecho& hecho) {
  const sf::Vector2u tam = h.tam == sf::Vector2u() ? entera.tam : h.tam;
  std::vector<std::uint8_t>& l = hecho.lienzo;
  l.assign(std::size_t{tam.x} * tam.y * 4, 0);
  const unsigned ancho = std::min(tam.x, entera.tam.x);
  for (unsigned y = 0; y < std::min(tam.y, entera.tam.y); ++y)
    std::memcpy(&l[std::size_t{y} * tam.x * 4], &entera.rgba[std::size_t{y} * entera.tam.x * 4],
                std::size_t{ancho} * 4);
  sf::Texture& t = hecho.texturas.emplace_back();
  if (!t.create(tam.x, tam.y)) return false;
  t.update(l.data());
  if (h.mascara) {
    Collision::Bitmask& m = hecho.mascaras.emplace_back(Collision::emptyMask(tam));
    Collision::fillRows(m, l.data(), 0, tam.y);
  }
  return true;
}

int catalogo() {
  construyo_y_cargo();
  const banco::cpu c0 = banco::cpu_propia();
  const long long t0 = banco::ahora_ns();
  texturas::cargo();
  banco::anota(banco::ms_desde(t0), banco::cpu_desde(c0));
  return 0;
}

int desnudo() {
  construyo_y_cargo();
  const std::vector<de_un_archivo> archivos = lo_que_hace_el_catalogo();
  hecho h;
  imagen_png::pixeles entera;
  const banco::cpu c0 = banco::cpu_propia();
  const long long t0 = banco::ahora_ns();
  for (const de_un_archivo& a : archivos) {
    a_todas destino(a.hechas, h, entera);
    if (imagen_png::decodifico(recursos::textura(a.archivo), destino, imagen_png::lado_maximo()) !=
        imagen_png::lectura::hecha)
      return 1;
    for (const hecha& x : a.hechas)
      if (x.ordenada && !ordeno(x, entera, h)) return 1;
  }
  banco::anota(banco::ms_desde(t0), banco::cpu_desde(c0));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string modo = argc > 1 ? argv[1] : "";
    if (modo == "--catalogo") return catalogo();
    if (modo == "--desnudo") return desnudo();
    banco::sostengo_pantalla();
    banco::en_un_solo_procesador();
    const banco::comparacion c = banco::alterna(
        RONDAS,
        [] {
          return banco::medida_con_cpu({banco::yo(), "--catalogo"});
        },
        [] {
          return banco::medida_con_cpu({banco::yo(), "--desnudo"});
        });
    return banco::informa(
        "Primera carga del catálogo de texturas (real), cada lado en un proceso nuevo",
        "decodifica con el decodificador del catálogo cada imagen que el catálogo decodifica al "
        "arrancar, una vez cada una, y hace de ella cada textura y cada máscara que el catálogo "
        "hace, de su tamaño (directas de las bandas) o del suyo propio (una tira reflejada, una "
        "hoja reconstruida, el cuadro compuesto: sus filas copiadas a un bloque), todo en un "
        "hilo, como el catálogo",
        "ms", c, META);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
