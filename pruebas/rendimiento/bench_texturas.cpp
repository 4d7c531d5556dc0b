// The texture catalogue's first load as start-up meets it: in a fresh process
// set up as start-up leaves it just before (the real pack open, the shaders,
// the window, the cursor), texturas::cargo() reads, decodes, rebuilds,
// uploads and masks every picture of the catalogue (the close-ups' sheets,
// kept for their first use, are only checked and kept). Beside it, in another
// fresh process set up alike, the bare cost of the same work: each picture
// file the catalogue decodes at start decoded once with the catalogue's own
// decoder (motor/imagen_png, a band of rows at a time) from its bytes in the
// pack and uploaded as a texture, every texture kept; the walkable area,
// whose mask alone the catalogue keeps, decoded and not uploaded. Rounds
// alternate the two sides.
//
// Goal: the catalogue within 1.1 times the bare decode and upload, both sides
// on one thread. What the catalogue does beyond the bare side is its
// collision masks and the sheets it rebuilds cell by cell. A round moves with
// the load of the machine; the run fails only above 1.3, past what was seen
// under load and that noise. The figures, with the date and machine they were
// taken on, are in this folder's README.
#include <SFML/Graphics.hpp>

#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "motor/graficos.h"
#include "motor/imagen_png.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "pruebas/rendimiento/banco.h"
#include "pruebas/rendimiento/sin_destino.h"

namespace {

constexpr int RONDAS = 7;
constexpr banco::meta META{
    1.1, 1.3, "por encima de lo visto con la máquina cargada y del ruido de una ronda"};

// Start-up as it stands when the catalogue is loaded.
void construyo_y_cargo() {
  preparo_proceso();
  recursos::abre(VROKZEM_PAQUETE);
  graficos::construyo();
  shaders::cargo();
  video::configuro();
  raton::creo();
}

// The files the catalogue decodes at start, once each, in its order, and
// whether it keeps only the mask of one.
std::vector<banco::imagen> archivos_del_catalogo() {
  std::set<std::string> vistos;
  std::vector<banco::imagen> v;
  for (const texturas::entrada_textura& e : texturas::CATALOGO) {
    if (e.al_usarse) continue;
    for (const texturas::pieza& p : texturas::piezas(e))
      if (vistos.insert(p.archivo).second) v.push_back({p.archivo, e.solo_mascara});
  }
  return v;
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
  const std::vector<banco::imagen> archivos = archivos_del_catalogo();
  std::vector<sf::Texture> texturas(archivos.size());
  const banco::cpu c0 = banco::cpu_propia();
  const long long t0 = banco::ahora_ns();
  for (std::size_t k = 0; k < archivos.size(); ++k) {
    const auto datos = recursos::textura(archivos[k].archivo);
    const bool bien = archivos[k].solo_decodificada ? banco::decodifica_y_suelta(datos)
                                                    : imagen_png::carga(datos, texturas[k]);
    if (!bien) return 1;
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
        "arrancar, una vez cada una, y la sube a una textura (la zona transitable solo la "
        "decodifica), todo en un hilo, como el catálogo",
        "ms", c, META);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
