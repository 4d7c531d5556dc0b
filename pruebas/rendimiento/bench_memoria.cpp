// Peak resident memory of the real game once a new game has reached the first
// room, beside the minimal SFML program that opens the same window and decodes
// and uploads the same pictures in name order (every picture of the pack,
// written out as files first), keeping them all, and draws one frame. The
// bare window of the same size is measured too: what any program with that
// window pays before it holds a picture. Each is a fresh process; the game is
// driven as a player would through the two opening screens, the intro and the
// mission report, until the window answers the scale shortcut of play, and
// ended there.
//
// Goal: the game's peak no higher than the minimal program's. The game pays
// for more than pictures: the sound device (OpenAL Soft 1.19 makes room for
// 256 voices when it opens: 8.5 MiB), the sound samples, held once, where
// OpenAL has them (5.4 MiB), the code of the sound libraries (1.9 MiB), the
// pages of the crypto library that opened the pack (3.4 MiB), the display's
// shared images of the frames it shows (3.2 MiB: one at 960x600 and, after
// the scale shortcut, one at 640x400; the minimal program, showing a single
// frame, touches none) and the collision masks (1.6 MiB). It holds 29 MiB less
// of pictures: the walkable area is kept only as its mask, and the epilogue's
// sheet and the three close-ups' sheets are decoded when they first show; the
// flashlight's shaders too are compiled when it is first lit (the driver's
// compiler keeps 7 MiB from then on). So it stands near 0.98 today. A peak
// moves by less than 0.5% from one run to the next, so one round of each
// tells; the run fails above 1.01, 5.5 MiB over today's peak (six times that
// noise), where the shaders compiled at start or a close-up's sheet decoded at
// start would take it.
#include <signal.h>

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 1;
constexpr banco::meta META{1.0, 1.01,
                           "hoy cerca de 0,98; el dispositivo de sonido pesa 10 MiB; un pico varía "
                           "menos del 0,5 %"};
constexpr double MIB = 1024.0;

std::string xdotool(const std::vector<std::string>& argumentos) {
  std::vector<std::string> v{"xdotool"};
  v.insert(v.end(), argumentos.begin(), argumentos.end());
  return banco::ejecuta(v).salida;
}

void pausa(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Waits until `hecho` holds, asking every `cada` ms for at most `tope` tries.
template <class F>
bool hasta(F hecho, int cada, int tope) {
  for (int i = 0; i < tope; ++i, pausa(cada))
    if (hecho()) return true;
  return false;
}

double brillo(const std::string& ventana) {
  const banco::resultado r =
      banco::ejecuta({"import", "-window", ventana, "-format", "%[fx:mean]", "info:"});
  return r.codigo == 0 && !r.salida.empty() ? std::stod(r.salida) : 0.0;
}

std::string geometria(const std::string& ventana) {
  const std::string s = xdotool({"getwindowgeometry", ventana});
  const std::size_t p = s.find("Geometry: ");
  return p == std::string::npos ? "" : s.substr(p + 10, s.find('\n', p) - p - 10);
}

// The game from its start to the first room of a new game; its peak in MiB.
double pico_del_juego(const banco::juego_y_minimo& p) {
  banco::hijo h = banco::lanza(p.juego(), p.entorno());
  std::string ventana;
  const bool abierta = hasta(
      [&] {
        ventana = xdotool({"search", "--name", "^vrokzem$"});
        ventana = ventana.substr(0, ventana.find('\n'));
        return !ventana.empty();
      },
      100, 300);
  // Keys sent during the load would reach the first pass's shortcuts: first
  // the opening screen must show.
  const bool primera = abierta && hasta([&] { return brillo(ventana) > 0.01; }, 100, 300);
  const bool en_juego =
      primera && hasta(
                     [&] {
                       xdotool({"key", "--window", ventana, "space"});
                       xdotool({"mousemove", "--window", ventana, "696", "498", "click", "1"});
                       xdotool({"key", "--window", ventana, "ctrl+2"});
                       return geometria(ventana) == "640x400";
                     },
                     200, 300);
  ::kill(h.pid, SIGTERM);
  const banco::resultado r = banco::espera(h);
  if (!en_juego)
    throw std::runtime_error("El juego no llegó a la primera sala:\n" + r.salida + r.errores);
  return static_cast<double>(r.pico_kib) / MIB;
}

double pico(const std::vector<std::string>& programa) {
  const banco::resultado r = banco::ejecuta(programa);
  banco::exige(r, programa[0]);
  return static_cast<double>(r.pico_kib) / MIB;
}

}  // namespace

int main() {
  try {
    banco::sostengo_pantalla();
    const banco::juego_y_minimo p("bench_memoria");
    const banco::comparacion c = banco::alterna(
        RONDAS, [&] { return pico_del_juego(p); }, [&] { return pico(p.minimo()); });
    const double ventana = pico({VROKZEM_MINIMO});
    const int codigo = banco::informa(
        "Pico de memoria residente: el juego en la primera sala de una partida nueva (real) y un "
        "programa SFML mínimo con la misma ventana y las mismas imágenes (desnudo)",
        "MiB", c, META);
    std::cout << "  la ventana sola: " << ventana << " MiB; por encima de ella, el juego "
              << c.mediana_real() - ventana << " MiB y el programa mínimo "
              << c.mediana_desnudo() - ventana << " MiB: razón "
              << (c.mediana_real() - ventana) / (c.mediana_desnudo() - ventana) << "\n";
    return codigo;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
