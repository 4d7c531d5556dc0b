#pragma once
// A file read whole, as the minimal programs beside the game read their
// pictures, sounds and shaders (they take nothing of the game's but its
// picture decoder).
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace banco {

// False when it cannot be read.
inline bool lee_entero(const std::string& ruta, std::vector<std::uint8_t>& bytes) {
  std::ifstream i(ruta, std::ios::binary | std::ios::ate);
  if (!i) return false;
  bytes.resize(static_cast<std::size_t>(i.tellg()));
  i.seekg(0);
  return static_cast<bool>(
      i.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
}

}  // namespace banco
