#pragma once
// A real window (under Xvfb) at scale 1, so interface units are window pixels,
// and a scripted event source for the blocking loops of the interface: each
// step may move the real pointer, may wait for a time, and hands one event to
// the loop; a frame step ends one polling pass. When the script runs out the
// source requests the exit, so a loop that would wait forever ends and the
// test sees that it did not end by itself.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "pruebas/prueba_raton.h"

namespace prueba_mensajes {

// The message shown modally, if any: the one over the dim backdrop.
inline std::optional<id_mensaje> mensaje_modal() {
  bool fondo = false;
  for (const auto& [capa, d] : ESCENA.elementos) fondo = fondo || capa == mensajes::CAPA_FONDO;
  if (!fondo) return std::nullopt;
  for (const auto& [id, m] : mensajes::map_mensajes)
    for (const auto& [capa, d] : ESCENA.elementos)
      if (capa == mensajes::CAPA_MENSAJE && d == m && m->en_vista_interfaz) return id;
  return std::nullopt;
}

struct paso {
  std::optional<sf::Vector2i> raton;      // the pointer is moved here first
  std::optional<sf::Event> evento;        // none: a frame passes
  sf::Time no_antes_de = sf::Time::Zero;  // from the start of the script
  std::function<void()> antes = nullptr;  // looks at the state just before the step
  bool donde_este = false;                // a button event where the pointer is then
  // The display's pointer goes on here once the event is made: it has moved
  // before the game reads it.
  std::optional<sf::Vector2i> luego = std::nullopt;
};

inline sf::Event evento(sf::Event::EventType tipo) {
  sf::Event e{};
  e.type = tipo;
  return e;
}

inline sf::Event boton_raton(sf::Event::EventType tipo, sf::Mouse::Button b = sf::Mouse::Left) {
  sf::Event e = evento(tipo);
  e.mouseButton.button = b;
  return e;
}

inline sf::Event tecla(sf::Event::EventType tipo, sf::Keyboard::Key k) {
  sf::Event e = evento(tipo);
  e.key.code = k;
  return e;
}

// A button pressed or released at the pixel the pointer is moved to, or
// (none given) where the pointer is when the step comes.
inline paso de_boton(sf::Event::EventType t, std::optional<sf::Vector2i> en, sf::Mouse::Button b) {
  paso p{en, boton_raton(t, b)};
  p.donde_este = !en;
  return p;
}
inline paso pulsa(std::optional<sf::Vector2i> en = std::nullopt,
                  sf::Mouse::Button b = sf::Mouse::Left) {
  return de_boton(sf::Event::MouseButtonPressed, en, b);
}
inline paso suelta(std::optional<sf::Vector2i> en = std::nullopt,
                   sf::Mouse::Button b = sf::Mouse::Left) {
  return de_boton(sf::Event::MouseButtonReleased, en, b);
}
// The step, with the pointer gone on to `a` before the game reads it.
inline paso y_luego(paso p, sf::Vector2i a) {
  p.luego = a;
  return p;
}
inline paso pulsa_tecla(sf::Keyboard::Key k) {
  return {std::nullopt, tecla(sf::Event::KeyPressed, k)};
}
inline paso suelta_tecla(sf::Keyboard::Key k) {
  return {std::nullopt, tecla(sf::Event::KeyReleased, k)};
}
inline paso de_tipo(sf::Event::EventType t) {
  return {std::nullopt, evento(t)};
}
inline paso cuadro() {
  return {};
}

class guion {
 public:
  std::deque<paso> pasos;
  bool agotado = false;
  int entregados = 0;

  void instala() {
    reloj_.restart();
    pon_fuente_eventos(como_fuente());
  }
  // The script as an event source, for a source that hands on to it.
  fuente_eventos como_fuente() {
    return [this](sf::Event& e) { return siguiente(e); };
  }

 private:
  sf::Clock reloj_;

  bool siguiente(sf::Event& e) {
    if (pasos.empty()) {
      agotado = true;
      SALIDA_SOLICITADA = true;
      return false;
    }
    paso& p = pasos.front();
    if (reloj_.getElapsedTime() < p.no_antes_de) return false;
    if (p.antes) {
      auto mira = std::move(p.antes);
      p.antes = nullptr;
      mira();
    }
    if (p.raton) sf::Mouse::setPosition(*p.raton, WINDOW);
    const std::optional<sf::Event> ev = p.evento;
    const std::optional<sf::Vector2i> movido = p.donde_este ? raton::leo_puntero() : p.raton;
    if (p.luego) sf::Mouse::setPosition(*p.luego, WINDOW);
    pasos.pop_front();
    if (!ev) return false;
    e = prueba::en_el_puntero(*ev, movido);
    ++entregados;
    return true;
  }
};

// A record of one opaque frame of w x h in a colour.
inline std::unique_ptr<struct_textura> registro(unsigned w, unsigned h, unsigned frames = 1,
                                                sf::Color c = sf::Color(255, 255, 85)) {
  auto r = std::make_unique<struct_textura>();
  sf::Image i;
  i.create(w * frames, h, c);
  EXPECT_TRUE(r->textura_frente.loadFromImage(i));
  r->tamano_frame = sf::Vector2f(static_cast<float>(w), static_cast<float>(h));
  return r;
}

// The window, the play timer, the yes/no pictures and a few messages of the
// table over small pictures of their own.
class ventana : public ::testing::Test {
 protected:
  static inline std::vector<std::unique_ptr<struct_textura>> registros;

  static void SetUpTestSuite() {
    abre();
    if (crono_juego::crono == nullptr) crono_juego::crono = new cronometro();
    carga(texturas::opc_si, 13, 12);
    carga(texturas::opc_no, 15, 12);
  }

  // The game's window at scale 1, under a title of its own so that nothing
  // looking for the game's window by its title finds this one.
  static void abre() {
    WINDOW.create(sf::VideoMode(video::ANCHO, video::ALTO, 32), "pruebas de mensajes",
                  sf::Style::Titlebar | sf::Style::Close);
    VISTA_INTERFAZ = video::pantalla();
    VISTA_JUEGO = video::pantalla();
    WINDOW.clear();
    WINDOW.display();
  }

  static void carga(struct_textura& t, unsigned w, unsigned h) {
    sf::Image i;
    i.create(w * 2, h, sf::Color(85, 255, 85));
    ASSERT_TRUE(t.textura_frente.loadFromImage(i));
    t.tamano_frame = sf::Vector2f(static_cast<float>(w), static_cast<float>(h));
  }

  // Message id over a picture of w x h.
  static mensaje* pon_mensaje(id_mensaje id, unsigned w, unsigned h) {
    auto& m = mensajes::map_mensajes[id];
    if (m == nullptr) {
      registros.push_back(registro(w, h));
      m = new mensaje(*registros.back());
    }
    return m;
  }

  guion fuente;

  void SetUp() override {
    if (!WINDOW.isOpen()) abre();
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = true;  // a close only requests the exit: the window stays
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    crono_juego::crono->reset();
    fuente.instala();
  }

  void TearDown() override {
    pon_fuente_eventos(nullptr);
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = false;
    mensajes::elimino_mensaje_flotante();
  }

  // The window pixel at the centre of a drawable's rectangle.
  static sf::Vector2i centro_de(sf::FloatRect r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
  }
};

}  // namespace prueba_mensajes
