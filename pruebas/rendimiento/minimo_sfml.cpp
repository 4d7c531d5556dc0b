// The minimal SFML program the game's start-up and memory are compared with.
//
//   minimo_sfml                      the bare window: it opens a window like
//                                    the game's and shows one cleared frame
//   minimo_sfml FOLDER [PICTURE]     also decodes and uploads every picture of
//                                    FOLDER in name order, keeping them all, and
//                                    shows one frame with PICTURE drawn through a
//                                    320x200 view, as the game draws its first
//                                    screen out of the world's background
//
// It uses nothing of the game: only what any program with the same window and
// the same pictures must pay.
#include <SFML/Graphics.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  sf::RenderWindow ventana(sf::VideoMode(960, 600, 32), "vrokzem",
                           sf::Style::Titlebar | sf::Style::Close);
  std::map<std::string, sf::Texture> texturas;
  if (argc > 1) {
    std::vector<fs::path> archivos;
    for (const fs::directory_entry& e : fs::directory_iterator(argv[1]))
      if (e.path().extension() == ".png") archivos.push_back(e.path());
    std::sort(archivos.begin(), archivos.end());
    for (const fs::path& p : archivos)
      if (!texturas[p.filename().string()].loadFromFile(p.string())) return 1;
  }
  ventana.clear();
  if (argc > 2) {
    ventana.setView(sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f)));
    ventana.draw(sf::Sprite(texturas.at(argv[2])));
  }
  ventana.display();
  return 0;
}
