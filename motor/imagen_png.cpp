#include "motor/imagen_png.h"

#include <png.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "motor/otros_formatos.h"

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

// The library's messages are left unsaid: the callers say which picture
// does not load.
[[noreturn]] void falla(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void calla(png_structp, png_const_charp) {}

// The memory a band is decoded into, one for each thread and kept for the
// next picture, its bytes left as they are: every row is written before it
// is read.
class memoria_de_banda {
 public:
  std::uint8_t* de(std::size_t n) {
    if (n > tam_) {
      datos_.reset(new std::uint8_t[n]);
      tam_ = n;
    }
    return datos_.get();
  }

 private:
  std::unique_ptr<std::uint8_t[]> datos_;
  std::size_t tam_ = 0;
};
thread_local memoria_de_banda banda;

bool cabe(sf::Vector2u tam, unsigned lado) {
  return tam.x <= lado && tam.y <= lado;
}

// Everything the decoding holds, owned outside the function that may be
// jumped back into on an error: nothing there has a destructor to skip.
struct lectura_png {
  png_structp png = nullptr;
  png_infop info = nullptr;
  fuente datos;
  // An interlaced picture's rows, read whole before they are handed over.
  std::unique_ptr<std::uint8_t[]> entera;
  lectura_png() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, falla, calla);
    if (png == nullptr) return;
    info = png_create_info_struct(png);
    // Only the chunks a picture is drawn from are read (header, palette,
    // transparency, pixels), as the graphics library's loader does; the
    // rest are passed over as they stream by, never held, whatever length
    // they claim.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  }
  ~lectura_png() { png_destroy_read_struct(&png, &info, nullptr); }
  lectura_png(const lectura_png&) = delete;
  lectura_png& operator=(const lectura_png&) = delete;
};

// The most bytes deflate gives for each byte it is given: a 258-byte match
// written in two bits.
constexpr std::uint64_t RAZON_MAXIMA_DE_ZLIB = 1032;

// The bytes of compressed rows the file holds: the data of its IDAT chunks,
// as far as the file goes.
std::uint64_t bytes_comprimidos(std::span<const std::uint8_t> bytes) {
  // Each chunk: its length, its name, its data and its check sum.
  constexpr std::size_t LARGO = 4, NOMBRE = 4, SUMA = 4;
  std::uint64_t total = 0;
  for (std::uint64_t en = FIRMA; en + LARGO + NOMBRE <= bytes.size();) {
    const std::uint64_t largo = png_get_uint_32(bytes.data() + en);
    const std::uint8_t* nombre = bytes.data() + en + LARGO;
    en += LARGO + NOMBRE;
    if (std::memcmp(nombre, "IDAT", NOMBRE) == 0)
      total += std::min<std::uint64_t>(largo, bytes.size() - en);
    if (std::memcmp(nombre, "IEND", NOMBRE) == 0) break;
    en += largo + SUMA;
  }
  return total;
}

// Whether the file's compressed rows can hold the rows its header claims
// (each with its filter byte): a claim past that is refused before anything
// is made for it.
bool los_datos_alcanzan(const lectura_png& l) {
  const std::uint64_t filas = png_get_image_height(l.png, l.info);
  const std::uint64_t por_fila = png_get_rowbytes(l.png, l.info) + 1;
  return filas * por_fila <= bytes_comprimidos(l.datos.bytes) * RAZON_MAXIMA_DE_ZLIB;
}

// How many rows make a band: as many as its bytes hold, at least one.
png_uint_32 filas_por_banda(std::size_t fila, png_uint_32 alto) {
  return static_cast<png_uint_32>(
      std::clamp<std::size_t>(BYTES_POR_BANDA / fila, 1, std::max<png_uint_32>(alto, 1)));
}

// Hands the rows over in the bands the decoding gives them in.
void entrego(const std::uint8_t* rgba, sf::Vector2u tam, destino& d) {
  const std::size_t fila = std::size_t{tam.x} * 4;
  const png_uint_32 por_banda = filas_por_banda(fila, tam.y);
  for (png_uint_32 y = 0; y < tam.y; y += por_banda)
    d.recibe(rgba + y * fila, y, std::min(por_banda, tam.y - y));
}

// An interlaced picture comes in seven passes over the whole of it: it is
// read whole into memory first, and only then told to the destination and
// handed over a band at a time, so that nothing is made for it before all its
// rows are read. That memory is held to the game's largest side besides the
// caller's limit.
lectura lee_entrelazada(lectura_png& l, destino& d, int pasadas, png_uint_32 ancho,
                        png_uint_32 alto, std::size_t fila) {
  if (!cabe({ancho, alto}, LADO_DEL_JUEGO)) return lectura::demasiado_grande;
  l.entera.reset(new std::uint8_t[fila * alto]);
  for (int p = 0; p < pasadas; ++p)
    for (png_uint_32 y = 0; y < alto; ++y) png_read_row(l.png, l.entera.get() + y * fila, nullptr);
  png_read_end(l.png, nullptr);
  if (!d.empieza(ancho, alto)) return lectura::rechazada;
  entrego(l.entera.get(), {ancho, alto}, d);
  return lectura::hecha;
}

