// The walkable world: every fixed point the game brings a character to lies
// on the walkable-area mask of the game's pack, and from every
// one of them a character can walk, by the game's own clicks and stairs, to
// a door of the room and back from one.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "animaciones/animacion.h"
#include "motor/collision.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "mundo/comentarios.h"
#include "mundo/escaleras.h"
#include "mundo/jugadores.h"
#include "mundo/moscas.h"
#include "mundo/puertas.h"
#include "mundo/ratas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

// Where the character must be able to stand, and why.
struct punto_fijo {
  std::string que;
  id_vista vista;
  sf::Vector2f punto;
};

std::string numero(int n) {
  return std::to_string(n);
}

std::vector<punto_fijo> puntos_fijos() {
  std::vector<punto_fijo> v;
  for (const auto& f : jugadores::FIGURAS)
    if (f.id != id_jugador::gato)  // the cat stands by its corner and never walks the floor
      v.push_back({"figura " + numero(static_cast<int>(f.id)), f.vista, f.posicion.vector()});
  for (const auto& g : jugadores::VIGILANTES) {
    const auto& f = jugadores::FIGURAS[static_cast<int>(g.id) - 1];
    v.push_back({"hablar con " + numero(static_cast<int>(g.id)), f.vista,
                 f.posicion.vector() + sf::Vector2f(g.dx, 0.f)});
  }
  for (const auto* t : {&jugadores::TELE_SALIDA, &jugadores::TELE_TUNEL, &jugadores::TELE_WC,
                        &jugadores::TELE_INTERCAMBIO})
    v.push_back({"teletransporte", t->vista, t->punto.vector()});
  for (const auto& r : jugadores::REUNION)
    v.push_back({"reunion en la salida", r.vista, r.punto.vector()});
  for (const auto& p : puertas::TABLA)
    v.push_back({"puerta " + numero(static_cast<int>(p.id)), p.vista, p.punto_paso.vector()});
  for (const auto& e : escaleras::TABLA) {
    const std::string n = "escalera " + numero(static_cast<int>(e.id));
    v.push_back({n + " abajo", e.vista, e.punto_abajo.vector()});
    // A top that reaches a door is left at once through it.
    if (e.puerta_destino == id_puerta{0})
      v.push_back({n + " arriba", e.vista, e.punto_arriba.vector()});
  }
  for (const auto& a : comentarios::ACERCAMIENTOS)
    v.push_back({"comentario " + numero(static_cast<int>(a.clave)), a.vista, a.punto.vector()});
  // Where the hazards put a character back.
  v.push_back({"muerte por mosca", id_vista::moscas, moscas::REINICIO.vector()});
  v.push_back({"muerte por rata", id_vista::tunel, ratas::REINICIO.vector()});
  v.push_back({"caida al pozo", id_vista::pozo, animacion::ATERRIZAJE_POZO});
  return v;
}

// The mask the game loads from its pack, as its walkable-area sprite.
class mundo_transitable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    mascara = std::make_unique<sf::Texture>();
    const bool cargada = recursos::carga(*mascara, "camino.png");
    recursos::libera();
    ASSERT_TRUE(cargada);
  }
  static void TearDownTestSuite() { mascara.reset(); }

  void SetUp() override {
    ASSERT_TRUE(mascara);
    SPRITE_CAMINO = sf::Sprite(*mascara);
  }
  void TearDown() override {
    SPRITE_CAMINO = sf::Sprite();
    DELTA_TIME = 0.f;
    jugadores::activo = id_jugador::bastolfo;
  }

  static bool transitable(sf::Vector2f p) {
    return Collision::singlePixelTest(SPRITE_CAMINO, p, 0);
  }

  static std::unique_ptr<sf::Texture> mascara;
};
std::unique_ptr<sf::Texture> mundo_transitable::mascara;

bool dentro(const vista& r, sf::Vector2f p) {
  return p.x >= r.minimo_x && p.x < r.max_x && p.y >= r.minimo_y && p.y < r.max_y;
}

TEST_F(mundo_transitable, cada_punto_fijo_en_su_vista_y_sobre_el_suelo) {
  vistas::creo();
  for (const punto_fijo& f : puntos_fijos()) {
    const vista& r = vistas::map_vistas.at(f.vista);
    EXPECT_TRUE(dentro(r, f.punto)) << f.que << " (" << f.punto.x << ", " << f.punto.y << ")";
    EXPECT_TRUE(transitable(f.punto)) << f.que << " (" << f.punto.x << ", " << f.punto.y << ")";
  }
}

TEST(puertas_tabla, cada_puerta_y_su_pareja_se_apuntan_entre_vistas_distintas) {
  for (const auto& p : puertas::TABLA) {
    const auto& par = puertas::TABLA[static_cast<int>(p.salida) - 1];
    EXPECT_EQ(par.salida, p.id) << static_cast<int>(p.id);
    EXPECT_NE(par.vista, p.vista) << static_cast<int>(p.id);
    if (p.escalera != id_escalera{0}) {
      const auto& e = escaleras::TABLA[static_cast<int>(p.escalera) - 1];
      EXPECT_EQ(e.puerta_destino, p.id);
      EXPECT_EQ(e.vista, p.vista);
    }
  }
}

