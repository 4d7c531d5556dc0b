#include "motor/quejas_biblioteca.h"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <streambuf>
#include <string_view>
#include <utility>
#include <vector>

namespace quejas_biblioteca {

namespace {

// Where this thread's lines go while apartadas lives: there, not said.
thread_local std::string* apartado = nullptr;
std::atomic<bool> sin_las_de_sonido{false};

bool de_sonido(const std::string& linea) {
  return linea.find("OpenAL") != std::string::npos ||
         linea.find("audio stream") != std::string::npos;
}

// Holds nothing of its own between calls (no put area): each thread's text is
// kept apart until the line ends (the library ends each line with a flush)
// and then goes where that thread's lines go.
class encauzador : public std::streambuf {
 public:
  // The library's stream is made first, so it outlives this: objects
  // destroyed after it still write there, through the same filters.
  encauzador() : destino_(sf::err().rdbuf()) { sf::err().rdbuf(this); }
  ~encauzador() override {
    if (sf::err().rdbuf() == this) sf::err().rdbuf(destino_);
  }

  // From now on that line, said whole, is dropped.
  void callo(const std::string& linea) {
    const std::lock_guard<std::mutex> cerrojo(m_);
    calladas_.push_back(linea + '\n');
  }
  encauzador(const encauzador&) = delete;
  encauzador& operator=(const encauzador&) = delete;

  // This thread's unfinished line, into the text kept apart.
  static void aparto_lo_pendiente() {
    if (apartado != nullptr) apartado->append(std::exchange(pendiente(), {}));
  }

 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) pendiente() += static_cast<char>(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pendiente().append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    const std::string linea = std::exchange(pendiente(), {});
    if (linea.empty()) return 0;
    if (apartado != nullptr) {
      apartado->append(linea);
      return 0;
    }
    if (sin_las_de_sonido && de_sonido(linea)) return 0;
    const std::lock_guard<std::mutex> cerrojo(m_);
    if (destino_ == nullptr) return 0;
    // What was flushed at once may hold several lines: each goes or is
    // dropped on its own.
    for (std::string_view resto = linea; !resto.empty();) {
      const std::size_t fin = std::min(resto.find('\n'), resto.size() - 1) + 1;
      const std::string_view una = resto.substr(0, fin);
      resto.remove_prefix(fin);
      if (std::find(calladas_.begin(), calladas_.end(), una) == calladas_.end())
        destino_->sputn(una.data(), static_cast<std::streamsize>(una.size()));
    }
    destino_->pubsync();
    return 0;
  }

 private:
  static std::string& pendiente() {
    thread_local std::string p;
    return p;
  }
  std::streambuf* destino_;
  std::mutex m_;
  std::vector<std::string> calladas_;  // with their end of line
};

encauzador& el_encauzador() {
  static encauzador e;
  return e;
}

// Set before main, while the process has one thread.
[[maybe_unused]] const bool puesto = (el_encauzador(), true);

}  // namespace

apartadas::apartadas() : antes_(apartado) {
  el_encauzador();
  apartado = &texto_;
}

apartadas::~apartadas() {
  encauzador::aparto_lo_pendiente();
  apartado = antes_;
}

void callo_las_de_sonido() {
  sin_las_de_sonido = true;
}

void callo_la_linea(const std::string& linea) {
  el_encauzador().callo(linea);
}

}  // namespace quejas_biblioteca
