#include "motor/shaders.h"

#include <iostream>
#include <iterator>
#include <string>

#include "motor/escena.h"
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
// draw (some tens of milliseconds more), not when they are compiled, and for
// each kind of picture apart (motor/escena.h): the black-and-white shader
// draws pictures of every kind, so it draws one of each into the flashlight's
// off-screen image, which every frame under the flashlight clears first; the
// light's shader draws that image, once, as nothing into the window.
void estreno() {
  if (!WINDOW.isOpen()) return;
  for (const sf::Vector2u lado : lados_de_cada_clase()) {
    sf::Texture pixeles;
    if (!pixeles.create(lado.x, lado.y)) return;
    RENDER_TEXTURE.draw(sf::Sprite(pixeles), &SHADER_BLANCO_NEGRO);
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
