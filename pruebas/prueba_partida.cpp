// The saved-game format on its own: every field written and read back, every
// place a character is put (the stairs where a save puts him beyond a door),
// the exact text of the writer, hand-written files of every kind accepted or
// refused with the record untouched, a save that stops between writing its
// temporary file and renaming it, what else may stand at the files' places
// (leftovers of killed saves among it), and a text the reader would refuse,
// which never replaces a save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "guardado/archivo.h"
#include "interfaz/cronometro.h"
#include "mundo/escaleras.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace fs = std::filesystem;

namespace {

using A = id_articulo;
using P = id_puerta;

// Every field away from the initial game.
estado_partida todo_cambiado() {
  estado_partida e;
  e.tiempo_juego = 12345.5f;
  e.bastolfo_posicion = {100.5f, 160.25f};
  e.bastolfo_vista = id_vista::cocina;
  e.bastolfo_disfrazado = true;
  e.melonia_posicion = {1300.f, 540.f};
  e.melonia_vista = id_vista::intercambio;
  e.pistacho_posicion = {300.75f, 1160.f};
  e.pistacho_vista = id_vista::salida;
  e.broma_game_over_mostrada = true;
  e.jugador_activo = id_jugador::melonia;
  e.moscas_vivas = {true, false, true, false, false};
  e.rata = true;
  e.rata_posicion = {312.5f, 725.f};
  e.piedra_movida = e.nevera_abierta = e.botiquin_abierto = e.taquilla_abierta = true;
  e.hucha_rota = e.espejo_lavabo_roto = e.tierra_excavada = true;
  e.items_bastolfo = {A::linterna_on, A::llave_inglesa, A::matamoscas, A::destornillador};
  e.items_melonia = {A::tubo_2};
  e.items_pistacho = {A::lupa, A::biberon};
  e.armario_comedor_cerrado = false;
  e.armario_comedor = {A::espejo, A::llave, A::tubo_3};
  e.contenedor_traje_cerrado = false;
  e.tuberias_gotean = {false, true, false};
  e.llave_tuberia_abierta = false;
  e.boss_tiene_dvd = e.tv_on = e.mando_tv_funciona = e.jaula_mando_abierta = true;
  e.arcade_on = true;
  e.monedas_usadas = {true, true};
  e.soldado_con_laxante = e.gato_en_pulsador = e.agua_sacada = true;
  e.puertas_abiertas = {P::pta_escaleras_izda_zona_oscura_2, P::pta_frente, P::pta_arriba_tv};
  e.aviso_mision_mostrado = true;
  e.calculo_estados_derivados();
  return e;
}

// A record no file gives, to see that a refusal leaves it alone.
estado_partida centinela() {
  estado_partida e = todo_cambiado();
  e.tiempo_juego = 7.f;
  e.cordones_sacados = {false, true, false, true};
  return e;
}

bool lee(std::string const& texto, estado_partida& e) {
  std::istringstream is(texto);
  return archivo{}.cargo_partida(e, is);
}

// The text with the first line equal to `antes` replaced by `despues` (which
// may hold several lines, or none).
std::string cambia_linea(std::string texto, std::string const& antes, std::string const& despues) {
  texto = "\n" + texto;
  const std::size_t i = texto.find("\n" + antes + "\n");
  EXPECT_NE(i, std::string::npos) << antes;
  texto.replace(i + 1, antes.size() + 1, despues.empty() ? "" : despues + "\n");
  return texto.substr(1);
}

std::vector<std::string> lineas(std::string const& texto) {
  std::vector<std::string> v;
  std::istringstream is(texto);
  for (std::string l; std::getline(is, l);) v.push_back(l);
  return v;
}

std::string une(std::vector<std::string> const& v, std::size_t n, std::string const& fin = "\n") {
  std::string s;
  for (std::size_t i = 0; i < n && i < v.size(); ++i) s += v[i] + fin;
  return s;
}

// The index of the first line that starts with `inicio`.
std::size_t linea_de(std::vector<std::string> const& v, std::string const& inicio) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].rfind(inicio, 0) == 0) return i;
  ADD_FAILURE() << inicio;
  return v.size();
}

// The same game in the oldest layout: its own header, a number after each
// character's view (0 once the joke game over was shown), no joke pair.
std::string antigua(estado_partida const& e, int extra1, int extra2, int extra3) {
  std::vector<std::string> v = lineas(texto_de_partida(e));
  v[0] = "vrok_zem";
  v.pop_back();  // the joke pair
  // The views of characters 1, 2 and 3.
  v[4] += "\n" + std::to_string(extra1);
  v[8] += "\n" + std::to_string(extra2);
  v[11] += "\n" + std::to_string(extra3);
  return une(v, v.size());
}