// Walking inside one view the way the player does: a click on a point starts
// the character's walk to it (on the well's ladder along its line), and a
// click on stairs takes him to their far end. A door is left from its stand
// point, or from the top of its stairs.
class paseo {
 public:
  paseo(id_vista v, std::vector<sf::Vector2f> objetivos)
      : v_(v), objetivos_(std::move(objetivos)), r_(prueba_sprite::registro(25, 54, 4)) {}

  // Every place reached from `desde`, and whether a door is left from one.
  struct resultado {
    std::vector<sf::Vector2f> lugares;
    bool sale_por_puerta = false;
  };
  resultado desde(sf::Vector2f inicio) {
    resultado res;
    std::set<std::pair<long, long>> vistos;
    std::queue<sf::Vector2f> cola;
    const auto anota = [&](sf::Vector2f p) {
      if (vistos.insert(clave(p)).second) {
        cola.push(p);
        res.lugares.push_back(p);
      }
    };
    anota(inicio);
    while (!cola.empty()) {
      const sf::Vector2f a = cola.front();
      cola.pop();
      for (const auto& p : puertas::TABLA)
        if (p.vista == v_ &&
            (p.escalera != id_escalera{0} || IGUAL_COORDENADAS(a, p.punto_paso.vector(), 5.f)))
          res.sale_por_puerta = true;
      for (sf::Vector2f b : sucesores(a)) anota(b);
    }
    return res;
  }

 private:
  // Where one click or one stairs take him from a; walked once per place.
  const std::vector<sf::Vector2f>& sucesores(sf::Vector2f a) {
    auto [it, nuevo] = sucesores_.try_emplace(clave(a));
    if (!nuevo) return it->second;
    for (sf::Vector2f t : objetivos_) it->second.push_back(camina(a, t));
    for (const auto& e : escaleras::TABLA) {
      if (e.vista != v_ || e.puerta_destino != id_puerta{0}) continue;
      const bool arriba = a.y <= e.punto_arriba.y + escaleras::MARGEN_ARRIBA;
      it->second.push_back(arriba ? e.punto_abajo.vector() : e.punto_arriba.vector());
    }
    return it->second;
  }

  static std::pair<long, long> clave(sf::Vector2f p) {
    return {std::lround(p.x * 4.f), std::lround(p.y * 4.f)};
  }

  sf::Vector2f camina(sf::Vector2f a, sf::Vector2f t) {
    jugador j(id_jugador::bastolfo, *r_);
    j.vista = v_;
    j.sprite->set_posicion(a);
    j.actualiza_textura_trepar_zona_10();
    const auto d = destino_de_clic({160.f, 100.f}, t, j.esta_en_pozo_zona_10());
    j.sprite->muevo(*d);
    for (int n = 0; n < 2000 && j.sprite->yendo_a_destino; ++n) j.run();
    return j.sprite->get_posicion();
  }

  id_vista v_;
  std::vector<sf::Vector2f> objetivos_;
  std::unique_ptr<struct_textura> r_;
  std::map<std::pair<long, long>, std::vector<sf::Vector2f>> sucesores_;
};

TEST_F(mundo_transitable, de_cada_punto_fijo_a_una_puerta_y_de_una_puerta_a_el) {
  vistas::creo();
  jugadores::activo = id_jugador::gato;  // nobody steers the walker
  DELTA_TIME = 1.f / 60.f;
  std::map<id_vista, std::vector<punto_fijo>> por_vista;
  for (const punto_fijo& f : puntos_fijos()) por_vista[f.vista].push_back(f);

  for (const auto& [v, puntos] : por_vista) {
    std::vector<sf::Vector2f> objetivos;
    for (const punto_fijo& f : puntos) objetivos.push_back(f.punto);
    paseo p(v, objetivos);

    // Where a character coming through each door of the view can go.
    std::vector<sf::Vector2f> desde_puertas;
    for (const auto& d : puertas::TABLA) {
      if (d.vista != v) continue;
      const auto r = p.desde(d.punto_paso.vector());
      desde_puertas.insert(desde_puertas.end(), r.lugares.begin(), r.lugares.end());
    }
    for (const punto_fijo& f : puntos) {
      bool llega = false;
      for (sf::Vector2f l : desde_puertas) llega = llega || IGUAL_COORDENADAS(l, f.punto, 0.01f);
      EXPECT_TRUE(llega) << f.que << " en la vista " << static_cast<int>(v)
                         << ": nadie llega desde una puerta";
      EXPECT_TRUE(p.desde(f.punto).sale_por_puerta)
          << f.que << " en la vista " << static_cast<int>(v) << ": no lleva a ninguna puerta";
    }
  }
}

}  // namespace
