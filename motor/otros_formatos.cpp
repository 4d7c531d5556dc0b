#include "motor/otros_formatos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace otros_formatos {

namespace {

using bytes = std::span<const std::uint8_t>;
using talla = std::optional<sf::Vector2u>;

constexpr std::uint32_t SIN_LIMITE = std::numeric_limits<std::uint32_t>::max();

// A number of n bytes at `en`, most significant first or last; none past the
// end of the bytes.
std::optional<std::uint32_t> numero(bytes b, std::size_t en, std::size_t n, bool mayor_primero) {
  if (en > b.size() || n > b.size() - en) return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < n; ++k)
    v |= std::uint32_t{b[en + k]} << (8 * (mayor_primero ? n - 1 - k : k));
  return v;
}
std::optional<std::uint32_t> le16(bytes b, std::size_t en) {
  return numero(b, en, 2, false);
}
std::optional<std::uint32_t> le32(bytes b, std::size_t en) {
  return numero(b, en, 4, false);
}
std::optional<std::uint32_t> be16(bytes b, std::size_t en) {
  return numero(b, en, 2, true);
}
std::optional<std::uint32_t> be32(bytes b, std::size_t en) {
  return numero(b, en, 4, true);
}

talla par(std::optional<std::uint32_t> ancho, std::optional<std::uint32_t> alto) {
  if (!ancho || !alto) return std::nullopt;
  return sf::Vector2u(*ancho, *alto);
}

// A side written as a signed number: a negative one or one past 32 bits
// counts as the largest (the library refuses it, and so does any limit).
std::uint32_t lado(long long v) {
  return v < 0 || v > static_cast<long long>(SIN_LIMITE) ? SIN_LIMITE
                                                         : static_cast<std::uint32_t>(v);
}

// JPEG: the size is in the first frame header (baseline, extended or
// progressive) after the start of image; the segments before it (tables,
// restart interval, application data, comments) are passed over by their
// lengths, with any padding between them. Another marker before it ends the
// library's reading, and this one's.
talla jpeg(bytes b) {
  constexpr std::uint8_t MARCA = 0xFF;
  std::size_t en = 2;
  for (bool primera = true;; primera = false) {
    if (!primera)
      while (en < b.size() && b[en] != MARCA) ++en;
    if (en >= b.size() || b[en] != MARCA) return std::nullopt;
    while (en < b.size() && b[en] == MARCA) ++en;
    if (en >= b.size()) return std::nullopt;
    const std::uint8_t m = b[en++];
    // A frame header: its length, the sample precision, the height and the width.
    if (m >= 0xC0 && m <= 0xC2) return par(be16(b, en + 5), be16(b, en + 3));
    const bool con_largo =
        m == 0xC4 || m == 0xDB || m == 0xDD || (m >= 0xE0 && m <= 0xEF) || m == 0xFE;
    const std::optional<std::uint32_t> largo = be16(b, en);
    if (!con_largo || !largo || *largo < 2) return std::nullopt;
    en += *largo;
  }
}

// BMP: after the file header, the info header's length says its kind: the
// oldest (12 bytes) has 16-bit sides, the rest 32-bit ones, the height signed
// (negative when the rows go top-down).
talla bmp(bytes b) {
  const std::optional<std::uint32_t> cabecera = le32(b, 14);
  if (cabecera == 12u) return par(le16(b, 18), le16(b, 20));
  if (cabecera != 40u && cabecera != 56u && cabecera != 108u && cabecera != 124u)
    return std::nullopt;
  const std::optional<std::uint32_t> alto = le32(b, 22);
  if (!alto) return std::nullopt;
  return par(le32(b, 18), lado(std::llabs(static_cast<std::int32_t>(*alto))));
}

// GIF (87a or 89a): the logical screen's size, which the library makes room
// for whatever the frames inside it are.
talla gif(bytes b) {
  if (b.size() < 6 || (b[4] != '7' && b[4] != '9') || b[5] != 'a') return std::nullopt;
  return par(le16(b, 6), le16(b, 8));
}

