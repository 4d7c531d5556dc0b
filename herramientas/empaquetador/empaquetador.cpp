// empaquetador <paquete.pak> <carpeta> [<carpeta>...]: packs every regular
// file under the folders into the game's encrypted resource pack. Entry names
// are the paths relative to their folder, with '/'; a later folder's file
// replaces an earlier one's of the same name. Every picture (a name ending in
// ".png") is decoded as the game decodes it, and one that does not decode, or
// is wider or taller than any picture of the game (imagen_png::LADO_DEL_JUEGO),
// is refused by name: a pack the game opens holds only pictures it can show. The
// pack is written beside its final place and renamed over it only when
// complete; a refusal leaves the former pack as it was.
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <SFML/System/Err.hpp>

#include "clave_recursos.h"
#include "motor/imagen_png.h"
#include "motor/recursos.h"

namespace fs = std::filesystem;
namespace f = recursos::formato;

namespace {

using bytes = std::vector<std::uint8_t>;
using cabecera = std::array<std::uint8_t, f::BLOQUE_TAR>;

[[noreturn]] void falla(const std::string& texto) {
  throw std::runtime_error(texto);
}

std::string razon(const std::error_code& ec) {
  return ec.message();
}

// Entry name -> the file that provides it.
using lista_entradas = std::map<std::string, fs::path>;

void anade_carpeta(const fs::path& carpeta, lista_entradas& entradas) {
  std::error_code ec;
  if (!fs::is_directory(carpeta, ec))
    falla("No se puede leer la carpeta " + carpeta.string() + ": " +
          (ec ? razon(ec) : "no es una carpeta"));
  // The folder being read when something fails: the last one entered.
  fs::path leyendo = carpeta;
  fs::recursive_directory_iterator it(carpeta, fs::directory_options::follow_directory_symlink, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    const fs::file_status st = fs::status(p, ec);
    if (ec) break;
    if (fs::is_directory(st)) {
      leyendo = p;
      continue;
    }
    if (!fs::is_regular_file(st)) falla("No es un archivo regular: " + p.string());
    entradas[p.lexically_relative(carpeta).generic_string()] = p;
  }
  if (ec) falla("No se puede leer la carpeta " + leyendo.string() + ": " + razon(ec));
}

// Name and prefix fields of an entry name; the prefix only when the name does
// not fit alone, cut at the first '/' that leaves a name that fits.
std::pair<std::string, std::string> parte_nombre(const std::string& nombre) {
  if (nombre.size() <= f::NOMBRE.ancho) return {"", nombre};
  for (std::size_t barra = nombre.find('/');
       barra != std::string::npos && barra <= f::PREFIJO.ancho;
       barra = nombre.find('/', barra + 1)) {
    const std::size_t resto = nombre.size() - barra - 1;
    if (barra > 0 && resto > 0 && resto <= f::NOMBRE.ancho)
      return {nombre.substr(0, barra), nombre.substr(barra + 1)};
  }
  falla("El nombre no cabe en una cabecera ustar: " + nombre);
}

void pon(cabecera& h, f::campo c, const std::string& valor) {
  std::copy_n(valor.begin(), std::min(valor.size(), c.ancho), h.begin() + c.inicio);
}

std::string octal(std::uint64_t valor, std::size_t digitos) {
  std::string s(digitos, '0');
  for (std::size_t i = digitos; i-- > 0; valor /= 8) s[i] = static_cast<char>('0' + valor % 8);
  return s;
}

// A numeric field: octal digits in all its bytes but the last, which stays NUL.
void pon_numero(cabecera& h, f::campo c, std::uint64_t valor) {
  pon(h, c, octal(valor, c.ancho - 1));
}

std::uint64_t maximo_numero(f::campo c) {
  return (std::uint64_t{1} << (3 * (c.ancho - 1))) - 1;
}

cabecera cabecera_de(const std::string& nombre, std::uint64_t tam) {
  const auto [prefijo, corto] = parte_nombre(nombre);
  cabecera h{};
  pon(h, f::NOMBRE, corto);
  pon_numero(h, f::MODO, 0644);
  pon_numero(h, f::UID, 0);
  pon_numero(h, f::GID, 0);
  pon_numero(h, f::TAMANO, tam);
  // Fixed time, owner and mode: the same files always give the same archive.
  pon_numero(h, f::MTIME, 0);
  h[f::TIPO.inicio] = '0';
  pon(h, f::MAGIA_TAR, std::string(f::USTAR, sizeof f::USTAR));
  pon(h, f::VERSION_TAR, "00");
  pon(h, f::PREFIJO, prefijo);
  // Checksum: the sum of all bytes with its own field as blanks, written as
  // six digits, a NUL and a blank.
  std::fill_n(h.begin() + f::SUMA.inicio, f::SUMA.ancho, ' ');
  std::uint64_t suma = 0;
  for (std::uint8_t b : h) suma += b;
  pon(h, f::SUMA, octal(suma, 6) + std::string(1, '\0') + " ");
  return h;
}

bytes lee_archivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  bytes contenido;
  std::array<char, 1 << 16> trozo;
  while (in) {
    in.read(trozo.data(), trozo.size());
    contenido.insert(contenido.end(), trozo.data(), trozo.data() + in.gcount());
  }
  if (in.bad() || !in.eof()) falla("No se puede leer el archivo " + p.string());
  return contenido;
}

