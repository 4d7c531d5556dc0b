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

class BitmaskRegistry {
 public:
  // Builds the texture's mask from an image of the same size and stores it,
  // replacing a former one of that texture.
  const Bitmask& create(const sf::Texture& tex, const sf::Image& img);
  // The texture's mask, built from the texture itself when it has none or
  // when the one stored no longer matches it.
  const Bitmask& get(const sf::Texture& tex);

 private:
  struct Entry {
    unsigned long long native = 0;  // the texture's GL name when the mask was made
    Bitmask mask;
  };
  std::map<const sf::Texture*, Entry> masks;
};

BitmaskRegistry& bitmasks();

bool singlePixelTest(const sf::Sprite& sprite, sf::Vector2f& point, sf::Uint8 alphaLimit);
bool pixelPerfectTest(const sf::Sprite& a, const sf::Sprite& b, sf::Uint8 alphaLimit);

// Loads the pack image "texturas/" + name into the texture and registers its mask.
bool createTextureAndBitmask(sf::Texture& tex, const std::string& name);
// The right strip from the image, the left strip with each frame mirrored in place.
bool createMirroredTexturesAndBitmasks(sf::Texture& right, sf::Texture& left, const sf::Image& img,
                                       unsigned frameWidth);

}  // namespace Collision
