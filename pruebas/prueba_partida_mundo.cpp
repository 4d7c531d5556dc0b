// Saved games against the world the game builds from its pack: the pack's
// initial game is the world as built and applying it changes nothing; a
// state applied is the state saved; loads that fail leave the world alone;
// the options and end menus; and the start that offers to continue. A new
// game plays the intro: a player goes through it where one starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "guardado/archivo.h"
#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "juego/aplicacion.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "mundo/armarios.h"
#include "mundo/contenedores.h"
#include "mundo/gotas.h"
#include "mundo/moscas.h"
#include "mundo/ratas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_jugador_comun.h"
#include "pruebas/prueba_mensajes_comun.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace fs = std::filesystem;

namespace {

using namespace prueba_mensajes;
using A = id_articulo;
using J = id_jugador;

articulo* art(A id) {
  return articulos::map_articulos.at(id);
}

jugador* jug(J id) {
  return jugadores::map_jugadores.at(id);
}

// Everything applying a state may touch, one line per object, for diffs
// that say what changed. The play timer is looked at apart.
std::vector<std::string> huella_del_mundo() {
  std::vector<std::string> v;
  auto linea = [&](auto const&... partes) {
    std::ostringstream os;
    ((os << partes << ' '), ...);
    v.push_back(os.str());
  };
  auto en_escena = [](dibujable* d) {
    for (const auto& [capa, e] : ESCENA.elementos)
      if (e == d) return capa;
    return -1;
  };
  // Whether it shows; "-" out of the scene, where it cannot.
  auto se_ve = [&](dibujable* d, bool visible) -> std::string {
    return en_escena(d) < 0 ? "-" : visible ? "1" : "0";
  };
  for (const auto& [id, a] : articulos::map_articulos)
    linea("articulo", static_cast<int>(id), a->sprite->get_x(), a->sprite->get_y(),
          a->sprite->sprite.getScale().x, se_ve(a, a->visible && a->sprite->visible), en_escena(a),
          a->en_vista_interfaz, a->usado, a->activo, a->disponible, a->recogible, a->en_mochila,
          a->arrastrando, static_cast<int>(a->en_armario), static_cast<int>(a->mensaje_flotante),
          a->sprite->get_frame_actual(), a->sprite->modo_animacion);
  for (const auto& [id, j] : jugadores::map_jugadores)
    linea("jugador", static_cast<int>(id), j->sprite->get_x(), j->sprite->get_y(),
          static_cast<int>(j->vista), j->visible && j->sprite->visible, j->disfrazado, j->liberado,
          j->sprite->texturas, j->sprite->yendo_a_destino);
  for (sprite_plus* s : {jugadores::boss_sentado, jugadores::soldado_en_tv,
                         jugadores::soldado_arcade, jugadores::soldado_water})
    linea("sentado", se_ve(s, s->visible), en_escena(s));
  for (const auto& [id, m] : mochilas::map_mochilas) {
    std::ostringstream items;
    for (A a : m->get_items()) items << static_cast<int>(a) << ',';
    linea("mochila", static_cast<int>(id), items.str(), en_escena(m));
  }
  linea("vista", static_cast<int>(vistas::actual), LIMITE_MINIMO_X, LIMITE_MINIMO_Y,
        static_cast<int>(jugadores::activo), ACTIVO_SHADER_LINTERNA);
  linea("banderas", BROMA_GAME_OVER_MOSTRADA, MODO_DIOS, TRUCOS_CTRL_ACTIVOS, PARTIDA_TERMINADA);
  return v;
}

// The lines that differ between two looks at the world, for the failure message.
std::string diferencias(std::vector<std::string> const& antes,
                        std::vector<std::string> const& despues) {
  std::string d;
  for (std::size_t i = 0; i < std::max(antes.size(), despues.size()); ++i) {
    const std::string a = i < antes.size() ? antes[i] : "";
    const std::string b = i < despues.size() ? despues[i] : "";
    if (a != b) d += "\n- " + a + "\n+ " + b;
  }
  return d;
}
#define EXPECT_MISMO_MUNDO(antes, despues) EXPECT_EQ(diferencias(antes, despues), "")

std::string lee_texto(fs::path const& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void escribe_texto(fs::path const& p, std::string const& t) {
  std::ofstream(p, std::ios::binary) << t;
}

// A state away from the initial game in everything the world applies today.
estado_partida jugada() {
  estado_partida e = partida_de_las_tablas();
  e.tiempo_juego = 3600.5f;
  e.bastolfo_posicion = {1300.f, 547.f};
  e.bastolfo_vista = id_vista::intercambio;
  e.bastolfo_disfrazado = true;
  e.melonia_posicion = {1700.f, 760.f};
  e.melonia_vista = id_vista::pulsador;
  e.pistacho_posicion = {400.f, 1160.f};
  e.pistacho_vista = id_vista::salida;
  e.broma_game_over_mostrada = true;
  e.jugador_activo = J::melonia;
  e.moscas_vivas = {true, false, true, true, false};
  e.rata = true;
  e.rata_posicion = {300.f, 725.f};
  e.piedra_movida = e.nevera_abierta = e.botiquin_abierto = e.taquilla_abierta = true;
  e.hucha_rota = e.espejo_lavabo_roto = e.jaula_mando_abierta = true;
  e.tierra_excavada = true;
  e.items_bastolfo = {A::linterna_on, A::llave_inglesa, A::tubo_1};
  e.items_melonia = {A::destornillador, A::matamoscas};
  e.items_pistacho = {A::abrelatas};
  e.armario_comedor_cerrado = false;
  e.armario_comedor = {A::lupa};
  e.contenedor_traje_cerrado = false;
  e.tuberias_gotean = {true, false, true};
  e.llave_tuberia_abierta = false;
  e.boss_tiene_dvd = true;
  e.mando_tv_funciona = true;
  e.arcade_on = true;
  e.monedas_usadas = {true, false};
  e.agua_sacada = true;
  e.puertas_abiertas = {id_puerta::pta_abajo_cocina, id_puerta::pta_frente};
  e.aviso_mision_mostrado = true;
  e.calculo_estados_derivados();
  return e;
}

class partida_mundo : public prueba::con_aplicacion {
 protected:
  static inline estado_partida recien_construida;
  static inline std::vector<std::string> huella_inicial;
  static inline estado_partida inicial_del_paquete;
  static inline std::string texto_del_paquete;

  // The game's own start: the pack, the load sequence and the world build,
  // with the play timer held at 0.
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    const auto datos = recursos::lee("partidas/inicio.save");
    texto_del_paquete.assign(datos.begin(), datos.end());
    con_aplicacion::SetUpTestSuite();
    video::cambia_escala(1);
    crono_juego::crono->pauso();
    crono_juego::crono->set_tiempo_inicial(0.f);
    recien_construida = foto_de_la_partida();
    huella_inicial = huella_del_mundo();
    std::istringstream is(texto_del_paquete);
    ASSERT_TRUE(archivo{}.cargo_partida(inicial_del_paquete, is));
  }

  guion fuente;
  // The player's way through the opening screens and the intro, and the
  // frames after the intro.
  prueba_juego::jugador_de_prueba apertura;
  prueba_juego::jugador_de_prueba intro;
  guion tras_intro;
  // The game's time moves only when a test says so (and when a scene waits).
  tiempo::reloj_manual reloj_de_prueba;
  fs::path carpeta;
  fs::path ruta_antes;

  void SetUp() override {
    if (!WINDOW.isOpen()) {
      video::configuro();
      video::cambia_escala(1);
    }
    tiempo::pon_fuente(&reloj_de_prueba);
    crono_juego::crono->pauso();
    crono_juego::crono->set_tiempo_inicial(0.f);
    ruta_antes = RUTA_PARTIDAS;
    carpeta = prueba::carpeta_temporal("partida_mundo");
    RUTA_PARTIDAS = carpeta;
    SALIDA_SOLICITADA = false;
    // A close only requests the exit: the window stays.
    LOGROS_SIN_GUARDAR = true;
    fuente.agotado = false;
    fuente.instala();
  }

  void TearDown() override {
    pon_fuente_eventos(nullptr);
    archivo{}.aplico_partida_cargada(inicial_del_paquete, false);
    tiempo::pon_fuente(nullptr);
    crono_juego::crono->pauso();
    crono_juego::crono->set_tiempo_inicial(0.f);
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    RUTA_PARTIDAS = ruta_antes;
    fs::remove_all(carpeta);
  }

  fs::path ruta_partida() const { return carpeta / ARCHIVO_PARTIDA; }

  // A press and its release at a window pixel; the look runs just before the press.
  static std::vector<paso> clic(sf::Vector2i p, std::function<void()> mira = nullptr) {
    paso a = pulsa(p);
    a.antes = std::move(mira);
    return {cuadro(), a, suelta(p)};
  }
  // A press alone, for a menu that ends on it.
  static std::vector<paso> toca(sf::Vector2i p, std::function<void()> mira = nullptr) {
    paso a = pulsa(p);
    a.antes = std::move(mira);
    return {cuadro(), a};
  }
  // The entry of a menu on screen drawn with this picture.
  static boton* entrada(struct_textura const& t) {
    for (const auto& [capa, d] : ESCENA.elementos)
      if (auto* b = dynamic_cast<boton*>(d);
          b != nullptr && capa == 20300 && b->sprite->sprite.getTexture() == &t.textura_frente)
        return b;
    return nullptr;
  }
  static std::size_t en_capa(int capa) { return ESCENA.elementos.count(capa); }
  // The row i of the options menu.
  static sf::Vector2i fila(int i) { return {160, 64 + 12 * i}; }
  // The yes or no button of a question.
  static sf::Vector2i boton_si_no(struct_textura const& pregunta, bool si) {
    const auto d =
        mensajes::dispongo_si_no({160.f, 100.f}, pregunta.tamano_frame,
                                 texturas::opc_si.tamano_frame, texturas::opc_no.tamano_frame);
    const sf::Vector2f esquina = si ? d.si : d.no;
    return {static_cast<int>(esquina.x) + 3, static_cast<int>(esquina.y) + 3};
  }
  static std::function<void()> se_ve(id_mensaje id) {
    return [id] {
      EXPECT_TRUE(ESCENA.contiene(mensajes::map_mensajes.at(id))) << static_cast<int>(id);
    };
  }
  void guion_de(std::vector<std::vector<paso>> const& trozos) {
    for (auto const& t : trozos) fuente.pasos.insert(fuente.pasos.end(), t.begin(), t.end());
  }
  // The events: the script's steps, then the intro's, then the frames after it.
  fuente_eventos guion_e_intro() {
    intro.pasos = prueba_juego::la_intro();
    return prueba_juego::en_serie({
        {fuente.como_fuente(), [this] { return fuente.pasos.empty(); }},
        {intro.como_fuente(), [this] { return intro.pasos.empty(); }},
        {tras_intro.como_fuente(), nullptr},
    });
  }
  // Runs f with every frame shown moving the game's time on, as the intro's
  // scenes need.
  void con_tiempo_por_frame(std::function<void()> const& f) {
    reloj_de_prueba.paso_por_frame = sf::milliseconds(20);
    f();
    reloj_de_prueba.paso_por_frame = sf::Time::Zero;
  }
  // The first frame's events: the opening screens, then the given source.
  void tras_la_apertura(fuente_eventos luego) {
    apertura.pasos = prueba_juego::hasta_el_juego(false);
    pon_fuente_eventos(prueba_juego::en_serie({
        {apertura.como_fuente(), [this] { return apertura.pasos.empty(); }},
        {std::move(luego), nullptr},
    }));
  }
  // The script ran to its end and nothing waited for more.
  void guion_cumplido() {
    EXPECT_TRUE(fuente.pasos.empty());
    EXPECT_FALSE(fuente.agotado);
  }
};

TEST_F(partida_mundo, la_partida_inicial_del_paquete_es_el_mundo_recien_construido) {
  EXPECT_EQ(texto_del_paquete, texto_de_partida(recien_construida));
  EXPECT_EQ(inicial_del_paquete, recien_construida);
  archivo{}.aplico_partida_cargada(inicial_del_paquete, false);
  EXPECT_MISMO_MUNDO(huella_inicial, huella_del_mundo());
  EXPECT_EQ(foto_de_la_partida(), recien_construida);
}

TEST_F(partida_mundo, el_estado_aplicado_es_el_que_se_guarda) {
  const estado_partida e = jugada();
  archivo{}.aplico_partida_cargada(e, true);
  EXPECT_EQ(foto_de_la_partida(), e);

  // The active character, his backpack and his view.
  EXPECT_EQ(jugadores::activo, J::melonia);
  EXPECT_EQ(vistas::actual, id_vista::pulsador);
  EXPECT_TRUE(ESCENA.contiene(mochilas::map_mochilas.at(J::melonia)));
  EXPECT_FALSE(ESCENA.contiene(mochilas::map_mochilas.at(J::bastolfo)));
  EXPECT_TRUE(art(A::destornillador)->visible);
  EXPECT_FALSE(art(A::linterna_on)->visible);
  EXPECT_EQ(jug(J::bastolfo)->sprite->texturas, &texturas::disfrazado);
  EXPECT_TRUE(jug(J::pistacho)->liberado);
  EXPECT_FALSE(jug(J::melonia)->liberado);
  EXPECT_FLOAT_EQ(crono_juego::crono->tiempo_transcurrido().asSeconds(), 3600.5f);
  EXPECT_TRUE(BROMA_GAME_OVER_MOSTRADA);
  EXPECT_FALSE(LOGROS_SIN_GUARDAR);
  // Used-up ingredients and props out of play.
  for (A fuera : {A::linterna_off, A::pila, A::cordones_1, A::cuerda, A::iman, A::iman_cuerda,
                  A::veneno, A::pala, A::moneda_1, A::tubo_2, A::pilas_AAA}) {
    SCOPED_TRACE(static_cast<int>(fuera));
    EXPECT_FALSE(ESCENA.contiene(art(fuera)));
    EXPECT_FALSE(art(fuera)->sprite->visible);
  }
  EXPECT_TRUE(ESCENA.contiene(art(A::moneda_2)));
  // The furniture open, what it held showing.
  for (A abierto : {A::piedra, A::nevera, A::botiquin, A::taquilla, A::bote_cumpleanos,
                    A::espejo_lavabo, A::jaula_mando}) {
    SCOPED_TRACE(static_cast<int>(abierto));
    EXPECT_EQ(art(abierto)->sprite->get_frame_actual(), 1u);
  }
  for (A visto :
       {A::llave, A::biberon, A::lata_sardinas, A::laxante, A::espejo, A::moneda_2, A::mando_tv}) {
    SCOPED_TRACE(static_cast<int>(visto));
    EXPECT_TRUE(art(visto)->visible && art(visto)->sprite->visible);
  }
  EXPECT_FALSE(art(A::tierra)->sprite->visible);
  EXPECT_EQ(art(A::tubo_2_roto)->sprite->get_frame_actual(), 1u);
  EXPECT_EQ(art(A::tubo_1_roto)->sprite->get_frame_actual(), 0u);
  // The water bottle the machine gave lies by it.
  EXPECT_TRUE(art(A::agua)->sprite->visible);
  EXPECT_EQ(art(A::agua)->sprite->get_posicion(), sf::Vector2f(316.f, 517.f));
  // Guards 4 and 6 sit where their puzzles took them.
  EXPECT_FALSE(jug(J::soldado_pc)->visible);
  EXPECT_TRUE(ESCENA.contiene(jugadores::boss_sentado) && jugadores::boss_sentado->visible);
  EXPECT_TRUE(mochilas::map_mochilas.at(J::soldado_pc)->contiene(A::dvd));
  EXPECT_FALSE(jug(J::soldado_taquilla)->visible);
  EXPECT_TRUE(ESCENA.contiene(jugadores::soldado_arcade) && jugadores::soldado_arcade->visible);
  EXPECT_EQ(art(A::arcade)->sprite->modo_animacion, tipo_animacion::continua);
  EXPECT_TRUE(jug(J::soldado_water)->visible);
  // The cupboard open with the magnifier on its first shelf, the suit's container open.
  EXPECT_FALSE(armarios::map_armarios.at(id_armario::comedor)->cerrado);
  EXPECT_EQ(art(A::lupa)->en_armario, id_armario::comedor);
  EXPECT_TRUE(art(A::lupa)->sprite->visible);
  EXPECT_FALSE(contenedores::contenedor_traje->cerrado);
  // Two flies swatted, the rat dead where it fell, the water off.
  EXPECT_FALSE(moscas::array_moscas[1]->visible);
  EXPECT_TRUE(moscas::array_moscas[2]->visible);
  EXPECT_FALSE(ratas::rata_pasadizo->sprite->visible);
  EXPECT_TRUE(ESCENA.contiene(art(A::rata_muerta)) && art(A::rata_muerta)->visible);
  EXPECT_FALSE(gotas::tuberia_abierta);
  for (const auto& [tubo, g] : gotas::map_gotas) EXPECT_FALSE(ESCENA.contiene(g));

  // An item being dragged out of a backpack is saved in the slot it left.
  mochila& m = *mochilas::map_mochilas.at(J::melonia);
  m.empiezo_arrastre(0);
  ASSERT_TRUE(m.arrastrando);
  EXPECT_EQ(foto_de_la_partida(), e);
  ARRASTRANDO_SPRITE = false;

  // The television on; then the pack's initial game puts everything back.
  estado_partida tele = partida_de_las_tablas();
  tele.tv_on = tele.mando_tv_funciona = true;
  tele.calculo_estados_derivados();
  archivo{}.aplico_partida_cargada(tele, false);
  EXPECT_TRUE(foto_de_la_partida().tv_on);
  EXPECT_FALSE(jug(J::soldado_tv)->visible);
  EXPECT_TRUE(ESCENA.contiene(jugadores::soldado_en_tv) && jugadores::soldado_en_tv->visible);
  EXPECT_FALSE(ESCENA.contiene(art(A::mando_tv)));
  EXPECT_EQ(art(A::tv)->sprite->modo_animacion, tipo_animacion::continua);
  archivo{}.aplico_partida_cargada(inicial_del_paquete, false);
  EXPECT_MISMO_MUNDO(huella_inicial, huella_del_mundo());

  // The locker open while its guard still sits by it: his refusal, and it stays shut.
  estado_partida taquilla = partida_de_las_tablas();
  taquilla.taquilla_abierta = true;
  guion_de({clic({10, 10}, se_ve(id_mensaje::msj_taquilla_vigilada))});
  archivo{}.aplico_partida_cargada(taquilla, true);
  guion_cumplido();
  EXPECT_FALSE(art(A::taquilla)->usado);
  EXPECT_FALSE(art(A::pilas_AAA)->sprite->visible);

  // Saved in the kitchen strip below the floor: back on the floor's edge;
  // on the floor: where he was.
  for (const auto& [y, pie] : {std::pair{170.f, 162.f}, std::pair{160.f, 160.f}}) {
    estado_partida cocina = partida_de_las_tablas();
    cocina.bastolfo_vista = id_vista::cocina;
    cocina.bastolfo_posicion = {60.f, y};
    archivo{}.aplico_partida_cargada(cocina, false);
    EXPECT_FLOAT_EQ(jug(J::bastolfo)->sprite->pie().y, pie);
  }
}

// Saved in a dark room with the lit torch in the active character's
// backpack: the game comes back with the flashlight on; without the torch
// (or with the light on), off.
TEST_F(partida_mundo, a_oscuras_con_la_linterna_encendida_vuelve_con_la_linterna) {
  struct caso {
    id_vista vista;
    sf::Vector2f posicion;
    std::list<A> items;
    bool linterna;
  } casos[] = {
      {id_vista::zona_oscura_2, {400.f, 144.f}, {A::llave, A::linterna_on}, true},
      {id_vista::zona_oscura_2, {400.f, 144.f}, {A::linterna_off}, false},
      {id_vista::cocina, {150.f, 150.f}, {A::linterna_on}, false},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.vista));
    estado_partida e = partida_de_las_tablas();
    e.jugador_activo = J::bastolfo;
    e.bastolfo_vista = c.vista;
    e.bastolfo_posicion = c.posicion;
    e.items_bastolfo = c.items;
    e.calculo_estados_derivados();
    ACTIVO_SHADER_LINTERNA = !c.linterna;
    archivo{}.aplico_partida_cargada(e, true);
    EXPECT_EQ(ACTIVO_SHADER_LINTERNA, c.linterna);
    EXPECT_EQ(vistas::actual, c.vista);
  }
  // The load made the flashlight's shaders ready, before any frame drew.
  EXPECT_NE(SHADER_BLANCO_NEGRO.getNativeHandle(), 0u);
  EXPECT_NE(SHADER_LINTERNA.getNativeHandle(), 0u);
  archivo{}.aplico_partida_cargada(inicial_del_paquete, false);
}

