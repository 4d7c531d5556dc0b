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
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "clave_recursos.h"
#include "motor/imagen_png.h"
#include "motor/quejas_biblioteca.h"

namespace recursos {

namespace {

namespace f = formato;

using detalle::memoria;

// The whole pack as read, the archive decrypted in place inside it.
memoria datos;
detalle::indice_archivo indice;

[[noreturn]] void falla(const std::string& texto) {
  throw std::runtime_error(texto);
}

// The bytes of a fixed-width header field up to its first NUL, or all of them.
std::string_view texto(const std::uint8_t* cabecera, f::campo c) {
  const std::uint8_t* campo = cabecera + c.inicio;
  const void* nul = std::memchr(campo, 0, c.ancho);
  const std::size_t n = nul ? static_cast<const std::uint8_t*>(nul) - campo : c.ancho;
  return std::string_view(reinterpret_cast<const char*>(campo), n);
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

// The header's checksum: its bytes summed with the checksum field as blanks
// (all of them summed in one plain loop, then the field taken back out).
std::uint64_t suma_cabecera(const std::uint8_t* h) {
  std::uint32_t suma = 0;
  for (std::size_t i = 0; i < f::BLOQUE_TAR; ++i) suma += h[i];
  for (std::size_t i = f::SUMA.inicio; i < f::SUMA.inicio + f::SUMA.ancho; ++i) suma -= h[i];
  return suma + ' ' * f::SUMA.ancho;
}

bool es_regular(std::uint8_t tipo) {
  return tipo == '0' || tipo == 0;
}

using mac_ptr = std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)>;
using mac_ctx_ptr = std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)>;
using cipher_ctx_ptr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Closes a file descriptor on every way out.
struct descriptor {
  int fd;
  ~descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// HMAC-SHA256 of everything before the stored tag.
std::array<std::uint8_t, f::TAM_ETIQUETA> etiqueta(const memoria& paquete) {
  const std::size_t n = paquete.size() - f::TAM_ETIQUETA;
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
      EVP_MAC_update(ctx.get(), paquete.data(), n) != 1 ||
      EVP_MAC_final(ctx.get(), tag.data(), &largo, tag.size()) != 1 || largo != tag.size())
    falla("No se pudo autenticar el paquete de recursos");
  return tag;
}

// The length of the plaintext once its PKCS#7 padding is taken off; nothing
// when the padding is not valid (1 to 16 bytes, each holding that length).
std::optional<std::size_t> sin_relleno(const std::uint8_t* claro, std::size_t n) {
  if (n == 0) return std::nullopt;
  const std::size_t relleno = claro[n - 1];
  if (relleno == 0 || relleno > f::BLOQUE_CIFRADO || relleno > n) return std::nullopt;
  for (std::size_t i = n - relleno; i < n; ++i)
    if (claro[i] != relleno) return std::nullopt;
  return n - relleno;
}

// AES-256-CBC over the ciphertext, decrypted where it lies, and the length of
// the plaintext it leaves there. The padding is checked here rather than by
// OpenSSL, which keeps the last block aside and so cannot decrypt in place in
// pieces (it takes lengths as ints, so a large pack goes in pieces).
std::size_t descifra(memoria& paquete) {
  constexpr std::size_t TROZO = std::size_t{1} << 30;
  const std::size_t n = paquete.size() - f::INICIO_CIFRADO - f::TAM_ETIQUETA;
  std::uint8_t* cifrado = paquete.data() + f::INICIO_CIFRADO;
  std::array<std::uint8_t, f::TAM_IV> iv;
  std::memcpy(iv.data(), paquete.data() + f::INICIO_IV, iv.size());
  cipher_ctx_ptr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  bool bien = ctx && n % f::BLOQUE_CIFRADO == 0 &&
              EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                 CLAVE_RECURSOS.data() + f::INICIO_CLAVE_AES, iv.data()) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1;
  for (std::size_t hecho = 0; bien && hecho < n; hecho += TROZO) {
    int salida = 0;
    const int entrada = static_cast<int>(std::min(TROZO, n - hecho));
    bien = EVP_DecryptUpdate(ctx.get(), cifrado + hecho, &salida, cifrado + hecho, entrada) == 1 &&
           salida == entrada;
  }
  std::array<std::uint8_t, f::BLOQUE_CIFRADO> resto;
  int ultimo = 0;
  bien = bien && EVP_DecryptFinal_ex(ctx.get(), resto.data(), &ultimo) == 1 && ultimo == 0;
  const std::optional<std::size_t> claro = bien ? sin_relleno(cifrado, n) : std::nullopt;
  if (!claro) falla("No se puede descifrar el paquete de recursos");
  return *claro;
}

