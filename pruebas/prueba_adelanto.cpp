// The pictures a load decodes ahead on a worker of its own (imagen_png::
// adelanto): whatever befalls the worker or the threads around it, each
// decode gives what it gives without one, on the thread that asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "motor/imagen_png.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

using bytes = prueba::bytes;

// The rows as they come, and in how many bands: what was decoded ahead comes
// whole, in one; what is decoded where it is asked for, a band at a time.
struct recogidas : imagen_png::destino {
  sf::Vector2u tam;
  std::vector<std::uint8_t> pixeles;
  int bandas = 0;
  bool empieza(unsigned w, unsigned h) override {
    tam = {w, h};
    return true;
  }
  void recibe(const std::uint8_t* rgba, unsigned, unsigned filas) override {
    pixeles.insert(pixeles.end(), rgba, rgba + std::size_t{filas} * tam.x * 4);
    ++bandas;
  }
};

recogidas decodifica(const bytes& png) {
  recogidas r;
  EXPECT_EQ(imagen_png::decodifico(png, r, 4096), imagen_png::lectura::hecha);
  return r;
}

// Big enough to take several bands when decoded in place.
bytes imagen(std::uint8_t etiqueta) {
  return prueba::png(prueba::marcada(301, 250, etiqueta));
}

std::atomic<int> pedidas{0};
std::atomic<int> fallar_cada{1};

// A worker that cannot have the memory for a picture (here, every picture or
// every other one) leaves it to the load's thread, which decodes it as if no
// worker were there. The worker let the exception out of its thread, and the
// game ended at once without a word.
TEST(adelanto, lo_que_el_trabajador_no_puede_decodificar_lo_decodifica_la_carga) {
  const bytes a = imagen(1), b = imagen(2), c = imagen(3);
  for (const int cada : {1, 2}) {
    SCOPED_TRACE(cada);
    fallar_cada = cada;
    pedidas = 0;
    imagen_png::detalle::antes_de_adelantar = [] {
      if (pedidas++ % fallar_cada == 0) throw std::bad_alloc();
    };
    {
      imagen_png::adelanto adelanto({{a, b}, {c, a}}, 4096);
      const std::vector<std::vector<std::pair<const bytes*, int>>> grupos = {{{&a, 1}, {&b, 2}},
                                                                             {{&c, 3}, {&a, 1}}};
      for (std::size_t g = 0; g < grupos.size(); ++g) {
        adelanto.voy_por(g);
        for (const auto& [png, etiqueta] : grupos[g]) {
          const recogidas r = decodifica(*png);
          const sf::Image esperada = prueba::marcada(301, 250, static_cast<std::uint8_t>(etiqueta));
          ASSERT_EQ(r.pixeles.size(), std::size_t{301} * 250 * 4);
          EXPECT_TRUE(std::equal(r.pixeles.begin(), r.pixeles.end(), esperada.getPixelsPtr()))
              << "grupo " << g << ", imagen " << etiqueta;
        }
      }
    }
    EXPECT_GT(pedidas, 0);
  }
  imagen_png::detalle::antes_de_adelantar = nullptr;
}

// Each load decoding ahead serves the thread that made it, and only it: two
// loads on two threads at once are each served by their own worker. Reached
// through one pointer for the whole process, the later load hid the earlier
// one, and every decode on every thread read that pointer, while the load it
// led to could be going away.
TEST(adelanto, cada_hilo_tiene_el_suyo) {
  const bytes aqui = imagen(4), alli = imagen(5);
  ASSERT_GT(decodifica(aqui).bandas, 1) << "too small to tell the two ways apart";

  std::mutex m;
  std::condition_variable cambio;
  bool listo = false, hecho = false;
  int bandas_alli = 0, bandas_de_lo_ajeno = 0;

  imagen_png::adelanto mio({{aqui}}, 4096);
  mio.voy_por(0);
  std::thread otro([&] {
    imagen_png::adelanto suyo({{alli}}, 4096);
    suyo.voy_por(0);
    {
      std::unique_lock<std::mutex> cerrojo(m);
      listo = true;
      cambio.notify_all();
      cambio.wait(cerrojo, [&] { return hecho; });
    }
    bandas_alli = decodifica(alli).bandas;
    bandas_de_lo_ajeno = decodifica(aqui).bandas;
  });
  {
    std::unique_lock<std::mutex> cerrojo(m);
    cambio.wait(cerrojo, [&] { return listo; });
  }
  EXPECT_EQ(decodifica(aqui).bandas, 1);
  {
    std::lock_guard<std::mutex> cerrojo(m);
    hecho = true;
  }
  cambio.notify_all();
  otro.join();
  EXPECT_EQ(bandas_alli, 1);
  EXPECT_GT(bandas_de_lo_ajeno, 1);
}

}  // namespace
