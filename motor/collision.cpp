/*
 * Answers pixel-exact hit tests from one-bit masks kept in a registry under each texture's
 * address. The loaders fill a mask beside the texture while a PNG is decoded, or from a whole
 * sf::Image for other formats, and store it. The tests compare bounding boxes first, then take
 * world points through each sprite's inverse transform and read the mask bits. A texture without a
 * matching mask gets one on its first test, copied back from the graphics card.
 */
#include "motor/collision.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "motor/imagen_png.h"
#include "motor/recursos.h"

namespace Collision {

namespace {

// The solid bits of n RGBA pixels into words starting at bit 0 of bits[0].
void bits_solidos(const sf::Uint8* rgba, std::uint64_t* bits, std::size_t n) {
  // Both loops share x: of 35 pixels the SSE2 loop takes 32 in two rounds and the plain one the
  // last 3. Bits are only set, never cleared, so the words must start at zero.
  std::size_t x = 0;
#if defined(__SSE2__) || defined(_M_X64)
  // Sixteen pixels at a time: alpha is the top byte of each 32-bit pixel.
  const __m128i cero = _mm_setzero_si128();
  for (; x + 16 <= n; x += 16) {
    const __m128i* p = reinterpret_cast<const __m128i*>(rgba + x * 4);
    // The shift leaves each alpha alone in its 32-bit lane, 0 to 255, so the saturating packs
    // below narrow it to a byte unchanged and in pixel order.
    const __m128i a = _mm_srli_epi32(_mm_loadu_si128(p), 24);
    const __m128i b = _mm_srli_epi32(_mm_loadu_si128(p + 1), 24);
    const __m128i c = _mm_srli_epi32(_mm_loadu_si128(p + 2), 24);
    const __m128i d = _mm_srli_epi32(_mm_loadu_si128(p + 3), 24);
    const __m128i alfas = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    const std::uint64_t vacios =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(alfas, cero)));
    // Inverting turns empty into solid, and 0xFFFF drops the ones this sets above bit 15. As x is
    // a multiple of 16, the group never straddles two words: x = 80 goes to word 1, shifted by 16.
    bits[x / 64] |= (~vacios & 0xFFFFu) << (x % 64);
  }
#endif
  for (; x < n; ++x)
    if (rgba[x * 4 + 3] != 0) bits[x / 64] |= std::uint64_t{1} << (x % 64);
}

// The mask of the image's alpha inside the texture's size; whatever the image
// does not cover is empty.
Bitmask mascara_de(const sf::Image& img, sf::Vector2u tam) {
  Bitmask m = emptyMask(tam);
  const sf::Vector2u ti = img.getSize();
  const sf::Uint8* rgba = img.getPixelsPtr();
  // Only the shared columns are read, but rows still step by the image's full width: a 100-pixel
  // row in a 64-pixel texture gives 64 bits and skips 36 pixels.
  const unsigned ancho = std::min(tam.x, ti.x);
  for (unsigned y = 0; y < tam.y && y < ti.y; ++y)
    bits_solidos(rgba + std::size_t(y) * ti.x * 4, &m.bits[y * m.words_per_row], ancho);
  return m;
}

// Same area with sizes that are not negative: left 10, width -4 becomes left 6, width 4.
sf::FloatRect normalizado(sf::FloatRect r) {
  if (r.width < 0) {
    r.left += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.top += r.height;
    r.height = -r.height;
  }
  return r;
}

// Whether the sprite's pixel at a local point already known to lie inside its
// rectangle is solid above the limit: the mask answers the limit every caller
// uses, 0; any other reads the texture's own alpha.
bool solido_local(const sf::Sprite& s, const Bitmask& mask, float lx, float ly, sf::Uint8 limite) {
  const sf::IntRect r = s.getTextureRect();
  // The cast drops the fraction towards zero, so a local coordinate between -1 and 0 reads the
  // rectangle's first pixel; pixelPerfectTest() counts on it.
  const long px = r.left + static_cast<long>(lx);
  const long py = r.top + static_cast<long>(ly);
  // Checked while still signed: a negative value would wrap to a huge unsigned one.
  if (px < 0 || py < 0) return false;
  const auto x = static_cast<unsigned>(px), y = static_cast<unsigned>(py);
  if (!mask.solid(x, y)) return false;
  // copyToImage() fetches the whole texture for this one pixel; with limit 0 the test stops before
  // it.
  return limite == 0 || s.getTexture()->copyToImage().getPixel(x, y).a > limite;
}

}  // namespace

Bitmask emptyMask(sf::Vector2u size) {
  Bitmask m;
  m.width = size.x;
  m.height = size.y;
  // Rounds up to whole words: 64 pixels take one, 65 take two.
  m.words_per_row = (std::size_t{size.x} + 63) / 64;
  m.bits.assign(m.words_per_row * size.y, 0);
  return m;
}