// Long enough for one cipher block, and starting with the magic.
bool cabecera_valida(const std::uint8_t* inicio, std::uint64_t tam) {
  return tam >= f::TAM_MINIMO && std::memcmp(inicio, f::MAGIA.data(), f::MAGIA.size()) == 0;
}

// The magic and the size, before the file is read: a file that is no pack,
// or a pack too big to hold, is refused without reading the rest of it.
void compruebo_antes_de_leer(int fd, std::uint64_t tam) {
  std::array<std::uint8_t, f::MAGIA.size()> magia{};
  if (tam >= f::TAM_MINIMO &&
      ::pread(fd, magia.data(), magia.size(), 0) != static_cast<ssize_t>(magia.size()))
    falla("No se puede leer el paquete completo");
  if (!cabecera_valida(magia.data(), tam)) falla("Paquete cifrado inválido");
  if (tam > f::MAXIMO_PAQUETE) falla("El paquete de recursos es demasiado grande");
}

// The plaintext stays where it was decrypted, after the header and the IV.
std::span<const std::uint8_t> vista(const detalle::indice_archivo::entrada& e) {
  return {datos.data() + f::INICIO_CIFRADO + e.inicio, static_cast<std::size_t>(e.tam)};
}

}  // namespace

namespace detalle {

namespace {

using entrada = indice_archivo::entrada;

const char* const INDICE_INVALIDO = "Índice de texturas inválido";

bool por_nombre(const entrada& a, const entrada& b) {
  return a.nombre < b.nombre;
}

// Puts the entries in name order (the pack builder writes them so already);
// true when a name comes twice.
bool ordeno_y_hay_repetidos(std::vector<entrada>& entradas) {
  if (!std::is_sorted(entradas.begin(), entradas.end(), por_nombre))
    std::sort(entradas.begin(), entradas.end(), por_nombre);
  return std::adjacent_find(entradas.begin(), entradas.end(),
                            [](const entrada& a, const entrada& b) {
                              return a.nombre == b.nombre;
                            }) != entradas.end();
}

// The name of the entry whose header this is: the name field, after the
// prefix field and a slash when there is a prefix (joined into `unidos`).
std::string_view nombre_de(const std::uint8_t* h, std::forward_list<std::string>& unidos) {
  const std::string_view prefijo = texto(h, f::PREFIJO);
  const std::string_view nombre = texto(h, f::NOMBRE);
  if (prefijo.empty()) return nombre;
  std::string& unido = unidos.emplace_front(prefijo);
  unido.append(1, '/').append(nombre);
  return unido;
}

// The entries in the archive's order, up to its two zero blocks; throws at
// the first fault but for a repeated name, which is left to the caller.
void recorro(const std::uint8_t* p, std::size_t largo, std::vector<entrada>& entradas,
             std::forward_list<std::string>& unidos) {
  constexpr std::size_t B = f::BLOQUE_TAR;
  std::size_t t = 0;
  for (;;) {
    if (largo - t < B) falla("Paquete de texturas vacío o incompleto");
    const std::uint8_t* h = p + t;
    if (todo_ceros(h)) {
      if (largo - t < 2 * B || !todo_ceros(h + B) || entradas.empty())
        falla("Paquete de texturas vacío o incompleto");
      return;
    }
    const std::uint64_t suma = octal(h, f::SUMA);
    if (suma != suma_cabecera(h) || texto(h, f::MAGIA_TAR) != f::USTAR ||
        !es_regular(h[f::TIPO.inicio]))
      falla("Formato o checksum de recursos.pak inválido");
    const std::string_view nombre = nombre_de(h, unidos);
    const std::uint64_t tam = octal(h, f::TAMANO);
    const std::uint64_t quedan = largo - t - B;
    if (tam > quedan) falla("Paquete de texturas truncado");
    const std::uint64_t relleno = (B - tam % B) % B;
    if (relleno > quedan - tam || nombre.empty()) falla(INDICE_INVALIDO);
    entradas.push_back({nombre, t + B, tam});
    t += B + tam + relleno;
  }
}

}  // namespace

const indice_archivo::entrada* indice_archivo::busca(std::string_view nombre) const {
  const auto it =
      std::lower_bound(entradas_.begin(), entradas_.end(), nombre,
                       [](const entrada& e, std::string_view n) { return e.nombre < n; });
  return it != entradas_.end() && it->nombre == nombre ? &*it : nullptr;
}

// Repeated names are looked for once the walk is over, in one pass over the
// sorted entries, rather than with each entry; the archive's first fault
// still gives the message: a name repeated before a later fault is refused as
// a repeated name.
indice_archivo recorre_archivo(const std::uint8_t* p, std::size_t largo) {
  indice_archivo indice;
  try {
    recorro(p, largo, indice.entradas_, indice.unidos_);
  } catch (const std::runtime_error&) {
    if (ordeno_y_hay_repetidos(indice.entradas_)) falla(INDICE_INVALIDO);
    throw;
  }
  if (ordeno_y_hay_repetidos(indice.entradas_)) falla(INDICE_INVALIDO);
  return indice;
}

}  // namespace detalle