TEST(partida_formato, cada_campo_escrito_y_leido_de_vuelta) {
  const estado_partida inicial = partida_de_las_tablas();
  const estado_partida e = todo_cambiado();
  ASSERT_FALSE(e == inicial);
  estado_partida leido = centinela();
  ASSERT_TRUE(lee(texto_de_partida(e), leido));
  EXPECT_EQ(leido, e);
  // The initial game too (empty lists, everything off).
  ASSERT_TRUE(lee(texto_de_partida(inicial), leido));
  EXPECT_EQ(leido, inicial);
  EXPECT_TRUE(leido.items_bastolfo.empty());

  // Derived members are recomputed, whatever the record held before.
  estado_partida sin_cuerda = inicial;
  sin_cuerda.items_melonia = {A::cordones_2};
  leido = centinela();
  ASSERT_TRUE(lee(texto_de_partida(sin_cuerda), leido));
  const std::array<bool, 4> solo_el_segundo = {false, true, false, false};
  EXPECT_EQ(leido.cordones_sacados, solo_el_segundo);
  EXPECT_FALSE(leido.queso_envenenado_hecho || leido.lata_sardinas_abierta ||
               leido.agua_laxante_hecha);
}

// Every place the game puts a character reads back: where each door sets
// down one coming through it, where the curtains take one, the three side
// by side at the exit, where each starts, and every point of every stairs,
// both ends included (a save may be taken during a climb). Each reads back
// as the place a save puts him, and saved again from there, the same.
TEST(partida_formato, cada_sitio_donde_el_juego_pone_a_un_personaje_se_lee) {
  std::vector<jugadores::destino_fijo> sitios = {jugadores::TELE_SALIDA, jugadores::TELE_TUNEL,
                                                 jugadores::TELE_WC, jugadores::TELE_INTERCAMBIO};
  sitios.insert(sitios.end(), std::begin(jugadores::REUNION), std::end(jugadores::REUNION));
  for (const auto& f : puertas::TABLA) sitios.push_back({f.vista, f.punto_paso});
  for (const auto& f : jugadores::FIGURAS)
    if (f.id <= id_jugador::pistacho) sitios.push_back({f.vista, f.posicion});
  for (const auto& f : escaleras::TABLA) {
    const sf::Vector2f a = f.punto_abajo.vector(), b = f.punto_arriba.vector();
    const float largo = std::hypot(b.x - a.x, b.y - a.y);
    for (float d = 0.f; d < largo; d += 2.f) {
      const sf::Vector2f p = a + (b - a) * (d / largo);
      sitios.push_back({f.vista, {p.x, p.y}});
    }
    sitios.push_back({f.vista, f.punto_arriba});
  }
  for (const auto& s : sitios) {
    SCOPED_TRACE(std::to_string(static_cast<int>(s.vista)) + " " + std::to_string(s.punto.x) + " " +
                 std::to_string(s.punto.y));
    estado_partida e = partida_de_las_tablas();
    e.melonia_vista = s.vista;
    e.melonia_posicion = s.punto.vector();
    estado_partida leido;
    ASSERT_TRUE(lee(texto_de_partida(e), leido));
    const sitio_personaje guardado = sitio_guardado(s.punto.vector(), s.vista);
    e.melonia_posicion = guardado.posicion;
    e.melonia_vista = guardado.vista;
    EXPECT_EQ(leido, e);
    ASSERT_TRUE(lee(texto_de_partida(e), leido));
    EXPECT_EQ(leido, e);
  }
}

// Where a save puts a character on stairs: at the top of a ladder that ends
// at a door (within the reach that completes the crossing), and anywhere on
// the part of a ladder above its view, beyond that door, where the climb
// leads; anywhere else, where he stands.
TEST(partida_formato, en_lo_alto_de_una_escalera_se_guarda_al_otro_lado_de_su_puerta) {
  const auto paso_de = [](int puerta) {
    return puertas::TABLA[static_cast<std::size_t>(puerta - 1)].punto_paso.vector();
  };
  struct caso {
    const char* que;
    id_vista vista;
    sf::Vector2f en;
    id_vista queda;
    sf::Vector2f llega;
  };
  const caso casos[] = {
      {"cima de la escalera 1, sobre la vista 8",
       id_vista{8},
       {669.f, 357.f},
       id_vista{16},
       paso_de(28)},
      {"escalera 1 entre su cima y la vista",
       id_vista{8},
       {669.f, 398.f},
       id_vista{16},
       paso_de(28)},
      {"casi en la cima de la escalera 1", id_vista{8}, {670.5f, 361.f}, id_vista{16}, paso_de(28)},
      {"escalera 1 dentro de la vista", id_vista{8}, {669.f, 401.f}, id_vista{8}, {669.f, 401.f}},
      {"cima de la escalera 11, sobre la vista 20",
       id_vista{20},
       {1781.f, 752.f},
       id_vista{1},
       paso_de(1)},
      {"escalera 11 entre su cima y la vista",
       id_vista{20},
       {1781.f, 799.5f},
       id_vista{1},
       paso_de(1)},
      {"escalera 11 dentro de la vista",
       id_vista{20},
       {1781.f, 850.f},
       id_vista{20},
       {1781.f, 850.f}},
      {"cima de la escalera 12", id_vista{16}, {1442.f, 649.f}, id_vista{18}, paso_de(31)},
      {"escalera 12 lejos de la cima",
       id_vista{16},
       {1442.f, 660.f},
       id_vista{16},
       {1442.f, 660.f}},
      {"cima de la escalera 13", id_vista{15}, {1781.f, 454.f}, id_vista{6}, paso_de(6)},
      {"cima de la escalera del pozo, sin puerta",
       id_vista{12},
       {1120.f, 888.f},
       id_vista{12},
       {1120.f, 888.f}},
      {"cima de un tramo de la torre",
       id_vista{22},
       {1989.f, 860.f},
       id_vista{22},
       {1989.f, 860.f}},
      {"la vista 8 sin escalera", id_vista{8}, {700.f, 500.f}, id_vista{8}, {700.f, 500.f}},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.que);
    const sitio_personaje s = sitio_guardado(c.en, c.vista);
    EXPECT_EQ(s.vista, c.queda);
    EXPECT_EQ(s.posicion, c.llega);
  }
}

