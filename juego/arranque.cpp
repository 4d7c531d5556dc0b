#include "juego/arranque.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "juego/aplicacion.h"
#include "motor/aparte.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/imagen_png.h"
#include "motor/recursos.h"
#include "motor/texturas.h"
#include "motor/video.h"

namespace {

// The pictures start-up decodes, in its order (the catalogue's, then the
// background), decoded ahead until basta() says the wait is over.
void decodifico_imagenes_mientras(const std::function<bool()>& basta) {
  std::vector<std::span<const std::uint8_t>> lista = texturas::archivos_de_carga();
  lista.push_back(recursos::textura(FONDO));
  imagen_png::decodifico_de_antemano(lista, basta);
}

}  // namespace

// The probe's first question to GLX loads the graphics driver, holding the
// dynamic loader's lock all the while, and a thread started or a library
// loaded on another thread meanwhile waits for it. So the probe goes first
// and alone, while the main thread does what needs neither: it reads the pack
// and decodes the pictures start-up loads until the probe is done. The sound
// device, whose opening starts threads of OpenAL's, is opened once the driver
// is loaded, on a thread that decodes the sounds first, beside the rest of
// start-up.
std::optional<std::string> preparo_antes_de_la_ventana(std::filesystem::path const& paquete) {
  aparte<std::optional<std::string>> sonda(graficos::motivo_sin_ventana);
  try {
    recursos::abre(paquete);
    decodifico_imagenes_mientras([&] { return !sonda.en_su_hilo() || sonda.listo(); });
  } catch (...) {
    // The game ends on this, with its line: the probe is not waited for (a
    // library may hold it for ever with memory short).
    sonda.suelto();
    throw;
  }
  auto motivo = sonda.toma();
  if (!motivo) audio::abro_el_dispositivo_de_antemano();
  return motivo;
}

int arranca(carpetas_base const& base) {
  preparo_proceso();
  if (auto codigo = preparo_carpetas(base)) return *codigo;
  try {
    // Only then the window, the shaders and the textures are built: on a
    // display unfit for them the graphics library would crash or end the
    // program in their constructors.
    if (auto motivo = preparo_antes_de_la_ventana(RUTA_ARCHIVOS / "recursos.pak")) {
      std::cerr << graficos::TXT_SIN_VENTANA << *motivo << "\n";
      return 1;
    }
    graficos::construyo();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    aplicacion app;
    try {
      app.run();
    } catch (std::exception const& e) {
      std::cerr << "Error durante la partida: " << e.what() << "\n";
      return 1;
    }
  } catch (video::sin_ventana const& e) {
    std::cerr << graficos::TXT_SIN_VENTANA << e.what() << "\n";
    return 1;
  } catch (std::exception const& e) {
    std::cerr << "No se pueden cargar los recursos: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
