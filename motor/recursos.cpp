#include "motor/recursos.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "clave_recursos.h"

namespace recursos {

namespace {

constexpr char MAGIA[8] = {'T', 'R', 'Q', 'P', 'A', 'K', '0', '1'};
constexpr std::size_t TAM_MAGIA = 8;
constexpr std::size_t INICIO_IV = 24;
constexpr std::size_t INICIO_CIFRADO = 40;
constexpr std::size_t TAM_ETIQUETA = 32;
constexpr std::size_t TAM_MINIMO = 88;
constexpr std::size_t BLOQUE = 512;

std::vector<std::uint8_t> datos;
detalle::indice_archivo indice;

[[noreturn]] void falla(const std::string& texto) {
  throw std::runtime_error(texto);
}

// The bytes of a fixed-width header field up to its first NUL.
std::string texto(const std::uint8_t* campo, std::size_t ancho) {
  const void* nul = std::memchr(campo, 0, ancho);
  const std::size_t n = nul ? static_cast<const std::uint8_t*>(nul) - campo : ancho;
  return std::string(reinterpret_cast<const char*>(campo), n);
}

std::uint64_t octal(const std::uint8_t* campo, std::size_t ancho) {
  constexpr std::uint64_t TOPE = 0x1FFFFFFFFFFFFFFFull;
  std::uint64_t valor = 0;
  for (std::size_t i = 0; i < ancho; ++i) {
    const std::uint8_t c = campo[i];
    if (c == 0 || c == ' ') continue;
    if (c < '0' || c > '7' || valor > TOPE) falla("Cabecera TAR inválida");
    valor = valor * 8 + (c - '0');
  }
  return valor;
}

bool todo_ceros(const std::uint8_t* p) {
  for (std::size_t i = 0; i < BLOQUE; ++i)
    if (p[i] != 0) return false;
  return true;
}

std::uint64_t suma_cabecera(const std::uint8_t* h) {
  std::uint64_t suma = 0;
  for (std::size_t i = 0; i < BLOQUE; ++i) suma += (i >= 148 && i < 156) ? 0x20 : h[i];
  return suma;
}

std::array<std::uint8_t, TAM_ETIQUETA> etiqueta(const std::vector<std::uint8_t>& f) {
  const std::size_t n = f.size() - TAM_ETIQUETA;
  if (n > 0xFFFFFFFFull) falla("El paquete de recursos es demasiado grande");
  std::array<std::uint8_t, TAM_ETIQUETA> tag{};
  std::size_t largo = 0;
  std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                        &EVP_MAC_free);
  std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(
      mac ? EVP_MAC_CTX_new(mac.get()) : nullptr, &EVP_MAC_CTX_free);
  char digest[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0),
                               OSSL_PARAM_construct_end()};
  if (!ctx || EVP_MAC_init(ctx.get(), CLAVE_RECURSOS.data() + 32, 32, params) != 1 ||
      EVP_MAC_update(ctx.get(), f.data(), n) != 1 ||
      EVP_MAC_final(ctx.get(), tag.data(), &largo, tag.size()) != 1 || largo != TAM_ETIQUETA)
    falla("No se pudo autenticar el paquete de recursos");
  return tag;
}

std::vector<std::uint8_t> descifra(const std::vector<std::uint8_t>& f) {
  const std::size_t n = f.size() - INICIO_CIFRADO - TAM_ETIQUETA;
  std::vector<std::uint8_t> claro(n + 16, 0);
  std::array<std::uint8_t, 16> iv;
  std::memcpy(iv.data(), f.data() + INICIO_IV, iv.size());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  int parte = 0, final = 0;
  if (n % 16 != 0 || n > 0x7FFFFFFFull || !ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, CLAVE_RECURSOS.data(), iv.data()) !=
          1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1 ||
      EVP_DecryptUpdate(ctx.get(), claro.data(), &parte, f.data() + INICIO_CIFRADO,
                        static_cast<int>(n)) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), claro.data() + parte, &final) != 1)
    falla("No se puede descifrar el paquete de recursos");
  claro.resize(static_cast<std::size_t>(parte) + final);
  return claro;
}

}  // namespace

