/*
 * Keeps the drawables sorted by layer, runs them and composes each frame. run() goes over a
 * snapshot, because elements may enter, leave or be killed meanwhile. compone() asks how the view
 * is lit and draws the colour pass; under the flashlight it also gathers grey copies of what was
 * drawn, paints them on RENDER_TEXTURE, lays that over the window through the flashlight shader
 * and redraws what the light does not affect. The window, views, shaders and clock are globals
 * shared with the rest of the program.
 */
#include "motor/escena.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/shaders.h"
#include "motor/video.h"

escena_juego ESCENA;

namespace {

void usa_vista_de(const dibujable& d) {
  WINDOW.setView(d.en_vista_interfaz ? VISTA_INTERFAZ : VISTA_JUEGO);
}

}  // namespace

// An element already in the scene keeps its layer and is only made visible; to move it,
// cambia_de_capa() takes it out first.
void escena_juego::inserta(dibujable* d, int nueva_capa) {
  if (d == nullptr) return;
  if (!contiene(d)) {
    elementos.emplace(nueva_capa, d);
    d->capa = nueva_capa;
  }
  d->visible = true;
}

// Goes through the whole map, which is ordered by layer and cannot be searched by element.
bool escena_juego::contiene(dibujable* d) const {
  if (d == nullptr) return false;
  for (const auto& [capa, e] : elementos)
    if (e == d) return true;
  return false;
}

namespace {
bool quita(std::multimap<int, dibujable*>& elementos, dibujable* d) {
  bool quitado = false;
  for (auto it = elementos.begin(); it != elementos.end();) {
    if (it->second == d) {
      it = elementos.erase(it);
      quitado = true;
    } else {
      ++it;
    }
  }
  return quitado;
}
}  // namespace

// Takes the element out without destroying it; kill() is the one that deletes.
bool escena_juego::elimina(dibujable* d) {
  if (d == nullptr || !quita(elementos, d)) return false;
  d->visible = false;
  return true;
}

// Takes ownership: the element must come from new. One that is not in the scene is left alone and
// gives false.
bool escena_juego::kill(dibujable* d) {
  if (d == nullptr || !quita(elementos, d)) return false;
  // A run pass may still hold it in its snapshot: destroy it when the pass is over.
  if (pasadas_en_curso > 0)
    por_destruir.insert(d);
  else
    delete d;
  return true;
}

bool escena_juego::cambia_de_capa(dibujable* d, int nueva_capa) {
  if (!elimina(d)) return false;
  inserta(d, nueva_capa);
  return true;
}

void escena_juego::actualizo_capas() {
  // By now capa holds the new layer while the map still files the element under the old one. They
  // are gathered first because moving them changes the map being walked.
  std::vector<dibujable*> pendientes;
  for (const auto& [capa, d] : elementos)
    if (d != nullptr && d->cambio_de_capa_pendiente) pendientes.push_back(d);
  for (dibujable* d : pendientes) {
    const int nueva = d->capa;
    if (elimina(d)) inserta(d, nueva);
    d->cambio_de_capa_pendiente = false;
  }
}

void escena_juego::oculta_elementos() {
  // Layer 0 is left as it is, here and in muestra_elementos().
  for (auto& [capa, d] : elementos)
    if (d != nullptr && capa != 0) d->visible = false;
}

void escena_juego::muestra_elementos() {
  for (auto& [capa, d] : elementos)
    if (d != nullptr && capa != 0) d->visible = true;
}

std::vector<dibujable*> escena_juego::en_orden() const {
  std::vector<dibujable*> v;
  v.reserve(elementos.size());
  // Within a layer the order is that of insertion, which the multimap keeps for equal keys.
  for (const auto& [capa, d] : elementos)
    if (d != nullptr) v.push_back(d);
  return v;
}

void escena_juego::run() {
  MUESTRA_MENSAJE_FLOTANTE = false;
  const std::vector<dibujable*> instantanea = en_orden();
  // A count and not a flag: if an element's run() starts another pass, the deletes wait for the
  // outermost, whose snapshot may still hold those pointers.
  ++pasadas_en_curso;
  for (dibujable* d : instantanea) {
    // An element killed earlier in this pass is skipped; one only taken out with elimina() still
    // runs, and one inserted now waits for the next pass.
    if (por_destruir.count(d) || d->run_suspendido) continue;
    usa_vista_de(*d);
    d->run();
  }
  --pasadas_en_curso;
  actualizo_capas();
  tras_run();
  if (pasadas_en_curso == 0) {
    for (dibujable* d : por_destruir) delete d;
    por_destruir.clear();
  }
}

