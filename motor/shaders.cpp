#include "motor/shaders.h"

#include <iostream>
#include <string>

#include "motor/graficos.h"
#include "motor/recursos.h"

namespace {
// Built by graficos::preparo(), with a display.
graficos::diferido<sf::Shader> blanco_negro;
graficos::diferido<sf::Shader> linterna;
}  // namespace

constinit sf::Shader& SHADER_BLANCO_NEGRO = blanco_negro.objeto;
constinit sf::Shader& SHADER_LINTERNA = linterna.objeto;

namespace shaders {

namespace {

void cargo_uno(sf::Shader& shader, const std::string& nombre) {
  const auto bytes = recursos::lee("shaders/" + nombre);
  const std::string fuente(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!shader.loadFromMemory(fuente, sf::Shader::Fragment))
    std::cout << "Error al carga shader " << nombre << std::endl;
}

}  // namespace

void cargo() {
  cargo_uno(SHADER_BLANCO_NEGRO, "blanco&negro.frag");
  SHADER_BLANCO_NEGRO.setUniform("texture", sf::Shader::CurrentTexture);
  cargo_uno(SHADER_LINTERNA, "linterna.frag");
  SHADER_LINTERNA.setUniform("lightRadius", 0.2f);
}

}  // namespace shaders
