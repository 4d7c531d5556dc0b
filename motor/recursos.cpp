#include "motor/recursos.h"

#include <fcntl.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "clave_recursos.h"

namespace recursos {

namespace {

namespace f = formato;

// A byte vector that leaves its bytes unset when it grows: the pack is
// decrypted straight into it, and clearing megabytes first would cost a good
// part of the decryption.
template <class T>
struct sin_iniciar : std::allocator<T> {
  sin_iniciar() = default;
  template <class U>
  sin_iniciar(const sin_iniciar<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
};
using memoria = std::vector<std::uint8_t, sin_iniciar<std::uint8_t>>;

memoria datos;
detalle::indice_archivo indice;

[[noreturn]] void falla(const std::string& texto) {
  throw std::runtime_error(texto);
}

// The bytes of a fixed-width header field up to its first NUL, or all of them.
std::string texto(const std::uint8_t* cabecera, f::campo c) {
  const std::uint8_t* campo = cabecera + c.inicio;
  const void* nul = std::memchr(campo, 0, c.ancho);
  const std::size_t n = nul ? static_cast<const std::uint8_t*>(nul) - campo : c.ancho;
  return std::string(reinterpret_cast<const char*>(campo), n);
}

// An octal field: NULs and blanks are skipped wherever they stand.
std::uint64_t octal(const std::uint8_t* cabecera, f::campo c) {
  constexpr std::uint64_t TOPE = 0x1FFFFFFFFFFFFFFFull;
  std::uint64_t valor = 0;
  for (std::size_t i = c.inicio; i < c.inicio + c.ancho; ++i) {
    const std::uint8_t b = cabecera[i];
    if (b == 0 || b == ' ') continue;
    if (b < '0' || b > '7' || valor > TOPE) falla("Cabecera TAR inválida");
    valor = valor * 8 + (b - '0');
  }
  return valor;
}

bool todo_ceros(const std::uint8_t* bloque) {
  return std::all_of(bloque, bloque + f::BLOQUE_TAR, [](std::uint8_t b) { return b == 0; });
}

// The header's checksum: its bytes summed with the checksum field as blanks.
std::uint64_t suma_cabecera(const std::uint8_t* h) {
  std::uint64_t suma = 0;
  for (std::size_t i = 0; i < f::BLOQUE_TAR; ++i) {
    const bool en_la_suma = i >= f::SUMA.inicio && i < f::SUMA.inicio + f::SUMA.ancho;
    suma += en_la_suma ? ' ' : h[i];
  }
  return suma;
}

bool es_regular(std::uint8_t tipo) {
  return tipo == '0' || tipo == 0;
}

// The whole file, mapped into memory read-only. Mapping rather than reading
// spares copying every byte before hashing it, which would add a sixth to the
// cost of all the cryptography together.
class archivo_mapeado {
 public:
  archivo_mapeado() = default;
  archivo_mapeado(const archivo_mapeado&) = delete;
  archivo_mapeado& operator=(const archivo_mapeado&) = delete;
  ~archivo_mapeado() { suelta(); }

  // A folder opens as a file here but not where the game was first written;
  // it is a missing pack all the same.
  void abre(const std::filesystem::path& ruta) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) falla("No se encuentra " + ruta.string());
    struct stat st {};
    const bool medido = ::fstat(fd, &st) == 0;
    if (medido && S_ISDIR(st.st_mode)) {
      ::close(fd);
      falla("No se encuentra " + ruta.string());
    }
    if (!medido || st.st_size < 0) {
      ::close(fd);
      falla("No se puede medir el paquete");
    }
    const std::size_t tam = static_cast<std::size_t>(st.st_size);
    void* m = tam ? ::mmap(nullptr, tam, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : nullptr;
    ::close(fd);
    if (m == MAP_FAILED) falla("No se puede leer el paquete completo");
    bytes_ = static_cast<const std::uint8_t*>(m);
    tam_ = tam;
  }

  void suelta() {
    if (bytes_) ::munmap(const_cast<std::uint8_t*>(bytes_), tam_);
    bytes_ = nullptr;
    tam_ = 0;
  }

  const std::uint8_t* bytes() const { return bytes_; }
  std::size_t tam() const { return tam_; }

 private:
  const std::uint8_t* bytes_ = nullptr;
  std::size_t tam_ = 0;
};

using mac_ptr = std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)>;
using mac_ctx_ptr = std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)>;
using cipher_ctx_ptr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// HMAC-SHA256 of everything before the stored tag.
std::array<std::uint8_t, f::TAM_ETIQUETA> etiqueta(const archivo_mapeado& paquete) {
  const std::size_t n = paquete.tam() - f::TAM_ETIQUETA;
  mac_ptr mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), &EVP_MAC_free);
  mac_ctx_ptr ctx(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr, &EVP_MAC_CTX_free);
  if (n > f::MAXIMO_AUTENTICADO) falla("El paquete de recursos es demasiado grande");
  char resumen[] = "SHA256";
  const OSSL_PARAM parametros[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, resumen, 0),
      OSSL_PARAM_construct_end()};
  std::array<std::uint8_t, f::TAM_ETIQUETA> tag{};
  std::size_t largo = 0;
  if (!ctx ||
      EVP_MAC_init(ctx.get(), CLAVE_RECURSOS.data() + f::INICIO_CLAVE_HMAC, f::TAM_CLAVE,
                   parametros) != 1 ||
      EVP_MAC_update(ctx.get(), paquete.bytes(), n) != 1 ||
      EVP_MAC_final(ctx.get(), tag.data(), &largo, tag.size()) != 1 || largo != tag.size())
    falla("No se pudo autenticar el paquete de recursos");
  return tag;
}

