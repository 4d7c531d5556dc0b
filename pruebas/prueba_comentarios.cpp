// Scenery hotspots: the table, when a hotspot counts as hovered (view, fridge,
// feet zone, interface band, rectangle edges), which label it shows, which
// hotspot takes a click (a label-only one lets it pass), the joke question,
// the telephone's refusal and its numbers.
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "interfaz/mensajes.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/comentarios.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_mensajes_comun.h"
#include "pruebas/prueba_raton.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using comentarios::llamada;
using comentarios::situacion;

// ---------------------------------------------------------------------------
// The table.

bool es_mensaje(id_mensaje m) {
  // Linear search of the message table by id. The table test below lets a click message of
  // `ninguno` through before asking this, but asks it of each label without exception.
  return std::any_of(std::begin(mensajes::TABLA), std::end(mensajes::TABLA),
                     [&](const auto& f) { return f.id == m; });
}

// The view table stores two corners, so the size comes from subtracting them: x0 = 320 and x1 =
// 640 would give left 320 and width 320. A view that is not in the table fails the test without
// stopping it, and the empty rectangle returned then makes `dentro` reject a zone of positive size
// as well.
sf::FloatRect rect_de_vista(id_vista v) {
  for (const auto& f : vistas::TABLA)
    if (f.id == static_cast<int>(v)) return {f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0};
  ADD_FAILURE() << static_cast<int>(v);
  return {};
}

// Borders count as inside on all four sides, so a zone may touch the edge of its view: x = 312
// with width 8 fits a view that ends at 320.
bool dentro(comentarios::rectangulo_mundo const& r, sf::FloatRect const& v) {
  return r.x >= v.left && r.y >= v.top && r.x + r.ancho <= v.left + v.width &&
         r.y + r.alto <= v.top + v.height;
}

TEST(tabla_comentarios, claves_mensajes_y_rectangulos_dentro_de_su_vista) {
  // Keys met so far. The set is sorted, so its last element is the largest one.
  std::set<int> claves;
  for (const auto& f : comentarios::TABLA) {
    const int k = static_cast<int>(f.id);
    // Strictly greater than the largest key so far, which catches a repeated key as well as one
    // out of order. The empty test comes first because `rbegin` has nothing to point at on the
    // first row.
    EXPECT_TRUE(claves.empty() || k > *claves.rbegin()) << k;  // key order
    claves.insert(k);
    EXPECT_TRUE(f.mensaje_clic == id_mensaje::ninguno || es_mensaje(f.mensaje_clic)) << k;
    EXPECT_TRUE(es_mensaje(f.mensaje_flotante)) << k;
    const sf::FloatRect v = rect_de_vista(f.vista);
    // An ASSERT, so a row with no zone ends the test here instead of going on to the zone checks.
    ASSERT_GE(comentarios::numero_zonas(f), 1u) << k;
    // Walks the whole fixed array: used zones come first and must lie in the view, and the slots
    // after them must be empty.
    for (std::size_t i = 0; i < comentarios::MAX_ZONAS; ++i) {
      if (i < comentarios::numero_zonas(f))
        EXPECT_TRUE(dentro(f.zonas[i], v)) << k << " rectangulo " << i;
      else
        EXPECT_TRUE(f.zonas[i].vacio()) << k << " rectangulo " << i;
    }
    // Compares two booleans, so it fails both when another hotspot gets a feet zone and when the
    // landing telephone loses its own.
    EXPECT_EQ(!f.zona_pies.vacio(), f.id == id_comentario::telefono_rellano) << k;
  }
  // The four checks together fix the exact set of keys: 0 to 84 is 85 numbers, less 1 and 50 gives
  // 83. Adding or removing a hotspot means changing these figures.
  EXPECT_EQ(claves.size(), 83u);
  EXPECT_EQ(*claves.begin(), 0);
  EXPECT_EQ(*claves.rbegin(), 84);
  EXPECT_FALSE(claves.count(1) || claves.count(50));
  // Each close-up must hang from a key that the table really has.
  for (const auto& a : comentarios::ACERCAMIENTOS)
    EXPECT_TRUE(claves.count(static_cast<int>(a.clave)));
}

