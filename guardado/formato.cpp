// The saved game as text: the record's derived members, the writer of the
// format, its reader (the current layout and the two older ones) and the
// initial game from the world's tables. Nothing here touches the live world,
// so the placeholder generator writes the pack's initial game with it and
// the fuzzer runs the reader alone.
#include <algorithm>
#include <charconv>
#include <istream>
#include <iterator>
#include <locale>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "guardado/archivo.h"
#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "mundo/escaleras.h"
#include "mundo/mapa.h"
#include "mundo/moscas.h"
#include "mundo/ratas.h"

namespace {

using A = id_articulo;

constexpr std::string_view CABECERA = "vrokzem_v2";
// Older saves: the same layout under another name, and the oldest layout.
constexpr std::string_view CABECERA_V2_ANTIGUA = "vrok_zem_v2";
constexpr std::string_view CABECERA_ANTIGUA = "vrok_zem";
// Longer than any header or key of the format.
constexpr std::size_t LARGO_MAXIMO_PALABRA = 64;

// --- The item table, read at compile time (its rows point at textures). ---

constexpr int ID_ARTICULO_MAXIMO = [] {
  int m = 0;
  for (const auto& f : articulos::TABLA) m = std::max(m, static_cast<int>(f.id));
  return m;
}();

// The items a backpack or the cupboard can hold: those a pick-up describes.
// Props (the fridge, the arcade...), the shoes (a click on one takes its
// lace) and the dead rat have no pick-up description.
constexpr auto ES_PORTATIL = [] {
  std::array<bool, ID_ARTICULO_MAXIMO + 1> hay{};
  for (const auto& f : articulos::TABLA)
    hay[static_cast<std::size_t>(f.id)] = f.recogida != id_mensaje::ninguno;
  return hay;
}();

constexpr std::size_t NUM_ARTICULOS = std::size(articulos::TABLA);

static_assert(estado_partida::MOSCAS == std::size(moscas::POSICIONES));

constexpr std::size_t EN_ARMARIO_AL_CREAR = [] {
  std::size_t n = 0;
  for (const auto& f : articulos::TABLA) n += f.donde == articulos::inicio::armario;
  return n;
}();

// The cupboard's contents as built: the items waiting for it, in table order.
constexpr auto ARMARIO_AL_CREAR = [] {
  std::array<id_articulo, EN_ARMARIO_AL_CREAR> a{};
  std::size_t i = 0;
  for (const auto& f : articulos::TABLA)
    if (f.donde == articulos::inicio::armario) a[i++] = f.id;
  return a;
}();

constexpr bool activo_al_crear(id_articulo id) {
  for (const auto& f : articulos::TABLA)
    if (f.id == id) return !f.inactivo;
  return true;
}
constexpr bool TV_ACTIVA = activo_al_crear(A::tv);
constexpr bool MANDO_ACTIVO = activo_al_crear(A::mando_tv);
constexpr bool ARCADE_ACTIVO = activo_al_crear(A::arcade);

bool es_portatil(int id) {
  return id >= 0 && id <= ID_ARTICULO_MAXIMO && ES_PORTATIL[static_cast<std::size_t>(id)];
}

// A view a character can stand in: one with a door. A character only enters
// a view through one of its doors, or is put by the game at a door's view;
// the opening screens, and the room the rope only looks down into, have none.
const vistas::fila_vista* vista_de_personaje(int id) {
  const bool con_puerta =
      std::any_of(std::begin(puertas::TABLA), std::end(puertas::TABLA),
                  [id](const puertas::fila_puerta& f) { return static_cast<int>(f.vista) == id; });
  if (!con_puerta) return nullptr;
  for (const auto& f : vistas::TABLA)
    if (f.id == id) return &f;
  return nullptr;
}

// The point lies in the view's rectangle, its edges included.
bool en_la_vista(sf::Vector2f p, const vistas::fila_vista& v) {
  return p.x >= v.x0 && p.x <= v.x1 && p.y >= v.y0 && p.y <= v.y1;
}

bool es_reja(id_puerta id) {
  return puertas::cerradura_de(id).reja;
}

const puertas::fila_puerta* fila_de_puerta(int id) {
  for (const auto& f : puertas::TABLA)
    if (static_cast<int>(f.id) == id) return &f;
  return nullptr;
}

// A door the open-door list may name: in the table and not a grille.
bool puerta_guardable(int id) {
  const puertas::fila_puerta* f = fila_de_puerta(id);
  return f != nullptr && !es_reja(f->id);
}

// A play time the timer can take: a number of seconds from 0 to its longest.
bool es_tiempo_de_juego(float t) {
  return t >= 0.f && t <= cronometro::SEGUNDOS_MAXIMOS;
}

// A point on the world map (which also leaves out infinities and NaN).
bool en_el_mundo(sf::Vector2f p) {
  return en_el_mapa(p);
}

// A point within `margen` of the segment from a to b.
bool sobre_el_tramo(sf::Vector2f p, sf::Vector2f a, sf::Vector2f b, float margen) {
  const sf::Vector2f ab = b - a, ap = p - a;
  const float largo2 = ab.x * ab.x + ab.y * ab.y;
  const float t = largo2 > 0.f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / largo2, 0.f, 1.f) : 0.f;
  const sf::Vector2f d = p - (a + ab * t);
  return d.x * d.x + d.y * d.y <= margen * margen;
}

