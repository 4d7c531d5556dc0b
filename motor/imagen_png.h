#pragma once
// PNG pictures decoded a band of rows at a time straight into where they go
// (a texture, a collision mask, memory): no whole decoded copy of a big
// picture is held beside its texture, and the decoder is faster than the
// graphics library's own. What is not read a band at a time here (another
// format, an interlaced PNG, damaged bytes) the callers load the graphics
// library's way, which then says what is wrong with it; the pixels are the
// same either way: 4 bytes a pixel (RGBA), palettes and grey expanded, a
// missing alpha opaque, 16-bit samples cut to their high byte, no gamma
// applied. A picture larger than the caller's limit is refused from its header,
// before anything is made for it, and goes no other way either. Nor is
// anything made for a size the file's compressed rows cannot hold (a header
// claiming a gigabyte over a few bytes of data): that picture reads as
// damaged, from its header.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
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
  otra,              // not a PNG this reads a band at a time (another format, interlaced)
  demasiado_grande,  // wider or taller than the limit: refused from the header
  rechazada,         // the destination refused it
  danada,            // the bytes are damaged (the bands before the damage reached the destination)
};

// The largest side libpng itself accepts, the limit where the caller has none.
inline constexpr unsigned LADO_MAXIMO = 1000000;

// The largest side of any picture the game shows: the sardine tin's opening,
// 3840 x 200 (the background is 2240 x 1200). The pack builder refuses a
// picture wider or taller.
inline constexpr unsigned LADO_DEL_JUEGO = 3840;

// Decodes the bytes into the destination; a picture wider or taller than
// lado_maximo is refused before the destination hears of it.
lectura decodifico(std::span<const std::uint8_t> bytes, destino& d,
                   unsigned lado_maximo = LADO_MAXIMO);

// The picture's size as its header gives it, nothing decoded; none when the
// bytes do not start as a PNG.
std::optional<sf::Vector2u> tamano(std::span<const std::uint8_t> bytes);

// How the game's loaders read the bytes, whatever the graphics card: hecha
// when they read them as a picture no wider or taller than lado (a band at a
// time or the graphics library's way), demasiado_grande when it is larger
// (from its header, when it is a PNG), danada when neither way reads them.
// The pack builder asks it of every picture it packs.
lectura se_lee(std::span<const std::uint8_t> bytes, unsigned lado);

// ---------------------------------------------------------------------------
// The game's destinations, limited to the largest texture the graphics card
// holds.

// That side, as the graphics library reports it.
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

// The bytes into the texture, a band at a time where they allow it, else the
// graphics library's way; false when neither reads them or the picture is
// larger than a texture can be.
bool carga(std::span<const std::uint8_t> bytes, sf::Texture& t);

// A whole picture in memory, 4 bytes a pixel, rows one after another.
struct pixeles {
  sf::Vector2u tam;
  std::vector<std::uint8_t> rgba;
};

// The bytes into memory, a band at a time (nothing but libpng: any thread may
// do it), refused above the limit given.
lectura decodifico(std::span<const std::uint8_t> bytes, pixeles& p, unsigned lado_maximo);
// The same, else the graphics library's way (the main thread's only); false
// when neither reads them or the picture is larger than a texture can be.
bool carga(std::span<const std::uint8_t> bytes, pixeles& p);
// The same into an image of the graphics library's.
bool carga(std::span<const std::uint8_t> bytes, sf::Image& imagen);
// Pixels decoded before, on any thread, into the texture; false when there
// are none or they are larger than a texture can be.
bool subo(const pixeles& p, sf::Texture& t);

}  // namespace imagen_png