TEST(tabla_comentarios, tres_numeros_de_telefono_de_cuatro_cifras) {
  // A set drops repeats, so a size of 3 proves that the numbers differ.
  const std::set<int> numeros = {comentarios::TELEFONO_OVNI, comentarios::TELEFONO_TRUCOS,
                                 comentarios::TELEFONO_REUNION};
  EXPECT_EQ(numeros.size(), 3u);
  for (int n : numeros) {
    EXPECT_GE(n, 1000);
    EXPECT_LE(n, 9999);
  }
  // 1234 has four digits like the real numbers, which shows that the exact number decides and not
  // its length.
  const struct {
    int numero;
    llamada hace;
  } casos[] = {
      {comentarios::TELEFONO_OVNI, llamada::ovni},
      {comentarios::TELEFONO_TRUCOS, llamada::trucos},
      {comentarios::TELEFONO_REUNION, llamada::reunion},
      {1234, llamada::nada},
      {-1, llamada::nada},  // hung up
      {0, llamada::nada},
  };
  for (const auto& c : casos) EXPECT_EQ(comentarios::que_hace(c.numero), c.hace) << c.numero;
}

// ---------------------------------------------------------------------------
// The rules, on the hotspots of the table.

// The hotspots of the table in their registry (and the scene) for one test;
// whatever the registry held is put back after.
class con_comentarios : public ::testing::Test {
 protected:
  // Starts empty, so the swap in SetUp both saves the old registry and leaves an empty one for
  // `creo` to fill.
  std::map<id_comentario, comentario*> antes;
  void SetUp() override {
    antes.swap(comentarios::map_comentarios);
    comentarios::creo();
  }
  void TearDown() override {
    // Must run before the swap back, or it would delete the saved hotspots instead of the ones
    // made for this test. Each one leaves the scene before it is deleted, so that the scene keeps
    // no pointer to freed memory.
    for (auto& [k, c] : comentarios::map_comentarios) {
      ESCENA.elimina(c);
      delete c;
    }
    comentarios::map_comentarios.swap(antes);
  }
  // `at` throws on a key that is not registered, so a wrong key ends the test instead of adding a
  // null entry.
  static comentario& de(id_comentario k) { return *comentarios::map_comentarios.at(k); }
};