bool es_imagen(const std::string& nombre) {
  return nombre.ends_with(".png");
}

// A picture larger than the game's is refused from its header, undecoded.
void compruebo_imagen(const bytes& contenido, const fs::path& origen) {
  switch (imagen_png::se_lee(contenido, imagen_png::LADO_DEL_JUEGO)) {
    case imagen_png::lectura::hecha:
      return;
    case imagen_png::lectura::demasiado_grande:
      falla("La imagen pasa de " + std::to_string(imagen_png::LADO_DEL_JUEGO) +
            " píxeles de lado: " + origen.string());
    default:
      falla("La imagen no se puede decodificar: " + origen.string());
  }
}

// The ustar archive: one header and its padded data per entry, in name order,
// then the two zero blocks.
bytes archivo_tar(const lista_entradas& entradas) {
  bytes tar;
  for (const auto& [nombre, origen] : entradas) {
    const bytes contenido = lee_archivo(origen);
    if (es_imagen(nombre)) compruebo_imagen(contenido, origen);
    if (contenido.size() > maximo_numero(f::TAMANO))
      falla("Archivo demasiado grande para una cabecera ustar: " + origen.string());
    const cabecera h = cabecera_de(nombre, contenido.size());
    tar.insert(tar.end(), h.begin(), h.end());
    tar.insert(tar.end(), contenido.begin(), contenido.end());
    tar.resize(tar.size() + (f::BLOQUE_TAR - contenido.size() % f::BLOQUE_TAR) % f::BLOQUE_TAR, 0);
  }
  tar.resize(tar.size() + 2 * f::BLOQUE_TAR, 0);
  return tar;
}

using cipher_ctx_ptr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-256-CBC with PKCS#7 padding, appended to the pack (OpenSSL takes ints,
// hence the pieces).
void cifra(const bytes& claro, const std::uint8_t* iv, bytes& paquete) {
  constexpr std::size_t TROZO = std::size_t{1} << 30;
  const std::size_t inicio = paquete.size();
  paquete.resize(inicio + claro.size() + f::BLOQUE_CIFRADO);
  cipher_ctx_ptr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  bool bien = ctx &&
              EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                 CLAVE_RECURSOS.data() + f::INICIO_CLAVE_AES, iv) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 1) == 1;
  std::size_t escritos = 0;
  for (std::size_t hecho = 0; bien && hecho < claro.size(); hecho += TROZO) {
    int salida = 0;
    const int entrada = static_cast<int>(std::min(TROZO, claro.size() - hecho));
    bien = EVP_EncryptUpdate(ctx.get(), paquete.data() + inicio + escritos, &salida,
                             claro.data() + hecho, entrada) == 1;
    escritos += static_cast<std::size_t>(salida);
  }
  int ultimo = 0;
  if (!bien || EVP_EncryptFinal_ex(ctx.get(), paquete.data() + inicio + escritos, &ultimo) != 1)
    falla("No se pudo cifrar el paquete");
  paquete.resize(inicio + escritos + static_cast<std::size_t>(ultimo));
}