bool junto_a(sf::Vector2f p, sf::Vector2f q, float margen) {
  return std::abs(p.x - q.x) < margen && std::abs(p.y - q.y) < margen;
}

bool es_jugable(int id) {
  return id >= static_cast<int>(id_jugador::bastolfo) &&
         id <= static_cast<int>(id_jugador::pistacho);
}

// --- Reading ---

enum class formato { actual, antiguo };

// Tokens of a saved game: words without white space, numbers, and booleans
// written as the numbers 0 and 1. A failed read leaves the stream failed, so
// every later read fails too.
class lector {
 public:
  explicit lector(std::istream& is) : is_(is) {}

  // The first line, up to its line feed.
  bool cabecera(formato& f) {
    std::string linea;
    char c;
    while (is_.get(c) && c != '\n') {
      if (linea.size() == LARGO_MAXIMO_PALABRA) return false;
      linea.push_back(c);
    }
    if (linea == CABECERA || linea == CABECERA_V2_ANTIGUA) {
      f = formato::actual;
      return true;
    }
    if (linea == CABECERA_ANTIGUA) {
      f = formato::antiguo;
      return true;
    }
    return false;
  }

  // Any word: the keys the reader does not compare.
  bool clave() {
    std::string s;
    return palabra(s);
  }
  bool clave(std::string_view exacta) {
    std::string s;
    return palabra(s) && s == exacta;
  }
  bool real(float& f) { return static_cast<bool>(is_ >> f); }
  bool entero(int& n) { return static_cast<bool>(is_ >> n); }
  bool booleano(bool& b) {
    int n = 0;
    if (!entero(n) || (n != 0 && n != 1)) return false;
    b = n == 1;
    return true;
  }
  // Two floats, a point on the world map.
  bool posicion(sf::Vector2f& p) { return real(p.x) && real(p.y) && en_el_mundo(p); }
  // A key, then a boolean.
  bool par(bool& b) { return clave() && booleano(b); }
  bool par(std::string_view exacta, bool& b) { return clave(exacta) && booleano(b); }
  // Nothing but white space is left.
  bool al_final() {
    is_ >> std::ws;
    return is_.peek() == std::char_traits<char>::eof();
  }

 private:
  std::istream& is_;

  bool palabra(std::string& s) {
    is_ >> std::ws;
    for (;;) {
      const int c = is_.peek();
      if (c == std::char_traits<char>::eof() ||
          std::isspace(static_cast<char>(c), std::locale::classic()))
        break;
      if (s.size() == LARGO_MAXIMO_PALABRA) return false;
      s.push_back(static_cast<char>(is_.get()));
    }
    return !s.empty();
  }
};

// An item list of at most `capacidad` items that can be carried.
bool lee_lista(std::istream& is, std::list<id_articulo>& lista, std::size_t capacidad) {
  lector l(is);
  int n = 0;
  if (!l.clave() || !l.entero(n) || n < 0 || static_cast<std::size_t>(n) > capacidad) return false;
  lista.clear();
  for (int i = 0; i < n; ++i) {
    int id = 0;
    if (!l.entero(id) || !es_portatil(id)) {
      lista.clear();
      return false;
    }
    lista.push_back(static_cast<id_articulo>(id));
  }
  return true;
}

