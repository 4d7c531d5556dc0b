#pragma once
// Pixel-exact tests: a point on a solid pixel of a sprite, and two sprites
// overlapping on pixels solid in both. Every texture tested gets an alpha
// mask, built when it is loaded through here or on its first test.
#include <SFML/Graphics.hpp>

#include <map>
#include <string>
#include <vector>

namespace Collision {

// One alpha byte per pixel, row-major, with the size it was built for.
struct Bitmask {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<sf::Uint8> alpha;
  sf::Uint8 at(unsigned x, unsigned y) const {
    return x < width && y < height ? alpha[x + y * width] : 0;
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