// Rows beyond the mask's height are dropped, so a last band may be longer than what is left.
void fillRows(Bitmask& m, const sf::Uint8* rgba, unsigned y, unsigned rows) {
  for (unsigned k = 0; k < rows && y + k < m.height; ++k)
    bits_solidos(rgba + std::size_t(k) * m.width * 4, &m.bits[(y + k) * m.words_per_row], m.width);
}

const Bitmask& BitmaskRegistry::create(const sf::Texture& tex, const sf::Image& img) {
  return store(tex, mascara_de(img, tex.getSize()));
}

// The reference returned points into the map, which does not move its entries when others are
// added; storing again for the same texture replaces what it refers to.
const Bitmask& BitmaskRegistry::store(const sf::Texture& tex, Bitmask mask) {
  Entry& e = masks[&tex];
  e.native = tex.getNativeHandle();
  // The texture's size, not the mask's: get() compares it with the texture, so an empty key with a
  // larger mask still matches.
  e.size = tex.getSize();
  e.mask = std::move(mask);
  return e.mask;
}

const Bitmask& BitmaskRegistry::get(const sf::Texture& tex) {
  auto it = masks.find(&tex);
  // A texture made later at the address of one that is gone must not be read
  // through the old mask: the mask is rebuilt when it no longer matches.
  if (it != masks.end() && it->second.native == tex.getNativeHandle() &&
      it->second.size == tex.getSize())
    return it->second.mask;
  return create(tex, tex.copyToImage());
}

BitmaskRegistry& bitmasks() {
  static BitmaskRegistry registro;
  return registro;
}

bool singlePixelTest(const sf::Sprite& sprite, sf::Vector2f& point, sf::Uint8 alphaLimit) {
  const sf::FloatRect b = normalizado(sprite.getGlobalBounds());
  if (!(point.x >= b.left && point.x < b.left + b.width && point.y >= b.top &&
        point.y < b.top + b.height))
    return false;
  const sf::Texture* tex = sprite.getTexture();
  if (tex == nullptr) return false;
  const sf::IntRect r = sprite.getTextureRect();
  const Bitmask& mask = bitmasks().get(*tex);
  // The box around a rotated sprite is larger than the sprite, so the point is tested again in
  // local coordinates, which count from the corner of the texture rectangle.
  const sf::Vector2f l = sprite.getInverseTransform().transformPoint(point);
  if (l.x > 0 && l.y > 0 && l.x < r.width && l.y < r.height)
    return solido_local(sprite, mask, l.x, l.y, alphaLimit);
  return false;
}

bool pixelPerfectTest(const sf::Sprite& a, const sf::Sprite& b, sf::Uint8 alphaLimit) {
  const sf::FloatRect ra = normalizado(a.getGlobalBounds());
  const sf::FloatRect rb = normalizado(b.getGlobalBounds());
  const float left = std::max(ra.left, rb.left);
  const float right = std::min(ra.left + ra.width, rb.left + rb.width);
  const float top = std::max(ra.top, rb.top);
  const float bottom = std::min(ra.top + ra.height, rb.top + rb.height);
  // Boxes that only touch along an edge do not collide.
  if (right <= left || bottom <= top) return false;
  if (a.getTexture() == nullptr || b.getTexture() == nullptr) return false;

  const sf::IntRect ta = a.getTextureRect();
  const sf::IntRect tb = b.getTextureRect();
  // Both references are held together: fetching the second mask may add an entry, but leaves the
  // first in place.
  const Bitmask& ma = bitmasks().get(*a.getTexture());
  const Bitmask& mb = bitmasks().get(*b.getTexture());
  const sf::Transform ia = a.getInverseTransform();
  const sf::Transform ib = b.getInverseTransform();

  // Samples one point per world unit from the truncated corner: an overlap from 10.4 to 12.2 tries
  // x = 10, 11 and 12.
  for (float x = static_cast<float>(static_cast<long>(left)); x < right; x += 1.f) {
    for (float y = static_cast<float>(static_cast<long>(top)); y < bottom; y += 1.f) {
      const sf::Vector2f pa = ia.transformPoint(x, y);
      const sf::Vector2f pb = ib.transformPoint(x, y);
      // The first sample may lie just before an edge: an unscaled sprite at 10.4 sees x = 10 as
      // -0.4, which is let in and read as column 0.
      if (pa.x > -1 && pa.y > -1 && pa.x < ta.width && pa.y < ta.height && pb.x > -1 && pb.y > -1 &&
          pb.x < tb.width && pb.y < tb.height) {
        if (solido_local(a, ma, pa.x, pa.y, alphaLimit) &&
            solido_local(b, mb, pb.x, pb.y, alphaLimit))
          return true;
      }
    }
  }
  return false;
}

