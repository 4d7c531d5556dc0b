/*
 * Feeds each written character, whether it comes singly or in a block, through paso, which holds a
 * line while it is still a prefix of linea_ and releases it at the first difference.
 */
#include "motor/filtro_linea.h"

#include <utility>

filtro_linea::filtro_linea(std::string linea, std::streambuf* destino)
    : linea_(std::move(linea)), destino_(destino) {}

filtro_linea::~filtro_linea() {
  suelto();
  if (destino_ != nullptr) destino_->pubsync();
}

int filtro_linea::overflow(int c) {
  if (c != traits_type::eof()) paso(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize filtro_linea::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) paso(s[i]);
  return n;
}

// What is held is held on: a flush in the middle of a line does not end it.
int filtro_linea::sync() {
  return destino_ == nullptr ? 0 : destino_->pubsync();
}

void filtro_linea::paso(char c) {
  if (c == '\n') {
    // Being held is not enough: with linea_ "abc", a line "ab" is still held at its newline but
    // must go out.
    const bool es_la_linea = !pasa_ && retenido_ == linea_;
    if (!es_la_linea) {
      suelto();
      if (destino_ != nullptr) destino_->sputc(c);
    }
    retenido_.clear();
    pasa_ = false;
  } else if (pasa_) {
    if (destino_ != nullptr) destino_->sputc(c);
  } else {
    retenido_ += c;
    // compare stops at linea_'s end, so "abcd" against "abc" also differs and goes out whole.
    if (linea_.compare(0, retenido_.size(), retenido_) != 0) {
      suelto();
      pasa_ = true;
    }
  }
}

void filtro_linea::suelto() {
  if (destino_ != nullptr && !retenido_.empty())
    destino_->sputn(retenido_.data(), static_cast<std::streamsize>(retenido_.size()));
  retenido_.clear();
}