TEST(partida_formato, texto_exacto_del_escritor) {
  estado_partida e = partida_de_las_tablas();
  e.bastolfo_posicion = {606.5f, 1172.f};
  e.tiempo_juego = 12345.678f;
  e.melonia_posicion = {1334.5678f, 940.5f};
  e.items_pistacho = {A::pala, A::lupa};
  const std::string t = texto_de_partida(e);
  EXPECT_NE(t.find("\ntiempo_juego 12345.678\n"), std::string::npos);
  EXPECT_NE(
      t.find("\nbastolfo\n606.5 1172\n25\nbastolfo_disfrazado: 0\nmelonia\n1334.5677 940.5\n18\n"),
      std::string::npos);
  estado_partida un_millon = e;
  un_millon.tiempo_juego = 1000000.f;
  EXPECT_NE(texto_de_partida(un_millon).find("\ntiempo_juego 1e+06\n"), std::string::npos);
  EXPECT_NE(t.find("\nitems_melonia: 0\nitems_pistacho: 2\n9\n21\narmario_comedor_cerrado\n1\n"
                   "armario_comedor_aviso_mostrado 1\narmario_comedor: 2\n46\n4\n"),
            std::string::npos);
  EXPECT_EQ(t.find('\r'), std::string::npos);
  estado_partida leido;
  ASSERT_TRUE(lee(t, leido));
  EXPECT_EQ(leido, e);

  // Every time comes back as the same float, a long one included (six
  // significant digits saved 1000000.25 s as 1e+06, and longer times to the
  // nearest ten thousand seconds or worse).
  for (float tiempo :
       {0.1f, 1000000.25f, 16777216.f, 123456792.f, 3e9f, cronometro::SEGUNDOS_MAXIMOS}) {
    SCOPED_TRACE(tiempo);
    estado_partida largo = e;
    largo.tiempo_juego = tiempo;
    estado_partida de_vuelta;
    ASSERT_TRUE(lee(texto_de_partida(largo), de_vuelta));
    EXPECT_EQ(de_vuelta.tiempo_juego, tiempo);
  }

  // A decimal comma in the global locale changes nothing.
  struct coma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale antes = std::locale::global(std::locale(std::locale::classic(), new coma));
  const std::string con_coma = texto_de_partida(e);
  estado_partida leido_con_coma;
  const bool ok = lee(con_coma, leido_con_coma);
  std::locale::global(antes);
  EXPECT_EQ(con_coma, t);
  EXPECT_TRUE(ok);
  EXPECT_EQ(leido_con_coma, leido);
}