lectura lee_bandas(lectura_png& l, destino& d) {
  if (setjmp(png_jmpbuf(l.png))) return lectura::danada;
  png_set_read_fn(l.png, &l.datos, lee);
  png_read_info(l.png, l.info);
  if (!los_datos_alcanzan(l)) return lectura::danada;
  const bool entrelazada = png_get_interlace_type(l.png, l.info) != PNG_INTERLACE_NONE;
  png_set_expand(l.png);
  png_set_strip_16(l.png);
  png_set_gray_to_rgb(l.png);
  png_set_add_alpha(l.png, 0xFF, PNG_FILLER_AFTER);
  const int pasadas = entrelazada ? png_set_interlace_handling(l.png) : 1;
  png_read_update_info(l.png, l.info);
  const png_uint_32 ancho = png_get_image_width(l.png, l.info);
  const png_uint_32 alto = png_get_image_height(l.png, l.info);
  const std::size_t fila = png_get_rowbytes(l.png, l.info);
  if (fila != std::size_t{ancho} * 4) return lectura::danada;
  if (entrelazada) return lee_entrelazada(l, d, pasadas, ancho, alto, fila);
  if (!d.empieza(ancho, alto)) return lectura::rechazada;
  const png_uint_32 por_banda = filas_por_banda(fila, alto);
  std::uint8_t* filas = banda.de(fila * por_banda);
  for (png_uint_32 y = 0; y < alto; y += por_banda) {
    const png_uint_32 n = std::min(por_banda, alto - y);
    for (png_uint_32 k = 0; k < n; ++k) png_read_row(l.png, filas + k * fila, nullptr);
    d.recibe(filas, y, n);
  }
  png_read_end(l.png, nullptr);
  return lectura::hecha;
}

// Takes the rows and keeps nothing.
struct a_ninguna : destino {
  bool empieza(unsigned, unsigned) override { return true; }
  void recibe(const std::uint8_t*, unsigned, unsigned) override {}
};

// The rows into memory of the picture's size, which takes pages only as the
// rows arrive: room is kept for the whole picture, and nothing is written in
// it before its rows.
class a_memoria : public destino {
 public:
  explicit a_memoria(pixeles& p) : p_(p) {}
  bool empieza(unsigned ancho, unsigned alto) override {
    p_.tam = {ancho, alto};
    p_.rgba.clear();
    p_.rgba.reserve(std::size_t{ancho} * alto * 4);
    return true;
  }
  void recibe(const std::uint8_t* rgba, unsigned, unsigned filas) override {
    p_.rgba.insert(p_.rgba.end(), rgba, rgba + std::size_t{filas} * p_.tam.x * 4);
  }

 private:
  pixeles& p_;
};

// Another format than PNG, the graphics library's way, into the image. Its
// loader makes room for whatever size the header claims and reads what the
// bytes lack as black: that size is read from the header first, and refused
// there when it is larger than the limit or cannot be read.
lectura por_la_biblioteca(std::span<const std::uint8_t> bytes, unsigned lado, sf::Image& imagen) {
  const std::optional<sf::Vector2u> tam = otros_formatos::tamano(bytes);
  if (!tam) return lectura::danada;
  if (!cabe(*tam, lado)) return lectura::demasiado_grande;
  if (!imagen.loadFromMemory(bytes.data(), bytes.size())) return lectura::danada;
  return cabe(imagen.getSize(), lado) ? lectura::hecha : lectura::demasiado_grande;
}

// ---------------------------------------------------------------------------
// The pictures decoded ahead, in memory of 2 MiB pages where the system gives
// them (a few page faults rather than one for each 4 KiB).

constexpr std::size_t PAGINA_GRANDE = std::size_t{2} << 20;

std::size_t redondeo(std::size_t n, std::size_t a) {
  return (n + a - 1) / a * a;
}

struct adelantada {
  std::span<const std::uint8_t> bytes;
  std::size_t desde = 0;  // where its rows start in the memory
  sf::Vector2u tam;
  bool entregada = false;
};

class adelantadas {
 public:
  void decodifico(std::span<const std::span<const std::uint8_t>> lista,
                  const std::function<bool()>& basta);
  // The rows of these bytes, if they were decoded ahead and not handed over.
  std::optional<lectura> entrego(std::span<const std::uint8_t> bytes, destino& d);
  void suelto() {
    const std::lock_guard<std::mutex> cierre(m_);
    vacio();
  }

