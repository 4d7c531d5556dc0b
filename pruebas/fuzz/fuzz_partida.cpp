// The saved-game reader over any bytes. A refused file leaves the record as
// it was, lists included; an accepted one is written back by the game's own
// writer, and that text reads again into a record that writes the same text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "guardado/archivo.h"

namespace {

// A record no file can give: every list holds something, the time is odd.
estado_partida centinela() {
  estado_partida e;
  e.tiempo_juego = -1.f;
  e.items_bastolfo = {id_articulo::pala};
  e.armario_comedor = {id_articulo::lupa, id_articulo::llave};
  e.puertas_abiertas = {id_puerta::pta_frente};
  e.jugador_activo = id_jugador::gato;
  e.cordones_sacados.fill(true);
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  static const estado_partida CENTINELA = centinela();
  std::istringstream entrada(std::string(reinterpret_cast<const char*>(datos), largo));
  estado_partida leido = CENTINELA;
  if (!archivo{}.cargo_partida(leido, entrada)) {
    if (!(leido == CENTINELA)) std::abort();
    return 0;
  }
  if (!std::isfinite(leido.tiempo_juego) || leido.tiempo_juego < 0.f) std::abort();
  const std::string texto = texto_de_partida(leido);
  std::istringstream otra(texto);
  estado_partida releido = CENTINELA;
  if (!archivo{}.cargo_partida(releido, otra)) std::abort();
  if (texto_de_partida(releido) != texto) std::abort();
  return 0;
}