// Hand-written files: each is accepted (and then checked) or refused, and a
// refusal leaves the record exactly as it was.
TEST(partida_formato, archivos_escritos_a_mano) {
  estado_partida base = partida_de_las_tablas();
  base.items_bastolfo = {A::pala, A::lupa};
  const std::string t = texto_de_partida(base);
  const std::vector<std::string> v = lineas(t);
  estado_partida con_broma = base;
  con_broma.broma_game_over_mostrada = true;
  auto sin = [&](std::string const& linea) { return cambia_linea(t, linea, ""); };
  auto cambia = [&](std::string const& a, std::string const& b) { return cambia_linea(t, a, b); };
  // Character 2 carrying one item, and maybe another line changed too.
  auto lleva = [&](std::string const& id, std::string const& a = "", std::string const& b = "") {
    const std::string con_el = cambia("items_melonia: 0", "items_melonia: 1\n" + id);
    return a.empty() ? con_el : cambia_linea(con_el, a, b);
  };
  auto crlf = [](std::string s) {
    for (std::size_t i = 0; (i = s.find('\n', i)) != std::string::npos; i += 2) s.insert(i, "\r");
    return s;
  };
  // The oldest layout ending right after the door list, and with one pair.
  const std::string vieja = antigua(base, 1, 1, 1);
  const std::string vieja_sin_pares =
      cambia_linea(cambia_linea(vieja, "aviso_mision_mostrado 0", ""), "jaula_mando_abierta 0", "");
  const std::string vieja_con_aviso =
      cambia_linea(cambia_linea(vieja, "aviso_mision_mostrado 0", "aviso_mision_mostrado 1"),
                   "jaula_mando_abierta 0", "");

  using comprobacion = std::function<void(estado_partida const&)>;
  struct caso {
    const char* nombre;
    std::string texto;
    bool aceptado;
    comprobacion mira = nullptr;
  };
  const comprobacion igual_que_base = [&](estado_partida const& e) { EXPECT_EQ(e, base); };
  const caso casos[] = {
      {"actual", t, true, igual_que_base},
      {"segunda cabecera", cambia("vrokzem_v2", "vrok_zem_v2"), true, igual_que_base},
      {"la mas antigua", vieja, true, igual_que_base},
      {"la mas antigua con la broma vista", antigua(base, 1, 0, 1), true,
       [&](estado_partida const& e) { EXPECT_EQ(e, con_broma); }},
      {"la mas antigua con numeros cualesquiera", antigua(base, -1, 5, 7), true, igual_que_base},
      {"la mas antigua acaba tras las puertas", vieja_sin_pares, true, igual_que_base},
      {"la mas antigua acaba tras el aviso", vieja_con_aviso, true,
       [](estado_partida const& e) { EXPECT_TRUE(e.aviso_mision_mostrado); }},
      {"la mas antigua con basura tras las puertas", vieja_sin_pares + "basura 1\n", false},
      {"la mas antigua con la forma actual", cambia("vrokzem_v2", "vrok_zem"), false},
      {"la actual con la forma mas antigua", cambia_linea(vieja, "vrok_zem", "vrokzem_v2"), false},
      {"CR LF en todo", crlf(t), false},
      {"CR LF tras la cabecera", v[0] + "\n" + crlf(t.substr(v[0].size() + 1)), true,
       igual_que_base},
      {"todo en una linea",
       v[0] + "\n" +
           [&] {
             std::string s;
             for (std::size_t i = 1; i < v.size(); ++i) s += v[i] + " \t";
             return s;
           }(),
       true, igual_que_base},
      {"contenido tras el ultimo par", t + "lo que sea\n", true, igual_que_base},
      {"otra palabra por una clave no comparada", cambia("tiempo_juego 0", "cronometro 0"), true,
       igual_que_base},
      {"un numero por una clave no comparada", cambia("tv_on 0", "5 0"), true, igual_que_base},
      {"sin cabecera", t.substr(v[0].size() + 1), false},
      {"cabecera en mayusculas", cambia("vrokzem_v2", "VROKZEM_V2"), false},
      {"cabecera con espacio", cambia("vrokzem_v2", "vrokzem_v2 "), false},
      {"cabecera con marca de orden", "\xEF\xBB\xBF" + t, false},
      {"vacio", "", false},
      {"clave comparada del armario",
       cambia("armario_comedor_aviso_mostrado 1", "armario_comedor_aviso_mostrado: 1"), false},
      {"clave comparada de las puertas", cambia("puertas_abiertas: 10", "puertas_abiertas 10"),
       false},
      {"clave comparada del aviso", cambia("aviso_mision_mostrado 0", "aviso_mision 0"), false},
      {"clave comparada de la jaula", cambia("jaula_mando_abierta 0", "jaula 0"), false},
      {"clave comparada de la broma", cambia("broma_game_over_mostrada 0", "broma 0"), false},
      {"falta la broma", sin("broma_game_over_mostrada 0"), false},
      {"jaula antes que aviso",
       cambia("aviso_mision_mostrado 0\njaula_mando_abierta 0",
              "jaula_mando_abierta 0\naviso_mision_mostrado 0"),
       false},
      {"booleano 2", cambia("tierra_excavada\n0", "tierra_excavada\n2"), false},
      {"booleano true", cambia("arcade_on 0", "arcade_on true"), false},
      {"booleano -1", cambia("monedas_usadas 0 0", "monedas_usadas 0 -1"), false},
      {"booleano 01", cambia("arcade_on 0", "arcade_on 01"), true,
       [](estado_partida const& e) { EXPECT_TRUE(e.arcade_on); }},
      {"tiempo nan", cambia("tiempo_juego 0", "tiempo_juego nan"), false},
      {"tiempo inf", cambia("tiempo_juego 0", "tiempo_juego inf"), false},
      {"tiempo demasiado grande", cambia("tiempo_juego 0", "tiempo_juego 1e39"), false},
      {"tiempo negativo", cambia("tiempo_juego 0", "tiempo_juego -5"), false},
      // Beyond a hundred years of play the timer would show nonsense and the
      // next save would write a negative time.
      {"tiempo 3e38", cambia("tiempo_juego 0", "tiempo_juego 3e38"), false},
      {"tiempo 1e13", cambia("tiempo_juego 0", "tiempo_juego 1e13"), false},
      {"tiempo de algo mas de cien años", cambia("tiempo_juego 0", "tiempo_juego 3.15577e9"),
       false},
      {"tiempo de cien años", cambia("tiempo_juego 0", "tiempo_juego 3.15576e+09"), true,
       [](estado_partida const& e) { EXPECT_EQ(e.tiempo_juego, cronometro::SEGUNDOS_MAXIMOS); }},
      // Positions off the 2240x1200 world map.
      {"posicion 3e38 -3e38", cambia("1491 940", "3e38 -3e38"), false},
      {"posicion 1e7 1e7", cambia("606 1172", "1e7 1e7"), false},
      {"posicion a la izquierda", cambia("1740 742", "-0.5 742"), false},
      {"posicion por encima", cambia("1740 742", "1740 -1"), false},
      {"posicion a la derecha", cambia("1491 940", "2240.5 940"), false},
      {"posicion por debajo", cambia("1491 940", "1491 1200.5"), false},
      {"rata fuera del mundo", cambia("0 486 725", "0 486 5000"), false},
      {"posiciones en los bordes de su vista",
       cambia_linea(cambia("1491 940", "1600 1000"), "1740 742", "1600 600"), true,
       [](estado_partida const& e) {
         EXPECT_EQ(e.melonia_posicion, sf::Vector2f(1600.f, 1000.f));
         EXPECT_EQ(e.pistacho_posicion, sf::Vector2f(1600.f, 600.f));
       }},
      {"vista 0", cambia("1491 940\n18", "1491 940\n0"), false},
      {"vista 29", cambia("1491 940\n18", "1491 940\n29"), false},
      // A character on an opening screen, or in the room the rope looks
      // into, has no door to leave by; one outside his view's rectangle is
      // drawn nowhere.
      {"en la pantalla de inicio", cambia("1491 940\n18", "1700 100\n26"), false},
      {"en la advertencia", cambia("1491 940\n18", "1700 300\n27"), false},
      {"en la critica", cambia("606 1172\n25", "2000 1100\n28"), false},
      {"en la sala sin puertas", cambia("1740 742\n17", "1400 300\n13"), false},
      {"fuera de su vista por debajo", cambia("1491 940", "1491 1000.5"), false},
      {"fuera de su vista por la izquierda", cambia("1491 940", "1279.5 940"), false},
      {"en el mundo pero en otra vista", cambia("606 1172", "1491 940"), false},
      {"activo 0", cambia("jugador_activo\n1", "jugador_activo\n0"), false},
      {"activo un vigilante", cambia("jugador_activo\n1", "jugador_activo\n4"), false},
      {"articulo 59", cambia("items_bastolfo: 2\n9\n21", "items_bastolfo: 2\n9\n59"), false},
      {"articulo 10", cambia("items_bastolfo: 2\n9\n21", "items_bastolfo: 2\n10\n21"), false},
      {"articulo 0", cambia("items_bastolfo: 2\n9\n21", "items_bastolfo: 2\n0\n21"), false},
      {"articulo negativo", cambia("items_pistacho: 0", "items_pistacho: 1\n-3"), false},
      {"articulo del armario fuera", cambia("46\n4", "46\n99"), false},
      {"articulo en dos sitios", cambia("items_pistacho: 0", "items_pistacho: 1\n46"), false},
      {"articulo dos veces en la mochila",
       cambia("items_bastolfo: 2\n9\n21", "items_bastolfo: 2\n9\n9"), false},
      {"mochila de cinco", cambia("items_melonia: 0", "items_melonia: 5\n1\n2\n3\n5\n6"), false},
      {"mochila de cuatro", cambia("items_melonia: 0", "items_melonia: 4\n1\n2\n3\n5"), true,
       [](estado_partida const& e) { EXPECT_EQ(e.items_melonia.size(), 4u); }},
      {"armario de once",
       cambia("armario_comedor: 2\n46\n4",
              "armario_comedor: 11\n1\n2\n3\n5\n6\n9\n12\n13\n14\n18\n19"),
       false},
      // Furniture, props, the shoes and the dead rat are never carried.
      {"la nevera en una mochila", lleva("16"), false},
      {"la maquina en una mochila", lleva("50"), false},
      {"una zapatilla en una mochila", lleva("36"), false},
      {"la rata muerta en una mochila", lleva("15"), false},
      {"la tele en el armario", cambia("46\n4", "46\n51"), false},
      // An item the game has put elsewhere is in no list as well.
      {"el dvd del jefe tambien en el armario", cambia("boss_tiene_dvd 0", "boss_tiene_dvd 1"),
       false},
      {"el dvd del jefe tambien en una mochila",
       cambia_linea(cambia_linea(cambia("armario_comedor: 2\n46\n4", "armario_comedor: 1\n4"),
                                 "items_melonia: 0", "items_melonia: 1\n46"),
                    "boss_tiene_dvd 0", "boss_tiene_dvd 1"),
       false},
      {"el dvd solo con el jefe",
       cambia_linea(cambia("armario_comedor: 2\n46\n4", "armario_comedor: 1\n4"),
                    "boss_tiene_dvd 0", "boss_tiene_dvd 1"),
       true, [](estado_partida const& e) { EXPECT_TRUE(e.boss_tiene_dvd); }},
      {"el agua con laxante tambien con el soldado",
       lleva("49", "soldado_con_laxante 0", "soldado_con_laxante 1"), false},
      {"el mando tambien en la tele", lleva("25", "tv_on 0", "tv_on 1"), false},
      {"la moneda gastada tambien en una mochila",
       lleva("53", "monedas_usadas 0 0", "monedas_usadas 0 1"), false},
      {"la otra moneda gastada", lleva("53", "monedas_usadas 0 0", "monedas_usadas 1 0"), true,
       [](estado_partida const& e) { EXPECT_EQ(e.items_melonia.size(), 1u); }},
      {"las sardinas tambien con el gato", lleva("24", "gato_en_pulsador 0", "gato_en_pulsador 1"),
       false},
      // The tunnel's test set-up brings the cheese back after the rat ate it.
      {"queso envenenado con la rata muerta", lleva("13", "0 486 725", "1 486 725"), true},
      {"cuenta negativa", cambia("items_melonia: 0", "items_melonia: -1"), false},
      {"cuenta enorme", cambia("items_melonia: 0", "items_melonia: 2147483647"), false},
      {"cuenta desbordada", cambia("items_melonia: 0", "items_melonia: 2147483648"), false},
      {"cuenta enorme al final",
       une(v, linea_de(v, "items_melonia:")) + "items_melonia: 2147483647\n", false},
      {"puerta reja", cambia("48\naviso_mision_mostrado 0", "46\naviso_mision_mostrado 0"), false},
      {"puerta 0", cambia("48\naviso_mision_mostrado 0", "0\naviso_mision_mostrado 0"), false},
      {"puerta 49", cambia("48\naviso_mision_mostrado 0", "49\naviso_mision_mostrado 0"), false},
      {"puertas de mas", cambia("puertas_abiertas: 10", "puertas_abiertas: 49"), false},
      {"puertas de menos", cambia("puertas_abiertas: 10", "puertas_abiertas: -1"), false},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    estado_partida e = centinela();
    const bool ok = lee(c.texto, e);
    EXPECT_EQ(ok, c.aceptado);
    if (!ok)
      EXPECT_EQ(e, centinela());
    else if (c.mira)
      c.mira(e);
  }

  // Cut after every line but the last, and inside every token: always refused.
  for (std::size_t n = 0; n + 1 < v.size(); ++n) {
    SCOPED_TRACE("cortado tras la linea " + std::to_string(n));
    estado_partida e = centinela();
    EXPECT_FALSE(lee(une(v, n), e));
    EXPECT_EQ(e, centinela());
  }
  std::size_t aceptados = 0;
  for (std::size_t n = 0; n <= t.size(); ++n) {
    estado_partida e;
    aceptados += lee(t.substr(0, n), e);
  }
  EXPECT_EQ(aceptados, 2u) << "only the whole file, and the whole file without its last line feed";
}