namespace {

void aviso(const char* que, const std::string& name) {
  std::cout << que << std::filesystem::path(name) << std::endl;
}
const char* const SIN_ARCHIVO = "ERROR al cargar archivo: ";
const char* const SIN_TEXTURA = "ERROR al crear textura: ";

// Each band of rows to the texture (unless there is none) and to a mask.
class a_mascara : public imagen_png::destino {
 public:
  explicit a_mascara(sf::Texture* tex) {
    if (tex != nullptr) textura_.emplace(*tex);
  }
  Bitmask mask;
  bool empezada = false;  // the texture was made at the picture's size

 private:
  std::optional<imagen_png::a_textura> textura_;
  bool empieza(unsigned ancho, unsigned alto) override {
    // The texture goes first: if it refuses the size, no mask is allocated and empezada stays
    // false.
    if (textura_ && !textura_->empieza(ancho, alto)) return false;
    mask = emptyMask({ancho, alto});
    empezada = true;
    return true;
  }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    if (textura_) textura_->recibe(rgba, y, filas);
    fillRows(mask, rgba, y, filas);
  }
};

}  // namespace

bool createTextureAndBitmask(sf::Texture& tex, const std::string& name) {
  const std::span<const std::uint8_t> bytes = recursos::textura(name);
  a_mascara bandas(&tex);
  // A null pointer counts as another format, so the name still gets its try through
  // recursos::carga() below.
  const imagen_png::lectura l =
      bytes.data() != nullptr ? imagen_png::decodifico(bytes, bandas, imagen_png::lado_maximo())
                              : imagen_png::lectura::otra;
  if (l == imagen_png::lectura::hecha) {
    bitmasks().store(tex, std::move(bandas.mask));
    return true;
  }
  // Larger than a texture can be: refused from its header, nothing made.
  if (l == imagen_png::lectura::demasiado_grande || l == imagen_png::lectura::rechazada) {
    aviso(SIN_TEXTURA, name);
    return false;
  }
  // Another format than PNG goes the graphics library's way; a PNG that did
  // not read leaves no texture, whatever its bands made of it.
  sf::Image img;
  if (l != imagen_png::lectura::otra || !recursos::carga(img, name)) {
    if (bandas.empezada) tex = sf::Texture();
    aviso(SIN_ARCHIVO, name);
    return false;
  }
  if (!tex.loadFromImage(img)) {
    aviso(SIN_TEXTURA, name);
    return false;
  }
  bitmasks().create(tex, img);
  return true;
}

bool createBitmaskOnly(const sf::Texture& key, const std::string& name, sf::Vector2u& size) {
  const std::span<const std::uint8_t> bytes = recursos::textura(name);
  a_mascara bandas(nullptr);
  const imagen_png::lectura l =
      bytes.data() != nullptr ? imagen_png::decodifico(bytes, bandas, imagen_png::lado_maximo())
                              : imagen_png::lectura::otra;
  if (l == imagen_png::lectura::hecha) {
    size = {bandas.mask.width, bandas.mask.height};
    bitmasks().store(key, std::move(bandas.mask));
    return true;
  }
  sf::Image img;
  if (l != imagen_png::lectura::otra || !recursos::carga(img, name)) {
    size = {0, 0};
    aviso(SIN_ARCHIVO, name);
    return false;
  }
  size = img.getSize();
  // The key texture may hold no pixels, so the mask takes the image's own size.
  bitmasks().store(key, mascara_de(img, size));
  return true;
}

bool createMirroredTexturesAndBitmasks(sf::Texture& right, sf::Texture& left, const sf::Image& img,
                                       unsigned frameWidth) {
  const sf::Vector2u tam = img.getSize();
  // The strip must divide into whole frames, or the mirror would mix pixels of two.
  if (frameWidth == 0 || tam.x == 0 || tam.y == 0 || tam.x % frameWidth != 0) return false;
  sf::Image espejo;
  espejo.create(tam.x, tam.y);
  // Each frame keeps its place and only its columns turn round: with frames 4 wide, frame 1 fills
  // columns 4 to 7 from columns 7 to 4.
  for (unsigned k = 0; k < tam.x / frameWidth; ++k)
    for (unsigned y = 0; y < tam.y; ++y)
      for (unsigned i = 0; i < frameWidth; ++i)
        espejo.setPixel(k * frameWidth + i, y, img.getPixel((k + 1) * frameWidth - 1 - i, y));
  if (!right.loadFromImage(img)) return false;
  bitmasks().create(right, img);
  // If this fails, the right texture is already loaded and its mask registered.
  if (!left.loadFromImage(espejo)) return false;
  bitmasks().create(left, espejo);
  return true;
}

}  // namespace Collision