// Each item is in one place: in one list at most, and in none once the game
// has put it elsewhere (given to a guard, spent, laid out for the cat). The
// poisoned cheese may be carried with the rat dead: the tunnel's test set-up
// (Ctrl+P) brings it back whatever became of it.
bool cada_articulo_en_un_sitio(estado_partida const& e) {
  std::set<id_articulo> en_listas;
  for (const auto* lista :
       {&e.items_bastolfo, &e.items_melonia, &e.items_pistacho, &e.armario_comedor})
    for (id_articulo id : *lista)
      if (!en_listas.insert(id).second) return false;
  const std::pair<bool, id_articulo> fuera[] = {
      {e.boss_tiene_dvd, A::dvd},
      {e.soldado_con_laxante, A::agua_laxante},
      {e.tv_on, A::mando_tv},
      {e.monedas_usadas[0], A::moneda_1},
      {e.monedas_usadas[1], A::moneda_2},
      {e.gato_en_pulsador, A::lata_sardinas_abierta},
  };
  return std::none_of(std::begin(fuera), std::end(fuera),
                      [&](const auto& f) { return f.first && en_listas.count(f.second) > 0; });
}

// Where the climb of a ladder leads: the stand point of the pair of the door
// at its top; nothing for a ladder that ends at no door.
std::optional<sitio_personaje> adonde_lleva(const escaleras::fila_escalera& e) {
  if (e.puerta_destino == id_puerta{0}) return std::nullopt;
  const puertas::fila_puerta* puerta = fila_de_puerta(static_cast<int>(e.puerta_destino));
  const puertas::fila_puerta* pareja =
      puerta != nullptr ? fila_de_puerta(static_cast<int>(puerta->salida)) : nullptr;
  if (pareja == nullptr) return std::nullopt;
  return sitio_personaje{pareja->punto_paso.vector(), pareja->vista};
}

// Where a character saved at p in view v is put (see sitio_guardado).
std::optional<sitio_personaje> mas_alla_de_la_escalera(sf::Vector2f p, id_vista v) {
  const vistas::fila_vista* fila = vista_de_personaje(static_cast<int>(v));
  for (const auto& e : escaleras::TABLA) {
    if (e.vista != v) continue;
    const sf::Vector2f arriba = e.punto_arriba.vector();
    if (!sobre_el_tramo(p, e.punto_abajo.vector(), arriba, puerta::TOLERANCIA_LLEGADA)) continue;
    if (!junto_a(p, arriba, puerta::TOLERANCIA_LLEGADA) && fila != nullptr && en_la_vista(p, *fila))
      continue;
    if (const auto sitio = adonde_lleva(e)) return sitio;
  }
  return std::nullopt;
}

std::string como_texto(float f) {
  char texto[32];
  const std::to_chars_result r = std::to_chars(std::begin(texto), std::end(texto), f);
  return std::string(texto, r.ptr);
}

