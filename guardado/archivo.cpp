// Saved games against the live world: the photograph the writer saves, the
// file written whole and flushed before it replaces the old save, the readers
// of the save file and of the pack's initial game, new games, and applying a
// state to every family of the world.
#include "guardado/archivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <istream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/video.h"
#include "mundo/armarios.h"
#include "mundo/contenedores.h"
#include "mundo/escaleras.h"
#include "mundo/gotas.h"
#include "mundo/moscas.h"
#include "mundo/puertas.h"
#include "mundo/ratas.h"

namespace fs = std::filesystem;

namespace {

using A = id_articulo;
using J = id_jugador;

// The initial game, read once from the pack.
std::optional<estado_partida> partida_inicial;

articulo* art(A id) {
  return articulos::map_articulos.at(id);
}

jugador* jug(J id) {
  return jugadores::map_jugadores.at(id);
}

mochila* moch(J id) {
  return mochilas::map_mochilas.at(id);
}

// Into the scene at the layer, or moved there when it is already in.
void a_la_escena(dibujable* d, int capa) {
  if (!ESCENA.cambia_de_capa(d, capa)) ESCENA.inserta(d, capa);
}

int capa_al_pie(const sprite_plus& s) {
  return static_cast<int>(s.pie_y());
}

// Where a guard stands at his post.
sf::Vector2f puesto(J id) {
  for (const auto& f : jugadores::FIGURAS)
    if (f.id == id) return f.posicion.vector();
  return {};
}

// Where each guard sits once his puzzle is solved, out of the way.
const sf::Vector2f BOSS_RETIRADO{1722.f, 945.f};
const sf::Vector2f SOLDADO_TV_RETIRADO{1733.f, 549.f};
const sf::Vector2f SOLDADO_TAQUILLA_RETIRADO{1670.f, 1082.f};
const sf::Vector2f SOLDADO_WATER_RETIRADO{158.f, 530.f};

// Where the cheese, the sardine tin and the batteries wait inside their furniture.
const sf::Vector2f SITIO_QUESO{244.f, 115.f};
const sf::Vector2f SITIO_LATA{243.f, 99.f};
const sf::Vector2f SITIO_PILAS{1785.f, 1112.f};
// The bottle of water the drink machine gave.
const sf::Vector2f SITIO_AGUA{316.f, 517.f};

// The kitchen strip below the walkable floor, and the foot y a character
// saved there is put back to.
constexpr float COCINA_X0 = 8.f, COCINA_X1 = 113.f, COCINA_Y0 = 163.f, COCINA_Y1 = 175.f;
constexpr float COCINA_Y_SUELO = 162.f;

// Out of play for good: used, out of every place, hidden and out of the scene.
void retiro(A id) {
  articulo* a = art(id);
  a->usado = true;
  a->en_mochila = a->arrastrando = a->recogible = false;
  a->set_interfaz(false);
  a->set_es_visible(false);
  ESCENA.elimina(a);
}

// Out of play without marking it used (an ingredient that became another item).
void retiro_sin_uso(A id) {
  articulo* a = art(id);
  a->en_mochila = a->arrastrando = a->recogible = false;
  a->en_armario = id_armario::ninguno;
  a->set_interfaz(false);
  a->set_es_visible(false);
  ESCENA.elimina(a);
}

// Lying in the world at p, half size, ready to be picked up; the caller
// puts it in the scene.
articulo* coloco(A id, sf::Vector2f p) {
  articulo* a = art(id);
  a->usado = false;
  a->en_mochila = a->arrastrando = false;
  a->recogible = true;
  a->set_interfaz(false);
  a->sprite->set_posicion(p);
  a->sprite->set_escala(0.5f);
  return a;
}

// In its furniture, shown only while it is open (a locker the file says is
// open but whose guard kept it shut hides its batteries).
void coloco_en_mueble(A id, sf::Vector2f p, A mueble) {
  articulo* a = coloco(id, p);
  a_la_escena(a, art(mueble)->capa + 1);
  a->set_es_visible(art(mueble)->usado);
}

// A seated guard taking the place of a guard, or the guard back at his post.
void muestro_sentado(sprite_plus* s, bool sentado, int capa) {
  if (sentado) {
    a_la_escena(s, capa);
    s->visible = true;
  } else {
    ESCENA.elimina(s);
    s->visible = false;
  }
}

jugador* vigilante_quieto(J id) {
  jugador* g = jug(id);
  g->sprite->yendo_a_destino = false;
  return g;
}

// A guard who was given his item sits where it took him, the item in his
// backpack, his seated picture shown; otherwise he stands at his post.
void vigilante_servido(J id, A articulo_dado, bool servido, sf::Vector2f retirado,
                       sprite_plus* sentado) {
  jugador* g = vigilante_quieto(id);
  if (servido) {
    moch(id)->meto(articulo_dado);
    moch(id)->cierro();
    g->sprite->set_posicion(retirado);
  } else {
    g->sprite->set_posicion(puesto(id));
  }
  g->set_es_visible(!servido);
  muestro_sentado(sentado, servido, capa_al_pie(*sentado));
}

// A backpack's items as a save keeps them: an item being dragged out of it is
// still its own, back in the slot it left (a save made while quitting
// mid-drag would otherwise lose it).
std::list<A> items_de(J id) {
  const mochila* m = moch(id);
  std::list<A> items = m->get_items();
  if (m->arrastrando && m->objeto_en_uso != A::ninguno && art(m->objeto_en_uso)->arrastrando)
    items.insert(
        std::next(items.begin(), static_cast<long>(std::min(m->hueco_origen, items.size()))),
        m->objeto_en_uso);
  return items;
}

}  // namespace

