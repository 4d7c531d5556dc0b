#include "motor/shaders.h"

#include <iostream>
#include <iterator>
#include <string>

#include "motor/graficos.h"
#include "motor/recursos.h"
#include "motor/video.h"

namespace {
// Built by graficos::construyo(), with a display.
graficos::diferido<sf::Shader> blanco_negro;
graficos::diferido<sf::Shader> linterna;
}  // namespace

constinit sf::Shader& SHADER_BLANCO_NEGRO = blanco_negro.objeto;
constinit sf::Shader& SHADER_LINTERNA = linterna.objeto;

namespace shaders {

namespace {

struct sombreado {
  sf::Shader& shader;
  const char* nombre;
  std::string fuente;  // read by cargo(), kept until compiled
};

sombreado sombreados[] = {{SHADER_BLANCO_NEGRO, "blanco&negro.frag", {}},
                          {SHADER_LINTERNA, "linterna.frag", {}}};

bool compilados = true;

// One draw with each shader where it is used, that leaves nothing to see: the
// graphics driver finishes their code for the way they draw on their first
// draw (some tens of milliseconds more), not when they are compiled, and
// finishes it apart for textures whose width, or height, is a power of two
// and those whose is not: the black-and-white shader draws pictures of every
// kind, so it draws one of each (1 or 3 pixels a side) into the flashlight's
// off-screen image, which every frame under the flashlight clears first; the
// light's shader draws that image, once, as nothing into the window.
void estreno() {
  if (!WINDOW.isOpen()) return;
  const sf::Vector2u LADOS[] = {{1, 1}, {3, 3}, {1, 3}, {3, 1}};
  sf::Texture pixeles[std::size(LADOS)];
  for (std::size_t k = 0; k < std::size(LADOS); ++k) {
    if (!pixeles[k].create(LADOS[k].x, LADOS[k].y)) return;
    RENDER_TEXTURE.draw(sf::Sprite(pixeles[k]), &SHADER_BLANCO_NEGRO);
  }
  RENDER_TEXTURE.display();
  sf::Sprite nada(RENDER_TEXTURE.getTexture());
  nada.setScale(0.f, 0.f);
  WINDOW.draw(nada, &SHADER_LINTERNA);
}

}  // namespace

void cargo() {
  for (sombreado& s : sombreados) {
    const auto bytes = recursos::lee("shaders/" + std::string(s.nombre));
    s.fuente.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  compilados = false;
}

void compilo() {
  if (compilados) return;
  compilados = true;
  for (sombreado& s : sombreados) {
    if (!s.shader.loadFromMemory(s.fuente, sf::Shader::Fragment))
      std::cout << "Error al carga shader " << s.nombre << std::endl;
    std::string().swap(s.fuente);
  }
  SHADER_BLANCO_NEGRO.setUniform("texture", sf::Shader::CurrentTexture);
  SHADER_LINTERNA.setUniform("lightRadius", RADIO_LUZ);
  estreno();
}

}  // namespace shaders