// Starts from two situations in which the hotspot is hovered and changes them case by case, so a
// failure points to the condition named in the case.
TEST_F(con_comentarios, cuando_se_esta_encima) {
  using K = id_comentario;
  // The jar in the fridge, view 1, rectangle (232, 113, 8, 11).
  situacion tarro;
  tarro.vista_activo = id_vista::cocina;
  tarro.raton_mundo = {235, 118};
  tarro.raton_interfaz = {235, 118};
  // Needed for the base case to hold, since the jar cannot be hovered while the fridge is closed.
  tarro.nevera_abierta = true;
  // The landing telephone, view 22, rectangle (2177, 906, 18, 27), feet zone
  // (2162, 956, 65, 19).
  situacion telefono;
  telefono.vista_activo = id_vista::rellano;
  telefono.raton_mundo = {2180, 910};
  // Differs from the world position because the camera is elsewhere. The world point is tested
  // against the rectangle, while this one only tells whether the pointer is over the game area or
  // the band.
  telefono.raton_interfaz = {100, 110};
  telefono.pie = {2165, 960};

  struct caso {
    const char* nombre;
    K clave;
    situacion s;
    bool encima;
  };
  std::vector<caso> casos = {{"tarro, nevera abierta", K::tarro_nevera, tarro, true},
                             {"telefono, pies en la zona", K::telefono_rellano, telefono, true}};
  // Takes the situation by value, so a change stays in its own case and the base ones remain as
  // they were for the next.
  auto con = [&](const char* nombre, K k, situacion s, auto cambia, bool encima) {
    cambia(s);
    casos.push_back({nombre, k, s, encima});
  };
  con(
      "nevera cerrada", K::tarro_nevera, tarro, [](situacion& s) { s.nevera_abierta = false; },
      false);
  con(
      "esquina superior izquierda", K::tarro_nevera, tarro,
      [](situacion& s) {
        // The left and top edges belong to the rectangle.
        s.raton_mundo = {232, 113};
      },
      true);
  con(
      "borde derecho", K::tarro_nevera, tarro,
      [](situacion& s) {
        // The right edge does not belong to it: 232 + 8 = 240 is the first x outside.
        s.raton_mundo = {240, 118};
      },
      false);
  con(
      "borde inferior", K::tarro_nevera, tarro,
      [](situacion& s) {
        // The same at the bottom: 113 + 11 = 124 is already outside.
        s.raton_mundo = {235, 124};
      },
      false);
  // The limit is inclusive: y = 176 still counts as the game area, and 176.5 in the next case is
  // in the band.
  con(
      "ultima fila del juego", K::tarro_nevera, tarro,
      [](situacion& s) { s.raton_interfaz.y = 176.f; }, true);
  con(
      "banda de interfaz", K::tarro_nevera, tarro,
      [](situacion& s) { s.raton_interfaz.y = 176.5f; }, false);
  con(
      "encima de la pantalla", K::tarro_nevera, tarro,
      [](situacion& s) { s.raton_interfaz.y = -0.5f; }, false);
  con(
      "otra vista", K::tarro_nevera, tarro,
      [](situacion& s) { s.vista_activo = id_vista::zona_oscura_2; }, false);
  con(
      "sin personaje activo", K::tarro_nevera, tarro, [](situacion& s) { s.vista_activo.reset(); },
      false);
  con(
      "arrastrando", K::tarro_nevera, tarro, [](situacion& s) { s.arrastrando = true; }, false);
  // A closed fridge hides only what is inside it; the stains in the same view are still hovered.
  con(
      "otra cosa de la cocina, nevera cerrada", K::manchas_cocina, tarro,
      [](situacion& s) {
        s.nevera_abierta = false;
        s.raton_mundo = {180, 66};
      },
      true);
  con(
      "pies fuera de la zona", K::telefono_rellano, telefono,
      [](situacion& s) {
        // Two pixels short of the zone, which starts at x = 2162.
        s.pie = {2160, 960};
      },
      false);
  con(
      "pies en el borde derecho de la zona", K::telefono_rellano, telefono,
      [](situacion& s) {
        // The feet zone leaves out its right edge like the rectangles do: 2162 + 65 = 2227.
        s.pie = {2227, 960};
      },
      false);
  con(
      "andando a ciegas", K::telefono_rellano, telefono, [](situacion& s) { s.usa_camino = false; },
      false);
  // Feet at the origin and no path in use would both rule out the telephone, but they do not
  // matter to a hotspot without a feet zone.
  con(
      "sin zona de pies, pies donde sea", K::cubo_rubik, tarro,
      [](situacion& s) {
        s.vista_activo = id_vista::vista_6;
        s.raton_mundo = {145, 323};
        s.pie = {0, 0};
        s.usa_camino = false;
      },
      true);
  for (const caso& c : casos)
    EXPECT_EQ(comentarios::encima(de(c.clave), c.s), c.encima) << c.nombre;

  // These two flags belong to the hotspot and not to the situation, so they are tried on the
  // object itself. Each is put back before the next step, so that one flag at a time explains the
  // result.
  comentario& t = de(K::tarro_nevera);
  t.run_suspendido = true;
  EXPECT_FALSE(comentarios::encima(t, tarro));
  t.run_suspendido = false;
  t.visible = false;
  EXPECT_FALSE(comentarios::encima(t, tarro));
  t.visible = true;
}

