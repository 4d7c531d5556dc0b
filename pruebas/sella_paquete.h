#pragma once
// Hand-made packs for the tests, the benchmark and the fuzzer: ustar blocks
// written field by field and sealed with raw OpenSSL calls, apart from the
// pack builder, so a fault shared by builder and reader does not hide.
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "clave_recursos.h"
#include "motor/recursos.h"

namespace paquete_prueba {

namespace f = recursos::formato;
using bytes = std::vector<std::uint8_t>;
using clave = std::array<std::uint8_t, 64>;
using bloque = std::array<std::uint8_t, f::BLOQUE_TAR>;

inline bytes de_texto(const std::string& s) {
  return bytes(s.begin(), s.end());
}

// Writes a header field: the text, then NULs up to the field's width.
inline void pon(bloque& b, f::campo c, const std::string& valor) {
  if (valor.size() > c.ancho) throw std::logic_error("campo demasiado largo: " + valor);
  std::fill_n(b.begin() + c.inicio, c.ancho, 0);
  std::copy(valor.begin(), valor.end(), b.begin() + c.inicio);
}

inline std::string octal(std::uint64_t valor, std::size_t digitos) {
  std::string s(digitos, '0');
  for (std::size_t i = digitos; i-- > 0; valor /= 8) s[i] = static_cast<char>('0' + valor % 8);
  return s;
}

// Recomputes the checksum the usual way: six digits, NUL, blank.
inline void firma(bloque& b) {
  std::fill_n(b.begin() + f::SUMA.inicio, f::SUMA.ancho, ' ');
  unsigned suma = 0;
  for (std::uint8_t x : b) suma += x;
  pon(b, f::SUMA, octal(suma, 6) + std::string(1, '\0') + " ");
}

// A signed header of a regular file.
inline bloque cabecera(const std::string& nombre, std::uint64_t tam,
                       const std::string& prefijo = "") {
  bloque b{};
  pon(b, f::NOMBRE, nombre);
  pon(b, f::MODO, "0000644");
  pon(b, f::UID, "0000000");
  pon(b, f::GID, "0000000");
  pon(b, f::TAMANO, octal(tam, 11));
  pon(b, f::MTIME, octal(0, 11));
  b[f::TIPO.inicio] = '0';
  pon(b, f::MAGIA_TAR, std::string(f::USTAR, 6));
  pon(b, f::VERSION_TAR, "00");
  pon(b, f::PREFIJO, prefijo);
  firma(b);
  return b;
}

inline void anade(bytes& destino, const bloque& b) {
  destino.insert(destino.end(), b.begin(), b.end());
}
inline void anade(bytes& destino, const bytes& b) {
  destino.insert(destino.end(), b.begin(), b.end());
}
inline void rellena(bytes& destino, std::size_t ceros) {
  destino.insert(destino.end(), ceros, 0);
}
inline std::size_t relleno_de(std::size_t tam) {
  return (f::BLOQUE_TAR - tam % f::BLOQUE_TAR) % f::BLOQUE_TAR;
}

// Header, data and padding of one entry.
inline void entrada(bytes& destino, const std::string& nombre, const bytes& contenido) {
  anade(destino, cabecera(nombre, contenido.size()));
  anade(destino, contenido);
  rellena(destino, relleno_de(contenido.size()));
}

// The two zero blocks that end an archive.
inline void cierre(bytes& destino) {
  rellena(destino, 2 * f::BLOQUE_TAR);
}

inline bytes hmac(const bytes& datos, const clave& k) {
  std::array<std::uint8_t, 32> tag{};
  std::size_t largo = 0;
  if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, k.data() + f::INICIO_CLAVE_HMAC,
                 f::TAM_CLAVE, datos.data(), datos.size(), tag.data(), tag.size(), &largo))
    throw std::runtime_error("HMAC");
  return bytes(tag.begin(), tag.end());
}

// AES-256-CBC; with PKCS#7 padding, or of whole blocks as they are.
inline bytes cifra(const bytes& claro, const clave& k, const std::uint8_t* iv,
                   bool con_relleno = true) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  bytes salida(claro.size() + 16);
  int a = 0, b = 0;
  const bool bien = EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                                       k.data() + f::INICIO_CLAVE_AES, iv) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, con_relleno ? 1 : 0) == 1 &&
                    EVP_EncryptUpdate(ctx, salida.data(), &a, claro.data(),
                                      static_cast<int>(claro.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx, salida.data() + a, &b) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!bien) throw std::runtime_error("AES");
  salida.resize(static_cast<std::size_t>(a + b));
  return salida;
}

inline constexpr std::array<std::uint8_t, 16> IV_PRUEBA{
    0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// Magic, reserved bytes, IV, the given ciphertext as it is, and a good tag.
inline bytes envuelve(const bytes& cifrado, const clave& k = CLAVE_RECURSOS) {
  bytes p(f::MAGIA.begin(), f::MAGIA.end());
  rellena(p, f::TAM_RESERVADO);
  p.insert(p.end(), IV_PRUEBA.begin(), IV_PRUEBA.end());
  anade(p, cifrado);
  anade(p, hmac(p, k));
  return p;
}

// A whole pack around a plaintext archive.
inline bytes sella(const bytes& claro, const clave& k = CLAVE_RECURSOS) {
  return envuelve(cifra(claro, k, IV_PRUEBA.data()), k);
}

inline void escribe(const std::string& ruta, const bytes& contenido) {
  std::ofstream o(ruta, std::ios::binary | std::ios::trunc);
  o.write(reinterpret_cast<const char*>(contenido.data()),
          static_cast<std::streamsize>(contenido.size()));
  if (!o) throw std::runtime_error("no se pudo escribir " + ruta);
}

inline bytes lee_archivo(const std::string& ruta) {
  std::ifstream i(ruta, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(i), std::istreambuf_iterator<char>());
}

}  // namespace paquete_prueba
