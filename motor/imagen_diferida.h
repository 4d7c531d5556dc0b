#pragma once
// A picture kept for its first use: a big picture that only a late or rare
// scene shows (a close-up, the epilogue) is not decoded at start. Its files'
// bytes are copied out of the pack then (their owner checks their headers)
// and kept for the whole game; its texture is made from them when a scene
// first shows it, and the scene may let the texture go when it ends, to be
// made again from the same bytes at the next showing.
//
// Ahead of need, anticipo() decodes it on a thread of its own, into memory,
// while the game goes on; the showing then only uploads it (the graphics
// library's textures belong to the main thread). A showing that comes before
// that decoding is done waits for it: what is shown never depends on how the
// two threads run. A big picture shown after a screen where nothing moves
// can instead be decoded during that screen a band of rows at a time
// (anticipo_por_bandas), each band uploaded on a frame of that screen as it
// comes: no whole decoded copy of it is held beside its texture, only a few
// bands.
//
// Bytes that do not make the picture (damaged art of one's own, a sheet that
// does not rebuild, a texture the graphics card cannot make) fail where the
// picture is shown: one line on the error stream says why, the texture stays
// empty and the scene goes on without it. The bytes stay: the next showing
// tries again.
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/aparte.h"
#include "motor/imagen_png.h"

class imagen_diferida {
 public:
  // A file's bytes, as they are in the pack.
  using archivo = std::vector<std::uint8_t>;
  // Decodes one file whole into memory; false when it does not decode.
  using decodificador = std::function<bool(const archivo&, imagen_png::pixeles&)>;
  // Makes the picture from its files, decoding them through the decoder it is
  // given, or throws std::runtime_error saying why it cannot. It may run on
  // the other thread: it touches nothing but its arguments.
  using receta =
      std::function<void(std::span<const archivo>, const decodificador&, imagen_png::pixeles&)>;

  // A picture that is its one file as it is, of that size (0 x 0: any);
  // `error` is the line that says it cannot be made.
  imagen_diferida(sf::Texture& textura, sf::Vector2u tam, std::string error);
  // A picture made from its files by the recipe; `error` says the texture
  // could not be made.
  imagen_diferida(sf::Texture& textura, receta r, std::string error);
  imagen_diferida(const imagen_diferida&) = delete;
  imagen_diferida& operator=(const imagen_diferida&) = delete;
  ~imagen_diferida();

  // Keeps these files' bytes, in place of any kept before, and empties the
  // texture: the picture waits for its showing.
  void guardo(std::vector<archivo> archivos);
  // Starts decoding it on the other thread, unless its texture is made or a
  // decoding ahead is under way or waiting to be uploaded.
  void anticipo();
  // The same a band of rows at a time, each band waiting on the other thread
  // (a few at most) for this one to upload it (subo_lo_decodificado). For a
  // picture that is its one file as it is; any other is decoded ahead whole.
  void anticipo_por_bandas();
  // Uploads the bands decoded by now, after waiting for one when `espero`
  // says so; true once the texture is made. A decoding by bands that ends
  // without making it (bytes it cannot read, a texture that cannot be made)
  // leaves the picture to its showing, which decodes it as when nothing was
  // decoded ahead.
  bool subo_lo_decodificado(bool espero = false);
  // Makes its texture, when it is not made: from what was decoded ahead
  // (waiting for it if need be), else decoding here. False, after the one
  // line, when the bytes do not make it; also, silently, when no bytes are
  // kept and the texture was never made.
  bool hago_textura();
  // Empties the texture; the bytes stay for the next showing.
  void suelto();
  // Whether its bytes are kept.
  bool guardada() const { return archivos_ != nullptr; }
  // Whether its texture is made.
  bool hecha() const { return hecha_; }
  // Whether a decoding ahead is under way, or done and waiting for the showing.
  bool anticipada() const { return adelanto_.pendiente() || bandas_ != nullptr; }

  // What the two threads of a decoding by bands share.
  struct cola_de_bandas;

 private:
  std::optional<imagen_png::pixeles> recojo_adelanto();
  // Stops a decoding by bands and waits for its thread; what it left in the
  // texture stays there.
  void dejo_las_bandas();

  sf::Texture& textura_;
  receta receta_;
  // The picture as its one file is, and its size: decoded straight into the
  // texture when nothing was decoded ahead.
  bool tal_cual_ = false;
  sf::Vector2u tam_;
  std::string error_;
  std::shared_ptr<const std::vector<archivo>> archivos_;
  aparte<std::optional<imagen_png::pixeles>> adelanto_;
  // A decoding by bands: what the two threads share, the other's end, and
  // whether the texture was made at the picture's size for its bands.
  std::shared_ptr<cola_de_bandas> bandas_;
  aparte<void> decodificando_;
  bool creada_ = false;
  bool hecha_ = false;
};