 private:
  bool reservo(std::size_t bytes);
  void decodifico_hasta(std::span<const std::span<const std::uint8_t>> lista,
                        std::span<const std::optional<sf::Vector2u>> tams,
                        const std::function<bool()>& basta);
  void devuelvo_lo_entregado();
  void vacio();

  std::atomic<bool> hay_{false};  // read without the lock by every decoding
  std::mutex m_;
  std::uint8_t* memoria_ = nullptr;
  std::size_t reservada_ = 0;
  std::size_t devuelta_ = 0;  // what went back already, from the start
  std::vector<adelantada> lista_;
  std::unordered_map<const std::uint8_t*, std::size_t> por_bytes_;
  std::size_t primera_ = 0;  // the first not handed over
};

// Rows into the picture's place in that memory.
class a_su_sitio : public destino {
 public:
  a_su_sitio(std::uint8_t* sitio, sf::Vector2u tam) : sitio_(sitio), tam_(tam) {}
  bool empieza(unsigned ancho, unsigned alto) override { return ancho == tam_.x && alto == tam_.y; }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    const std::size_t fila = std::size_t{tam_.x} * 4;
    std::memcpy(sitio_ + y * fila, rgba, filas * fila);
  }

 private:
  std::uint8_t* sitio_;
  sf::Vector2u tam_;
};

std::size_t bytes_de(sf::Vector2u tam) {
  return redondeo(std::size_t{tam.x} * tam.y * 4, 64);
}

void adelantadas::decodifico(std::span<const std::span<const std::uint8_t>> lista,
                             const std::function<bool()>& basta) {
  const std::lock_guard<std::mutex> cierre(m_);
  vacio();
  // Work done ahead never stops the game: whatever fails here (memory short)
  // is left for the loading itself, which says it.
  try {
    std::vector<std::optional<sf::Vector2u>> tams;
    tams.reserve(lista.size());
    std::size_t total = 0;
    for (const auto& bytes : lista) {
      auto tam = tamano(bytes);
      if (tam && (!cabe(*tam, LADO_DEL_JUEGO) || tam->x == 0 || tam->y == 0)) tam.reset();
      if (tam) total += bytes_de(*tam);
      tams.push_back(tam);
    }
    lista_.reserve(lista.size());
    por_bytes_.reserve(lista.size());
    if (reservo(total)) decodifico_hasta(lista, tams, basta);
  } catch (const std::exception&) {
  }
  if (lista_.empty()) return vacio();
  // What the list did not reach goes back now.
  const std::size_t usada =
      redondeo(lista_.back().desde + bytes_de(lista_.back().tam), PAGINA_GRANDE);
  ::munmap(memoria_ + usada, reservada_ - usada);
  reservada_ = usada;
  hay_ = true;
}

// Room for that many bytes, taken only as rows are written, in whole large
// pages from a large page's edge.
bool adelantadas::reservo(std::size_t bytes) {
  if (bytes == 0) return false;
  const std::size_t reservada = redondeo(bytes, PAGINA_GRANDE);
  const std::size_t pedida = reservada + PAGINA_GRANDE;
  void* m = ::mmap(nullptr, pedida, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m == MAP_FAILED) return false;
  auto* inicio = static_cast<std::uint8_t*>(m);
  memoria_ = reinterpret_cast<std::uint8_t*>(
      redondeo(reinterpret_cast<std::uintptr_t>(inicio), PAGINA_GRANDE));
  const auto antes = static_cast<std::size_t>(memoria_ - inicio);
  if (antes > 0) ::munmap(inicio, antes);
  ::munmap(memoria_ + reservada, pedida - antes - reservada);
  reservada_ = reservada;
  ::madvise(memoria_, reservada_, MADV_HUGEPAGE);
  return true;
}

// Each picture of the list in turn, while basta() says nothing; those that do
// not read whole are left for their loading, and so are repeated bytes.
void adelantadas::decodifico_hasta(std::span<const std::span<const std::uint8_t>> lista,
                                   std::span<const std::optional<sf::Vector2u>> tams,
                                   const std::function<bool()>& basta) {
  std::size_t desde = 0;
  for (std::size_t i = 0; i < lista.size() && !basta(); ++i) {
    if (!tams[i] || por_bytes_.count(lista[i].data()) > 0) continue;
    a_su_sitio d(memoria_ + desde, *tams[i]);
    lectura_png l;
    if (l.info == nullptr) return;
    l.datos.bytes = lista[i];
    if (lee_bandas(l, d) != lectura::hecha) continue;
    por_bytes_.emplace(lista[i].data(), lista_.size());
    lista_.push_back({lista[i], desde, *tams[i]});
    desde += bytes_de(*tams[i]);
  }
}

