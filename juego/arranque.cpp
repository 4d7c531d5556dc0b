#include "juego/arranque.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <future>
#include <iostream>
#include <optional>
#include <string>

#include "interfaz/audio.h"
#include "juego/aplicacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/recursos.h"
#include "motor/video.h"

namespace {

const char* const TXT_SIN_VENTANA = "No se puede abrir la ventana del juego: ";

}  // namespace

int arranca(carpetas_base const& base) {
  preparo_proceso();
  if (auto codigo = preparo_carpetas(base)) return *codigo;
  try {
    // The display is probed while the pack is read, the sound device is tried
    // and the background is decoded, none waiting for the others; the sounds
    // start decoding beside the rest of start-up.
    std::future<std::optional<std::string>> sonda =
        std::async(std::launch::async, graficos::motivo_sin_ventana);
    recursos::abre(RUTA_ARCHIVOS / "recursos.pak");
    ESCENA.decodifico_fondo(FONDO);
    audio::decodifico_de_antemano();
    audio::hay_dispositivo();
    // Only now the window, the shaders and the textures are built: on a
    // display unfit for them the graphics library would crash or end the
    // program in their constructors.
    if (auto motivo = sonda.get()) {
      std::cerr << TXT_SIN_VENTANA << *motivo << "\n";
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
    std::cerr << TXT_SIN_VENTANA << e.what() << "\n";
    return 1;
  } catch (std::exception const& e) {
    std::cerr << "No se pueden cargar los recursos: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