// ---------------------------------------------------------------------------
// The photograph

estado_partida foto_de_la_partida() {
  estado_partida e;
  e.tiempo_juego = crono_juego::crono->tiempo_transcurrido().asSeconds();
  // Each character in turn where he stands; one on his way through the door
  // at a ladder's top where the climb leads, stepped aside as the crossing
  // steps him from whoever stands there (a character put there before him
  // counts where he is saved).
  std::map<const jugador*, sitio_personaje> guardados;
  const auto sitio_de = [&guardados](const jugador& otro) {
    const auto it = guardados.find(&otro);
    return it != guardados.end() ? it->second : jugadores::sitio_de(otro);
  };
  const auto sitio = [&](J id, sf::Vector2f& posicion, id_vista& vista) {
    const jugador* j = jug(id);
    sitio_personaje s = sitio_guardado(j->sprite->get_posicion(), j->vista);
    if (s.vista != j->vista) s.posicion += j->desvio_al_entrar(s, sitio_de);
    guardados[j] = s;
    posicion = s.posicion;
    vista = s.vista;
  };
  sitio(J::bastolfo, e.bastolfo_posicion, e.bastolfo_vista);
  sitio(J::melonia, e.melonia_posicion, e.melonia_vista);
  sitio(J::pistacho, e.pistacho_posicion, e.pistacho_vista);
  e.bastolfo_disfrazado = jug(J::bastolfo)->disfrazado;
  e.jugador_activo = jugadores::activo;
  for (std::size_t i = 0; i < estado_partida::MOSCAS; ++i)
    e.moscas_vivas[i] = moscas::array_moscas[i]->visible;
  e.rata = !ratas::rata_pasadizo->sprite->visible;
  e.rata_posicion = ratas::rata_pasadizo->sprite->get_posicion();
  e.piedra_movida = art(A::piedra)->usado;
  e.nevera_abierta = art(A::nevera)->usado;
  e.botiquin_abierto = art(A::botiquin)->usado;
  e.taquilla_abierta = art(A::taquilla)->usado;
  e.hucha_rota = art(A::bote_cumpleanos)->usado;
  e.espejo_lavabo_roto = art(A::espejo_lavabo)->usado;
  e.tierra_excavada = art(A::tierra)->usado;
  e.items_bastolfo = items_de(J::bastolfo);
  e.items_melonia = items_de(J::melonia);
  e.items_pistacho = items_de(J::pistacho);
  const armario* comedor = armarios::map_armarios.at(id_armario::comedor);
  e.armario_comedor_cerrado = comedor->cerrado;
  e.armario_comedor = comedor->get_items();
  e.contenedor_traje_cerrado = contenedores::contenedor_traje->cerrado;
  for (std::size_t i = 0; i < estado_partida::TUBERIAS; ++i)
    e.tuberias_gotean[i] = gotas::map_gotas.at(mochilas::TRAMOS[i].tubo)->gotea;
  e.llave_tuberia_abierta = !art(A::llave_tuberia)->usado;
  e.boss_tiene_dvd = moch(J::soldado_pc)->contiene(A::dvd);
  e.tv_on = art(A::tv)->activo;
  e.mando_tv_funciona = art(A::mando_tv)->activo;
  e.arcade_on = art(A::arcade)->activo;
  e.monedas_usadas = {art(A::moneda_1)->usado, art(A::moneda_2)->usado};
  e.soldado_con_laxante = moch(J::soldado_water)->contiene(A::agua_laxante);
  e.gato_en_pulsador = art(A::lata_sardinas_abierta)->usado;
  e.agua_sacada = !art(A::pepsi)->disponible;
  for (const auto& [id, p] : puertas::map_puertas)
    if (!p->reja && !p->cerrada) e.puertas_abiertas.push_back(id);
  e.aviso_mision_mostrado = puertas::map_puertas.at(id_puerta::pta_frente)->aviso_mision_mostrado;
  e.jaula_mando_abierta = art(A::jaula_mando)->usado;
  e.broma_game_over_mostrada = BROMA_GAME_OVER_MOSTRADA;
  e.calculo_estados_derivados();
  return e;
}

