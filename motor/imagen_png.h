#pragma once
// PNG pictures decoded a band of rows at a time straight into where they go
// (a texture, a collision mask, memory): no whole decoded copy of a big
// picture is held beside its texture (but for the pictures decoded ahead at
// start-up, each held only until it is handed over), and the decoder is
// faster than the graphics library's own. Only pictures in another format go the graphics
// library's way; the pixels are the same either way: 4 bytes a pixel (RGBA),
// palettes and grey expanded, a missing alpha opaque, 16-bit samples cut to
// their high byte, no gamma applied. A picture larger than the caller's limit
// is refused from its header, before anything is made for it, in any format.
// Nor is anything made for a size the file's compressed rows cannot hold (a
// header claiming a gigabyte over a few bytes of data): that PNG reads as
// damaged, from its header, and a PNG that does not read is refused, never
// handed to the graphics library, whose loader would make room for the claim
// before finding out.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace imagen_png {

// Where the rows go: told the size first, then handed each band of rows in
// order, rows one after another.
class destino {
 public:
  virtual ~destino() = default;
  // False refuses the picture: nothing more is decoded.
  virtual bool empieza(unsigned ancho, unsigned alto) = 0;
  virtual void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) = 0;
};

enum class lectura {
  hecha,             // every row reached the destination
  otra,              // not a PNG: another format, which only the graphics library reads
  demasiado_grande,  // wider or taller than the limit: refused from the header
  rechazada,         // the destination refused it
  danada,            // the bytes are damaged (the bands before the damage reached the destination)
};

// The largest side libpng itself accepts, the limit where the caller has none.
inline constexpr unsigned LADO_MAXIMO = 1000000;

// The largest side of any picture the game shows: the sardine tin's opening,
// 3840 x 200 (the background is 2240 x 1200). The pack builder refuses a
// picture wider or taller, and the game loads none (lado_maximo()).
inline constexpr unsigned LADO_DEL_JUEGO = 3840;

// Decodes the bytes into the destination; a picture wider or taller than
// lado_maximo is refused before the destination hears of it. An interlaced
// PNG comes in passes over the whole picture: it is read whole into memory,
// held to LADO_DEL_JUEGO as well, and only then told to the destination and
// handed over a band at a time.
lectura decodifico(std::span<const std::uint8_t> bytes, destino& d,
                   unsigned lado_maximo = LADO_MAXIMO);

// The picture's size as its header gives it, nothing decoded; none when the
// bytes do not start as a PNG.
std::optional<sf::Vector2u> tamano(std::span<const std::uint8_t> bytes);

// How the game's loaders read the bytes, whatever the graphics card: hecha
// when they read them as a picture no wider or taller than lado (a PNG a band
// at a time, another format the graphics library's way), demasiado_grande
// when it is larger (from its header), danada when they do not read. The pack
// builder asks it of every picture it packs.
lectura se_lee(std::span<const std::uint8_t> bytes, unsigned lado);

// Pictures decoded ahead, while start-up waits for something else: the
// pictures of the list, in its order, until basta() says the wait is over
// (asked before each). decodifico() then hands such a picture's rows from
// memory, once, to the first destination asking for those very bytes (the same
// view of the same memory), as it would have decoded them. The memory goes
// back as the pictures are handed over in the list's order, and all of it at
// suelto_adelantadas(). Called once, on one thread.
void decodifico_de_antemano(std::span<const std::span<const std::uint8_t>> lista,
                            const std::function<bool()>& basta);
void suelto_adelantadas();

// ---------------------------------------------------------------------------
// The game's destinations, limited to the largest side the game loads.

// That side: the game's largest picture's (LADO_DEL_JUEGO), or the largest
// texture the graphics card holds where that is smaller. A texture is made at
// a picture's size before its rows are read: what a header claims costs a
// texture of that side at most.
unsigned lado_maximo();

// A texture as the destination: made at the picture's size, each band
// uploaded as it comes.
class a_textura : public destino {
 public:
  explicit a_textura(sf::Texture& t) : textura_(t) {}
  bool empieza(unsigned ancho, unsigned alto) override;
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override;

 private:
  sf::Texture& textura_;
  unsigned ancho_ = 0;
};

// The bytes into the texture, a PNG a band at a time, another format the
// graphics library's way; false when they do not read or the picture is
// larger than lado_maximo().
bool carga(std::span<const std::uint8_t> bytes, sf::Texture& t);

// A whole picture in memory, 4 bytes a pixel, rows one after another.
struct pixeles {
  sf::Vector2u tam;
  std::vector<std::uint8_t> rgba;
};

// The bytes into memory, a band at a time (nothing but libpng: any thread may
// do it), refused above the limit given.
lectura decodifico(std::span<const std::uint8_t> bytes, pixeles& p, unsigned lado_maximo);
// The same, another format the graphics library's way (the main thread's
// only); false when they do not read or the picture is larger than
// lado_maximo().
bool carga(std::span<const std::uint8_t> bytes, pixeles& p);
// The same into an image of the graphics library's.
bool carga(std::span<const std::uint8_t> bytes, sf::Image& imagen);
// Pixels decoded before, on any thread, into the texture; false when there
// are none or they are larger than lado_maximo().
bool subo(const pixeles& p, sf::Texture& t);

}  // namespace imagen_png