void escena_juego::set_fondo(std::filesystem::path const& nombre) {
  if (recursos::carga(textura_fondo, nombre.generic_string())) {
    hay_fondo = true;
    // The true resets the sprite's rectangle to the new picture's size; otherwise it would keep
    // the former one.
    sprite_fondo.setTexture(textura_fondo, true);
    sprite_fondo.setPosition(0.f, 0.f);
  } else {
    std::cout << "Error al cargar la imagen de fondo"
              << " -> " << nombre << std::endl;
    hay_fondo = false;
  }
}

// Gives the point as fractions of the 320x200 cell it falls in, with y growing upwards: (400, 250)
// lies in cell (1, 1), 80 across and 50 down, and gives (0.25, 0.75).
sf::Vector2f posicion_luz(std::optional<sf::Vector2f> punto) {
  if (!punto) return {-1.f, -1.f};
  const long q = static_cast<long>(punto->x) / 320;
  const long r = static_cast<long>(punto->y) / 200;
  return {(punto->x - 320.f * q) / 320.f, 1.f - (punto->y - 200.f * r) / 200.f};
}

namespace {

// Where the light falls: the point given, else the pointer while it is over
// the window; nothing without either.
std::optional<sf::Vector2f> punto_de_luz(std::optional<sf::Vector2f> luz) {
  if (luz) return luz;
  const sf::Vector2i p = raton::pixel();
  const sf::Vector2u t = WINDOW.getSize();
  if (p.x >= 0 && p.y >= 0 && p.x < static_cast<int>(t.x) && p.y < static_cast<int>(t.y))
    return raton::en_mundo(p);
  return std::nullopt;
}

// The window pixels the flashlight's image leaves uncovered for the light at
// `posicion` (as posicion_luz gives it): the box around its circle, whose
// radius is RADIO_LUZ of the 320x200 picture's height across and down, one
// pixel wider on each side for the rounding of the mapping. Empty without a
// light point: the image then covers the whole window.
sf::IntRect caja_de_luz(sf::Vector2f posicion) {
  if (posicion.x < 0.f) return {};
  const float r = shaders::RADIO_LUZ * static_cast<float>(video::ALTO);
  const sf::Vector2f centro(posicion.x * static_cast<float>(video::ANCHO),
                            (1.f - posicion.y) * static_cast<float>(video::ALTO));
  const sf::Vector2i a = WINDOW.mapCoordsToPixel(centro - sf::Vector2f(r, r), VISTA_INTERFAZ);
  const sf::Vector2i z = WINDOW.mapCoordsToPixel(centro + sf::Vector2f(r, r), VISTA_INTERFAZ);
  // One pixel back and two more in size widen each side by one: from 100 to 180 gives left 99 and
  // width 82.
  const sf::IntRect caja(a.x - 1, a.y - 1, z.x - a.x + 2, z.y - a.y + 2);
  const sf::IntRect ventana(0, 0, static_cast<int>(WINDOW.getSize().x),
                            static_cast<int>(WINDOW.getSize().y));
  sf::IntRect dentro;
  return caja.intersects(ventana, dentro) ? dentro : sf::IntRect();
}

// While it lives, what is drawn in the window keeps to the box given (window
// pixels, from the top left), if any.
class recorte_ventana {
 public:
  explicit recorte_ventana(std::optional<sf::IntRect> caja) : activo_(caja.has_value()) {
    if (!activo_ || !WINDOW.setActive(true)) return;
    glEnable(GL_SCISSOR_TEST);
    const int alto = static_cast<int>(WINDOW.getSize().y);
    // OpenGL counts from the bottom edge: in a window 600 high, a box with top 100 and height 200
    // starts at 300.
    glScissor(caja->left, alto - caja->top - caja->height, caja->width, caja->height);
  }
  ~recorte_ventana() {
    if (activo_ && WINDOW.setActive(true)) glDisable(GL_SCISSOR_TEST);
  }
  recorte_ventana(const recorte_ventana&) = delete;
  recorte_ventana& operator=(const recorte_ventana&) = delete;

