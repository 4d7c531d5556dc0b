#pragma once
// The encrypted resource pack: read once at start-up, authenticated,
// decrypted and indexed; entries are served by name until it is released.
#include <SFML/Graphics.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <utility>

namespace recursos {

// Reads, authenticates, decrypts and indexes the pack; throws
// std::runtime_error with the reason, leaving the former contents in place.
void abre(const std::filesystem::path& ruta);

// A read-only view of an entry, valid until libera() or the next abre().
// Throws "Falta el recurso: " + name when the entry is missing.
std::span<const std::uint8_t> lee(const std::string& nombre);

// "texturas/" + name decoded into an image or a texture; false when missing.
bool carga(sf::Image& imagen, const std::string& nombre);
bool carga(sf::Texture& textura, const std::string& nombre);

// Frees the decrypted archive and its index.
void libera();

namespace detalle {

// Entry name -> (offset of its first data byte, size).
using indice_archivo = std::map<std::string, std::pair<std::uint64_t, std::uint64_t>>;

// Walks a decrypted ustar archive and builds its index; throws on any fault.
indice_archivo recorre_archivo(const std::uint8_t* datos, std::size_t largo);

}  // namespace detalle

}  // namespace recursos