TEST_F(partida_mundo, guardar_y_cargar_sin_menu) {
  // Saved: the file is the world's photograph; progress is no longer unsaved.
  fuente.pasos = {cuadro()};
  guion_de({clic({10, 10}, se_ve(id_mensaje::msj_partida_guardada))});
  ASSERT_TRUE(archivo{}.guardo_partida());
  guion_cumplido();
  EXPECT_EQ(lee_texto(ruta_partida()), texto_de_partida(foto_de_la_partida()));
  EXPECT_FALSE(LOGROS_SIN_GUARDAR);
  // Nothing but the save is left in its folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);

  // Loaded from the menu's entry: applied, then message 77.
  escribe_texto(ruta_partida(), texto_de_partida(jugada()));
  guion_de({clic({10, 10}, se_ve(id_mensaje::msj_partida_cargada))});
  archivo{}.cargo_partida();
  guion_cumplido();
  EXPECT_EQ(foto_de_la_partida(), jugada());

  // Refused (a Windows line end read as it is, a guard as the active
  // character, a header alone): message 85 and not a thing changes.
  const std::vector<std::string> antes = huella_del_mundo();
  const estado_partida foto = foto_de_la_partida();
  std::string windows = texto_de_partida(jugada());
  windows.insert(windows.find('\n'), "\r");
  std::string guardia_activo = texto_de_partida(jugada());
  guardia_activo.replace(guardia_activo.find("\njugador_activo\n2\n"), 19, "\njugador_activo\n4\n");
  for (const std::string& mala : {windows, guardia_activo, std::string("vrokzem_v2\n")}) {
    SCOPED_TRACE(mala.substr(0, 40));
    escribe_texto(ruta_partida(), mala);
    guion_de({clic({10, 10}, se_ve(id_mensaje::msj_error_carga_partida))});
    archivo{}.cargo_partida();
    guion_cumplido();
    EXPECT_MISMO_MUNDO(antes, huella_del_mundo());
    EXPECT_EQ(foto_de_la_partida(), foto);
  }

  // Leftovers of saves cut short (a folder at the name every save used to
  // share, a file a killed save left) do not stop a save; the file, which no
  // save holds, is cleared.
  fs::create_directories(carpeta / "partida.save.tmp" / "ocupado");
  const fs::path resto = carpeta / "partida.save.aB3dE5.tmp";
  escribe_texto(resto, "resto");
  guion_de({clic({10, 10}, se_ve(id_mensaje::msj_partida_guardada))});
  ASSERT_TRUE(archivo{}.guardo_partida());
  EXPECT_EQ(lee_texto(ruta_partida()), texto_de_partida(foto_de_la_partida()));
  EXPECT_FALSE(fs::exists(resto));
  EXPECT_TRUE(fs::is_directory(carpeta / "partida.save.tmp" / "ocupado"));

  // A save that cannot be made (its folder is gone): false, no message, and
  // the progress is still unsaved.
  LOGROS_SIN_GUARDAR = true;
  RUTA_PARTIDAS = carpeta / "no_existe";
  EXPECT_FALSE(archivo{}.guardo_partida());
  RUTA_PARTIDAS = carpeta;
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  guion_cumplido();
}