// The expected label is the hotspot's own in view 6, when it has no click message, or when its
// click message is one like 111; the others show the generic `msj_mirar`.
TEST_F(con_comentarios, etiquetas_risas_y_quien_atiende_un_clic) {
  using K = id_comentario;
  const id_mensaje mirar = id_mensaje::msj_mirar;
  // A hotspot of the table keeps its label outside view 6 only when its
  // comment has a name of its own; a made-up one shows the rule plainly.
  comentario fuera_de_6(id_vista::pc, id_mensaje{106}, id_mensaje{123}, {});
  // Same messages as the one before and only the view differs, so the different label can come
  // from nothing else. The zones are left empty because the label does not depend on them.
  comentario en_6(id_vista::vista_6, id_mensaje{106}, id_mensaje{123}, {});
  comentario nota(id_vista::pc, id_mensaje{111}, id_mensaje{225}, {});
  comentario solo_nombre(id_vista::pc, id_mensaje::ninguno, id_mensaje{222}, {});
  const struct {
    const comentario* c;
    id_mensaje etiqueta;
  } etiquetas[] = {
      {&fuera_de_6, mirar},
      {&en_6, id_mensaje{123}},
      {&nota, id_mensaje{225}},
      {&solo_nombre, id_mensaje{222}},
      {&de(K::pan_molde), id_mensaje{152}},
      {&de(K::foto_quimo), id_mensaje{171}},
      {&de(K::altavoces), mirar},
      {&de(K::cubo_rubik), id_mensaje{123}},
      {&de(K::brazo), id_mensaje{223}},
  };
  for (const auto& e : etiquetas)
    EXPECT_EQ(comentarios::etiqueta(*e.c), e.etiqueta) << static_cast<int>(e.c->mensaje_clic);

  // The two answers are separate: the toilet picture takes the click without laughter, while the
  // arm does neither.
  const struct {
    K clave;
    bool risas, atiende;
  } clics[] = {
      {K::zapatillas, true, true}, {K::manchas_cocina, true, true},
      {K::chiste_doc, true, true}, {K::cuadro_retrete, false, true},
      {K::brazo, false, false},    {K::hilo_musical, false, false},
      {K::cactus, false, true},    {K::telefono_rellano, false, true},
      {K::verja, false, true},     {K::pantalla_observacion, false, false},
  };
  for (const auto& c : clics) {
    EXPECT_EQ(comentarios::con_risas(de(c.clave)), c.risas) << static_cast<int>(c.clave);
    EXPECT_EQ(comentarios::atiende_clic(c.clave, de(c.clave)), c.atiende)
        << static_cast<int>(c.clave);
  }
}

// ---------------------------------------------------------------------------
// Hovering and clicking on a window whose camera shows view 1 (a window pixel
// is a world pixel), with character 1 standing in it.

std::unique_ptr<struct_textura> figura() {
  return prueba_sprite::registro(25, 54, 4);
}

class comentarios_en_ventana : public prueba_mensajes::ventana {
 protected:
  std::map<id_comentario, comentario*> antes;
  std::map<id_jugador, jugador*> jugadores_antes;
  // Declared before the characters and the fridge because they are built from it: members are
  // constructed in this order and destroyed in reverse.
  std::unique_ptr<struct_textura> r = figura();
  jugador bastolfo{id_jugador::bastolfo, *r};
  jugador melonia{id_jugador::melonia, *r};
  // View 1's fridge things look at whether it is open.
  articulo nevera{id_articulo::nevera, *r, tag_articulo::ninguno};
  std::map<id_articulo, articulo*> articulos_antes;
  // Owns the hotspots made by `pon`; the registry holds plain pointers to them.
  std::vector<std::unique_ptr<comentario>> propios;

  void SetUp() override {
    // The base fixture goes first here and last in TearDown, so the window is ready for as long as
    // this class uses it.
    ventana::SetUp();
    vistas::creo();
    antes.swap(comentarios::map_comentarios);
    jugadores_antes = jugadores::map_jugadores;
    // Replaces the whole registry with the two local characters; the copy taken above brings the
    // old one back.
    jugadores::map_jugadores = {{id_jugador::bastolfo, &bastolfo}, {id_jugador::melonia, &melonia}};
    jugadores::activo = id_jugador::bastolfo;
    articulos_antes = articulos::map_articulos;
    articulos::map_articulos = {{id_articulo::nevera, &nevera}};
    bastolfo.vista = id_vista::cocina;
    bastolfo.sprite->set_posicion(100.f, 150.f);
  }
  void TearDown() override {
    for (auto& [k, c] : comentarios::map_comentarios) {
      ESCENA.elimina(c);
      // Only hotspots made by `creo` are deleted here. Those in `propios` are freed by their own
      // unique_ptr, and deleting them too would free them twice.
      if (std::none_of(propios.begin(), propios.end(), [&](auto& p) { return p.get() == c; }))
        delete c;
    }
    comentarios::map_comentarios.swap(antes);
    jugadores::map_jugadores = jugadores_antes;
    articulos::map_articulos = articulos_antes;
    jugadores::activo = id_jugador::bastolfo;
    TRUCOS_CTRL_ACTIVOS = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    // One test moves the camera to another view, so it is put back for the next.
    VISTA_JUEGO = video::pantalla();
    ventana::TearDown();
  }