 private:
  bool activo_;
};

}  // namespace

void escena_juego::limpia_ventana(bool todo) {
  // The colour is remembered so that the grey image starts from the same one as the window.
  fondo_en_gris_ = todo && !hay_fondo ? color_fondo : sf::Color(0, 0, 0, 255);
  WINDOW.clear(fondo_en_gris_);
}

void escena_juego::dibuja_fondo() {
  if (!hay_fondo) return;
  WINDOW.setView(VISTA_JUEGO);
  WINDOW.draw(sprite_fondo);
  if (!ACTIVO_SHADER_LINTERNA) return;
  // dibuja_copias_en_gris() sets no view of its own, so the one set here serves for the copies.
  RENDER_TEXTURE.setView(VISTA_JUEGO);
  en_blanco_y_negro(sprite_fondo);
}

// Tells a drawable that its area would be cut away whole, so it can skip the work. It holds only
// for the window, unrotated, while the colour pass keeps to the light's box. An empty box meets
// nothing, so everything then counts as covered.
bool escena_juego::tapado(sf::RenderTarget const& destino, sf::FloatRect limites) const {
  if (!recorte_ || &destino != &WINDOW || destino.getView().getRotation() != 0.f) return false;
  const sf::Vector2i a = destino.mapCoordsToPixel({limites.left, limites.top});
  const sf::Vector2i z =
      destino.mapCoordsToPixel({limites.left + limites.width, limites.top + limites.height});
  const sf::IntRect ocupa(std::min(a.x, z.x) - 1, std::min(a.y, z.y) - 1, std::abs(z.x - a.x) + 2,
                          std::abs(z.y - a.y) + 2);
  return !ocupa.intersects(*recorte_);
}

void escena_juego::en_blanco_y_negro(sf::Sprite const& s) {
  // The sprite is copied but its texture is not: that must live until the copies are drawn later
  // in the frame.
  if (guardando_copias_) copias_en_gris_.emplace_back(s);
}

void escena_juego::en_blanco_y_negro(std::span<const sf::Vertex> v, sf::PrimitiveType tipo,
                                     sf::RenderStates const& estados) {
  // The vertices are copied, so the caller's may go at once.
  if (guardando_copias_) copias_en_gris_.emplace_back(tira{{v.begin(), v.end()}, tipo, estados});
}

void escena_juego::dibuja_copias_en_gris() {
  RENDER_TEXTURE.clear(fondo_en_gris_);
  // Sprites and vertex strips share one list so that they overlap in grey in the order they were
  // drawn.
  for (const auto& copia : copias_en_gris_) {
    if (const auto* s = std::get_if<sf::Sprite>(&copia)) {
      RENDER_TEXTURE.draw(*s, &SHADER_BLANCO_NEGRO);
      continue;
    }
    const tira& t = std::get<tira>(copia);
    sf::RenderStates estados = t.estados;
    estados.shader = &SHADER_BLANCO_NEGRO;
    RENDER_TEXTURE.draw(t.vertices.data(), t.vertices.size(), t.tipo, estados);
  }
  copias_en_gris_.clear();
  // A render texture's image is ready to be used only after display().
  RENDER_TEXTURE.display();
}

void escena_juego::dibuja_pasada(bool todo, bool segunda) {
  for (const auto& [capa, d] : elementos) {
    if (d == nullptr) {
      std::cerr << "Error puntero al grafico nulo en la capa" << capa << "\n";
      continue;
    }
    if (!d->visible) continue;
    // The first pass draws everything visible, or only the interface in the dark. The second, over
    // the flashlight's image, repeats the interface and what the light does not affect.
    const bool dibujar = segunda ? (d->en_vista_interfaz || !d->afectado_por_linterna)
                                 : (todo || d->en_vista_interfaz);
    if (!dibujar) continue;
    usa_vista_de(*d);
    d->dibuja();
  }
}