// The live world in a state the reader would refuse (Bastolfo out of his
// view, on no ladder): saving from the menu over a saved game shows refusal
// 84, says on the error stream what was refused, and leaves the saved game
// as it was.
TEST_F(partida_mundo, lo_que_no_se_leeria_no_se_guarda) {
  const std::string guardada = texto_de_partida(jugada());
  escribe_texto(ruta_partida(), guardada);
  jugador& b = *jugadores::map_jugadores.at(id_jugador::bastolfo);
  b.vista = id_vista{8};
  b.sprite->set_posicion({700.f, 380.f});
  const sf::Vector2i si = boton_si_no(texturas::msj_confirmar_guardado, true);
  guion_de({toca(fila(2)), clic(si, se_ve(id_mensaje::msj_confirmar_guardado)),
            clic({10, 10}, se_ve(id_mensaje::msj_error_guarda_partida))});
  ::testing::internal::CaptureStderr();
  menu_opciones::run();
  const std::string err = ::testing::internal::GetCapturedStderr();
  guion_cumplido();
  EXPECT_EQ(lee_texto(ruta_partida()), guardada);
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
  EXPECT_EQ(err.rfind(TXT_PARTIDA_QUE_NO_SE_LEE, 0), 0u) << err;
  EXPECT_NE(err.find("bastolfo en (700, 380)"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A game at the timer's limit, and one played on a year past it, saves a
// time that reads back: the timer holds at its limit. (It ran on, and the
// save it made was refused at the next start.)
TEST_F(partida_mundo, en_el_limite_del_crono_se_guarda_lo_que_se_lee) {
  for (sf::Time mas : {sf::Time::Zero, sf::seconds(365.25f * 24.f * 3600.f)}) {
    SCOPED_TRACE(mas.asSeconds());
    crono_juego::crono->set_tiempo_inicial(cronometro::SEGUNDOS_MAXIMOS);
    crono_juego::crono->continuo();
    reloj_de_prueba.avanza(mas);
    guion_de({clic({10, 10}, se_ve(id_mensaje::msj_partida_guardada))});
    ASSERT_TRUE(archivo{}.guardo_partida());
    guion_cumplido();
    estado_partida leida;
    ASSERT_TRUE(archivo{}.cargo_partida(leida, ruta_partida()));
    EXPECT_EQ(leida.tiempo_juego, cronometro::SEGUNDOS_MAXIMOS);
    crono_juego::crono->pauso();
  }
}

TEST_F(partida_mundo, menu_de_opciones) {
  // Without a saved game the load row is grey and a press on it does
  // nothing; a press on the backdrop continues, and the timer runs again.
  const auto siete_filas = [] { EXPECT_EQ(en_capa(20300), 7u); };
  guion_de({toca(fila(1),
                 [&] {
                   siete_filas();
                   ASSERT_NE(entrada(texturas::opc_cargar), nullptr);
                   EXPECT_FALSE(entrada(texturas::opc_cargar)->activo);
                   EXPECT_NE(entrada(texturas::opc_musica_on), nullptr);
                   EXPECT_TRUE(crono_juego::crono->pausado);
                 }),
            toca({10, 10}, siete_filas)});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_EQ(en_capa(20300), 0u);
  EXPECT_EQ(en_capa(20200), 0u);
  EXPECT_FALSE(crono_juego::crono->pausado);
  EXPECT_MISMO_MUNDO(huella_inicial, huella_del_mundo());

  // Save without a saved game: saved at once.
  guion_de({toca(fila(2)), clic({10, 10}, se_ve(id_mensaje::msj_partida_guardada))});
  menu_opciones::run();
  guion_cumplido();
  const std::string guardada = lee_texto(ruta_partida());
  EXPECT_EQ(guardada, texto_de_partida(foto_de_la_partida()));

  // Over a saved game question 87: no keeps it, yes replaces it.
  archivo{}.aplico_partida_cargada(jugada(), true);
  const sf::Vector2i no = boton_si_no(texturas::msj_confirmar_guardado, false);
  const sf::Vector2i si = boton_si_no(texturas::msj_confirmar_guardado, true);
  guion_de({toca(fila(2)), clic(no, se_ve(id_mensaje::msj_confirmar_guardado))});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_EQ(lee_texto(ruta_partida()), guardada);
  guion_de({toca(fila(2)), clic(si), clic({10, 10}, se_ve(id_mensaje::msj_partida_guardada))});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_EQ(lee_texto(ruta_partida()), texto_de_partida(jugada()));

  // New game: the intro, then the initial game again.
  guion_de({toca(fila(3))});
  pon_fuente_eventos(guion_e_intro());
  con_tiempo_por_frame([] { menu_opciones::run(); });
  EXPECT_TRUE(intro.pasos.empty()) << intro.pasos.size() << " steps of the intro left";
  EXPECT_TRUE(tras_intro.pasos.empty());
  EXPECT_FALSE(tras_intro.agotado);
  fuente.instala();
  guion_cumplido();
  EXPECT_EQ(animacion::cielo_inicio, nullptr);
  EXPECT_EQ(vistas::actual, id_vista::salida);
  EXPECT_MISMO_MUNDO(huella_inicial, huella_del_mundo());

  // Load, now active: the saved game, then message 77.
  guion_de({toca(fila(1), [] { EXPECT_TRUE(entrada(texturas::opc_cargar)->activo); }),
            clic({10, 10}, se_ve(id_mensaje::msj_partida_cargada))});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_EQ(foto_de_la_partida(), jugada());

  // The music row shows what it will do.
  ASSERT_FALSE(audio::MUSICA_ON);
  guion_de({toca(fila(4))});
  menu_opciones::run();
  EXPECT_TRUE(audio::MUSICA_ON);
  guion_de({toca(fila(4), [] { EXPECT_NE(entrada(texturas::opc_musica_off), nullptr); })});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_FALSE(audio::MUSICA_ON);

  // Quit requests the exit; closing the window chooses nothing; nothing
  // opens while an item is dragged.
  LOGROS_SIN_GUARDAR = true;
  guion_de({toca(fila(6))});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_TRUE(SALIDA_SOLICITADA);
  SALIDA_SOLICITADA = false;
  guion_de({{cuadro(), de_tipo(sf::Event::Closed)}});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_TRUE(SALIDA_SOLICITADA && WINDOW.isOpen());
  SALIDA_SOLICITADA = false;
  ARRASTRANDO_SPRITE = true;
  menu_opciones::run();
  ARRASTRANDO_SPRITE = false;
  guion_cumplido();
  EXPECT_EQ(foto_de_la_partida(), jugada());
}

TEST_F(partida_mundo, menu_de_salida) {
  cronometro& crono = *crono_juego::crono;
  crono.set_tiempo_inicial(754.f);
  archivo{}.aplico_partida_cargada(jugada(), false);
  // A press beside both entries does nothing; the total blinks in the middle.
  const auto en_pantalla = [&] {
    EXPECT_EQ(crono.capa, 20300);
    EXPECT_TRUE(ESCENA.contiene(&crono));
    EXPECT_TRUE(crono.centrado && crono.parpadeo);
    EXPECT_EQ(crono.posicion, sf::Vector2f(160.f, 87.f));
    EXPECT_EQ(en_capa(20300), 4u);
  };
  guion_de({toca({10, 10}, en_pantalla), toca({160, 122}, en_pantalla)});
  LOGROS_SIN_GUARDAR = true;
  menu_salida::run();
  guion_cumplido();
  EXPECT_TRUE(SALIDA_SOLICITADA);
  SALIDA_SOLICITADA = false;
  EXPECT_EQ(crono.capa, 10000);
  EXPECT_EQ(crono.posicion, sf::Vector2f(254.f, 184.f));
  EXPECT_FALSE(crono.centrado || crono.parpadeo);
  EXPECT_EQ(en_capa(20300), 0u);
  EXPECT_EQ(en_capa(20200), 0u);

  // New game: the intro, then the initial game again.
  guion_de({toca({160, 110})});
  pon_fuente_eventos(guion_e_intro());
  con_tiempo_por_frame([] { menu_salida::run(); });
  EXPECT_TRUE(intro.pasos.empty()) << intro.pasos.size() << " steps of the intro left";
  fuente.instala();
  guion_cumplido();
  EXPECT_EQ(vistas::actual, id_vista::salida);
  EXPECT_MISMO_MUNDO(huella_inicial, huella_del_mundo());
}

// A menu chooses the entry its press was on, though the pointer has gone on
// to the next one before the menu reads the press.
TEST_F(partida_mundo, los_menus_eligen_la_entrada_pulsada) {
  // The music row pressed, the pointer already on the credits row.
  ASSERT_FALSE(audio::MUSICA_ON);
  guion_de({{cuadro(), y_luego(pulsa(fila(4)), fila(5))}});
  menu_opciones::run();
  guion_cumplido();
  EXPECT_TRUE(audio::MUSICA_ON);
  audio::musica_on_off();

  // Quit pressed in the end menu, the pointer already on the new game.
  LOGROS_SIN_GUARDAR = true;
  guion_de({{cuadro(), y_luego(pulsa(sf::Vector2i(160, 122)), {160, 110})}});
  menu_salida::run();
  guion_cumplido();
  EXPECT_TRUE(SALIDA_SOLICITADA);
}

// The first frame, after the opening screens, offers a saved game: yes
// continues it with the timer running from its time; no starts a new game
// with the intro, and so does a save that does not read, refused, both
// leaving the file as it was; no answer ends the game.
TEST_F(partida_mundo, al_arrancar_se_ofrece_la_partida_guardada) {
  // Time moves with the frames here, so the play time is looked at apart.
  const auto con_tiempo = [](estado_partida e, float t) {
    e.tiempo_juego = t;
    return e;
  };
  const sf::Vector2i si = boton_si_no(texturas::msj_continuar_partida, true);
  LOGROS_SIN_GUARDAR = false;
  escribe_texto(ruta_partida(), texto_de_partida(jugada()));
  // The last opening screen's input ends on a frame, and the question starts
  // by draining what is pending: one frame each.
  guion_de({{cuadro()}, clic(si, se_ve(id_mensaje::msj_continuar_partida)), {cuadro(), cuadro()}});
  tras_la_apertura(fuente.como_fuente());
  con_tiempo_por_frame([] { app->run(); });
  // The game ran until the script ended, which asked to quit.
  EXPECT_TRUE(apertura.pasos.empty());
  EXPECT_TRUE(fuente.pasos.empty());
  EXPECT_FALSE(WINDOW.isOpen());
  // The timer ran on from the saved time for the frames played.
  EXPECT_GE(foto_de_la_partida().tiempo_juego, jugada().tiempo_juego);
  EXPECT_EQ(con_tiempo(foto_de_la_partida(), jugada().tiempo_juego), jugada());
  EXPECT_FALSE(crono_juego::crono->pausado);

  // No, or a yes to a save that does not read (refused): a new game with the
  // intro, the file left as it was.
  const std::string corrupta = texto_de_partida(jugada()).substr(0, 300);
  const sf::Vector2i no = boton_si_no(texturas::msj_continuar_partida, false);
  struct caso {
    const char* nombre;
    std::string archivo;
    std::vector<std::vector<paso>> respuesta;
  };
  const caso casos[] = {
      {"no",
       texto_de_partida(jugada()),
       {{cuadro()}, clic(no, se_ve(id_mensaje::msj_continuar_partida))}},
      {"si a una ilegible",
       corrupta,
       {{cuadro()}, clic(si), clic({10, 10}, se_ve(id_mensaje::msj_error_carga_partida))}},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TearDown();
    SetUp();
    LOGROS_SIN_GUARDAR = false;
    escribe_texto(ruta_partida(), c.archivo);
    guion_de(c.respuesta);
    tras_intro.pasos = {cuadro(), cuadro()};
    tras_la_apertura(guion_e_intro());
    con_tiempo_por_frame([] { app->run(); });
    EXPECT_TRUE(apertura.pasos.empty());
    EXPECT_TRUE(fuente.pasos.empty());
    EXPECT_TRUE(intro.pasos.empty()) << intro.pasos.size() << " steps of the intro left";
    EXPECT_TRUE(tras_intro.pasos.empty());
    EXPECT_FALSE(WINDOW.isOpen());
    EXPECT_EQ(lee_texto(ruta_partida()), c.archivo);
    // The timer started from zero once the intro ended.
    EXPECT_LT(foto_de_la_partida().tiempo_juego, 1.f);
    EXPECT_EQ(con_tiempo(foto_de_la_partida(), 0.f), inicial_del_paquete);
    EXPECT_FALSE(crono_juego::crono->pausado);
  }

  TearDown();
  SetUp();
  escribe_texto(ruta_partida(), corrupta);
  LOGROS_SIN_GUARDAR = false;
  guion_de({{cuadro(), cuadro(), de_tipo(sf::Event::Closed)}});
  tras_la_apertura(fuente.como_fuente());
  con_tiempo_por_frame([] { app->run(); });
  EXPECT_TRUE(apertura.pasos.empty());
  guion_cumplido();
  EXPECT_FALSE(WINDOW.isOpen());
  EXPECT_EQ(lee_texto(ruta_partida()), corrupta);
}

}  // namespace
