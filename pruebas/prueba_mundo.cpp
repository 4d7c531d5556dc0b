// The walkable world: every fixed point the game brings a character to lies
// on the walkable-area mask of the game's pack, and from every
// one of them a character can walk, by the game's own clicks and stairs, to
// a door of the room and back from one; no floor leads from one room to
// another, nor onto the point of another room's door or stairs. And the
// background shows what the player looks for: every hotspot and every flight
// of the stair tower is drawn over its wall.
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
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/texturas.h"
#include "mundo/articulos.h"
#include "mundo/comentarios.h"
#include "mundo/decorado.h"
#include "mundo/escaleras.h"
#include "mundo/jugadores.h"
#include "mundo/mapa.h"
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
  for (const articulos::acercamiento* a :
       {&articulos::A_LA_VENTANA, &articulos::A_LA_LLAVE_DE_PASO, &articulos::A_LA_RECREATIVA,
        &articulos::A_LA_TELE, &articulos::A_LA_MAQUINA_DE_AGUA, &articulos::A_LA_PIEDRA,
        &articulos::A_LA_NEVERA, &articulos::AL_BOTIQUIN, &articulos::AL_BOTE,
        &articulos::A_LA_TAQUILLA, &articulos::AL_ESPEJO, &articulos::A_LA_JAULA})
    v.push_back({"junto a un objeto", a->vista, a->punto.vector()});
  for (const articulos::recogida& r : articulos::RECOGIDAS)
    v.push_back(
        {"recoger " + numero(static_cast<int>(r.id)), r.donde.vista, r.donde.punto.vector()});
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
    sprite_plus::transitable = en_camino;
  }
  void TearDown() override {
    SPRITE_CAMINO = sf::Sprite();
    DELTA_TIME = 0.f;
    jugadores::activo = id_jugador::bastolfo;
  }

  static bool transitable(sf::Vector2f p) { return en_camino(p); }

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

// The mask's pieces: each pixel's piece number, 0 off the mask (a foot
// moves from pixel to pixel, so 4-neighbours are one piece).
std::vector<int> piezas_de(const sf::Image& m) {
  const sf::Vector2u t = m.getSize();
  std::vector<int> pieza(static_cast<std::size_t>(t.x) * t.y, 0);
  int n = 0;
  for (unsigned y = 0; y < t.y; ++y)
    for (unsigned x = 0; x < t.x; ++x) {
      if (m.getPixel(x, y).a == 0 || pieza[y * t.x + x]) continue;
      ++n;
      std::queue<sf::Vector2u> cola;
      cola.push({x, y});
      pieza[y * t.x + x] = n;
      while (!cola.empty()) {
        const sf::Vector2u p = cola.front();
        cola.pop();
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& e : d) {
          const long qx = static_cast<long>(p.x) + e[0], qy = static_cast<long>(p.y) + e[1];
          if (qx < 0 || qy < 0 || qx >= t.x || qy >= t.y) continue;
          const std::size_t i = static_cast<std::size_t>(qy) * t.x + static_cast<std::size_t>(qx);
          if (pieza[i] || m.getPixel(qx, qy).a == 0) continue;
          pieza[i] = n;
          cola.push({static_cast<unsigned>(qx), static_cast<unsigned>(qy)});
        }
      }
    }
  return pieza;
}

// Every door's stand point and every end of stairs, with its view.
std::vector<punto_fijo> llegadas() {
  std::vector<punto_fijo> v;
  for (const auto& p : puertas::TABLA)
    v.push_back({"puerta " + numero(static_cast<int>(p.id)), p.vista, p.punto_paso.vector()});
  for (const auto& e : escaleras::TABLA) {
    const std::string n = "escalera " + numero(static_cast<int>(e.id));
    v.push_back({n + " abajo", e.vista, e.punto_abajo.vector()});
    v.push_back({n + " arriba", e.vista, e.punto_arriba.vector()});
  }
  return v;
}

