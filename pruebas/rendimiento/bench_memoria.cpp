// Peak resident memory at the game's first frame, beside what a bare window
// takes, what a window that has drawn one frame takes, and what a minimal
// program that only decodes and uploads the same pictures takes, each in a
// process of its own. The figure is the game's peak above the bare window's,
// over the decoded size of every texture it holds; it fails above 1.5. The
// same above the drawn window's leaves out what drawing at all costs (the
// driver's first frame), which is the part of the figure our code can move.
// Needs a display: it runs under con_pantalla.sh.
#include <unistd.h>
#include <SFML/Graphics.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interfaz/mensajes.h"
#include "juego/aplicacion.h"
#include "motor/escena.h"
#include "motor/graficos.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/texturas.h"
#include "motor/video.h"

namespace {

constexpr double RAZON_MAXIMA = 1.5;

// The process's peak resident memory so far, in bytes.
long long pico_residente() {
  std::ifstream f("/proc/self/status");
  std::string linea;
  while (std::getline(f, linea))
    if (linea.rfind("VmHWM:", 0) == 0) return std::stoll(linea.substr(6)) * 1024;
  return -1;
}

// The window as the game makes it, nothing drawn yet.
void ventana_desnuda() {
  graficos::preparo();
  video::configuro();
}

// The same window showing one frame with one small picture: what any program
// pays for our window and for drawing pictures at all.
void ventana_sola() {
  ventana_desnuda();
  sf::Image i;
  i.create(8, 8, sf::Color::Red);
  sf::Texture t;
  t.loadFromImage(i);
  WINDOW.clear();
  WINDOW.draw(sf::Sprite(t));
  WINDOW.display();
}

// The bare window: its peak is what every program with our window pays.
int desnuda() {
  ventana_desnuda();
  std::cout << pico_residente() << "\n";
  return 0;
}

// The window with one frame drawn.
int ventana() {
  ventana_sola();
  std::cout << pico_residente() << "\n";
  return 0;
}

// The game up to its first frame drawn; also the decoded size of its textures.
int juego() {
  preparo_proceso();
  recursos::abre(VROKZEM_PAQUETE);
  graficos::preparo();
  aplicacion app;
  app.proceso();
  app.output();
  // The catalogue, the world's background and the two animated message sheets.
  const sf::Vector2u fondo = ESCENA.textura_fondo.getSize();
  const long long decodificado = static_cast<long long>(texturas::bytes_decodificados()) +
                                 4ll * fondo.x * fondo.y +
                                 4ll * mensajes::EPILOGO_ANCHO * mensajes::EPILOGO_ALTO +
                                 4ll * mensajes::TECLEO_ANCHO * mensajes::TECLEO_ALTO;
  std::cout << pico_residente() << " " << decodificado << "\n";
  return 0;
}

// A program that only decodes every picture of the catalogue and the
// background and uploads each into a texture, keeping them all.
int referencia() {
  recursos::abre(VROKZEM_PAQUETE);
  ventana_sola();
  std::set<std::string> vistos;
  std::vector<std::string> archivos{"texturas/fondo.png",
                                    std::string("texturas/") + mensajes::HOJA_EPILOGO,
                                    std::string("texturas/") + mensajes::HOJA_TECLEO};
  for (const texturas::entrada_textura& e : texturas::CATALOGO)
    for (const texturas::pieza& p : texturas::piezas(e))
      if (vistos.insert(p.archivo).second) archivos.push_back("texturas/" + p.archivo);
  std::vector<sf::Texture> texturas(archivos.size());
  for (std::size_t k = 0; k < archivos.size(); ++k) {
    const auto datos = recursos::lee(archivos[k]);
    sf::Image imagen;
    if (imagen.loadFromMemory(datos.data(), datos.size())) texturas[k].loadFromImage(imagen);
  }
  recursos::libera();
  WINDOW.clear();
  WINDOW.display();
  std::cout << pico_residente() << "\n";
  return 0;
}

// Runs this program in another mode and reads the numbers it prints.
std::vector<long long> mide(const std::string& yo, const std::string& modo) {
  std::vector<long long> v;
  FILE* p = ::popen(("'" + yo + "' " + modo + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return v;
  std::string salida;
  char b[256];
  while (std::fgets(b, sizeof b, p)) salida += b;
  if (::pclose(p) != 0) return {};
  std::istringstream in(salida);
  for (long long x; in >> x;) v.push_back(x);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string modo = argc > 1 ? argv[1] : "";
  if (modo == "--desnuda") return desnuda();
  if (modo == "--ventana") return ventana();
  if (modo == "--juego") return juego();
  if (modo == "--referencia") return referencia();

  const std::string yo = "/proc/" + std::to_string(::getpid()) + "/exe";
  const auto base_desnuda = mide(yo, "--desnuda");
  const auto dibujada = mide(yo, "--ventana");
  const auto de_juego = mide(yo, "--juego");
  const auto de_referencia = mide(yo, "--referencia");
  if (base_desnuda.size() != 1 || dibujada.size() != 1 || de_juego.size() != 2 ||
      de_referencia.size() != 1) {
    std::cerr << "Faltan medidas\n";
    return 1;
  }
  const double mib = 1024.0 * 1024.0;
  const double decodificado = static_cast<double>(de_juego[1]);
  const auto razon = [&](long long pico, long long base) {
    return static_cast<double>(pico - base) / decodificado;
  };
  const double sobre_desnuda = razon(de_juego[0], base_desnuda[0]);
  std::cout << "Texturas decodificadas " << decodificado / mib
            << " MiB; pico de la ventana desnuda " << base_desnuda[0] / mib
            << " MiB, con un cuadro dibujado " << dibujada[0] / mib
            << " MiB; del juego en su primer cuadro " << de_juego[0] / mib << " MiB\n"
            << "  sobre la ventana desnuda: razón " << sobre_desnuda << " (máximo " << RAZON_MAXIMA
            << "); la referencia " << razon(de_referencia[0], base_desnuda[0]) << "\n"
            << "  sobre la ventana con un cuadro: razón " << razon(de_juego[0], dibujada[0])
            << "; la referencia " << razon(de_referencia[0], dibujada[0]) << "\n";
  return sobre_desnuda <= RAZON_MAXIMA ? 0 : 1;
}
