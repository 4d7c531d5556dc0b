#pragma once
// The size a picture in another format than PNG claims, read from its header
// alone, as the graphics library's loader (SFML's stb_image) reads it before
// it makes room for the picture: JPEG, BMP, GIF, PSD, PIC, PNM and Radiance
// HDR by their signatures, TGA, which has none, by its header's types. That
// loader takes whatever size the header claims and reads what the bytes lack
// as black: a few bytes claiming 8000 x 8000 make a quarter of a gigabyte of
// pixels, and more in its own working memory. What asks the library to
// decode such bytes reads their size here first.
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <span>

namespace otros_formatos {

// The width and height the header claims; none when the bytes start as none
// of these formats (the library reads them as none either) or are cut before
// the size.
std::optional<sf::Vector2u> tamano(std::span<const std::uint8_t> bytes);

}  // namespace otros_formatos