// What stands in a folder besides the saved game: the temporary files left.
std::vector<std::string> ademas_de_la_partida(fs::path const& carpeta) {
  std::vector<std::string> v;
  for (const auto& entrada : fs::directory_iterator(carpeta))
    if (entrada.path().filename() != "partida.save") v.push_back(entrada.path().filename());
  return v;
}

// A save stops after its temporary file: the old save still reads as it
// was. Failed saves leave it as it was too, and no temporary file.
TEST(partida_archivo, corte_entre_escribir_y_renombrar) {
  const fs::path carpeta = prueba::carpeta_temporal("corte");
  const fs::path destino = carpeta / "partida.save";
  const estado_partida vieja = partida_de_las_tablas();
  const estado_partida nueva = todo_cambiado();
  ASSERT_TRUE(publico_partida(destino, texto_de_partida(vieja)));
  EXPECT_EQ(ademas_de_la_partida(carpeta), std::vector<std::string>{});

  // The game stops here: written beside the save, not renamed, and the
  // game gone (its file no longer held).
  std::optional<temporal_partida> cortado = escribo_temporal(destino, texto_de_partida(nueva));
  ASSERT_TRUE(cortado);
  EXPECT_EQ(cortado->ruta.parent_path(), carpeta);
  cortado.reset();
  ASSERT_EQ(ademas_de_la_partida(carpeta).size(), 1u);
  estado_partida leida;
  ASSERT_TRUE(archivo{}.cargo_partida(leida, destino));
  EXPECT_EQ(leida, vieja);

  // The next save replaces the old one, and clears what the cut one left.
  ASSERT_TRUE(publico_partida(destino, texto_de_partida(nueva)));
  ASSERT_TRUE(archivo{}.cargo_partida(leida, destino));
  EXPECT_EQ(leida, nueva);
  EXPECT_EQ(ademas_de_la_partida(carpeta), std::vector<std::string>{});

  // A temporary file that cannot be made, and a rename that fails (a folder
  // with something in it stands at the save's name): false, the old save
  // and the folder as they were, no temporary file left.
  EXPECT_FALSE(publico_partida(carpeta / "no_existe" / "partida.save", "x"));
  const fs::path otra = carpeta / "otra";
  fs::create_directories(otra / "partida.save" / "dentro");
  EXPECT_FALSE(publico_partida(otra / "partida.save", texto_de_partida(nueva)));
  EXPECT_EQ(ademas_de_la_partida(otra), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_directory(otra / "partida.save" / "dentro"));
  ASSERT_TRUE(archivo{}.cargo_partida(leida, destino));
  EXPECT_EQ(leida, nueva);

  // A write that fails halfway (a file size limit stands for a full disk):
  // false, the old save as it was, its temporary file gone.
  struct rlimit antes {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  const auto senal_antes = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit poco = antes;
  poco.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &poco), 0);
  const bool lleno = publico_partida(destino, texto_de_partida(vieja));
  ::setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal_antes);
  EXPECT_FALSE(lleno);
  EXPECT_EQ(ademas_de_la_partida(carpeta), std::vector<std::string>{"otra"});
  ASSERT_TRUE(archivo{}.cargo_partida(leida, destino));
  EXPECT_EQ(leida, nueva);

  // A missing file and a folder do not read.
  EXPECT_FALSE(archivo{}.cargo_partida(leida, carpeta / "ninguna.save"));
  EXPECT_FALSE(archivo{}.cargo_partida(leida, otra / "partida.save"));
  EXPECT_EQ(leida, nueva);
  fs::remove_all(carpeta);
}

