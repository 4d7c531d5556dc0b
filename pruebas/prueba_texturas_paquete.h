#pragma once
// Packs for the texture tests: entries given in memory (or a folder's files)
// sealed as a pack in the game's format and opened with recursos::abre, so the
// loaders read them exactly as they read the real pack.
#include <sys/resource.h>
#include <unistd.h>

#include <zlib.h>
#include <SFML/Graphics/Image.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "motor/recursos.h"
#include "pruebas/sella_paquete.h"

namespace prueba {

using bytes = paquete_prueba::bytes;
using entradas = std::map<std::string, bytes>;

inline std::filesystem::path carpeta_temporal(const std::string& nombre) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("vrokzem_" + nombre + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p;
}

inline bytes lee_archivo(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The PNG bytes of an image (SFML 2.5 only saves to files).
inline bytes png(const sf::Image& imagen) {
  const std::filesystem::path carpeta = carpeta_temporal("png");
  if (!imagen.saveToFile((carpeta / "imagen.png").string()))
    throw std::runtime_error("no se pudo guardar el PNG");
  bytes b = lee_archivo(carpeta / "imagen.png");
  std::filesystem::remove_all(carpeta);
  return b;
}

// The PNG with another size written in its header (its header's checksum
// mended): the same rows, claimed to make a picture of that size.
inline bytes con_tamano_dicho(bytes png, sf::Vector2u tam) {
  constexpr std::size_t CABECERA = 12, ANCHO = 16, ALTO = 20, SUMA = 29;
  const auto pon = [&](std::size_t en, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) png[en + k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
  };
  pon(ANCHO, tam.x);
  pon(ALTO, tam.y);
  pon(SUMA, static_cast<std::uint32_t>(crc32(0, png.data() + CABECERA, SUMA - CABECERA)));
  return png;
}

// A PNG whose header claims the size given (8-bit RGBA, interlaced or not)
// and whose compressed rows are `crudos` zero bytes deflated at `nivel`
// (Z_NO_COMPRESSION: stored as they are, a byte of data for each).
inline bytes png_que_dice(sf::Vector2u tam, std::size_t crudos, int nivel,
                          bool entrelazada = false) {
  bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto numero = [](bytes& b, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * k)));
  };
  const auto trozo = [&](const char* nombre, const bytes& datos) {
    numero(png, static_cast<std::uint32_t>(datos.size()));
    const std::size_t desde = png.size();
    png.insert(png.end(), nombre, nombre + 4);
    png.insert(png.end(), datos.begin(), datos.end());
    numero(png, static_cast<std::uint32_t>(crc32(0, png.data() + desde, png.size() - desde)));
  };
  bytes cabecera;
  numero(cabecera, tam.x);
  numero(cabecera, tam.y);
  // 8 bits, RGBA, deflate, adaptive filters, Adam7 or no interlacing
  cabecera.insert(cabecera.end(), {8, 6, 0, 0, static_cast<std::uint8_t>(entrelazada ? 1 : 0)});
  trozo("IHDR", cabecera);
  const bytes ceros(crudos, 0);
  uLongf largo = compressBound(ceros.size());
  bytes comprimidos(largo);
  compress2(comprimidos.data(), &largo, ceros.data(), ceros.size(), nivel);
  comprimidos.resize(largo);
  trozo("IDAT", comprimidos);
  trozo("IEND", {});
  return png;
}

// A PNG of 69 bytes whose header claims the size given and whose compressed
// rows are 64 zero bytes: the first row's filter byte and a few of its
// pixels.
inline bytes sin_datos_para(sf::Vector2u tam, bool entrelazada = false) {
  return png_que_dice(tam, 64, Z_DEFAULT_COMPRESSION, entrelazada);
}

// How much the process's peak resident memory grows, in KiB, from when it is
// made: the peak is set back then to what the process holds, so that what
// ran before in the same process hides nothing.
class pico_de_memoria {
 public:
  pico_de_memoria() {
    std::ofstream("/proc/self/clear_refs") << "5";
    antes_ = pico_kib();
  }
  long crecido_kib() const { return pico_kib() - antes_; }
  // A figure of the process's status, in KiB: "VmSize" (its address space,
  // touched or not), "VmPeak" (the most it ever had, which cannot be set back:
  // it tells what one load reserved only in a process that did nothing else
  // before it).
  static long estado_kib(const std::string& campo) {
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
      if (linea.starts_with(campo + ":")) return std::stol(linea.substr(campo.size() + 1));
    return -1;
  }
  // Whether the peak counts only the pages a load touched. The address
  // sanitizer writes a shadow byte for every eight bytes asked for, touched or
  // not: the graphics library's loader asking for a gigabyte it never fills
  // costs 128 MiB there and nothing in the game.
  static constexpr bool cuenta_solo_lo_tocado() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
  }

 private:
  static long pico_kib() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
  }
  long antes_ = 0;
};

// The PNG cut short in its rows: its header is whole, its pixels are not.
inline bytes cortada(bytes png) {
  png.resize(png.size() / 2);
  return png;
}

// An image whose every pixel tells where it came from: red x, green y, blue
// the given tag, opaque.
inline sf::Image marcada(unsigned w, unsigned h, std::uint8_t etiqueta = 0) {
  sf::Image i;
  i.create(w, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x)
      i.setPixel(
          x, y,
          sf::Color(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), etiqueta, 255));
  return i;
}

// Builds a pack with these entries (names as in the pack, "texturas/..." for
// images) and opens it.
inline void abre_paquete(const entradas& e) {
  bytes archivo;
  for (const auto& [nombre, datos] : e) paquete_prueba::entrada(archivo, nombre, datos);
  paquete_prueba::cierre(archivo);
  const std::filesystem::path carpeta = carpeta_temporal("paquete");
  paquete_prueba::escribe((carpeta / "recursos.pak").string(), paquete_prueba::sella(archivo));
  recursos::abre(carpeta / "recursos.pak");  // read whole into memory
  std::filesystem::remove_all(carpeta);
}

// Every file under a folder, named by its path relative to it.
inline entradas de_carpeta(const std::filesystem::path& carpeta) {
  entradas e;
  for (const auto& f : std::filesystem::recursive_directory_iterator(carpeta))
    if (f.is_regular_file())
      e[std::filesystem::relative(f.path(), carpeta).generic_string()] = lee_archivo(f.path());
  return e;
}

}  // namespace prueba