// AES-256-CBC with PKCS#7 padding over all the ciphertext (handed to OpenSSL
// in pieces only because it takes lengths as ints).
memoria descifra(const archivo_mapeado& paquete) {
  constexpr std::size_t TROZO = std::size_t{1} << 30;
  const std::size_t n = paquete.tam() - f::INICIO_CIFRADO - f::TAM_ETIQUETA;
  const std::uint8_t* cifrado = paquete.bytes() + f::INICIO_CIFRADO;
  // OpenSSL may need one block beyond the plaintext it finally reports.
  memoria claro(n + f::BLOQUE_CIFRADO);
  std::array<std::uint8_t, f::TAM_IV> iv;
  std::memcpy(iv.data(), paquete.bytes() + f::INICIO_IV, iv.size());
  cipher_ctx_ptr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  bool bien = ctx && n % f::BLOQUE_CIFRADO == 0 &&
              EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                 CLAVE_RECURSOS.data() + f::INICIO_CLAVE_AES, iv.data()) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 1) == 1;
  std::size_t escritos = 0;
  for (std::size_t hecho = 0; bien && hecho < n; hecho += TROZO) {
    int salida = 0;
    const int entrada = static_cast<int>(std::min(TROZO, n - hecho));
    bien = EVP_DecryptUpdate(ctx.get(), claro.data() + escritos, &salida, cifrado + hecho,
                             entrada) == 1;
    escritos += static_cast<std::size_t>(salida);
  }
  int ultimo = 0;
  if (!bien || EVP_DecryptFinal_ex(ctx.get(), claro.data() + escritos, &ultimo) != 1)
    falla("No se puede descifrar el paquete de recursos");
  claro.resize(escritos + static_cast<std::size_t>(ultimo));
  return claro;
}

std::span<const std::uint8_t> vista(const std::pair<std::uint64_t, std::uint64_t>& entrada) {
  return {datos.data() + entrada.first, static_cast<std::size_t>(entrada.second)};
}

}  // namespace

namespace detalle {

indice_archivo recorre_archivo(const std::uint8_t* p, std::size_t largo) {
  constexpr std::size_t B = f::BLOQUE_TAR;
  indice_archivo local;
  std::size_t t = 0;
  for (;;) {
    if (largo - t < B) falla("Paquete de texturas vacío o incompleto");
    const std::uint8_t* h = p + t;
    if (todo_ceros(h)) {
      if (largo - t < 2 * B || !todo_ceros(h + B) || local.empty())
        falla("Paquete de texturas vacío o incompleto");
      return local;
    }
    const std::uint64_t suma = octal(h, f::SUMA);
    if (suma != suma_cabecera(h) || texto(h, f::MAGIA_TAR) != f::USTAR ||
        !es_regular(h[f::TIPO.inicio]))
      falla("Formato o checksum de recursos.pak inválido");
    const std::string prefijo = texto(h, f::PREFIJO);
    std::string nombre =
        prefijo.empty() ? texto(h, f::NOMBRE) : prefijo + "/" + texto(h, f::NOMBRE);
    const std::uint64_t tam = octal(h, f::TAMANO);
    const std::uint64_t quedan = largo - t - B;
    if (tam > quedan) falla("Paquete de texturas truncado");
    const std::uint64_t relleno = (B - tam % B) % B;
    if (relleno > quedan - tam || nombre.empty() ||
        !local.try_emplace(std::move(nombre), t + B, tam).second)
      falla("Índice de texturas inválido");
    t += B + tam + relleno;
  }
}

}  // namespace detalle

void abre(const std::filesystem::path& ruta) {
  archivo_mapeado paquete;
  paquete.abre(ruta);
  if (paquete.tam() < f::TAM_MINIMO ||
      std::memcmp(paquete.bytes(), f::MAGIA.data(), f::MAGIA.size()) != 0)
    falla("Paquete cifrado inválido");
  const auto calculada = etiqueta(paquete);
  // Constant time: nothing about the stored tag leaks through the comparison.
  if (CRYPTO_memcmp(calculada.data(), paquete.bytes() + paquete.tam() - f::TAM_ETIQUETA,
                    f::TAM_ETIQUETA) != 0)
    falla("Texturas alteradas o clave incompatible; reconstruye la app");
  memoria claro = descifra(paquete);
  paquete.suelta();

  detalle::indice_archivo nuevo = detalle::recorre_archivo(claro.data(), claro.size());
  datos = std::move(claro);
  indice = std::move(nuevo);
}

std::span<const std::uint8_t> lee(const std::string& nombre) {
  const auto it = indice.find(nombre);
  if (it == indice.end()) falla("Falta el recurso: " + nombre);
  return vista(it->second);
}

namespace {

// "texturas/" + name; an empty view when the pack has no such entry.
std::span<const std::uint8_t> busca_textura(const std::string& nombre) {
  const auto it = indice.find("texturas/" + nombre);
  return it == indice.end() ? std::span<const std::uint8_t>{} : vista(it->second);
}

}  // namespace

bool carga(sf::Image& imagen, const std::string& nombre) {
  const auto e = busca_textura(nombre);
  return e.data() && imagen.loadFromMemory(e.data(), e.size());
}

bool carga(sf::Texture& textura, const std::string& nombre) {
  const auto e = busca_textura(nombre);
  return e.data() && textura.loadFromMemory(e.data(), e.size());
}

void libera() {
  indice.clear();
  memoria().swap(datos);
}

}  // namespace recursos