// Two games saving at the same moment, over and over, while a third reads
// the save: each save reports true, and the save is always one of the two
// games whole. (With one temporary name for both, one game's rename
// published the other's half-written file, and the other's rename failed.)
TEST(partida_archivo, dos_partidas_guardan_a_la_vez) {
  const fs::path carpeta = prueba::carpeta_temporal("a_la_vez");
  const fs::path destino = carpeta / "partida.save";
  const std::string una = texto_de_partida(partida_de_las_tablas());
  const std::string otra = texto_de_partida(todo_cambiado());
  ASSERT_TRUE(publico_partida(destino, una));
  constexpr int VECES = 300;
  std::atomic<bool> escribiendo{true};
  auto guarda = [&](std::string const& texto) {
    int bien = 0;
    for (int i = 0; i < VECES; ++i) bien += publico_partida(destino, texto);
    return bien;
  };
  auto lee_mientras = [&] {
    int enteras = 0, otras = 0;
    while (escribiendo) {
      std::ifstream f(destino, std::ios::binary);
      const std::string leido(std::istreambuf_iterator<char>(f), {});
      ++(leido == una || leido == otra ? enteras : otras);
    }
    return std::pair(enteras, otras);
  };
  auto lector = std::async(std::launch::async, lee_mientras);
  auto primera = std::async(std::launch::async, guarda, std::cref(una));
  auto segunda = std::async(std::launch::async, guarda, std::cref(otra));
  EXPECT_EQ(primera.get(), VECES);
  EXPECT_EQ(segunda.get(), VECES);
  escribiendo = false;
  const auto [enteras, otras] = lector.get();
  EXPECT_GT(enteras, 0);
  EXPECT_EQ(otras, 0) << "reads that were neither game whole";
  std::ifstream f(destino, std::ios::binary);
  const std::string queda(std::istreambuf_iterator<char>(f), {});
  EXPECT_TRUE(queda == una || queda == otra);
  EXPECT_EQ(ademas_de_la_partida(carpeta), std::vector<std::string>{});
  fs::remove_all(carpeta);
}

