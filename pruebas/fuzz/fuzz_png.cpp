// The PNG decoder the game reads its pictures with, a band of rows at a time,
// under a graphics card whose largest texture is 16384 pixels a side (Mesa's
// under the tests' display). Whatever the bytes claim, a picture larger than
// that (or, interlaced, than the game's largest side, since it is read whole
// before it is handed over) is refused from its header before the destination
// hears of it; one read hands its rows in order, whole and within its size,
// and its header says that size; into memory it reads the same. The rows go into memory of
// the picture's size, made and cleared when the size is told, as a texture or
// a collision mask is: a size the bytes claim without holding it is paid
// there, and the run's limit on a single allocation (herramientas/fuzz.sh)
// makes it a finding. Bytes in another format have their size read from
// their header alone, as the game does before it hands them to the graphics
// library: a PNG never has one, and whatever the bytes, the reading stays
// within them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "motor/imagen_png.h"
#include "motor/otros_formatos.h"

namespace {

constexpr unsigned LADO = 16384;
// Pictures up to this many pixels are also read into memory.
constexpr std::size_t PIXELES_EN_MEMORIA = std::size_t{1} << 20;

void exige(bool cierto) {
  if (!cierto) std::abort();
}

class comprueba : public imagen_png::destino {
 public:
  unsigned ancho = 0, alto = 0, siguiente = 0;
  bool empezada = false;

  bool empieza(unsigned w, unsigned h) override {
    exige(!empezada && w <= LADO && h <= LADO);
    empezada = true;
    ancho = w;
    alto = h;
    pixeles.assign(std::size_t{w} * h * 4, 0);
    return true;
  }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    exige(empezada && y == siguiente && filas > 0 && filas <= alto - y);
    // The whole band is there to be read (the address sanitizer looks).
    const std::size_t fila = std::size_t{ancho} * 4;
    std::memcpy(pixeles.data() + y * fila, rgba, filas * fila);
    siguiente = y + filas;
  }

 private:
  std::vector<std::uint8_t> pixeles;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  const std::span<const std::uint8_t> bytes(datos, largo);
  const std::optional<sf::Vector2u> tam = imagen_png::tamano(bytes);
  exige(!tam || !otros_formatos::tamano(bytes));
  comprueba c;
  const imagen_png::lectura l = imagen_png::decodifico(bytes, c, LADO);
  switch (l) {
    case imagen_png::lectura::hecha:
      exige(c.empezada && c.siguiente == c.alto && tam == sf::Vector2u(c.ancho, c.alto));
      break;
    case imagen_png::lectura::demasiado_grande: {
      // The header's interlace method, after the width, the height, the bit
      // depth, the colour type, the compression and the filter method.
      constexpr std::size_t ENTRELAZADO = 28;
      const unsigned lado = largo > ENTRELAZADO && datos[ENTRELAZADO] != 0
                                ? std::min(LADO, imagen_png::LADO_DEL_JUEGO)
                                : LADO;
      exige(!c.empezada && tam && (tam->x > lado || tam->y > lado));
      break;
    }
    case imagen_png::lectura::otra:
    case imagen_png::lectura::danada:
      break;
    case imagen_png::lectura::rechazada:
      std::abort();  // this destination takes every picture
  }
  if (tam && std::size_t{tam->x} * tam->y <= PIXELES_EN_MEMORIA) {
    imagen_png::pixeles p;
    exige(imagen_png::decodifico(bytes, p, LADO) == l);
    if (l == imagen_png::lectura::hecha)
      exige(p.tam == *tam && p.rgba.size() == std::size_t{tam->x} * tam->y * 4);
  }
  return 0;
}
