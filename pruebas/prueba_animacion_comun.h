#pragma once
// What the tests of the blocking scenes share: a window at scale 1, time
// driven by the test (a scene of seconds runs in a moment), and a scene
// stopped at a chosen keyframe the way the player stops it, by asking to
// leave.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <functional>

#include "animaciones/animacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"

namespace prueba_animacion {

// Everything of a sprite a scene must put back.
struct foto_sprite {
  const sf::Texture* textura;
  sf::IntRect rectangulo;
  sf::Vector2f origen;
  sf::Vector2f escala;
  sf::Vector2f posicion;
  sf::Color color;

  explicit foto_sprite(const sf::Sprite& s)
      : textura(s.getTexture()),
        rectangulo(s.getTextureRect()),
        origen(s.getOrigin()),
        escala(s.getScale()),
        posicion(s.getPosition()),
        color(s.getColor()) {}

  bool operator==(const foto_sprite&) const = default;
};

// From now on every poll hands a key press, then its release, then nothing,
// over and over: whatever waits for a key or click at the end of a scene gets it.
inline void tecla_en_cada_espera() {
  pon_fuente_eventos([n = 0](sf::Event& e) mutable {
    const int paso = n++ % 3;
    if (paso == 2) return false;
    e = sf::Event{};
    e.type = paso == 0 ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    e.key.code = sf::Keyboard::Space;
    return true;
  });
}

class escena_bloqueante : public ::testing::Test {
 protected:
  // The redraws step time by a frame; the scenes' rests move it too.
  tiempo::reloj_manual reloj_prueba{sf::milliseconds(16)};

  void SetUp() override {
    if (!WINDOW.isOpen()) {
      WINDOW.create(sf::VideoMode(video::ANCHO, video::ALTO, 32), "pruebas de escenas",
                    sf::Style::Titlebar | sf::Style::Close);
      VISTA_INTERFAZ = video::pantalla();
      VISTA_JUEGO = video::pantalla();
    }
    tiempo::pon_fuente(&reloj_prueba);
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = true;  // an exit request leaves the window open
  }

  void TearDown() override {
    animacion::al_empezar_keyframe = nullptr;
    tiempo::pon_fuente(nullptr);
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = false;
    DELTA_TIME = 0.f;
  }

  // From now on the scene is stopped (exit requested) when keyframe k starts.
  static void interrumpe_en(int k) {
    animacion::al_empezar_keyframe = [k](int n) {
      if (n == k) solicita_salida();
    };
  }

  // Keyframes a scene starts when it runs to the end.
  static int cuenta_keyframes(std::function<bool()> const& escena) {
    int n = 0;
    animacion::al_empezar_keyframe = [&n](int) { ++n; };
    const bool terminada = escena();
    animacion::al_empezar_keyframe = nullptr;
    EXPECT_TRUE(terminada);
    return n;
  }

  // Runs the scene stopped at every one of its keyframes in turn, after
  // preparing the world each time; comprueba looks at the world afterwards
  // (the keyframe given). Returns the number of keyframes.
  int interrumpo_en_cada_keyframe(std::function<void()> const& preparo,
                                  std::function<bool()> const& escena,
                                  std::function<void(int)> const& comprueba) {
    preparo();
    const int n = cuenta_keyframes(escena);
    for (int k = 0; k < n; ++k) {
      SALIDA_SOLICITADA = false;
      preparo();
      interrumpe_en(k);
      DELTA_TIME = 1.f;
      EXPECT_FALSE(escena()) << "keyframe " << k;
      EXPECT_EQ(DELTA_TIME, 0.f) << "keyframe " << k;
      comprueba(k);
      animacion::al_empezar_keyframe = nullptr;
    }
    SALIDA_SOLICITADA = false;
    return n;
  }
};

}  // namespace prueba_animacion
