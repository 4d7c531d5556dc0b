#pragma once
// Packs for the texture tests: entries given in memory (or a folder's files)
// written as an encrypted pack in the game's format and opened with
// recursos::abre, so the loaders read them exactly as they read the real pack.
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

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

#include "clave_recursos.h"
#include "motor/recursos.h"

namespace prueba {

using bytes = std::vector<std::uint8_t>;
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

inline void campo_octal(std::uint8_t* campo, std::size_t ancho, std::uint64_t valor) {
  std::snprintf(reinterpret_cast<char*>(campo), ancho, "%0*llo", static_cast<int>(ancho - 1),
                static_cast<unsigned long long>(valor));
}

inline bytes archivo_tar(const entradas& e) {
  bytes tar;
  for (const auto& [nombre, datos] : e) {
    std::array<std::uint8_t, 512> h{};
    std::memcpy(h.data(), nombre.data(), std::min<std::size_t>(nombre.size(), 100));
    campo_octal(&h[100], 8, 0644);
    campo_octal(&h[108], 8, 0);
    campo_octal(&h[116], 8, 0);
    campo_octal(&h[124], 12, datos.size());
    campo_octal(&h[136], 12, 0);
    h[156] = '0';
    std::memcpy(&h[257], "ustar", 6);
    h[263] = '0';
    h[264] = '0';
    std::memset(&h[148], ' ', 8);
    unsigned suma = 0;
    for (std::uint8_t b : h) suma += b;
    std::snprintf(reinterpret_cast<char*>(&h[148]), 8, "%06o", suma);
    tar.insert(tar.end(), h.begin(), h.end());
    tar.insert(tar.end(), datos.begin(), datos.end());
    tar.resize((tar.size() + 511) / 512 * 512, 0);
  }
  tar.resize(tar.size() + 1024, 0);
  return tar;
}

// Writes the pack: magic, reserved bytes, IV, AES-256-CBC ciphertext, HMAC tag.
inline bytes cifra(const bytes& claro) {
  bytes p = {'T', 'R', 'Q', 'P', 'A', 'K', '0', '1'};
  p.resize(40, 0);
  RAND_bytes(&p[24], 16);
  bytes cifrado(claro.size() + 32);
  int n1 = 0, n2 = 0;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, CLAVE_RECURSOS.data(), &p[24]);
  EVP_EncryptUpdate(ctx, cifrado.data(), &n1, claro.data(), static_cast<int>(claro.size()));
  EVP_EncryptFinal_ex(ctx, cifrado.data() + n1, &n2);
  EVP_CIPHER_CTX_free(ctx);
  cifrado.resize(static_cast<std::size_t>(n1 + n2));
  p.insert(p.end(), cifrado.begin(), cifrado.end());
  std::array<std::uint8_t, 32> tag{};
  std::size_t largo = 0;
  EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, CLAVE_RECURSOS.data() + 32, 32, p.data(),
            p.size(), tag.data(), tag.size(), &largo);
  p.insert(p.end(), tag.begin(), tag.end());
  return p;
}

// Builds a pack with these entries (names as in the pack, "texturas/..." for
// images) and opens it.
inline void abre_paquete(const entradas& e) {
  const std::filesystem::path carpeta = carpeta_temporal("paquete");
  const bytes pack = cifra(archivo_tar(e));
  std::ofstream(carpeta / "recursos.pak", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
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