  // A hotspot of our own under a key.
  comentario& pon(id_comentario k, id_vista v, id_mensaje clic, id_mensaje flotante,
                  sf::FloatRect zona) {
    // The vector may move its unique_ptrs when it grows, but the hotspots themselves stay where
    // they are, so the registry's pointer and the returned reference remain valid.
    propios.push_back(
        std::make_unique<comentario>(v, clic, flotante, std::vector<sf::FloatRect>{zona}));
    comentarios::map_comentarios[k] = propios.back().get();
    return *propios.back();
  }

  // A click at the pointer, as the main loop offers it.
  void clic_en(sf::Vector2i p) {
    // The pointer is placed before the click is offered, since the position decides who takes it.
    // `CLIC_IZDO` is not cleared afterwards: if it is still true, nobody took the click.
    prueba::pongo_raton(p);
    CLIC_IZDO = true;
    comentarios::check_clic();
  }
};

// The arm in view 1: (13, 66, 7, 2) and more below.
const sf::Vector2i EN_EL_BRAZO{15, 70};

TEST_F(comentarios_en_ventana, el_brazo_muestra_su_nombre_y_deja_pasar_el_clic) {
  comentarios::creo();
  pon_mensaje(id_mensaje{223}, 30, 10);
  prueba::pongo_raton(EN_EL_BRAZO);
  comentarios::map_comentarios.at(id_comentario::brazo)->run();
  EXPECT_TRUE(mensajes::mensaje_flotando);
  EXPECT_EQ(mensajes::id_mensaje_flotante, id_mensaje{223});
  // Set beforehand so that finding it still true after the click proves that the walk was not
  // cancelled.
  bastolfo.sprite->yendo_a_destino = true;
  clic_en(EN_EL_BRAZO);
  EXPECT_TRUE(CLIC_IZDO);  // left for the walk
  EXPECT_TRUE(bastolfo.sprite->yendo_a_destino);
  EXPECT_FALSE(comentarios::quien_atiende_clic());
}

TEST_F(comentarios_en_ventana, bajo_un_nombre_solo_el_clic_llega_al_siguiente) {
  // Covers x 10 to 30 and y 60 to 80, so the click at (15, 70) falls on both hotspots, and only
  // the second has a click message.
  const sf::FloatRect zona(10, 60, 20, 20);
  pon(id_comentario::brazo, id_vista::cocina, id_mensaje::ninguno, id_mensaje{223}, zona);
  pon(id_comentario::pierna, id_vista::cocina, id_mensaje::msj_verja, id_mensaje::msj_mirar, zona);
  mensaje* m = pon_mensaje(id_mensaje::msj_verja, 200, 100);
  bool visto = false;
  // The hook looks at the scene just before the release is delivered, while the message should
  // still be up. After `clic_en` returns it would be too late to see it.
  prueba_mensajes::paso mira = prueba_mensajes::suelta();
  mira.antes = [&] { visto = ESCENA.contiene(m); };
  // Queued before the click because the message is answered from these steps inside `check_clic`.
  fuente.pasos = {prueba_mensajes::pulsa(), prueba_mensajes::cuadro(), mira};
  bastolfo.sprite->yendo_a_destino = true;
  clic_en(EN_EL_BRAZO);
  EXPECT_TRUE(visto);
  EXPECT_FALSE(fuente.agotado);
  EXPECT_FALSE(CLIC_IZDO);
  EXPECT_FALSE(bastolfo.sprite->yendo_a_destino);  // the walk was cancelled
}