// A FIFO at the save's place: the reader refuses it at once instead of
// waiting for a writer for ever, and leaves it where it is. If it does block,
// the test fails and lets it go by writing nothing into the FIFO.
TEST(partida_archivo, solo_se_lee_un_archivo_regular) {
  const fs::path carpeta = prueba::carpeta_temporal("fifo");
  const fs::path fifo = carpeta / "partida.save";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto leida = std::async(std::launch::async, [&] {
    estado_partida e = centinela();
    const bool ok = archivo{}.cargo_partida(e, fifo);
    return !ok && e == centinela();
  });
  if (leida.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the reader waits on the FIFO";
    ::close(::open(fifo.c_str(), O_WRONLY));
  }
  EXPECT_TRUE(leida.get()) << "refused, the record untouched";
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove_all(carpeta);
}

// The name this process's saves used to give their temporary file at try n.
fs::path nombre_de_antes(fs::path const& destino, int n) {
  fs::path p = destino;
  p += "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp";
  return p;
}

// Whatever stands at names of the save's temporary files (links to another
// file or to where none is yet, a folder, the name every save used to share)
// is left as it was, and the save makes a file of its own: nothing is
// written through a link.
TEST(partida_archivo, el_temporal_no_sigue_enlaces_ni_lo_paran_los_restos) {
  const fs::path carpeta = prueba::carpeta_temporal("enlace");
  const fs::path destino = carpeta / "partida.save";
  const fs::path ajeno = carpeta / "ajeno.txt";
  const fs::path por_hacer = carpeta / "por_hacer.txt";
  const std::string texto = texto_de_partida(todo_cambiado());
  std::ofstream(ajeno) << "no tocar";
  fs::create_symlink(ajeno, nombre_de_antes(destino, 0));
  fs::create_symlink(ajeno, carpeta / "partida.save.AbCdEf.tmp");
  fs::create_symlink(por_hacer, nombre_de_antes(destino, 1));
  fs::create_directories(nombre_de_antes(destino, 2) / "ocupado");
  fs::create_directories(carpeta / "partida.save.tmp" / "ocupado");
  const std::vector<std::string> restos = ademas_de_la_partida(carpeta);
  ASSERT_TRUE(publico_partida(destino, texto));
  std::ifstream f(destino);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), texto);
  EXPECT_FALSE(fs::is_symlink(destino));
  std::ifstream g(ajeno);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(g), {}), "no tocar");
  EXPECT_FALSE(fs::exists(por_hacer));
  EXPECT_EQ(ademas_de_la_partida(carpeta), restos);
  fs::remove_all(carpeta);
}