// Reads a whole saved game into `e`; on a refusal says in `motivo` what was
// refused.
bool lee_partida(std::istream& is, estado_partida& e, std::string& motivo) {
  lector l(is);
  const auto rechazo = [&motivo](std::string que) {
    motivo = std::move(que);
    return false;
  };
  formato f{};
  if (!l.cabecera(f)) return rechazo("la cabecera");
  if (!l.clave() || !l.real(e.tiempo_juego) || !es_tiempo_de_juego(e.tiempo_juego))
    return rechazo("el tiempo de juego");

  struct personaje {
    const char* nombre;
    sf::Vector2f* posicion;
    id_vista* vista;
  };
  const personaje personajes[] = {{"bastolfo", &e.bastolfo_posicion, &e.bastolfo_vista},
                                  {"melonia", &e.melonia_posicion, &e.melonia_vista},
                                  {"pistacho", &e.pistacho_posicion, &e.pistacho_vista}};
  for (const personaje& p : personajes) {
    // Standing in a view a character can be in, inside its rectangle; one
    // on his way up a ladder to its door (as older saves may hold him) is
    // where the climb leads.
    int vista = 0;
    if (!l.clave() || !l.posicion(*p.posicion) || !l.entero(vista))
      return rechazo(std::string("el sitio de ") + p.nombre);
    const sitio_personaje sitio = sitio_guardado(*p.posicion, static_cast<id_vista>(vista));
    const vistas::fila_vista* v = vista_de_personaje(static_cast<int>(sitio.vista));
    if (v == nullptr || !en_la_vista(sitio.posicion, *v))
      return rechazo(std::string(p.nombre) + " en (" + como_texto(p.posicion->x) + ", " +
                     como_texto(p.posicion->y) + "), fuera de su vista " + std::to_string(vista));
    *p.posicion = sitio.posicion;
    *p.vista = sitio.vista;
    if (f == formato::antiguo) {
      // The oldest saves kept, per character, a number that is 0 once the
      // joke game over was shown.
      int extra = 0;
      if (!l.entero(extra)) return rechazo(std::string("el sitio de ") + p.nombre);
      if (extra == 0) e.broma_game_over_mostrada = true;
    }
    if (p.vista == &e.bastolfo_vista && !l.par(e.bastolfo_disfrazado))
      return rechazo("el disfraz de bastolfo");
  }

  int activo = 0;
  if (!l.clave() || !l.entero(activo) || !es_jugable(activo)) return rechazo("el personaje activo");
  e.jugador_activo = static_cast<id_jugador>(activo);

  if (!l.clave()) return rechazo("las moscas");
  for (bool& viva : e.moscas_vivas)
    if (!l.booleano(viva)) return rechazo("las moscas");
  if (!l.clave() || !l.booleano(e.rata) || !l.posicion(e.rata_posicion)) return rechazo("la rata");

  for (bool* b : {&e.piedra_movida, &e.nevera_abierta, &e.botiquin_abierto, &e.taquilla_abierta,
                  &e.hucha_rota, &e.espejo_lavabo_roto, &e.tierra_excavada})
    if (!l.par(*b)) return rechazo("lo abierto y lo roto");

  for (auto* lista : {&e.items_bastolfo, &e.items_melonia, &e.items_pistacho})
    if (!lee_lista(is, *lista, CAPACIDAD_MOCHILA)) return rechazo("una mochila");

  bool aviso_armario = false;
  if (!l.par(e.armario_comedor_cerrado) ||
      !l.par("armario_comedor_aviso_mostrado", aviso_armario) ||
      !lee_lista(is, e.armario_comedor, CAPACIDAD_ARMARIO))
    return rechazo("el armario");
  if (!l.par(e.contenedor_traje_cerrado)) return rechazo("el contenedor del traje");

  if (!l.clave()) return rechazo("las tuberías");
  for (bool& gotea : e.tuberias_gotean)
    if (!l.booleano(gotea)) return rechazo("las tuberías");
  for (bool* b :
       {&e.llave_tuberia_abierta, &e.boss_tiene_dvd, &e.tv_on, &e.mando_tv_funciona, &e.arcade_on})
    if (!l.par(*b)) return rechazo("el agua, los vigilantes y las máquinas");
  if (!l.clave()) return rechazo("las monedas");
  for (bool& usada : e.monedas_usadas)
    if (!l.booleano(usada)) return rechazo("las monedas");
  for (bool* b : {&e.soldado_con_laxante, &e.gato_en_pulsador, &e.agua_sacada})
    if (!l.par(*b)) return rechazo("el soldado, el gato y el agua");

  int n = 0;
  if (!l.clave("puertas_abiertas:") || !l.entero(n) || n < 0 ||
      static_cast<std::size_t>(n) > std::size(puertas::TABLA))
    return rechazo("las puertas abiertas");
  for (int i = 0; i < n; ++i) {
    int id = 0;
    if (!l.entero(id) || !puerta_guardable(id)) return rechazo("las puertas abiertas");
    e.puertas_abiertas.push_back(static_cast<id_puerta>(id));
  }

  // Pairs the older saves may lack: the stream may end before each.
  if (!l.al_final() && !l.par("aviso_mision_mostrado", e.aviso_mision_mostrado))
    return rechazo("el aviso de la misión");
  if (!l.al_final() && !l.par("jaula_mando_abierta", e.jaula_mando_abierta))
    return rechazo("la jaula del mando");
  if (f == formato::actual && !l.par("broma_game_over_mostrada", e.broma_game_over_mostrada))
    return rechazo("la broma del fin de partida");
  if (!cada_articulo_en_un_sitio(e)) return rechazo("un artículo en dos sitios");
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The record

bool estado_partida::contiene_articulo(id_articulo id) const {
  for (const auto* lista : {&items_bastolfo, &items_melonia, &items_pistacho, &armario_comedor})
    if (std::find(lista->begin(), lista->end(), id) != lista->end()) return true;
  return false;
}

void estado_partida::calculo_estados_derivados() {
  queso_envenenado_hecho = contiene_articulo(A::queso_envenenado) || rata;
  lata_sardinas_abierta = contiene_articulo(A::lata_sardinas_abierta) || gato_en_pulsador;
  agua_laxante_hecha = contiene_articulo(A::agua_laxante) || soldado_con_laxante;
  // The rope is made of the four laces; the magnet on a rope and the
  // screwdriver fished with it come after.
  const bool cuerda_hecha = contiene_articulo(A::cuerda) || contiene_articulo(A::iman_cuerda) ||
                            contiene_articulo(A::destornillador);
  const A cordones[CORDONES] = {A::cordones_1, A::cordones_2, A::cordones_3, A::cordones_4};
  for (std::size_t i = 0; i < CORDONES; ++i)
    cordones_sacados[i] = contiene_articulo(cordones[i]) || cuerda_hecha;
}

// ---------------------------------------------------------------------------
// Reading

bool archivo::cargo_items(std::istream& is, std::list<id_articulo>& lista) const {
  const std::locale antes = is.imbue(std::locale::classic());
  const bool ok = lee_lista(is, lista, NUM_ARTICULOS);
  is.imbue(antes);
  return ok;
}

sitio_personaje sitio_guardado(sf::Vector2f posicion, id_vista vista) {
  return mas_alla_de_la_escalera(posicion, vista).value_or(sitio_personaje{posicion, vista});
}

bool adonde_lleva_una_escalera(sitio_personaje s) {
  return std::any_of(std::begin(escaleras::TABLA), std::end(escaleras::TABLA),
                     [s](const escaleras::fila_escalera& e) {
                       const auto sitio = adonde_lleva(e);
                       return sitio && sitio->vista == s.vista && sitio->posicion == s.posicion;
                     });
}

bool archivo::cargo_partida(estado_partida& estado, std::istream& is) const {
  std::string motivo;
  return cargo_partida(estado, is, motivo);
}

bool archivo::cargo_partida(estado_partida& estado, std::istream& is, std::string& motivo) const {
  const std::locale antes = is.imbue(std::locale::classic());
  estado_partida e;
  const bool ok = lee_partida(is, e, motivo);
  is.imbue(antes);
  if (!ok) return false;
  e.calculo_estados_derivados();
  estado = e;
  return true;
}

// ---------------------------------------------------------------------------
// Writing

void escribo_partida(std::ostream& os, estado_partida const& e) {
  const std::locale antes = os.imbue(std::locale::classic());
  // Floats as the shortest text that reads back as the same float.
  auto real = [&](float f) -> std::ostream& {
    char texto[32];
    const std::to_chars_result r = std::to_chars(std::begin(texto), std::end(texto), f);
    return os.write(texto, r.ptr - texto);
  };
  auto posicion = [&](sf::Vector2f p) {
    real(p.x) << ' ';
    real(p.y) << '\n';
  };
  auto lista = [&](const char* clave, auto const& ids) {
    os << clave << ' ' << ids.size() << '\n';
    for (auto id : ids) os << static_cast<int>(id) << '\n';
  };
  auto par = [&](const char* clave, bool b) { os << clave << ' ' << b << '\n'; };
  auto clave_y_valor = [&](const char* clave, bool b) { os << clave << '\n' << b << '\n'; };

  os << CABECERA << '\n';
  os << "tiempo_juego ";
  real(e.tiempo_juego) << '\n';
  os << "bastolfo\n";
  posicion(e.bastolfo_posicion);
  os << static_cast<int>(e.bastolfo_vista) << '\n';
  par("bastolfo_disfrazado:", e.bastolfo_disfrazado);
  os << "melonia\n";
  posicion(e.melonia_posicion);
  os << static_cast<int>(e.melonia_vista) << '\n';
  os << "pistacho\n";
  posicion(e.pistacho_posicion);
  os << static_cast<int>(e.pistacho_vista) << '\n';
  os << "jugador_activo\n" << static_cast<int>(e.jugador_activo) << '\n';
  os << "moscas_vivas\n";
  for (bool viva : e.moscas_vivas) os << viva << '\n';
  os << "rata\n" << e.rata << ' ';
  posicion(e.rata_posicion);
  clave_y_valor("piedra_movida", e.piedra_movida);
  clave_y_valor("nevera_abierta", e.nevera_abierta);
  clave_y_valor("botiquin_abierto", e.botiquin_abierto);
  clave_y_valor("taquilla_abierta", e.taquilla_abierta);
  clave_y_valor("hucha_rota", e.hucha_rota);
  clave_y_valor("espejo_lavabo_roto", e.espejo_lavabo_roto);
  clave_y_valor("tierra_excavada", e.tierra_excavada);
  lista("items_bastolfo:", e.items_bastolfo);
  lista("items_melonia:", e.items_melonia);
  lista("items_pistacho:", e.items_pistacho);
  clave_y_valor("armario_comedor_cerrado", e.armario_comedor_cerrado);
  par("armario_comedor_aviso_mostrado", true);
  lista("armario_comedor:", e.armario_comedor);
  par("contenedor_traje_cerrado", e.contenedor_traje_cerrado);
  os << "tuberias_gotean\n";
  for (bool gotea : e.tuberias_gotean) os << gotea << '\n';
  clave_y_valor("llave_tuberia_abierta", e.llave_tuberia_abierta);
  par("boss_tiene_dvd", e.boss_tiene_dvd);
  par("tv_on", e.tv_on);
  par("mando_tv_funciona", e.mando_tv_funciona);
  par("arcade_on", e.arcade_on);
  os << "monedas_usadas " << e.monedas_usadas[0] << ' ' << e.monedas_usadas[1] << '\n';
  par("soldado_con_laxante", e.soldado_con_laxante);
  par("gato_en_pulsador", e.gato_en_pulsador);
  par("agua_sacada", e.agua_sacada);
  lista("puertas_abiertas:", e.puertas_abiertas);
  par("aviso_mision_mostrado", e.aviso_mision_mostrado);
  par("jaula_mando_abierta", e.jaula_mando_abierta);
  par("broma_game_over_mostrada", e.broma_game_over_mostrada);
  os.imbue(antes);
}

std::string texto_de_partida(estado_partida const& e) {
  std::ostringstream os;
  escribo_partida(os, e);
  return os.str();
}

// ---------------------------------------------------------------------------
// The world as built

estado_partida partida_de_las_tablas() {
  estado_partida e;
  auto figura = [](id_jugador id) -> const jugadores::fila_jugador& {
    for (const auto& f : jugadores::FIGURAS)
      if (f.id == id) return f;
    return jugadores::FIGURAS[0];
  };
  const auto& b = figura(id_jugador::bastolfo);
  const auto& m = figura(id_jugador::melonia);
  const auto& p = figura(id_jugador::pistacho);
  e.bastolfo_posicion = b.posicion.vector();
  e.bastolfo_vista = b.vista;
  e.melonia_posicion = m.posicion.vector();
  e.melonia_vista = m.vista;
  e.pistacho_posicion = p.posicion.vector();
  e.pistacho_vista = p.vista;
  // Character 1 starts active.
  e.jugador_activo = id_jugador::bastolfo;
  // Every fly alive, the rat alive at its start.
  e.moscas_vivas.fill(true);
  e.rata_posicion = ratas::INICIO.vector();
  // Props start unused; the valve open, so the water runs.
  e.llave_tuberia_abierta = true;
  // The cupboard and the suit container start closed.
  e.armario_comedor_cerrado = true;
  e.armario_comedor.assign(ARMARIO_AL_CREAR.begin(), ARMARIO_AL_CREAR.end());
  e.contenedor_traje_cerrado = true;
  // Every broken pipe starts leaking (gota::gotea).
  e.tuberias_gotean.fill(true);
  e.tv_on = TV_ACTIVA;
  e.mando_tv_funciona = MANDO_ACTIVO;
  e.arcade_on = ARCADE_ACTIVO;
  for (const auto& f : puertas::TABLA)
    if (!f.cerrada && !es_reja(f.id)) e.puertas_abiertas.push_back(f.id);
  e.calculo_estados_derivados();
  return e;
}