namespace detalle {

namespace {

constexpr std::size_t PAGINA_GRANDE = std::size_t{2} << 20;

// A big block takes whole pages of 2 MiB: the last one, partly unused, still
// costs one fault instead of hundreds.
std::size_t en_paginas(std::size_t bytes) {
  return (bytes + PAGINA_GRANDE - 1) / PAGINA_GRANDE * PAGINA_GRANDE;
}

}  // namespace

void* reservo(std::size_t bytes) {
  if (bytes < PAGINA_GRANDE) return ::operator new(bytes);
  // Room to start on a 2 MiB boundary; what lies before and after the block
  // goes back at once, so the block holds no more than its own pages.
  const std::size_t largo = en_paginas(bytes);
  void* p = ::mmap(nullptr, largo + PAGINA_GRANDE, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  auto* inicio = static_cast<std::uint8_t*>(p);
  auto* alineado = reinterpret_cast<std::uint8_t*>(
      (reinterpret_cast<std::uintptr_t>(inicio) + PAGINA_GRANDE - 1) & ~(PAGINA_GRANDE - 1));
  if (alineado > inicio) ::munmap(inicio, static_cast<std::size_t>(alineado - inicio));
  const std::size_t cola =
      static_cast<std::size_t>(inicio + largo + PAGINA_GRANDE - alineado) - largo;
  if (cola > 0) ::munmap(alineado + largo, cola);
  // Only a hint: where the system has no such pages the block works the same.
  ::madvise(alineado, largo, MADV_HUGEPAGE);
  return alineado;
}

void devuelvo(void* p, std::size_t bytes) noexcept {
  if (bytes < PAGINA_GRANDE) {
    ::operator delete(p);
    return;
  }
  ::munmap(p, en_paginas(bytes));
}

memoria leo_paquete(const std::filesystem::path& ruta) {
  // Without blocking: a FIFO or a device in place of the pack must not hang
  // the start; anything but a regular file is no pack.
  descriptor d{::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (d.fd < 0) falla("No se encuentra " + ruta.string());
  struct stat st {};
  const bool medido = ::fstat(d.fd, &st) == 0;
  if (medido && !S_ISREG(st.st_mode)) falla("No se encuentra " + ruta.string());
  if (!medido || st.st_size < 0) falla("No se puede medir el paquete");
  compruebo_antes_de_leer(d.fd, static_cast<std::uint64_t>(st.st_size));
  memoria bytes(static_cast<std::size_t>(st.st_size));
  std::size_t leidos = 0;
  while (leidos < bytes.size()) {
    const ssize_t r = ::read(d.fd, bytes.data() + leidos, bytes.size() - leidos);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) falla("No se puede leer el paquete completo");
    leidos += static_cast<std::size_t>(r);
  }
  return bytes;
}

}  // namespace detalle

void abre(const std::filesystem::path& ruta) {
  // Everything below works on this copy of our own: what passes the tag is
  // what is decrypted, whatever happens to the file meanwhile.
  memoria paquete = detalle::leo_paquete(ruta);
  if (!cabecera_valida(paquete.data(), paquete.size())) falla("Paquete cifrado inválido");
  const auto calculada = etiqueta(paquete);
  // Constant time: nothing about the stored tag leaks through the comparison.
  if (CRYPTO_memcmp(calculada.data(), paquete.data() + paquete.size() - f::TAM_ETIQUETA,
                    f::TAM_ETIQUETA) != 0)
    falla("Texturas alteradas o clave incompatible; reconstruye la app");
  const std::size_t largo = descifra(paquete);
  detalle::indice_archivo nuevo =
      detalle::recorre_archivo(paquete.data() + f::INICIO_CIFRADO, largo);
  // The names in the index are views into these bytes: the move must hand
  // over the block itself, never copy the bytes into another.
  static_assert(std::allocator_traits<
                memoria::allocator_type>::propagate_on_container_move_assignment::value);
  // Pictures decoded ahead are known by views of the bytes that go now.
  imagen_png::suelto_adelantadas();
  datos = std::move(paquete);
  indice = std::move(nuevo);
}

std::span<const std::uint8_t> lee(const std::string& nombre) {
  const auto* e = indice.busca(nombre);
  if (!e) falla("Falta el recurso: " + nombre);
  return vista(*e);
}

std::span<const std::uint8_t> textura(const std::string& nombre) {
  const auto* e = indice.busca("texturas/" + nombre);
  return e ? vista(*e) : std::span<const std::uint8_t>{};
}

namespace {

// A picture that does not read is said by the graphics library's own
// diagnostic, on its error stream: the library's words where it read the
// bytes itself, and words of the same kind where the game's decoder refused
// them before the library saw them.
template <class Destino>
bool cargo_o_lo_digo(Destino& destino, std::span<const std::uint8_t> archivo) {
  if (archivo.data() == nullptr) return false;
  bool leida = false;
  std::string dicho;
  {
    const quejas_biblioteca::apartadas apartadas;
    leida = imagen_png::carga(archivo, destino);
    dicho = apartadas.texto();
  }
  if (!leida && dicho.empty())
    dicho = "Failed to load image from memory. Reason: damaged, or larger than " +
            std::to_string(imagen_png::lado_maximo()) + " pixels a side\n";
  sf::err() << dicho << std::flush;
  return leida;
}

}  // namespace

bool carga(sf::Image& imagen, std::span<const std::uint8_t> archivo) {
  return cargo_o_lo_digo(imagen, archivo);
}

bool carga(sf::Texture& t, std::span<const std::uint8_t> archivo) {
  return cargo_o_lo_digo(t, archivo);
}

bool carga(sf::Image& imagen, const std::string& nombre) {
  return carga(imagen, textura(nombre));
}

bool carga(sf::Texture& t, const std::string& nombre) {
  return carga(t, textura(nombre));
}

void libera() {
  imagen_png::suelto_adelantadas();
  indice = detalle::indice_archivo();
  memoria().swap(datos);
}

}  // namespace recursos
