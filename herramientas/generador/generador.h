#pragma once
// The placeholder generator is made of families (textures, sounds, ...), each
// in its own source file, each registering the function that writes its files
// under the output folder with the same names the pack uses ("texturas/...").
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace generador {

using familia = std::function<void(const std::filesystem::path& salida)>;

struct registro {
  registro(std::string nombre, familia f);
};

struct entrada_familia {
  std::string nombre;
  familia genera;
};

std::vector<entrada_familia>& familias();

}  // namespace generador