// Magic, reserved bytes (zero), a random IV, the ciphertext and the tag.
bytes sella(const bytes& claro) {
  bytes paquete(f::MAGIA.begin(), f::MAGIA.end());
  paquete.resize(f::INICIO_IV, 0);
  std::array<std::uint8_t, f::TAM_IV> iv;
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
    falla("No se pudo obtener un vector de inicio aleatorio");
  paquete.insert(paquete.end(), iv.begin(), iv.end());
  cifra(claro, iv.data(), paquete);
  if (paquete.size() > f::MAXIMO_AUTENTICADO)
    falla("El paquete saldría demasiado grande: " +
          std::to_string(paquete.size() + f::TAM_ETIQUETA) + " bytes");
  std::array<std::uint8_t, f::TAM_ETIQUETA> tag{};
  std::size_t largo = 0;
  if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr,
                 CLAVE_RECURSOS.data() + f::INICIO_CLAVE_HMAC, f::TAM_CLAVE, paquete.data(),
                 paquete.size(), tag.data(), tag.size(), &largo) ||
      largo != tag.size())
    falla("No se pudo firmar el paquete");
  paquete.insert(paquete.end(), tag.begin(), tag.end());
  return paquete;
}

// Writes a temporary file in the destination folder and renames it into
// place: the destination holds the former pack or the new one, never part of
// one.
void escribe_entero(const fs::path& destino, const bytes& contenido) {
  const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
  const auto error = [&](const std::string& motivo) {
    return "No se puede escribir el paquete " + destino.string() + ": " + motivo;
  };
  std::error_code ec;
  fs::create_directories(carpeta, ec);
  if (ec) falla(error(razon(ec)));
  std::string plantilla = (carpeta / ("." + destino.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(plantilla.data());
  if (fd < 0) falla(error(std::strerror(errno)));
  const fs::path temporal = plantilla;
  int fallo = 0;
  for (std::size_t hecho = 0; !fallo && hecho < contenido.size();) {
    const ssize_t n = ::write(fd, contenido.data() + hecho, contenido.size() - hecho);
    if (n > 0)
      hecho += static_cast<std::size_t>(n);
    else if (n == 0)
      fallo = EIO;
    else if (errno != EINTR)
      fallo = errno;
  }
  if (!fallo && ::fchmod(fd, 0644) != 0) fallo = errno;
  if (!fallo && ::fsync(fd) != 0) fallo = errno;
  if (::close(fd) != 0 && !fallo) fallo = errno;
  if (fallo) {
    fs::remove(temporal, ec);
    falla(error(std::strerror(fallo)));
  }
  fs::rename(temporal, destino, ec);
  if (ec) {
    const std::string motivo = razon(ec);
    fs::remove(temporal, ec);
    falla(error(motivo));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "uso: empaquetador <paquete.pak> <carpeta> [<carpeta>...]\n";
    return 2;
  }
  const fs::path destino = argv[1];
  // The graphics library's own complaint about a picture says less than ours.
  sf::err().rdbuf(nullptr);
  try {
    lista_entradas entradas;
    for (int i = 2; i < argc; ++i) anade_carpeta(argv[i], entradas);
    if (entradas.empty()) falla("No hay archivos que empaquetar");
    // Every name is checked before anything is read.
    for (const auto& e : entradas) parte_nombre(e.first);
    const bytes paquete = sella(archivo_tar(entradas));
    escribe_entero(destino, paquete);
    std::cout << "empaquetador: " << entradas.size() << " entradas en " << destino.string() << " ("
              << paquete.size() << " bytes)\n";
  } catch (const std::exception& e) {
    std::cerr << "empaquetador: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