TEST_F(mundo_transitable, cada_llegada_solo_desde_su_vista) {
  const sf::Image m = mascara->copyToImage();
  const sf::Vector2u t = m.getSize();
  const std::vector<int> pieza = piezas_de(m);
  // The view whose characters walk on each piece.
  std::map<int, std::set<id_vista>> vistas_de_pieza;
  for (const punto_fijo& f : puntos_fijos()) {
    const auto x = static_cast<unsigned>(f.punto.x), y = static_cast<unsigned>(f.punto.y);
    if (const int n = pieza[y * t.x + x]) vistas_de_pieza[n].insert(f.vista);
  }
  for (const auto& [n, v] : vistas_de_pieza)
    EXPECT_EQ(v.size(), 1u) << "un mismo suelo lleva de la vista " << static_cast<int>(*v.begin())
                            << " a la " << static_cast<int>(*v.rbegin());
  // Nobody of another room stands on an arrival point: the pixel that holds
  // it is on no floor of theirs.
  for (const punto_fijo& l : llegadas()) {
    const auto x = static_cast<std::size_t>(std::floor(l.punto.x));
    const auto y = static_cast<std::size_t>(std::floor(l.punto.y));
    const int n = pieza[y * t.x + x];
    if (!n) continue;
    for (id_vista v : vistas_de_pieza[n])
      EXPECT_EQ(v, l.vista) << l.que << " (" << l.punto.x << ", " << l.punto.y
                            << ") sobre el suelo de la vista " << static_cast<int>(v);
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

// Where one click on t takes a character standing at a in view v: the walk
// the game starts (on the well's ladder along its line), until it ends.
sf::Vector2f camina(id_vista v, const struct_textura& r, sf::Vector2f a, sf::Vector2f t) {
  jugador j(id_jugador::bastolfo, r);
  j.vista = v;
  j.sprite->set_posicion(a);
  j.actualiza_textura_trepar_zona_10();
  const auto d = destino_de_clic({160.f, 100.f}, t, j.esta_en_pozo_zona_10());
  j.sprite->muevo(*d);
  for (int n = 0; n < 20000 && j.sprite->yendo_a_destino; ++n) j.run();
  return j.sprite->get_posicion();
}

// Walking inside one view the way the player does: a click on a point starts
// the character's walk to it, and a click on stairs takes him to their far
// end. A door is left from its stand point, or from the top of its stairs.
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
    for (sf::Vector2f t : objetivos_) it->second.push_back(camina(v_, *r_, a, t));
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

// The push-button's room holds the top of ladder 11 (another room's) on its
// floor, cut out of it; the ways across the floor to the grilles still take
// one click: from the button, and from where the sardines' scene leaves the
// one who laid them. At the frame times of a slow machine and a fast one.
TEST_F(mundo_transitable, en_la_sala_del_pulsador_un_clic_llega_a_cada_reja) {
  vistas::creo();
  jugadores::activo = id_jugador::gato;  // nobody steers the walker
  const auto r = prueba_sprite::registro(25, 54, 4);
  const sf::Vector2f desde[] = {{1767.f, 751.f}, {1794.f, 751.f}};
  for (float dt : {1.f / 60.f, 1.f / 1000.f}) {
    DELTA_TIME = dt;
    for (sf::Vector2f a : desde)
      for (const auto& p : puertas::TABLA) {
        if (p.vista != id_vista::pulsador) continue;
        const sf::Vector2f t = p.punto_paso.vector();
        const sf::Vector2f llega = camina(id_vista::pulsador, *r, a, t);
        EXPECT_TRUE(IGUAL_COORDENADAS(llega, t, 0.01f))
            << "de (" << a.x << ", " << a.y << ") a la puerta " << static_cast<int>(p.id)
            << " se queda en (" << llega.x << ", " << llega.y << ") a " << 1.f / dt << " cuadros/s";
      }
  }
}

// The background of the game's pack, with the mask that says which of its
// pixels are floor.
class fondo_del_mundo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    sf::Texture t;
    const bool con_fondo = recursos::carga(t, "fondo.png");
    if (con_fondo) fondo = std::make_unique<sf::Image>(t.copyToImage());
    const bool con_mascara = recursos::carga(t, "camino.png");
    if (con_mascara) mascara = std::make_unique<sf::Image>(t.copyToImage());
    sf::Texture tramo;
    if (recursos::carga(tramo, "escalera_planta_izda.png")) tamano_tramo = tramo.getSize();
    recursos::libera();
  }
  static void TearDownTestSuite() {
    fondo.reset();
    mascara.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(fondo && mascara);
    ASSERT_EQ(fondo->getSize(), mascara->getSize());
  }

  // The most frequent colour of the view's wall (off the floor) and of its floor.
  static std::pair<sf::Color, sf::Color> pared_y_suelo(id_vista v) {
    const vista& r = vistas::map_vistas.at(v);
    std::map<std::uint32_t, int> pared, suelo;
    for (int y = static_cast<int>(r.minimo_y); y < static_cast<int>(r.max_y); ++y)
      for (int x = static_cast<int>(r.minimo_x); x < static_cast<int>(r.max_x); ++x) {
        const auto px = static_cast<unsigned>(x), py = static_cast<unsigned>(y);
        auto& cuenta = mascara->getPixel(px, py).a ? suelo : pared;
        ++cuenta[fondo->getPixel(px, py).toInteger()];
      }
    auto moda = [](const std::map<std::uint32_t, int>& m) {
      std::uint32_t c = 0;
      int n = -1;
      for (const auto& [k, v] : m)
        if (v > n) c = k, n = v;
      return sf::Color(c);
    };
    return {moda(pared), moda(suelo)};
  }

  // Pixels of the box drawn over the room: neither its wall nor its floor.
  static int dibujados(id_vista v, sf::IntRect caja) {
    const auto [pared, suelo] = pared_y_suelo(v);
    int n = 0;
    for (int y = caja.top; y < caja.top + caja.height; ++y)
      for (int x = caja.left; x < caja.left + caja.width; ++x) {
        const sf::Color c = fondo->getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        n += c != pared && c != suelo;
      }
    return n;
  }

  static std::unique_ptr<sf::Image> fondo;
  static std::unique_ptr<sf::Image> mascara;
  static sf::Vector2u tamano_tramo;
};
std::unique_ptr<sf::Image> fondo_del_mundo::fondo;
std::unique_ptr<sf::Image> fondo_del_mundo::mascara;
sf::Vector2u fondo_del_mundo::tamano_tramo;

