#pragma once
// Tiny generated records and walkable masks for the sprite tests.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <initializer_list>
#include <memory>

#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "mundo/mapa.h"

namespace prueba_sprite {

using ranura = ranura_textura;

inline constexpr ranura TODAS[] = {
    ranura_textura::frente,     ranura_textura::espalda, ranura_textura::vista_dcha,
    ranura_textura::vista_izda, ranura_textura::dcha,    ranura_textura::izda,
    ranura_textura::arriba,     ranura_textura::abajo,   ranura_textura::trepar,
};

inline sf::Image imagen(unsigned w, unsigned h, sf::Color c = sf::Color::White) {
  sf::Image i;
  i.create(w, h, c);
  return i;
}

inline void carga(sf::Texture& t, const sf::Image& i) {
  ASSERT_TRUE(t.loadFromImage(i));
}

// A record with frames of w x h; every slot a strip of `frames` opaque frames
// except those listed as empty.
inline std::unique_ptr<struct_textura> registro(unsigned w, unsigned h, unsigned frames,
                                                std::initializer_list<ranura> vacias = {}) {
  auto r = std::make_unique<struct_textura>();
  r->tamano_frame = sf::Vector2f(static_cast<float>(w), static_cast<float>(h));
  for (ranura s : TODAS) {
    bool vacia = false;
    for (ranura v : vacias) vacia = vacia || v == s;
    if (!vacia) carga(r.get()->*s, imagen(w * frames, h));
  }
  return r;
}

// Installs a walkable-area mask for the life of the object, as the world's
// map, on which the sprites walk.
struct camino_de_prueba {
  sf::Texture textura;
  explicit camino_de_prueba(const sf::Image& mascara) {
    carga(textura, mascara);
    SPRITE_CAMINO = sf::Sprite(textura);
    sprite_plus::transitable = en_camino;
  }
  ~camino_de_prueba() { SPRITE_CAMINO = sf::Sprite(); }
};

// Everything a refused move must leave as it was.
struct huella {
  const sf::Texture* textura;
  sf::IntRect rectangulo;
  sf::Vector2f posicion;
  int direccion;
  int pose;
  float acumulador_frame;
  std::size_t indice_pose;

  explicit huella(const sprite_plus& s)
      : textura(s.sprite.getTexture()),
        rectangulo(s.sprite.getTextureRect()),
        posicion(s.sprite.getPosition()),
        direccion(s.direccion),
        pose(s.pose),
        acumulador_frame(s.acumulador_frame),
        indice_pose(s.indice_pose) {}

  bool operator==(const huella& o) const {
    return textura == o.textura && rectangulo == o.rectangulo && posicion == o.posicion &&
           direccion == o.direccion && pose == o.pose && acumulador_frame == o.acumulador_frame &&
           indice_pose == o.indice_pose;
  }
};

}  // namespace prueba_sprite
