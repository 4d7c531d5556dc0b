/*
 * Holds the game's window, its off-screen target and the two 320x200 views. The deferred window
 * object has to be built before configuro() touches it; configuro() then creates the window, reads
 * its focus, sets the scale and gives both views the same rectangle. From there sigo_foco()
 * updates the flag that tiene_foco() answers with.
 */
#include "motor/video.h"

#include <iostream>

#include "motor/graficos.h"
#include "motor/pantalla_perdida.h"
#include "motor/quejas_biblioteca.h"
#include "motor/ventana_windows.h"

namespace {
// Built by graficos::construyo(), with a display.
graficos::diferido<sf::RenderWindow> ventana;
graficos::diferido<sf::RenderTexture> destino_linterna;
}  // namespace

constinit sf::RenderWindow& WINDOW = ventana.objeto;
sf::View VISTA_JUEGO(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
sf::View VISTA_INTERFAZ(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
constinit sf::RenderTexture& RENDER_TEXTURE = destino_linterna.objeto;
bool ACTIVO_SHADER_LINTERNA = false;

namespace video {

namespace {
bool foco = false;
}  // namespace

sf::View pantalla() {
  return sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(ANCHO), static_cast<float>(ALTO)));
}

void configuro() {
  // Made at its final size: a window resized after it is made shows its first
  // frame drawn for the old size, in a corner.
  WINDOW.create(sf::VideoMode(ANCHO * ESCALA_INICIAL, ALTO * ESCALA_INICIAL, 32), "vrokzem",
                sf::Style::Titlebar | sf::Style::Close);
  if (!WINDOW.isOpen()) throw sin_ventana("el sistema no ha dejado crearla.");
  pantalla_perdida::ventana_hecha();
  foco = WINDOW.hasFocus();
  cambia_escala(ESCALA_INICIAL);
  VISTA_INTERFAZ = pantalla();
  VISTA_JUEGO = pantalla();
  if (!RENDER_TEXTURE.create(ANCHO, ALTO, sf::ContextSettings())) {
    std::cout << "Error creando RenderTexture" << std::endl;
  }
}

void callo_aviso_sin_sincronia() {
  // A local static is initialised once, so later calls skip the registration; the comma expression
  // only gives it a value to hold.
  static const bool callado =
      (quejas_biblioteca::callo_la_linea("Setting vertical sync not supported"), true);
  (void)callado;
}

void cambia_escala(unsigned n) {
  if (!WINDOW.isOpen() || n < 1 || n > 3) return;
  // Scale 2 asks for 640x400. When the window already has the size, as when configuro() calls
  // this, only the centring is left to do.
  const sf::Vector2u tam(ANCHO * n, ALTO * n);
  if (WINDOW.getSize() != tam) WINDOW.setSize(tam);
  CENTRA_VENTANA(WINDOW);
}

bool tiene_foco() {
  return foco;
}

void sigo_foco(sf::Event const& e) {
  if (e.type == sf::Event::GainedFocus) foco = true;
  if (e.type == sf::Event::LostFocus) foco = false;
}

}  // namespace video
