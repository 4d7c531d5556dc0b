#include "motor/imagen_png.h"
#include "motor/ventana_windows.h"

#include <png.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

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

// The library's messages are left unsaid: the graphics library's loader,
// which the callers fall back on, says what is wrong with the bytes.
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

// Everything the decoding holds, owned outside the function that may be
// jumped back into on an error: nothing there has a destructor to skip.
struct lectura_png {
  png_structp png = nullptr;
  png_infop info = nullptr;
  fuente datos;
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

lectura lee_bandas(lectura_png& l, destino& d) {
  if (setjmp(png_jmpbuf(l.png))) return lectura::danada;
  png_set_read_fn(l.png, &l.datos, lee);
  png_read_info(l.png, l.info);
  if (png_get_interlace_type(l.png, l.info) != PNG_INTERLACE_NONE) return lectura::otra;
  if (!los_datos_alcanzan(l)) return lectura::danada;
  png_set_expand(l.png);
  png_set_strip_16(l.png);
  png_set_gray_to_rgb(l.png);
  png_set_add_alpha(l.png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(l.png, l.info);
  const png_uint_32 ancho = png_get_image_width(l.png, l.info);
  const png_uint_32 alto = png_get_image_height(l.png, l.info);
  const std::size_t fila = png_get_rowbytes(l.png, l.info);
  if (fila != std::size_t{ancho} * 4) return lectura::otra;
  if (!d.empieza(ancho, alto)) return lectura::rechazada;
  const auto por_banda = static_cast<png_uint_32>(
      std::clamp<std::size_t>(BYTES_POR_BANDA / fila, 1, std::max<png_uint_32>(alto, 1)));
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

bool cabe(sf::Vector2u tam, unsigned lado) {
  return tam.x <= lado && tam.y <= lado;
}

// The graphics library's reading, for what is not read a band at a time.
bool por_la_biblioteca(lectura l) {
  return l == lectura::otra || l == lectura::danada;
}

// The decoding itself, on any thread.
lectura decodifico_aqui(std::span<const std::uint8_t> bytes, destino& d, unsigned lado_maximo) {
  const std::optional<sf::Vector2u> tam = tamano(bytes);
  if (!tam) return lectura::otra;
  if (!cabe(*tam, lado_maximo)) return lectura::demasiado_grande;
  lectura_png l;
  if (l.info == nullptr) return lectura::danada;
  l.datos.bytes = bytes;
  return lee_bandas(l, d);
}

// The decoding ahead that serves this thread, if any: only the decodes of
// the thread that made it look there.
thread_local adelanto::estado* adelanto_activo = nullptr;

std::optional<lectura> decodificada_antes(adelanto::estado& e, std::span<const std::uint8_t> bytes,
                                          destino& d, unsigned lado_maximo);

}  // namespace

lectura decodifico(std::span<const std::uint8_t> bytes, destino& d, unsigned lado_maximo) {
  if (adelanto_activo != nullptr)
    if (const std::optional<lectura> l =
            decodificada_antes(*adelanto_activo, bytes, d, lado_maximo))
      return *l;
  return decodifico_aqui(bytes, d, lado_maximo);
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
  const lectura l = decodifico_aqui(bytes, nada, lado);
  if (l == lectura::hecha || !por_la_biblioteca(l)) return l;
  sf::Image imagen;
  if (!imagen.loadFromMemory(bytes.data(), bytes.size())) return lectura::danada;
  return cabe(imagen.getSize(), lado) ? lectura::hecha : lectura::demasiado_grande;
}

unsigned lado_maximo() {
  return sf::Texture::getMaximumSize();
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
  const lectura l = decodifico(bytes, d, lado_maximo());
  if (l == lectura::hecha) return true;
  return por_la_biblioteca(l) && t.loadFromMemory(bytes.data(), bytes.size());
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
  if (!por_la_biblioteca(l) || !imagen.loadFromMemory(bytes.data(), bytes.size()) ||
      !cabe(imagen.getSize(), lado))
    return false;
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

// ---------------------------------------------------------------------------
// Pictures decoded ahead.

namespace {

// How many files past the group the load is at the worker may have decoded:
// enough that the load seldom waits, few enough that what waits stays small.
constexpr std::size_t VENTANA = 24;

// A picture larger than a big block, decoded, is left to the load's own
// thread, which decodes it a band at a time into where it goes: decoded whole
// it would take fresh pages, and giving them back makes every thread stop.
constexpr std::size_t MAX_BYTES = BLOQUE_GRANDE;

std::size_t bytes_de(sf::Vector2u tam) {
  return std::size_t{tam.x} * tam.y * 4;
}

// Memory a picture is decoded into, its bytes left as they are: a big block,
// whatever the picture, so that it has pages of its own, given back when it
// goes (in the worker's heap they would stay with the process for the whole
// game); pages never written cost nothing, and any block fits any picture
// handed over.
using bloque = std::unique_ptr<std::uint8_t[]>;

// The rows into a block, the picture being of the size given.
class a_bloque : public destino {
 public:
  a_bloque(std::uint8_t* b, sf::Vector2u tam) : b_(b), tam_(tam) {}
  bool empieza(unsigned ancho, unsigned alto) override {
    return sf::Vector2u(ancho, alto) == tam_ && bytes_de(tam_) <= BLOQUE_GRANDE;
  }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    const std::size_t fila = std::size_t{tam_.x} * 4;
    std::memcpy(b_ + y * fila, rgba, filas * fila);
  }

 private:
  std::uint8_t* b_;
  sf::Vector2u tam_;
};

}  // namespace

struct adelanto::estado {
  enum class fase { espera, en_marcha, hecha };
  struct archivo {
    std::span<const std::uint8_t> bytes;
    sf::Vector2u tam;  // as its header gives it
    std::size_t grupo = 0;
    fase f = fase::espera;
    lectura l = lectura::otra;
    bloque b;
  };
  std::vector<archivo> archivos;    // every group's, in order; never resized
  std::vector<std::size_t> inicio;  // each group's first file, then the end
  unsigned lado = 0;
  estado* antes = nullptr;  // what served the thread before it

  std::mutex m;
  std::condition_variable cambio;
  std::size_t siguiente = 0;  // the next file the worker takes
  std::size_t grupo_actual = 0;
  std::size_t soltados = 0;  // the blocks of the files before it are free
  // Blocks of files passed by, reused: the load takes no fresh memory for
  // every picture.
  std::vector<bloque> libres;
  bool fin = false;
  // The worker ended on something it did not expect: the load decodes what
  // is left itself.
  bool caido = false;
  std::thread hilo;

  std::size_t grupos() const { return inicio.size() - 1; }
  // The files the worker may take now: the group the load is at, and a window
  // past it.
  std::size_t tope() const {
    return std::min(archivos.size(), inicio[std::min(grupo_actual + 1, grupos())] + VENTANA);
  }

  // A free block, else a new one.
  bloque libre() {
    if (libres.empty()) return bloque(new std::uint8_t[BLOQUE_GRANDE]);
    bloque b = std::move(libres.back());
    libres.pop_back();
    return b;
  }

  // A file, decoded into a block. What fails here (memory that cannot be
  // had) leaves the file not decoded: the load decodes it itself.
  void decodifico_en_bloque(std::unique_lock<std::mutex>& cerrojo, archivo& a) {
    a.f = fase::en_marcha;
    bloque b;
    lectura l = lectura::otra;
    try {
      b = libre();
      cerrojo.unlock();
      if (detalle::antes_de_adelantar != nullptr) detalle::antes_de_adelantar();
      a_bloque d(b.get(), a.tam);
      l = decodifico_aqui(a.bytes, d, lado);
    } catch (...) {
      l = lectura::otra;
    }
    if (!cerrojo.owns_lock()) cerrojo.lock();
    a.l = l;
    a.f = fase::hecha;
    if (l == lectura::hecha && a.grupo >= grupo_actual) {
      a.b = std::move(b);
    } else if (b) {
      try {
        libres.push_back(std::move(b));
      } catch (...) {
        // Not kept for another picture: let go.
      }
    }
  }

  void trabaja() {
    std::unique_lock<std::mutex> cerrojo(m);
    try {
      for (;;) {
        cambio.wait(cerrojo, [&] { return fin || siguiente < tope(); });
        if (fin) return;
        archivo& a = archivos[siguiente++];
        if (a.grupo < grupo_actual) continue;  // passed by already
        decodifico_en_bloque(cerrojo, a);
        cambio.notify_all();
      }
    } catch (...) {
      if (!cerrojo.owns_lock()) cerrojo.lock();
      caido = true;
      cambio.notify_all();
    }
  }
};

namespace {

std::optional<lectura> decodificada_antes(adelanto::estado& e, std::span<const std::uint8_t> bytes,
                                          destino& d, unsigned lado_maximo) {
  using fase = adelanto::estado::fase;
  std::unique_lock<std::mutex> cerrojo(e.m);
  if (e.grupo_actual >= e.grupos()) return std::nullopt;
  const auto primero = e.archivos.begin() + static_cast<std::ptrdiff_t>(e.inicio[e.grupo_actual]);
  const auto ultimo =
      e.archivos.begin() + static_cast<std::ptrdiff_t>(e.inicio[e.grupo_actual + 1]);
  const auto a = std::find_if(primero, ultimo, [&](const adelanto::estado::archivo& x) {
    return x.bytes.data() == bytes.data() && x.bytes.size() == bytes.size();
  });
  if (a == ultimo) return std::nullopt;
  e.cambio.wait(cerrojo, [&] { return a->f == fase::hecha || e.caido; });
  if (a->f != fase::hecha || a->l != lectura::hecha) return std::nullopt;
  // Done and of the group the load is at: nobody else touches it now.
  cerrojo.unlock();
  if (!cabe(a->tam, lado_maximo)) return lectura::demasiado_grande;
  if (!d.empieza(a->tam.x, a->tam.y)) return lectura::rechazada;
  if (a->tam.y > 0) d.recibe(a->b.get(), 0, a->tam.y);
  return lectura::hecha;
}

}  // namespace

adelanto::adelanto(std::vector<grupo> grupos, unsigned lado_maximo) {
  if (std::thread::hardware_concurrency() <= 1) return;
  e_ = std::make_unique<estado>();
  e_->lado = lado_maximo;
  for (std::size_t g = 0; g < grupos.size(); ++g) {
    e_->inicio.push_back(e_->archivos.size());
    for (std::span<const std::uint8_t> bytes : grupos[g]) {
      const std::optional<sf::Vector2u> tam = tamano(bytes);
      if (!tam || !cabe(*tam, lado_maximo) || bytes_de(*tam) > MAX_BYTES) continue;
      estado::archivo& a = e_->archivos.emplace_back();
      a.bytes = bytes;
      a.tam = *tam;
      a.grupo = g;
    }
  }
  e_->inicio.push_back(e_->archivos.size());
  try {
    e_->hilo = std::thread([this] { e_->trabaja(); });
  } catch (const std::system_error&) {
    // No thread to be had: no worker, and nothing changes.
    e_.reset();
    return;
  }
  e_->antes = std::exchange(adelanto_activo, e_.get());
}

adelanto::~adelanto() {
  if (!e_) return;
  adelanto_activo = e_->antes;
  {
    std::lock_guard<std::mutex> cerrojo(e_->m);
    e_->fin = true;
  }
  e_->cambio.notify_all();
  e_->hilo.join();
}

void adelanto::voy_por(std::size_t grupo) {
  if (!e_) return;
  {
    std::lock_guard<std::mutex> cerrojo(e_->m);
    e_->grupo_actual = grupo;
    // A file still being decoded is given back by the worker when it is done.
    const std::size_t hasta = e_->inicio[std::min(grupo, e_->grupos())];
    for (; e_->soltados < hasta; ++e_->soltados) {
      bloque& b = e_->archivos[e_->soltados].b;
      if (b) e_->libres.push_back(std::move(b));
    }
  }
  e_->cambio.notify_all();
}

}  // namespace imagen_png