TEST_F(fondo_del_mundo, cada_comentario_se_ve_sobre_su_pared) {
  vistas::creo();
  for (const auto& f : comentarios::TABLA)
    for (std::size_t k = 0; k < comentarios::numero_zonas(f); ++k) {
      const auto& z = f.zonas[k];
      const sf::IntRect caja(static_cast<int>(z.x), static_cast<int>(z.y),
                             static_cast<int>(std::ceil(z.ancho)),
                             static_cast<int>(std::ceil(z.alto)));
      // Most of it, however small, stands out from the room.
      const int area = caja.width * caja.height;
      EXPECT_GT(2 * dibujados(f.vista, caja), area)
          << "comentario " << static_cast<int>(f.id) << ", rectángulo " << k;
    }
}

TEST_F(fondo_del_mundo, cada_tramo_de_escalera_se_ve_de_abajo_arriba) {
  vistas::creo();
  ASSERT_GT(tamano_tramo.x, 0u);
  for (const auto& e : escaleras::TABLA) {
    if (e.tipo != tipo_escalera::planta) continue;
    const sf::IntRect dibujo(static_cast<int>(e.posicion.x), static_cast<int>(e.posicion.y),
                             static_cast<int>(tamano_tramo.x), static_cast<int>(tamano_tramo.y));
    EXPECT_GT(dibujados(e.vista, dibujo), 0) << "escalera " << static_cast<int>(e.id);
    // Steps all along, from the bottom point to the top one.
    const sf::Vector2f b = e.punto_abajo.vector(), t = e.punto_arriba.vector();
    for (int k = 1; k < 8; ++k) {
      const sf::Vector2f p = b + (t - b) * (k / 8.f);
      EXPECT_GT(dibujados(e.vista, {static_cast<int>(p.x) - 6, static_cast<int>(p.y) - 12, 12, 24}),
                0)
          << "escalera " << static_cast<int>(e.id) << ", a " << k << "/8 del camino";
    }
  }
}

// The fixed scenery as the world build leaves it, layered by depth: a
// character is drawn behind a piece while his feet are above its line. The
// pillars' line lies 10 pixels below their picture's foot; the window's puff
// is on layer 1, under everything of its room; the rest on their foot line.
class decorado_del_mundo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    texturas::cargo();
    recursos::libera();
  }
  std::multimap<int, dibujable*> escena_antes;
  void SetUp() override {
    escena_antes.swap(ESCENA.elementos);
    decorado::creo();
  }
  void TearDown() override { escena_antes.swap(ESCENA.elementos); }

  // The piece of the scene whose picture's top-left corner is at p.
  static const sprite_plus* pieza_en(sf::Vector2f p) {
    for (const auto& [capa, d] : ESCENA.elementos)
      if (const auto* s = dynamic_cast<const sprite_plus*>(d); s && s->get_posicion() == p)
        return s;
    return nullptr;
  }
};

TEST_F(decorado_del_mundo, cada_pieza_en_la_capa_de_su_linea) {
  ASSERT_EQ(ESCENA.elementos.size(), std::size(decorado::TABLA));
  const sprite_plus* pilares = pieza_en({72.f, 656.f});
  ASSERT_NE(pilares, nullptr);
  EXPECT_EQ(pilares->texturas, &texturas::pilares);
  EXPECT_EQ(pilares->capa, static_cast<int>(pilares->pie_y()) + 10);
  const sprite_plus* calada = pieza_en({208.f, 464.f});
  ASSERT_NE(calada, nullptr);
  EXPECT_EQ(calada->capa, 1);
  EXPECT_EQ(calada->modo_animacion, tipo_animacion::continua);
  for (const sf::Vector2f p :
       {sf::Vector2f(1997.f, 843.f), sf::Vector2f(2004.f, 62.f), sf::Vector2f(1726.f, 526.f)}) {
    const sprite_plus* s = pieza_en(p);
    ASSERT_NE(s, nullptr) << p.x << ", " << p.y;
    EXPECT_EQ(s->capa, static_cast<int>(s->pie_y())) << p.x << ", " << p.y;
  }
}

}  // namespace