void escena_juego::compone(std::optional<sf::Vector2f> luz) {
  const luz_vista modo = luz_de_la_vista();
  // Another mode leaves the flag as it was, so a flashlight switched on elsewhere stays on.
  if (modo == luz_vista::linterna) ACTIVO_SHADER_LINTERNA = true;
  if (modo == luz_vista::a_oscuras) ACTIVO_SHADER_LINTERNA = false;
  // The flashlight's shaders are ready from the mission report on; a frame
  // that needs them before (a saved game resumed in the dark) makes them.
  if (ACTIVO_SHADER_LINTERNA) shaders::compilo();
  copias_en_gris_.clear();
  guardando_copias_ = ACTIVO_SHADER_LINTERNA;
  const bool todo = modo != luz_vista::a_oscuras;
  limpia_ventana(todo);
  // Under the flashlight the colour world shows only around the light: its
  // image covers the rest of the window whole, so the colour pass draws only
  // inside the light's box.
  if (ACTIVO_SHADER_LINTERNA) {
    const sf::Vector2f posicion = posicion_luz(punto_de_luz(luz));
    SHADER_LINTERNA.setUniform("lightPos", posicion);
    if (recorta_a_la_luz) recorte_ = caja_de_luz(posicion);
  }
  {
    // Ends with this block: the grey image and the second pass reach beyond the light's box and
    // must not be cut.
    const recorte_ventana recorte(recorte_);
    if (todo) dibuja_fondo();
    dibuja_pasada(todo, false);
  }
  // From here tapado() answers false again, or the second pass could skip elements outside the
  // light.
  recorte_.reset();
  // Off before the second pass, whose drawing needs no grey copies.
  guardando_copias_ = false;
  if (!ACTIVO_SHADER_LINTERNA) {
    copias_en_gris_.clear();
    return;
  }
  dibuja_copias_en_gris();
  sf::Sprite linterna(RENDER_TEXTURE.getTexture());
  WINDOW.setView(VISTA_INTERFAZ);
  WINDOW.draw(linterna, &SHADER_LINTERNA);
  redibujando_sobre_linterna = true;
  dibuja_pasada(todo, true);
  redibujando_sobre_linterna = false;
}

void escena_juego::dibuja() {
  compone(std::nullopt);
  muestra();
}

void escena_juego::dibuja(sf::Vector2f luz) {
  compone(luz);
  muestra();
}

void escena_juego::muestra() {
  WINDOW.display();
  tiempo::frame_mostrado();
}

// Keeps drawing without running the elements. The first frame counts the time since RELOJ was last
// restarted, and the last may go past the time asked.
void escena_juego::pausa(float segundos) {
  float acumulado = 0.f;
  while (acumulado < segundos) {
    DELTA_TIME = RELOJ.restart().asSeconds();
    compone(std::nullopt);
    muestra();
    acumulado += DELTA_TIME;
  }
}

namespace {

bool a_la_medida_de_la_ventana(sf::Texture& t) {
  const sf::Vector2u tam = WINDOW.getSize();
  return t.getSize() == tam || t.create(tam.x, tam.y);
}

}  // namespace

bool escena_juego::captura(sf::Texture& t) {
  if (!a_la_medida_de_la_ventana(t)) return false;
  // Composed but not shown: the picture is read from the window before any display().
  compone(std::nullopt);
  return copia_la_ventana(t);
}

std::span<const sf::Vector2u> lados_de_cada_clase() {
  static const sf::Vector2u lados[] = {{1, 1}, {3, 3}, {1, 3}, {3, 1}};
  return lados;
}

void preparo_cada_clase_de_imagen() {
  if (!WINDOW.isOpen()) return;
  for (const sf::Vector2u lado : lados_de_cada_clase()) {
    sf::Texture t;
    if (!t.create(lado.x, lado.y)) return;
    sf::Sprite nada(t);
    // Scaled to nothing, the sprite goes through a real draw with its texture and leaves no pixel
    // changed.
    nada.setScale(0.f, 0.f);
    WINDOW.draw(nada);
  }
}

bool escena_juego::copia_la_ventana(sf::Texture& t) {
  if (!a_la_medida_de_la_ventana(t)) return false;
  // Copying from a window needs a texture at least as large, hence the sizing first.
  t.update(WINDOW);
  return true;
}
