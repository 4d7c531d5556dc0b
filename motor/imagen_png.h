#pragma once
// PNG pictures decoded a band of rows at a time straight into where they go
// (a texture, a collision mask): no whole decoded copy of a big picture is
// held beside its texture, and the decoder is faster than the graphics
// library's own. What is not read a band at a time here (another format, an
// interlaced PNG, damaged bytes) the callers load the graphics library's way,
// which then says what is wrong with it; the pixels are the same either way:
// 4 bytes a pixel (RGBA), palettes and grey expanded, a missing alpha opaque,
// 16-bit samples cut to their high byte, no gamma applied.
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <optional>
#include <span>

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

// Decodes the bytes into the destination. False when they are not a PNG this
// reads a band at a time, when the destination refused the picture, or when
// the bytes turn out damaged (the bands before the damage have reached the
// destination then).
bool decodifico(std::span<const std::uint8_t> bytes, destino& d);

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
// graphics library's way; false when neither reads them.
bool carga(std::span<const std::uint8_t> bytes, sf::Texture& t);

// The picture's size as its header gives it, nothing decoded; none when the
// bytes do not start as a PNG.
std::optional<sf::Vector2u> tamano(std::span<const std::uint8_t> bytes);

}  // namespace imagen_png
