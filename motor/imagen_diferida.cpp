#include "motor/imagen_diferida.h"

#include <iostream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "motor/quejas_biblioteca.h"

namespace {

using imagen_png::pixeles;

// The one file taken as it is, checked for its size.
imagen_diferida::receta tal_cual(sf::Vector2u tam, const std::string& error) {
  return [tam, error](std::span<const imagen_diferida::archivo> archivos,
                      const imagen_diferida::decodificador& decodifica, pixeles& p) {
    const bool cualquiera = tam.x == 0 && tam.y == 0;
    if (archivos.size() != 1 || !decodifica(archivos[0], p) || (!cualquiera && p.tam != tam))
      throw std::runtime_error(error);
  };
}

}  // namespace

imagen_diferida::imagen_diferida(sf::Texture& textura, sf::Vector2u tam, std::string error)
    : textura_(textura),
      receta_(tal_cual(tam, error)),
      tal_cual_(true),
      tam_(tam),
      error_(std::move(error)) {}

imagen_diferida::imagen_diferida(sf::Texture& textura, receta r, std::string error)
    : textura_(textura), receta_(std::move(r)), error_(std::move(error)) {}

// A decoding ahead still running is waited for: it holds its own share of
// the bytes, and nothing of this object.
imagen_diferida::~imagen_diferida() = default;

void imagen_diferida::guardo(std::vector<archivo> archivos) {
  if (adelanto_.valid()) adelanto_.wait();
  adelanto_ = {};
  archivos_ = std::make_shared<const std::vector<archivo>>(std::move(archivos));
  textura_ = sf::Texture();
  hecha_ = false;
}

void imagen_diferida::anticipo() {
  if (archivos_ == nullptr || hecha_ || adelanto_.valid()) return;
  // The graphics card's limit is asked here, on the main thread.
  const unsigned lado = imagen_png::lado_maximo();
  try {
    adelanto_ = std::async(std::launch::async, [archivos = archivos_, hace = receta_, lado] {
      const decodificador por_bandas = [lado](const archivo& f, pixeles& p) {
        return imagen_png::decodifico(f, p, lado) == imagen_png::lectura::hecha;
      };
      std::optional<pixeles> p(std::in_place);
      try {
        hace(*archivos, por_bandas, *p);
      } catch (const std::exception&) {
        // Said, if it fails again, where the picture is shown.
        p.reset();
      }
      return p;
    });
  } catch (const std::system_error&) {
    // No thread to be had: the showing decodes it.
  }
}

std::optional<pixeles> imagen_diferida::recojo_adelanto() {
  if (!adelanto_.valid()) return std::nullopt;
  return adelanto_.get();
}

bool imagen_diferida::hago_textura() {
  if (hecha_) return true;
  if (archivos_ == nullptr) return false;
  std::string motivo = error_;
  // The graphics library's own complaints go unsaid: the line said where the
  // picture fails names it.
  const quejas_biblioteca::apartadas calla;
  try {
    if (std::optional<pixeles> p = recojo_adelanto()) {
      hecha_ = imagen_png::subo(*p, textura_);
    } else if (tal_cual_) {
      // Straight into the texture, a band at a time: no decoded copy beside it.
      const bool cualquiera = tam_.x == 0 && tam_.y == 0;
      hecha_ = imagen_png::carga((*archivos_)[0], textura_) &&
               (cualquiera || textura_.getSize() == tam_);
    } else {
      pixeles q;
      receta_(
          *archivos_, [](const archivo& f, pixeles& p) { return imagen_png::carga(f, p); }, q);
      hecha_ = imagen_png::subo(q, textura_);
    }
  } catch (const std::runtime_error& e) {
    motivo = e.what();
    hecha_ = false;
  }
  if (!hecha_) {
    std::cerr << motivo << std::endl;
    textura_ = sf::Texture();
  }
  return hecha_;
}

void imagen_diferida::suelto() {
  if (archivos_ == nullptr) return;
  textura_ = sf::Texture();
  hecha_ = false;
}