namespace detalle {

indice_archivo recorre_archivo(const std::uint8_t* p, std::size_t largo) {
  indice_archivo local;
  std::size_t t = 0;
  for (;;) {
    if (largo - t < BLOQUE) falla("Paquete de texturas vacío o incompleto");
    const std::uint8_t* h = p + t;
    if (todo_ceros(h)) {
      if (largo - t < 2 * BLOQUE || !todo_ceros(h + BLOQUE) || local.empty())
        falla("Paquete de texturas vacío o incompleto");
      return local;
    }
    const std::uint64_t suma = octal(h + 148, 8);
    if (suma != suma_cabecera(h) || texto(h + 257, 6) != "ustar" || (h[156] != '0' && h[156] != 0))
      falla("Formato o checksum de recursos.pak inválido");
    const std::string prefijo = texto(h + 345, 155);
    const std::string nombre = prefijo.empty() ? texto(h, 100) : prefijo + "/" + texto(h, 100);
    const std::uint64_t tam = octal(h + 124, 12);
    const std::uint64_t quedan = largo - t - BLOQUE;
    if (tam > quedan) falla("Paquete de texturas truncado");
    const std::uint64_t relleno = (BLOQUE - tam % BLOQUE) % BLOQUE;
    if (relleno > quedan - tam || nombre.empty() || local.count(nombre))
      falla("Índice de texturas inválido");
    local.emplace(nombre, std::make_pair(t + BLOQUE, tam));
    t += BLOQUE + tam + relleno;
  }
}

}  // namespace detalle

void abre(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary | std::ios::ate);
  if (!f) falla("No se encuentra " + ruta.string());
  const std::streamoff fin = f.tellg();
  if (fin < 0) falla("No se puede medir el paquete");
  std::vector<std::uint8_t> paquete(static_cast<std::size_t>(fin));
  f.seekg(0);
  if (!f.read(reinterpret_cast<char*>(paquete.data()), fin))
    falla("No se puede leer el paquete completo");

  if (paquete.size() < TAM_MINIMO || std::memcmp(paquete.data(), MAGIA, TAM_MAGIA) != 0)
    falla("Paquete cifrado inválido");
  const auto calculada = etiqueta(paquete);
  if (CRYPTO_memcmp(calculada.data(), paquete.data() + paquete.size() - TAM_ETIQUETA,
                    TAM_ETIQUETA) != 0)
    falla("Texturas alteradas o clave incompatible; reconstruye la app");
  std::vector<std::uint8_t> claro = descifra(paquete);
  std::vector<std::uint8_t>().swap(paquete);

  detalle::indice_archivo nuevo = detalle::recorre_archivo(claro.data(), claro.size());
  datos = std::move(claro);
  indice = std::move(nuevo);
}

std::span<const std::uint8_t> lee(const std::string& nombre) {
  auto it = indice.find(nombre);
  if (it == indice.end()) falla("Falta el recurso: " + nombre);
  return {datos.data() + it->second.first, static_cast<std::size_t>(it->second.second)};
}

namespace {
const std::pair<std::uint64_t, std::uint64_t>* busca_textura(const std::string& nombre) {
  auto it = indice.find("texturas/" + nombre);
  return it == indice.end() ? nullptr : &it->second;
}
}  // namespace

bool carga(sf::Image& imagen, const std::string& nombre) {
  const auto* e = busca_textura(nombre);
  return e && imagen.loadFromMemory(datos.data() + e->first, e->second);
}

bool carga(sf::Texture& textura, const std::string& nombre) {
  const auto* e = busca_textura(nombre);
  return e && textura.loadFromMemory(datos.data() + e->first, e->second);
}

void libera() {
  indice.clear();
  std::vector<std::uint8_t>().swap(datos);
}

}  // namespace recursos