std::optional<lectura> adelantadas::entrego(std::span<const std::uint8_t> bytes, destino& d) {
  if (!hay_) return std::nullopt;
  const std::lock_guard<std::mutex> cierre(m_);
  const auto it = por_bytes_.find(bytes.data());
  if (it == por_bytes_.end()) return std::nullopt;
  adelantada& a = lista_[it->second];
  if (a.bytes.size() != bytes.size()) return std::nullopt;
  a.entregada = true;
  por_bytes_.erase(it);
  const bool empieza = d.empieza(a.tam.x, a.tam.y);
  if (empieza) imagen_png::entrego(memoria_ + a.desde, a.tam, d);
  devuelvo_lo_entregado();
  return empieza ? lectura::hecha : lectura::rechazada;
}

// The large pages wholly before the first picture not handed over go back;
// all of it once every picture is.
void adelantadas::devuelvo_lo_entregado() {
  while (primera_ < lista_.size() && lista_[primera_].entregada) ++primera_;
  if (primera_ == lista_.size()) return vacio();
  const std::size_t hasta = lista_[primera_].desde / PAGINA_GRANDE * PAGINA_GRANDE;
  if (hasta <= devuelta_) return;
  ::madvise(memoria_ + devuelta_, hasta - devuelta_, MADV_DONTNEED);
  devuelta_ = hasta;
}

void adelantadas::vacio() {
  hay_ = false;
  if (memoria_ != nullptr) ::munmap(memoria_, reservada_);
  memoria_ = nullptr;
  reservada_ = devuelta_ = primera_ = 0;
  lista_.clear();
  por_bytes_.clear();
}

adelantadas& las_adelantadas() {
  static adelantadas a;
  return a;
}

}  // namespace

void decodifico_de_antemano(std::span<const std::span<const std::uint8_t>> lista,
                            const std::function<bool()>& basta) {
  las_adelantadas().decodifico(lista, basta);
}

void suelto_adelantadas() {
  las_adelantadas().suelto();
}

lectura decodifico(std::span<const std::uint8_t> bytes, destino& d, unsigned lado_maximo) {
  const std::optional<sf::Vector2u> tam = tamano(bytes);
  if (!tam) return lectura::otra;
  if (!cabe(*tam, lado_maximo)) return lectura::demasiado_grande;
  if (auto hecha = las_adelantadas().entrego(bytes, d)) return *hecha;
  lectura_png l;
  if (l.info == nullptr) return lectura::danada;
  l.datos.bytes = bytes;
  return lee_bandas(l, d);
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

lectura se_lee(std::span<const std::uint8_t> bytes, unsigned lado) {
  a_ninguna nada;
  const lectura l = decodifico(bytes, nada, lado);
  if (l != lectura::otra) return l;
  sf::Image imagen;
  return por_la_biblioteca(bytes, lado, imagen);
}

unsigned lado_maximo() {
  return std::min(sf::Texture::getMaximumSize(), LADO_DEL_JUEGO);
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
  const unsigned lado = lado_maximo();
  const lectura l = decodifico(bytes, d, lado);
  if (l == lectura::hecha) return true;
  sf::Image imagen;
  return l == lectura::otra && por_la_biblioteca(bytes, lado, imagen) == lectura::hecha &&
         t.loadFromImage(imagen);
}

bool subo(const pixeles& p, sf::Texture& t) {
  if (p.rgba.empty() || !cabe(p.tam, lado_maximo())) return false;
  a_textura d(t);
  if (!d.empieza(p.tam.x, p.tam.y)) return false;
  d.recibe(p.rgba.data(), 0, p.tam.y);
  return true;
}

lectura decodifico(std::span<const std::uint8_t> bytes, pixeles& p, unsigned lado) {
  a_memoria d(p);
  return decodifico(bytes, d, lado);
}

bool carga(std::span<const std::uint8_t> bytes, pixeles& p) {
  const unsigned lado = lado_maximo();
  const lectura l = decodifico(bytes, p, lado);
  if (l == lectura::hecha) return true;
  sf::Image imagen;
  if (l != lectura::otra || por_la_biblioteca(bytes, lado, imagen) != lectura::hecha) return false;
  p.tam = imagen.getSize();
  const std::uint8_t* rgba = imagen.getPixelsPtr();
  p.rgba.assign(rgba, rgba + std::size_t{p.tam.x} * p.tam.y * 4);
  return true;
}

bool carga(std::span<const std::uint8_t> bytes, sf::Image& imagen) {
  pixeles p;
  if (bytes.data() == nullptr || !carga(bytes, p)) return false;
  imagen.create(p.tam.x, p.tam.y, p.rgba.data());
  return true;
}

}  // namespace imagen_png
