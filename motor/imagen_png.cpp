#include "motor/imagen_png.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace imagen_png {

namespace {

// A band fits in the processor's second-level cache while it is uploaded.
constexpr std::size_t BYTES_POR_BANDA = 128 * 1024;

// The bytes every PNG starts with.
constexpr std::size_t FIRMA = 8;

struct fuente {
  std::span<const std::uint8_t> bytes;
  std::size_t leidos = 0;
};

void lee(png_structp png, png_bytep salida, png_size_t n) {
  auto* f = static_cast<fuente*>(png_get_io_ptr(png));
  if (n > f->bytes.size() - f->leidos) png_error(png, "datos cortos");
  std::memcpy(salida, f->bytes.data() + f->leidos, n);
  f->leidos += n;
}

// The library's messages are left unsaid: the graphics library's loader,
// which the callers fall back on, says what is wrong with the bytes.
[[noreturn]] void falla(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void calla(png_structp, png_const_charp) {}

// Everything the decoding holds, owned outside the function that may be
// jumped back into on an error: nothing there has a destructor to skip.
struct lectura {
  png_structp png = nullptr;
  png_infop info = nullptr;
  fuente datos;
  std::vector<std::uint8_t> banda;
  lectura() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, falla, calla);
    if (png != nullptr) info = png_create_info_struct(png);
  }
  ~lectura() { png_destroy_read_struct(&png, &info, nullptr); }
  lectura(const lectura&) = delete;
  lectura& operator=(const lectura&) = delete;
};

bool lee_bandas(lectura& l, destino& d) {
  if (setjmp(png_jmpbuf(l.png))) return false;
  png_set_read_fn(l.png, &l.datos, lee);
  png_read_info(l.png, l.info);
  if (png_get_interlace_type(l.png, l.info) != PNG_INTERLACE_NONE) return false;
  png_set_expand(l.png);
  png_set_strip_16(l.png);
  png_set_gray_to_rgb(l.png);
  png_set_add_alpha(l.png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(l.png, l.info);
  const png_uint_32 ancho = png_get_image_width(l.png, l.info);
  const png_uint_32 alto = png_get_image_height(l.png, l.info);
  const std::size_t fila = png_get_rowbytes(l.png, l.info);
  if (fila != std::size_t{ancho} * 4 || !d.empieza(ancho, alto)) return false;
  const auto por_banda = static_cast<png_uint_32>(
      std::clamp<std::size_t>(BYTES_POR_BANDA / fila, 1, std::max<png_uint_32>(alto, 1)));
  l.banda.resize(fila * por_banda);
  for (png_uint_32 y = 0; y < alto; y += por_banda) {
    const png_uint_32 filas = std::min(por_banda, alto - y);
    for (png_uint_32 k = 0; k < filas; ++k) png_read_row(l.png, l.banda.data() + k * fila, nullptr);
    d.recibe(l.banda.data(), y, filas);
  }
  png_read_end(l.png, nullptr);
  return true;
}

}  // namespace

bool decodifico(std::span<const std::uint8_t> bytes, destino& d) {
  if (bytes.size() < FIRMA || png_sig_cmp(bytes.data(), 0, FIRMA) != 0) return false;
  lectura l;
  if (l.info == nullptr) return false;
  l.datos.bytes = bytes;
  return lee_bandas(l, d);
}

bool a_textura::empieza(unsigned ancho, unsigned alto) {
  ancho_ = ancho;
  return textura_.create(ancho, alto);
}

void a_textura::recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) {
  textura_.update(rgba, ancho_, filas, 0, y);
}

bool carga(std::span<const std::uint8_t> bytes, sf::Texture& t) {
  a_textura d(t);
  return decodifico(bytes, d) || t.loadFromMemory(bytes.data(), bytes.size());
}

std::optional<sf::Vector2u> tamano(std::span<const std::uint8_t> bytes) {
  // The signature, then the header chunk: its length, its name, the width
  // and the height, big-endian.
  constexpr std::size_t NOMBRE = 12, ANCHO = 16, ALTO = 20, FIN = 24;
  if (bytes.size() < FIN || png_sig_cmp(bytes.data(), 0, FIRMA) != 0 ||
      std::memcmp(bytes.data() + NOMBRE, "IHDR", 4) != 0)
    return std::nullopt;
  return sf::Vector2u(png_get_uint_32(bytes.data() + ANCHO), png_get_uint_32(bytes.data() + ALTO));
}

}  // namespace imagen_png
