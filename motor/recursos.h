#pragma once
// The encrypted resource pack: read once at start-up, authenticated,
// decrypted and indexed; entries are served by name until it is released.
#include <SFML/Graphics.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <forward_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace recursos {

// Reads, authenticates, decrypts and indexes the pack; throws
// std::runtime_error with the reason, leaving the former contents in place.
void abre(const std::filesystem::path& ruta);

// A read-only view of an entry, valid until libera() or the next abre().
// Throws "Falta el recurso: " + name when the entry is missing.
std::span<const std::uint8_t> lee(const std::string& nombre);

// The bytes of "texturas/" + name; an empty view when the pack has no such
// entry. Valid as lee()'s are.
std::span<const std::uint8_t> textura(const std::string& nombre);

// "texturas/" + name decoded into an image or a texture as the game's
// loaders decode (motor/imagen_png.h); false when missing (nothing said) or
// when it does not load (said by the graphics library's diagnostic, on its
// error stream). A texture is filled a band of rows at a time: no whole
// decoded copy of the picture is held beside it.
bool carga(sf::Image& imagen, const std::string& nombre);
bool carga(sf::Texture& textura, const std::string& nombre);
// The same from a picture file's bytes held elsewhere; false when there are none.
bool carga(sf::Image& imagen, std::span<const std::uint8_t> archivo);
bool carga(sf::Texture& textura, std::span<const std::uint8_t> archivo);

// Frees the decrypted archive and its index, and whatever was decoded ahead
// from it (motor/imagen_png.h).
void libera();

// The pack's layout, shared with the pack builder.
namespace formato {

// magic | reserved | IV | AES-256-CBC ciphertext | HMAC-SHA256 tag over all before it
inline constexpr std::array<char, 8> MAGIA{'T', 'R', 'Q', 'P', 'A', 'K', '0', '1'};
inline constexpr std::size_t INICIO_RESERVADO = 8;
inline constexpr std::size_t TAM_RESERVADO = 16;
inline constexpr std::size_t INICIO_IV = 24;
inline constexpr std::size_t TAM_IV = 16;
inline constexpr std::size_t INICIO_CIFRADO = 40;
inline constexpr std::size_t TAM_ETIQUETA = 32;
inline constexpr std::size_t BLOQUE_CIFRADO = 16;
// Header, IV, one cipher block and the tag.
inline constexpr std::size_t TAM_MINIMO = INICIO_CIFRADO + BLOQUE_CIFRADO + TAM_ETIQUETA;
// The tag covers at most this many bytes.
inline constexpr std::uint64_t MAXIMO_AUTENTICADO = 0xFFFFFFFFull;
// The largest pack the game reads (its own takes a few megabytes): a bigger
// file is refused before it is read into memory.
inline constexpr std::uint64_t MAXIMO_PAQUETE = std::uint64_t{1} << 30;

// Key material: the AES key, then the HMAC key.
inline constexpr std::size_t INICIO_CLAVE_AES = 0;
inline constexpr std::size_t INICIO_CLAVE_HMAC = 32;
inline constexpr std::size_t TAM_CLAVE = 32;

// The plaintext: a ustar archive of 512-byte blocks.
inline constexpr std::size_t BLOQUE_TAR = 512;
struct campo {
  std::size_t inicio;
  std::size_t ancho;
};
inline constexpr campo NOMBRE{0, 100};
inline constexpr campo MODO{100, 8};
inline constexpr campo UID{108, 8};
inline constexpr campo GID{116, 8};
inline constexpr campo TAMANO{124, 12};
inline constexpr campo MTIME{136, 12};
inline constexpr campo SUMA{148, 8};
inline constexpr campo TIPO{156, 1};
inline constexpr campo MAGIA_TAR{257, 6};
inline constexpr campo VERSION_TAR{263, 2};
inline constexpr campo PREFIJO{345, 155};
inline constexpr char USTAR[] = "ustar";  // followed by a NUL in the header

}  // namespace formato

namespace detalle {

// Memory for the pack, and its return. A block of megabytes comes straight
// from the system in pages of 2 MiB where the system offers them: the read
// that fills a fresh block takes one page fault per page, and with the usual
// pages of 4 KiB those faults cost as much as the read itself.
void* reservo(std::size_t bytes);
void devuelvo(void* p, std::size_t bytes) noexcept;

// A byte vector that leaves its bytes unset when it is made: the pack is read
// straight into it, and clearing megabytes first would be wasted work.
template <class T>
struct sin_iniciar : std::allocator<T> {
  // Any of these frees what another took, so a vector moved into another
  // hands over its block as it is: what points into the bytes stays valid.
  using propagate_on_container_move_assignment = std::true_type;
  using is_always_equal = std::true_type;
  sin_iniciar() = default;
  template <class U>
  sin_iniciar(const sin_iniciar<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(reservo(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { devuelvo(p, n * sizeof(T)); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
};
using memoria = std::vector<std::uint8_t, sin_iniciar<std::uint8_t>>;

// The pack file read whole into memory of our own, without blocking on what
// is not a regular file (refused as a missing pack). A file too short or
// without the magic, or larger than MAXIMO_PAQUETE, is refused before it is
// read.
memoria leo_paquete(const std::filesystem::path& ruta);

// The entries of an archive in name order. A name is a view into the
// archive's own header, valid while the archive's bytes are; one split
// between the prefix and name fields is joined into a copy kept here.
class indice_archivo {
 public:
  struct entrada {
    std::string_view nombre;
    std::uint64_t inicio;  // offset of its first data byte in the archive
    std::uint64_t tam;
  };
  indice_archivo() = default;
  indice_archivo(indice_archivo&&) noexcept = default;
  indice_archivo& operator=(indice_archivo&&) noexcept = default;
  // The joined names are not copied along with the views into them.
  indice_archivo(const indice_archivo&) = delete;
  indice_archivo& operator=(const indice_archivo&) = delete;

  // The entry of that name, or nullptr.
  const entrada* busca(std::string_view nombre) const;
  std::vector<entrada>::const_iterator begin() const { return entradas_.begin(); }
  std::vector<entrada>::const_iterator end() const { return entradas_.end(); }
  std::size_t size() const { return entradas_.size(); }
  bool empty() const { return entradas_.empty(); }

 private:
  friend indice_archivo recorre_archivo(const std::uint8_t* datos, std::size_t largo);
  std::vector<entrada> entradas_;
  // A list: its strings never move, so the views into them hold.
  std::forward_list<std::string> unidos_;
};

// Walks a decrypted ustar archive and builds its index; throws on any fault.
indice_archivo recorre_archivo(const std::uint8_t* datos, std::size_t largo);

}  // namespace detalle

}  // namespace recursos
