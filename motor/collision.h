#pragma once
// Pixel-exact tests: a point on a solid pixel of a sprite, and two sprites
// overlapping on pixels solid in both. Every texture tested gets a mask of
// one bit per pixel (set where the alpha is not 0), built when it is loaded
// through here or on its first test. Every caller asks with the alpha limit
// 0, which the bits answer; a higher limit reads the texture's own alpha.
#include <SFML/Graphics.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Collision {

// One bit per pixel, set where the alpha is above 0; each row starts on a
// fresh 64-bit word. With the size it was built for.
struct Bitmask {
  unsigned width = 0;
  unsigned height = 0;
  std::size_t words_per_row = 0;
  std::vector<std::uint64_t> bits;
  bool solid(unsigned x, unsigned y) const {
    return x < width && y < height && (bits[y * words_per_row + x / 64] >> (x % 64) & 1u) != 0;
  }
};

// An empty mask of the given size, and rows of RGBA pixels (rows of the
// mask's width, starting at row y) marked into it.
Bitmask emptyMask(sf::Vector2u size);
void fillRows(Bitmask& mask, const sf::Uint8* rgba, unsigned y, unsigned rows);

class BitmaskRegistry {
 public:
  // Builds the texture's mask from an image of the same size and stores it,
  // replacing a former one of that texture.
  const Bitmask& create(const sf::Texture& tex, const sf::Image& img);
  // Stores a mask built already, replacing a former one of that texture. Its
  // size may differ from the texture's: a texture that holds no pixels at all
  // can stand for a picture of which only the mask is kept.
  const Bitmask& store(const sf::Texture& tex, Bitmask mask);
  // The texture's mask, built from the texture itself when it has none or
  // when the one stored no longer matches it (another texture made since at
  // the same address).
  const Bitmask& get(const sf::Texture& tex);

 private:
  struct Entry {
    unsigned long long native = 0;  // the texture's GL name when the mask was made
    sf::Vector2u size;              // and its size
    Bitmask mask;
  };
  std::map<const sf::Texture*, Entry> masks;
};

BitmaskRegistry& bitmasks();

bool singlePixelTest(const sf::Sprite& sprite, sf::Vector2f& point, sf::Uint8 alphaLimit);
bool pixelPerfectTest(const sf::Sprite& a, const sf::Sprite& b, sf::Uint8 alphaLimit);

// Loads the pack image "texturas/" + name into the texture and registers its
// mask. Decoded a band of rows at a time, each band going to the texture and
// to the mask: no whole decoded copy of the picture is held. A picture larger
// than the graphics card's largest texture is refused from its header, before
// its texture or mask is made ("ERROR al crear textura").
bool createTextureAndBitmask(sf::Texture& tex, const std::string& name);
// Only the mask of the pack image "texturas/" + name, registered under a
// texture that stays empty: for a picture that is tested and never drawn. The
// picture's size goes to `size`; a missing image, or one larger than a
// texture could be, says so as above.
bool createBitmaskOnly(const sf::Texture& key, const std::string& name, sf::Vector2u& size);
// The right strip from the image, the left strip with each frame mirrored in place.
bool createMirroredTexturesAndBitmasks(sf::Texture& right, sf::Texture& left, const sf::Image& img,
                                       unsigned frameWidth);

}  // namespace Collision
