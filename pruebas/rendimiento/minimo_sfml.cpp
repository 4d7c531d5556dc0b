// The minimal SFML program the game's start-up and memory are compared with.
//
//   minimo_sfml                 the bare window: it opens a window like the
//                               game's and shows one cleared frame
//   minimo_sfml LIST [PICTURE]  also reads the picture files LIST names, one a
//                               line: "t FILE" decoded and uploaded as a
//                               texture, kept to the end; "d FILE" only
//                               decoded. Then it shows one frame with PICTURE
//                               (a file of the list) drawn through a 320x200
//                               view, as the game draws its first screen out
//                               of the world's background
//
// It decodes with the game's own picture decoder (a band of rows at a time
// into the texture) and uses nothing else of the game: only what any program
// with the same window and the same pictures, decoded alike, must pay.
#include <SFML/Graphics.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "motor/imagen_png.h"
#include "pruebas/rendimiento/lee_entero.h"
#include "pruebas/rendimiento/sin_destino.h"

int main(int argc, char** argv) {
  sf::RenderWindow ventana(sf::VideoMode(960, 600, 32), "vrokzem",
                           sf::Style::Titlebar | sf::Style::Close);
  std::map<std::string, sf::Texture> texturas;
  if (argc > 1) {
    std::ifstream lista(argv[1]);
    std::vector<std::uint8_t> bytes;
    for (std::string que, ruta; lista >> que >> ruta;) {
      if (!banco::lee_entero(ruta, bytes)) return 1;
      const bool bien =
          que == "d" ? banco::decodifica_y_suelta(bytes) : imagen_png::carga(bytes, texturas[ruta]);
      if (!bien) return 1;
    }
  }
  ventana.clear();
  if (argc > 2) {
    ventana.setView(sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f)));
    ventana.draw(sf::Sprite(texturas.at(argv[2])));
  }
  ventana.display();
  return 0;
}