// ---------------------------------------------------------------------------
// Writing the file

namespace {

// The temporary files of saves of `destino`: its name, a dot, six letters
// and ".tmp".
constexpr std::string_view COLA_TEMPORAL = ".tmp";
constexpr int LETRAS_TEMPORAL = 6;

std::string prefijo_temporal(fs::path const& destino) {
  return destino.filename().string() + ".";
}

bool es_temporal_de(fs::path const& destino, std::string const& nombre) {
  const std::string prefijo = prefijo_temporal(destino);
  return nombre.size() > prefijo.size() + COLA_TEMPORAL.size() && nombre.starts_with(prefijo) &&
         nombre.ends_with(COLA_TEMPORAL);
}

int sin_interrupcion(int (*llamada)(int, int), int fd, int operacion) {
  int r;
  do r = llamada(fd, operacion);
  while (r != 0 && errno == EINTR);
  return r;
}

fs::path carpeta_de(fs::path const& destino) {
  return destino.has_parent_path() ? destino.parent_path() : fs::path(".");
}

// The save's folder, open for its lock: shared while a save makes and locks
// its temporary file, exclusive while a save looks for leftovers. -1 when it
// cannot be opened (there is then nothing to clear either).
int abro_carpeta(fs::path const& destino) {
  return ::open(carpeta_de(destino).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Removes the temporary file at `ruta` when no save holds it: a save's own is
// locked from before its name exists until it is renamed, so one that nobody
// holds was left by a save that no longer runs. Links, folders and what
// cannot be opened are left alone.
void quito_si_nadie_lo_tiene(fs::path const& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat abierto {
  }, ahora{};
  if (::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(ruta.c_str(), &ahora) == 0 &&
      ahora.st_dev == abierto.st_dev && ahora.st_ino == abierto.st_ino)
    ::unlink(ruta.c_str());
  ::close(fd);
}

}  // namespace

void limpio_temporales(fs::path const& destino) {
  const int carpeta = abro_carpeta(destino);
  if (carpeta < 0) return;
  // Another save is making its file right now: the leftovers wait for the next.
  if (::flock(carpeta, LOCK_EX | LOCK_NB) == 0) {
    std::error_code ec;
    for (fs::directory_iterator it(carpeta_de(destino), ec), fin; !ec && it != fin;
         it.increment(ec))
      if (es_temporal_de(destino, it->path().filename().string()))
        quito_si_nadie_lo_tiene(it->path());
  }
  ::close(carpeta);
}

temporal_partida::temporal_partida(fs::path r, int descriptor)
    : ruta(std::move(r)), fd(descriptor) {}

temporal_partida::temporal_partida(temporal_partida&& otro) noexcept
    : ruta(std::move(otro.ruta)), fd(std::exchange(otro.fd, -1)) {}

temporal_partida::~temporal_partida() {
  if (fd >= 0) ::close(fd);
}

namespace {

// A new file of this save's own beside `destino`, under a name made up of
// letters drawn at random until one is free (a leftover never stands in the
// way), made exclusively (never through a link) and locked before the folder
// lets a cleaner look again.
std::optional<temporal_partida> creo_temporal(fs::path const& destino) {
  std::string plantilla =
      (destino.parent_path() / (prefijo_temporal(destino) + std::string(LETRAS_TEMPORAL, 'X')))
          .string() +
      std::string(COLA_TEMPORAL);
  const int carpeta = abro_carpeta(destino);
  if (carpeta >= 0) sin_interrupcion(::flock, carpeta, LOCK_SH);
  const int fd = ::mkostemps(plantilla.data(), static_cast<int>(COLA_TEMPORAL.size()), O_CLOEXEC);
  if (fd >= 0) sin_interrupcion(::flock, fd, LOCK_EX);
  if (carpeta >= 0) ::close(carpeta);
  if (fd < 0) return std::nullopt;
  return temporal_partida(plantilla, fd);
}

bool escribo_todo(int fd, std::string const& texto) {
  for (std::size_t hecho = 0; hecho < texto.size();) {
    const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hecho += static_cast<std::size_t>(n);
  }
  return true;
}

// What the file holds, up to one byte past `largo`.
std::optional<std::string> leo_hasta(int fd, std::size_t largo) {
  std::string leido(largo + 1, '\0');
  std::size_t hecho = 0;
  while (hecho < leido.size()) {
    const ssize_t n =
        ::pread(fd, leido.data() + hecho, leido.size() - hecho, static_cast<off_t>(hecho));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    hecho += static_cast<std::size_t>(n);
  }
  leido.resize(hecho);
  return leido;
}

}  // namespace

std::optional<temporal_partida> escribo_temporal(fs::path const& destino,
                                                 std::string const& texto) {
  std::optional<temporal_partida> t = creo_temporal(destino);
  if (!t) return std::nullopt;
  // On the disk before it may replace the old save.
  if (!escribo_todo(t->fd, texto) || ::fsync(t->fd) != 0) {
    ::unlink(t->ruta.c_str());
    return std::nullopt;
  }
  return t;
}

std::optional<std::string> no_se_lee_de_vuelta(temporal_partida const& t,
                                               std::string const& texto) {
  const std::optional<std::string> en_disco = leo_hasta(t.fd, texto.size());
  if (!en_disco) return "no se puede leer " + t.ruta.string();
  if (*en_disco != texto) return t.ruta.string() + " no guarda lo que se escribió";
  std::istringstream is(*en_disco);
  estado_partida leida;
  std::string motivo;
  if (!archivo{}.cargo_partida(leida, is, motivo)) return "se rechaza " + motivo;
  if (texto_de_partida(leida) != texto) return "se lee distinta de como se escribió";
  return std::nullopt;
}

bool sustituyo_partida(temporal_partida t, fs::path const& destino) {
  std::error_code ec;
  // Renamed while this save still holds it: no cleaner takes it meanwhile.
  fs::rename(t.ruta, destino, ec);
  if (ec) {
    fs::remove(t.ruta, ec);
    return false;
  }
  // The rename reaches the disk with the folder's entry.
  const int carpeta = abro_carpeta(destino);
  if (carpeta >= 0) {
    ::fsync(carpeta);
    ::close(carpeta);
  }
  return true;
}

bool publico_partida(fs::path const& destino, std::string const& texto) {
  limpio_temporales(destino);
  std::optional<temporal_partida> t = escribo_temporal(destino, texto);
  if (!t) return false;
  if (const auto motivo = no_se_lee_de_vuelta(*t, texto)) {
    std::cerr << TXT_PARTIDA_QUE_NO_SE_LEE << *motivo << "\n";
    ::unlink(t->ruta.c_str());
    return false;
  }
  return sustituyo_partida(std::move(*t), destino);
}

bool archivo::guardo_partida() const {
  if (!publico_partida(RUTA_PARTIDAS / ARCHIVO_PARTIDA, texto_de_partida(foto_de_la_partida())))
    return false;
  LOGROS_SIN_GUARDAR = false;
  mensajes::muestro(id_mensaje::msj_partida_guardada);
  return true;
}

// ---------------------------------------------------------------------------
// Reading

partida_guardada miro_partida_guardada(fs::path const& ruta) {
  std::error_code ec;
  const fs::file_status st = fs::status(ruta, ec);
  // A missing file also sets the error code: the type decides first.
  if (st.type() == fs::file_type::not_found) return partida_guardada::no_hay;
  if (ec) return partida_guardada::ilegible;
  if (st.type() == fs::file_type::none) return partida_guardada::no_hay;
  return partida_guardada::hay;
}

bool archivo::cargo_partida(estado_partida& estado, fs::path const& ruta) const {
  // Opened without blocking, and read only when it is a regular file: a FIFO
  // or a device at the save's place would otherwise hold the game for ever.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  __gnu_cxx::stdio_filebuf<char> archivo_abierto(fd, std::ios::in);  // closes fd
  std::istream is(&archivo_abierto);
  return cargo_partida(estado, is);
}

void archivo::cargo_partida() const {
  estado_partida e;
  if (!cargo_partida(e, RUTA_PARTIDAS / ARCHIVO_PARTIDA)) {
    mensajes::muestro_rechazo(id_mensaje::msj_error_carga_partida);
    return;
  }
  aplico_partida_cargada(e, true);
  mensajes::muestro(id_mensaje::msj_partida_cargada);
}

void archivo::preparo_partida_inicial() const {
  const std::span<const std::uint8_t> datos =
      recursos::lee((CARPETA_PARTIDAS / ARCHIVO_PARTIDA_INICIAL).generic_string());
  // The bytes as they are, with no line-ending conversion.
  std::istringstream is(std::string(datos.begin(), datos.end()), std::ios::binary);
  estado_partida e;
  if (!cargo_partida(e, is) || e.tiempo_juego != 0.f)
    throw std::runtime_error("La partida inicial del paquete es inválida");
  partida_inicial = e;
}

void archivo::nueva_partida() const {
  if (!partida_inicial) return;
  crono_juego::crono->reset();
  audio::sound_rejas_pulsador.stop();
  aplico_partida_cargada(*partida_inicial, false);
  // The intro ends leaving character 1 at the exit, where the initial game already puts him.
  animacion::inicio();
  if (!WINDOW.isOpen()) return;
  crono_juego::crono->inicio();
  RELOJ.restart();
}

// ---------------------------------------------------------------------------
// Applying a state

void archivo::aplico_partida_cargada(estado_partida const& e, bool sonido) const {
  TRUCOS_CTRL_ACTIVOS = MODO_DIOS = LOGROS_SIN_GUARDAR = PARTIDA_TERMINADA = false;
  BROMA_GAME_OVER_MOSTRADA = e.broma_game_over_mostrada;
  for (auto& [id, m] : mochilas::map_mochilas) m->vaciar();
  for (auto& [id, a] : armarios::map_armarios) a->vaciar();
  articulos::inicializo();
  aplico_estado_jugadores(e);
  aplico_estado_moscas(e);
  ratas::rata_pasadizo->restauro_estado(e.rata_posicion, e.rata);
  aplico_estado_arcade(e);
  aplico_estado_articulos(e);
  aplico_estado_agua(e);
  aplico_estado_zapatillas(e);
  aplico_estado_mochilas(e);
  aplico_estado_armarios(e);
  aplico_estado_tuberias(e);
  aplico_estado_boss(e);
  aplico_estado_tv(e);
  aplico_estado_soldado_water(e);
  // The cat at the sardines or back at its corner, and the push-button's grilles to match.
  jugadores::restauro_wilson(e.gato_en_pulsador, sonido);
  aplico_estado_puertas(e);
  aplico_estado_combinaciones(e);
  aplico_llegadas_de_escalera();
  aplico_estado_jugador_activo(e);
  crono_juego::crono->set_tiempo_inicial(e.tiempo_juego);
  // A game that goes on with the lit flashlight at hand may be in the dark on
  // its first frame: the flashlight's shaders are made ready in the pause a
  // load is, not on that frame.
  if (e.contiene_articulo(A::linterna_on)) shaders::compilo();
  // Its first move may be through a door: the television effect's first copy
  // and drawing are paid in the same pause, not on that crossing's first
  // frame, and so is the first drawing of each kind of picture.
  transicion_tv::preparo();
  preparo_cada_clase_de_imagen();
}

void archivo::aplico_estado_jugadores(estado_partida const& e) const {
  struct fila {
    J id;
    sf::Vector2f posicion;
    id_vista vista;
  };
  const fila filas[] = {{J::bastolfo, e.bastolfo_posicion, e.bastolfo_vista},
                        {J::melonia, e.melonia_posicion, e.melonia_vista},
                        {J::pistacho, e.pistacho_posicion, e.pistacho_vista}};
  for (const fila& f : filas) {
    jugador* j = jug(f.id);
    // A walk of the game left behind would carry on from the loaded place.
    j->sprite->yendo_a_destino = false;
    j->sprite->set_posicion(f.posicion);
    j->vista = f.vista;
    j->set_es_visible(true);
    if (f.id == J::bastolfo) {
      if (e.bastolfo_disfrazado)
        j->pongo_disfraz();
      else
        j->quito_disfraz();
    } else {
      j->liberado = f.vista == id_vista::salida;
    }
    j->sprite->set_trepando(false);
    j->actualiza_textura_trepar_zona_10();
  }
  for (const fila& f : filas) {
    jugador* j = jug(f.id);
    const sf::Vector2f pie = j->sprite->pie();
    if (j->vista == id_vista::cocina && pie.x >= COCINA_X0 && pie.x < COCINA_X1 &&
        pie.y >= COCINA_Y0 && pie.y < COCINA_Y1 && j->sprite->fuera_de_camino())
      j->sprite->suma_posicion(0.f, COCINA_Y_SUELO - pie.y);
  }
}

void archivo::aplico_llegadas_de_escalera() const {
  // A file may hold a character where a climb through a ladder's door leads
  // on the spot of another (the older layouts' ladder tops read as that stand
  // point): he steps aside as the crossing steps him, once every figure is in
  // place.
  for (J id : {J::bastolfo, J::melonia, J::pistacho}) {
    jugador* j = jug(id);
    if (adonde_lleva_una_escalera(jugadores::sitio_de(*j))) j->dejo_sitio_al_entrar(false);
  }
}

void archivo::aplico_estado_moscas(estado_partida const& e) const {
  for (std::size_t i = 0; i < estado_partida::MOSCAS; ++i)
    moscas::array_moscas[i]->set_es_visible(e.moscas_vivas[i]);
}

void archivo::aplico_estado_arcade(estado_partida const& e) const {
  articulo* arcade = art(A::arcade);
  arcade->activo = e.arcade_on;
  arcade->disponible = !e.arcade_on;
  art(A::taquilla)->activo = e.arcade_on;
  jugador* g = vigilante_quieto(J::soldado_taquilla);
  if (e.arcade_on) {
    arcade->sprite->modo_animacion = tipo_animacion::continua;
    g->sprite->set_posicion(SOLDADO_TAQUILLA_RETIRADO);
    g->set_es_visible(false);
  } else {
    arcade->sprite->reinicia_animacion();
    arcade->sprite->modo_animacion = tipo_animacion::ninguna;
    arcade->sprite->set_frame_inicial(0);
    g->sientate_en_banco_taquillas();
    g->set_es_visible(true);
  }
  muestro_sentado(jugadores::soldado_arcade, e.arcade_on, arcade->capa + 1);
}

void archivo::aplico_estado_articulos(estado_partida const& e) const {
  if (e.piedra_movida) articulos::abro(A::piedra);
  if (e.nevera_abierta) articulos::abro(A::nevera);
  if (e.botiquin_abierto) articulos::abro(A::botiquin);
  if (e.agua_laxante_hecha) retiro(A::laxante);
  // Opening the locker needs the arcade on (set just before); without it the
  // locker's own refusal shows and it stays shut.
  if (e.taquilla_abierta) articulos::abro(A::taquilla);
  if (e.hucha_rota) articulos::abro(A::bote_cumpleanos);
  if (e.espejo_lavabo_roto) articulos::abro(A::espejo_lavabo);
  if (e.tierra_excavada) {
    art(A::tierra)->usado = true;
    art(A::tierra)->set_es_visible(false);
  }
  if (e.monedas_usadas[0]) retiro(A::moneda_1);
  if (e.monedas_usadas[1]) retiro(A::moneda_2);

  if (e.queso_envenenado_hecho)
    retiro(A::queso);
  else
    coloco_en_mueble(A::queso, SITIO_QUESO, A::nevera);
  if (e.lata_sardinas_abierta) {
    retiro(A::lata_sardinas);
    retiro(A::abrelatas);
    art(A::abrelatas)->en_armario = id_armario::ninguno;
  } else {
    coloco_en_mueble(A::lata_sardinas, SITIO_LATA, A::nevera);
  }
  if (e.mando_tv_funciona)
    retiro(A::pilas_AAA);
  else
    coloco_en_mueble(A::pilas_AAA, SITIO_PILAS, A::taquilla);
}

void archivo::aplico_estado_agua(estado_partida const& e) const {
  art(A::pepsi)->disponible = !e.agua_sacada;
  articulo* agua = art(A::agua);
  ESCENA.elimina(agua);
  agua->en_mochila = agua->arrastrando = false;
  agua->set_interfaz(false);
  if (!e.agua_sacada || e.agua_laxante_hecha) {
    agua->set_es_visible(false);
    return;
  }
  agua->recogible = true;
  agua->set_es_visible(true);
  agua->sprite->set_posicion(SITIO_AGUA);
  agua->sprite->set_escala(0.5f);
  ESCENA.inserta(agua, art(A::pepsi)->capa + 1);
}

void archivo::aplico_estado_zapatillas(estado_partida const& e) const {
  const A zapatillas[estado_partida::CORDONES] = {A::zapatilla_1, A::zapatilla_2, A::zapatilla_3,
                                                  A::zapatilla_4};
  for (std::size_t i = 0; i < estado_partida::CORDONES; ++i) {
    articulo* z = art(zapatillas[i]);
    z->activo = e.cordones_sacados[i];
    z->mensaje_flotante = e.cordones_sacados[i] ? id_mensaje::ninguno : id_mensaje::msj_cordones;
  }
}

void archivo::aplico_estado_mochilas(estado_partida const& e) const {
  moch(J::bastolfo)->meto_articulos(e.items_bastolfo);
  moch(J::melonia)->meto_articulos(e.items_melonia);
  moch(J::pistacho)->meto_articulos(e.items_pistacho);
  for (J id : {J::bastolfo, J::melonia, J::pistacho}) moch(id)->cierro();
}

void archivo::aplico_estado_armarios(estado_partida const& e) const {
  armario* comedor = armarios::map_armarios.at(id_armario::comedor);
  comedor->meto_articulos(e.armario_comedor);
  if (e.armario_comedor_cerrado)
    comedor->cierra();
  else
    comedor->abre();
  if (e.contenedor_traje_cerrado)
    contenedores::contenedor_traje->cierra();
  else
    contenedores::contenedor_traje->abre();
}

void archivo::aplico_estado_tuberias(estado_partida const& e) const {
  gotas::cierro_tuberia();
  mensajes::elimino_mensaje_flotante();
  for (std::size_t i = 0; i < estado_partida::TUBERIAS; ++i) {
    const mochilas::tramo& t = mochilas::TRAMOS[i];
    const bool gotea = e.tuberias_gotean[i];
    gotas::map_gotas.at(t.tubo)->gotea = gotea;
    articulo* roto = art(t.tubo_roto);
    articulo* tubo = art(t.tubo);
    if (gotea) {
      roto->sprite->set_frame_inicial(0);
      roto->disponible = true;
      if (!tubo->en_mochila && !tubo->esta_en_armario()) {
        // Back where it lay when the world was built.
        coloco(t.tubo, tubo->estado_inicial.posicion);
        a_la_escena(tubo, capa_al_pie(*tubo->sprite));
        tubo->set_es_visible(true);
      }
    } else {
      roto->sprite->set_frame_inicial(1);
      roto->disponible = false;
      retiro(t.tubo);
    }
  }
  articulo* llave = art(A::llave_tuberia);
  if (e.llave_tuberia_abierta) {
    llave->usado = false;
    llave->sprite->set_frame_inicial(0);
    gotas::abro_tuberia();
  } else {
    llave->usado = true;
    llave->sprite->set_frame_final();
  }
}

void archivo::aplico_estado_boss(estado_partida const& e) const {
  vigilante_servido(J::soldado_pc, A::dvd, e.boss_tiene_dvd, BOSS_RETIRADO,
                    jugadores::boss_sentado);
  escaleras::map_escaleras.at(id_escalera::escalera_frente_pc)->utilizable = e.boss_tiene_dvd;
}

void archivo::aplico_estado_tv(estado_partida const& e) const {
  articulo* mando = art(A::mando_tv);
  articulo* tv = art(A::tv);
  mando->activo = e.mando_tv_funciona;
  tv->activo = e.tv_on;
  tv->disponible = !e.tv_on;
  jugador* g = vigilante_quieto(J::soldado_tv);
  if (e.tv_on) {
    mando->en_mochila = mando->arrastrando = false;
    mando->set_interfaz(false);
    mando->set_es_visible(false);
    ESCENA.elimina(mando);
    tv->sprite->modo_animacion = tipo_animacion::continua;
    g->sprite->set_posicion(SOLDADO_TV_RETIRADO);
  } else {
    tv->sprite->reinicia_animacion();
    tv->sprite->modo_animacion = tipo_animacion::ninguna;
    tv->sprite->set_frame_inicial(0);
    g->sprite->set_posicion(puesto(J::soldado_tv));
    g->sprite->set_vista_frente();
  }
  g->set_es_visible(!e.tv_on);
  muestro_sentado(jugadores::soldado_en_tv, e.tv_on, capa_al_pie(*jugadores::soldado_en_tv));
  escaleras::map_escaleras.at(id_escalera::escalera_frente_tv)->utilizable = e.tv_on;
  if (e.jaula_mando_abierta || e.tv_on || e.contiene_articulo(A::mando_tv))
    articulos::abro(A::jaula_mando);
}

void archivo::aplico_estado_soldado_water(estado_partida const& e) const {
  vigilante_servido(J::soldado_water, A::agua_laxante, e.soldado_con_laxante,
                    SOLDADO_WATER_RETIRADO, jugadores::soldado_water);
  puertas::map_puertas.at(id_puerta::pta_izda_cod)->vigilada = !e.soldado_con_laxante;
}

void archivo::aplico_estado_puertas(estado_partida const& e) const {
  puertas::map_puertas.at(id_puerta::pta_frente)->aviso_mision_mostrado = e.aviso_mision_mostrado;
  // Grilles are the push-button's.
  for (auto& [id, p] : puertas::map_puertas) {
    if (p->reja) continue;
    const bool abierta = std::find(e.puertas_abiertas.begin(), e.puertas_abiertas.end(), id) !=
                         e.puertas_abiertas.end();
    if (abierta && p->cerrada)
      p->abre(false);
    else if (!abierta && !p->cerrada)
      p->cierra(false);
    p->cruce_pendiente = false;
  }
}

void archivo::aplico_estado_combinaciones(estado_partida const& e) const {
  if (e.contiene_articulo(A::linterna_on)) {
    retiro_sin_uso(A::linterna_off);
    retiro_sin_uso(A::pila);
  }
  const bool iman_hecho =
      e.contiene_articulo(A::iman_cuerda) || e.contiene_articulo(A::destornillador);
  if (e.contiene_articulo(A::cuerda) || iman_hecho)
    for (A cordon : {A::cordones_1, A::cordones_2, A::cordones_3, A::cordones_4})
      retiro_sin_uso(cordon);
  if (iman_hecho) {
    retiro_sin_uso(A::iman);
    retiro_sin_uso(A::cuerda);
  }
  if (e.contiene_articulo(A::destornillador)) retiro_sin_uso(A::iman_cuerda);
  if (e.queso_envenenado_hecho) retiro_sin_uso(A::veneno);
  if (e.rata) retiro_sin_uso(A::queso_envenenado);
  if (e.tierra_excavada) retiro_sin_uso(A::pala);
}

void archivo::aplico_estado_jugador_activo(estado_partida const& e) const {
  const J antes = jugadores::activo;
  const J ahora = e.jugador_activo;
  mochila* m_antes = moch(antes);
  m_antes->cierro();
  ESCENA.elimina(m_antes);
  mochila* m_ahora = moch(ahora);
  m_ahora->abro();
  a_la_escena(m_ahora, mochila::CAPA);
  botones_players::activo_boton(antes);
  jugadores::activo = ahora;
  botones_players::desactivo_boton(ahora);
  jugador* j = jug(ahora);
  ACTIVO_SHADER_LINTERNA =
      !vistas::map_vistas.at(j->vista).luz && m_ahora->contiene(A::linterna_on);
  vistas::cambio_vista(j->vista);
  j->sprite->set_vista();
}
