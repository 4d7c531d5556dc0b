#include "motor/imagen_diferida.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <stdexcept>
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

// What a decoding by bands may hold decoded and not yet uploaded: four bands
// of the decoder's, which a frame uploads in well under a millisecond.
constexpr std::size_t BYTES_EN_COLA = 512 * 1024;

}  // namespace

// What the thread that decodes by bands and the one that uploads them share.
struct imagen_diferida::cola_de_bandas {
  struct banda {
    unsigned y = 0;
    unsigned filas = 0;
    std::vector<std::uint8_t> rgba;
  };
  std::mutex m;
  std::condition_variable cambia;
  // The picture's size, once its header is read.
  std::optional<sf::Vector2u> tam;
  std::deque<banda> listas;
  std::size_t bytes = 0;
  // How the decoding ended, once it has.
  std::optional<imagen_png::lectura> fin;
  // The uploading side gave up: what is still decoded is dropped.
  bool dejada = false;
};

namespace {

// The decoder's rows into the queue, where they wait for their upload; the
// decoding waits while the queue is full.
class a_la_cola : public imagen_png::destino {
 public:
  explicit a_la_cola(imagen_diferida::cola_de_bandas& c) : c_(c) {}
  bool empieza(unsigned ancho, unsigned alto) override {
    const std::lock_guard<std::mutex> l(c_.m);
    c_.tam = sf::Vector2u(ancho, alto);
    c_.cambia.notify_all();
    return !c_.dejada;
  }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    std::unique_lock<std::mutex> l(c_.m);
    c_.cambia.wait(l, [this] { return c_.dejada || c_.bytes < BYTES_EN_COLA; });
    if (c_.dejada) return;
    const std::size_t n = std::size_t{c_.tam->x} * 4 * filas;
    c_.listas.push_back({y, filas, std::vector<std::uint8_t>(rgba, rgba + n)});
    c_.bytes += n;
    c_.cambia.notify_all();
  }

 private:
  imagen_diferida::cola_de_bandas& c_;
};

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
imagen_diferida::~imagen_diferida() {
  dejo_las_bandas();
}

void imagen_diferida::guardo(std::vector<archivo> archivos) {
  dejo_las_bandas();
  adelanto_ = {};
  archivos_ = std::make_shared<const std::vector<archivo>>(std::move(archivos));
  textura_ = sf::Texture();
  hecha_ = false;
}

void imagen_diferida::anticipo() {
  if (archivos_ == nullptr || hecha_ || anticipada()) return;
  // The graphics card's limit is asked here, on the main thread.
  const unsigned lado = imagen_png::lado_maximo();
  // With no thread to be had, the showing decodes it.
  adelanto_ = aparte<std::optional<pixeles>>([archivos = archivos_, hace = receta_, lado] {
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
}

void imagen_diferida::anticipo_por_bandas() {
  if (!tal_cual_) return anticipo();
  if (archivos_ == nullptr || hecha_ || anticipada()) return;
  const unsigned lado = imagen_png::lado_maximo();
  auto cola = std::make_shared<cola_de_bandas>();
  decodificando_ = aparte<void>([archivos = archivos_, cola, lado] {
    a_la_cola destino(*cola);
    imagen_png::lectura l = imagen_png::lectura::danada;
    try {
      l = imagen_png::decodifico((*archivos)[0], destino, lado);
    } catch (const std::exception&) {
      // Said, if it fails again, where the picture is shown.
    }
    const std::lock_guard<std::mutex> g(cola->m);
    cola->fin = l;
    cola->cambia.notify_all();
  });
  if (!decodificando_.en_su_hilo()) {
    // No thread to be had: the showing decodes it.
    decodificando_ = {};
    return;
  }
  bandas_ = std::move(cola);
  creada_ = false;
}

bool imagen_diferida::subo_lo_decodificado(bool espero) {
  if (hecha_) return true;
  if (bandas_ == nullptr) return false;
  cola_de_bandas& c = *bandas_;
  std::deque<cola_de_bandas::banda> tomadas;
  std::optional<sf::Vector2u> tam;
  std::optional<imagen_png::lectura> fin;
  {
    std::unique_lock<std::mutex> l(c.m);
    if (espero) c.cambia.wait(l, [&c] { return !c.listas.empty() || c.fin; });
    tomadas.swap(c.listas);
    c.bytes = 0;
    tam = c.tam;
    fin = c.fin;
  }
  c.cambia.notify_all();
  const quejas_biblioteca::apartadas calla;
  bool sigue = true;
  if (tam && !creada_) {
    const bool cualquiera = tam_.x == 0 && tam_.y == 0;
    creada_ = (cualquiera || *tam == tam_) && textura_.create(tam->x, tam->y);
    sigue = creada_;
  }
  if (sigue)
    for (const cola_de_bandas::banda& b : tomadas)
      textura_.update(b.rgba.data(), tam->x, b.filas, 0, b.y);
  if (sigue && !fin) return false;
  // Ended, or given up: made when every row came.
  dejo_las_bandas();
  hecha_ = sigue && fin == imagen_png::lectura::hecha;
  if (!hecha_) textura_ = sf::Texture();
  return hecha_;
}

void imagen_diferida::dejo_las_bandas() {
  if (bandas_ == nullptr) return;
  {
    const std::lock_guard<std::mutex> l(bandas_->m);
    bandas_->dejada = true;
  }
  bandas_->cambia.notify_all();
  decodificando_ = {};
  bandas_.reset();
}

std::optional<pixeles> imagen_diferida::recojo_adelanto() {
  if (!adelanto_.pendiente()) return std::nullopt;
  return adelanto_.toma();
}

bool imagen_diferida::hago_textura() {
  if (hecha_) return true;
  if (archivos_ == nullptr) return false;
  // What is being decoded by bands is waited for and uploaded.
  while (bandas_ != nullptr)
    if (subo_lo_decodificado(true)) return true;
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
  dejo_las_bandas();
  textura_ = sf::Texture();
  hecha_ = false;
}