TEST_F(comentarios_en_ventana, un_chiste_se_muestra_solo_si_se_responde_que_si) {
  using namespace prueba_mensajes;
  comentario& c = pon(id_comentario::chiste_doc, id_vista::cocina, id_mensaje::msj_chiste_doc,
                      id_mensaje::msj_mirar, {10, 60, 20, 20});
  // Set on the object because `pon` has no parameter for it. It makes the click ask first and show
  // the joke only after a yes.
  c.pregunta = true;
  // The question over a 240x40 picture: buttons at (138, 118) and (167, 118).
  pon_mensaje(id_mensaje::msj_pregunta_desengrasar, 240, 40);
  mensaje* chiste = pon_mensaje(id_mensaje::msj_chiste_doc, 200, 100);
  // Six pixels in from the corner of each button: 138 + 6 = 144, 167 + 6 = 173 rounded up to 174,
  // and 118 + 6 = 124.
  const sf::Vector2i en_si{144, 124}, en_no{174, 124};
  for (const bool si : {false, true}) {
    bool visto = false;
    paso mira = suelta();
    mira.antes = [&] { visto = ESCENA.contiene(chiste); };
    const sf::Vector2i b = si ? en_si : en_no;
    // The first three steps answer the question and the last three dismiss the joke. After a no
    // the joke never opens, so its three steps stay in the queue.
    fuente.pasos = {cuadro(), pulsa(b), suelta(b), pulsa(), cuadro(), mira};
    clic_en(EN_EL_BRAZO);
    EXPECT_EQ(visto, si);
    EXPECT_FALSE(fuente.agotado);
    EXPECT_EQ(fuente.pasos.size(), si ? 0u : 3u);  // answered no, nothing waits for a click
    EXPECT_FALSE(CLIC_IZDO);
    // Cleared so that the second round starts in the same state as the first.
    SALIDA_SOLICITADA = false;
    fuente.agotado = false;
  }
}

// The landing telephone for character 2 standing under it: the camera on the
// lowest part of view 22.
TEST_F(comentarios_en_ventana, el_telefono_solo_para_el_rescatador_disfrazado) {
  using namespace prueba_mensajes;
  comentarios::creo();
  // Shows world x 1920 to 2240 and y 800 to 1000, which includes the telephone and its feet zone.
  VISTA_JUEGO = sf::View(sf::FloatRect(1920, 800, 320, 200));
  // World position less the camera's corner gives the window pixel (260, 110), above the interface
  // band.
  const sf::Vector2i en_el_telefono{2180 - 1920, 910 - 800};
  mensaje* rechazo = pon_mensaje(id_mensaje::msj_acceso_restringido, 200, 100);
  // Neither character is given a disguise here, so both must be refused, each one active in turn.
  for (jugador* j : {&melonia, &bastolfo}) {
    jugadores::activo = j->id;
    j->vista = id_vista::rellano;
    // The same point as the feet in the hover cases, inside the telephone's feet zone.
    j->sprite->set_posicion(2165.f, 960.f);
    bool visto = false;
    paso mira = suelta();
    mira.antes = [&] { visto = ESCENA.contiene(rechazo); };
    fuente.pasos = {pulsa(), cuadro(), mira};
    clic_en(en_el_telefono);
    EXPECT_TRUE(visto) << static_cast<int>(j->id);
    EXPECT_FALSE(CLIC_IZDO);
  }
}

TEST_F(comentarios_en_ventana, el_numero_de_los_trucos_los_activa_con_su_mensaje) {
  using namespace prueba_mensajes;
  mensaje* m = pon_mensaje(id_mensaje::msj_trucos_ctrl_activados, 200, 100);
  // A number with no effect goes first, so the flag seen true at the end can only come from the
  // second call.
  comentarios::atiendo_llamada(1234);
  EXPECT_FALSE(TRUCOS_CTRL_ACTIVOS);
  bool visto = false;
  paso mira = suelta();
  mira.antes = [&] { visto = ESCENA.contiene(m); };
  fuente.pasos = {pulsa(), cuadro(), mira};
  comentarios::atiendo_llamada(comentarios::TELEFONO_TRUCOS);
  EXPECT_TRUE(TRUCOS_CTRL_ACTIVOS);
  EXPECT_TRUE(visto);
  EXPECT_FALSE(fuente.agotado);
}

}  // namespace
