// The saved-game reader over any bytes. A refused file leaves the record as
// it was, lists included; an accepted one is written back by the game's own
// writer, and that text reads again into a record that writes the same text.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "guardado/archivo.h"
#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "mundo/mapa.h"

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
  // A play time the timer can take, every position on the world map.
  if (!(leido.tiempo_juego >= 0.f && leido.tiempo_juego <= cronometro::SEGUNDOS_MAXIMOS))
    std::abort();
  for (sf::Vector2f p : {leido.bastolfo_posicion, leido.melonia_posicion, leido.pistacho_posicion,
                         leido.rata_posicion})
    if (!(p.x >= 0.f && p.x <= ANCHO_MUNDO && p.y >= 0.f && p.y <= ALTO_MUNDO)) std::abort();
  const std::string texto = texto_de_partida(leido);
  std::istringstream otra(texto);
  estado_partida releido = CENTINELA;
  if (!archivo{}.cargo_partida(releido, otra)) std::abort();
  if (texto_de_partida(releido) != texto) std::abort();
  return 0;
}