// PSD: height, then width, after the version and the channel count.
talla psd(bytes b) {
  return par(be32(b, 18), be32(b, 14));
}

// Softimage PIC: a second signature, "PICT", at 88; width and height at 92.
talla pic(bytes b) {
  if (b.size() < 92 || std::memcmp(b.data() + 88, "PICT", 4) != 0) return std::nullopt;
  return par(be16(b, 92), be16(b, 94));
}

// Binary PGM and PPM: width and height in decimal, each after blanks and
// comments (from '#' to the end of the line).
talla pnm(bytes b) {
  std::size_t en = 2;
  const auto pasa_blancos = [&] {
    for (;;) {
      while (en < b.size() && (b[en] == ' ' || (b[en] >= '\t' && b[en] <= '\r'))) ++en;
      if (en >= b.size() || b[en] != '#') return;
      while (en < b.size() && b[en] != '\n' && b[en] != '\r') ++en;
    }
  };
  const auto entero = [&] {
    std::uint64_t v = 0;
    for (; en < b.size() && b[en] >= '0' && b[en] <= '9'; ++en)
      v = std::min<std::uint64_t>(v * 10 + (b[en] - '0'), SIN_LIMITE);
    return static_cast<std::uint32_t>(v);
  };
  pasa_blancos();
  const std::uint32_t ancho = entero();
  pasa_blancos();
  if (en >= b.size()) return std::nullopt;
  return sf::Vector2u(ancho, entero());
}

// Radiance HDR: lines of text, the first its signature, then settings up to
// an empty line, then "-Y <height> +X <width>". The library keeps at most
// 1023 characters of a line.
talla hdr(bytes b) {
  std::size_t en = 0;
  const auto linea = [&] {
    std::string l;
    for (; en < b.size() && b[en] != '\n'; ++en)
      if (l.size() < 1023) l += static_cast<char>(b[en]);
    ++en;
    return l;
  };
  const std::string firma = linea();
  if (firma != "#?RADIANCE" && firma != "#?RGBE") return std::nullopt;
  while (en < b.size() && !linea().empty()) {
  }
  if (en >= b.size()) return std::nullopt;
  const std::string tamano = linea();
  if (!tamano.starts_with("-Y ")) return std::nullopt;
  char* resto = nullptr;
  const long long alto = std::strtoll(tamano.c_str() + 3, &resto, 10);
  while (*resto == ' ') ++resto;
  if (std::strncmp(resto, "+X ", 3) != 0) return std::nullopt;
  return sf::Vector2u(lado(std::strtoll(resto + 3, nullptr, 10)), lado(alto));
}

// TGA, the library's last guess: a colour map or none (the second byte), an
// image type that goes with it (paletted, true colour or grey, raw or
// run-length coded), and the width and height at 12.
talla tga(bytes b) {
  if (b.size() < 18 || b[1] > 1) return std::nullopt;
  const std::uint8_t tipo = b[2];
  const bool paleta = b[1] == 1;
  if (paleta ? tipo != 1 && tipo != 9 : tipo != 2 && tipo != 3 && tipo != 10 && tipo != 11)
    return std::nullopt;
  return par(le16(b, 12), le16(b, 14));
}

// The formats with a signature, in the order the library tries them; no
// picture starts with two of them, nor as a TGA.
struct formato {
  std::string_view firma;
  talla (*tamano)(bytes);
};
const formato FORMATOS[] = {
    {"\xFF\xD8", jpeg},        {"BM", bmp}, {"GIF8", gif}, {"8BPS", psd},
    {"\x53\x80\xF6\x34", pic}, {"P5", pnm}, {"P6", pnm},   {"#?", hdr},
};

}  // namespace

std::optional<sf::Vector2u> tamano(std::span<const std::uint8_t> bytes) {
  for (const formato& f : FORMATOS)
    if (bytes.size() >= f.firma.size() &&
        std::memcmp(bytes.data(), f.firma.data(), f.firma.size()) == 0)
      return f.tamano(bytes);
  return tga(bytes);
}

}  // namespace otros_formatos