// Saves killed after they made their temporary file: a hundred leftovers at
// the names this process's saves used to try one after another (a game that
// always runs as the same process, PID 1 in a container, then found every
// name taken and could never save again), and more under the names saves
// take now. The save is made, and clears every leftover that no save holds:
// the file of a save still running (another game's, held while it writes)
// is left to it, which still saves whole; what is not a save's temporary
// file is left alone.
TEST(partida_archivo, los_restos_de_guardados_cortados_no_impiden_guardar) {
  const fs::path carpeta = prueba::carpeta_temporal("restos");
  const fs::path destino = carpeta / "partida.save";
  for (int n = 0; n < 100; ++n) std::ofstream(nombre_de_antes(destino, n)) << "resto";
  for (const char* nombre : {"partida.save.Q1w2E3.tmp", "partida.save.zzzzzz.tmp"})
    std::ofstream(carpeta / nombre) << "resto";
  std::ofstream(carpeta / "otra.save.1.tmp") << "ajeno";
  std::ofstream(carpeta / "partida.save.bak") << "ajeno";
  std::optional<temporal_partida> en_marcha =
      escribo_temporal(destino, texto_de_partida(partida_de_las_tablas()));
  ASSERT_TRUE(en_marcha);

  const std::string texto = texto_de_partida(todo_cambiado());
  ASSERT_TRUE(publico_partida(destino, texto));
  estado_partida leida;
  ASSERT_TRUE(archivo{}.cargo_partida(leida, destino));
  EXPECT_EQ(leida, todo_cambiado());
  std::vector<std::string> quedan = ademas_de_la_partida(carpeta);
  std::sort(quedan.begin(), quedan.end());
  std::vector<std::string> esperados = {"otra.save.1.tmp", "partida.save.bak",
                                        en_marcha->ruta.filename().string()};
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(quedan, esperados);

  // The other game's save goes on, whole.
  ASSERT_TRUE(sustituyo_partida(std::move(*en_marcha), destino));
  ASSERT_TRUE(archivo{}.cargo_partida(leida, destino));
  EXPECT_EQ(leida, partida_de_las_tablas());
  fs::remove_all(carpeta);
}

// A text the game's own reader refuses never replaces a save: the old one
// stays, no temporary file is left, and one line on the error stream says
// what was refused.
TEST(partida_archivo, lo_que_no_se_leeria_no_sustituye_la_partida) {
  const fs::path carpeta = prueba::carpeta_temporal("ilegible");
  const fs::path destino = carpeta / "partida.save";
  const estado_partida vieja = todo_cambiado();
  ASSERT_TRUE(publico_partida(destino, texto_de_partida(vieja)));
  estado_partida fuera = partida_de_las_tablas();
  fuera.bastolfo_vista = id_vista{8};
  fuera.bastolfo_posicion = {700.f, 380.f};
  struct caso {
    const char* que;
    std::string texto;
    const char* nombra;
  };
  const caso casos[] = {
      {"bastolfo fuera de su vista", texto_de_partida(fuera), "bastolfo"},
      {"sin la broma", cambia_linea(texto_de_partida(vieja), "broma_game_over_mostrada 1", ""),
       "broma"},
      {"otra cabecera que se lee igual",
       cambia_linea(texto_de_partida(vieja), "vrokzem_v2", "vrok_zem_v2"), "distinta"},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.que);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(publico_partida(destino, c.texto));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind(TXT_PARTIDA_QUE_NO_SE_LEE, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.nombra), std::string::npos) << err;
    estado_partida leida;
    ASSERT_TRUE(archivo{}.cargo_partida(leida, destino));
    EXPECT_EQ(leida, vieja);
    EXPECT_EQ(ademas_de_la_partida(carpeta), std::vector<std::string>{});
  }
  fs::remove_all(carpeta);
}

}  // namespace
