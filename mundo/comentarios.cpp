/*
 * Turns the constant table of scenery hotspots into scene objects, shows a label for the one under
 * the pointer and answers clicks with comments, jokes or a special scene. creo has to run first,
 * since clicks are looked up in the map it fills. Hovering and clicking share one test: encima_de
 * gathers the current state into a situacion and encima judges it without reading any globals. A
 * click goes to the first hotspot that accepts it, and atiendo then discards the input and sends
 * it to the cactus, the telephone or the ordinary comment.
 */
#include "mundo/comentarios.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/puertas.h"

comentario::comentario(id_vista v, id_mensaje clic, id_mensaje flotante,
                       std::vector<sf::FloatRect> zonas_, std::optional<sf::FloatRect> pies)
    : zona_pies(std::move(pies)),
      zonas(std::move(zonas_)),
      mensaje_clic(clic),
      mensaje_flotante(flotante),
      vista(v) {
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
}

namespace comentarios {

registro_de<id_comentario, comentario> map_comentarios;

namespace {

// The view whose hotspots keep their own labels.
constexpr id_vista VISTA_CON_NOMBRES = id_vista::vista_6;
// Where a pointer still hovers the world, in interface coordinates.
constexpr float Y_MAXIMA_JUEGO = 176.f;

bool es_uno_de(id_mensaje m, std::initializer_list<int> lista) {
  return std::find(lista.begin(), lista.end(), static_cast<int>(m)) != lista.end();
}

sf::FloatRect rect(rectangulo_mundo const& r) {
  return {r.x, r.y, r.ancho, r.alto};
}

// Null means that the hotspot has no fixed point, and its comment is shown without a walk. The
// cactus and telephone handlers dereference the result untested, so their rows in ACERCAMIENTOS
// must stay.
acercamiento const* acercamiento_de(id_comentario k) {
  for (const acercamiento& a : ACERCAMIENTOS)
    if (a.clave == k) return &a;
  return nullptr;
}

// The active character walks to the hotspot's fixed point; false, without a
// message, when he does not get there.
bool acerco(jugador& j, acercamiento const& a) {
  return j.acerco_para_interactuar(a.vista, a.punto.vector(), a.cara);
}

bool sigue_abierto() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

void suelto_clic() {
  CLIC_IZDO = false;
  SUELTO_BOTON_IZDO = false;
}

void cancelo_paseo(jugador& j) {
  j.sprite->yendo_a_destino = false;
}

void pincho_cactus(jugador& j) {
  if (!acerco(j, *acercamiento_de(id_comentario::cactus))) return;
  animacion::pinchazo_cactus(j);
}

void uso_telefono(jugador& j) {
  // The refusal comes before the walk, so only a disguised bastolfo goes to the telephone.
  if (j.id != id_jugador::bastolfo || !j.disfrazado) {
    mensajes::muestro_rechazo(id_mensaje::msj_acceso_restringido);
    return;
  }
  if (!acerco(j, *acercamiento_de(id_comentario::telefono_rellano))) return;
  atiendo_llamada(animacion::marcar_telefono(j));
}

void muestro_comentario(id_comentario k, comentario const& c, jugador& j) {
  if (const acercamiento* a = acercamiento_de(k); a != nullptr && !acerco(j, *a)) return;
  // Answer 0 is the yes; any other ends here without the picture.
  if (c.pregunta && mensajes::respuesta_si_no(id_mensaje::msj_pregunta_desengrasar) != 0) return;
  // The walk or the question may have ended because the game is closing, and no message should
  // open then.
  if (sigue_abierto() && c.mensaje_clic != id_mensaje::ninguno) {
    if (con_risas(c)) {
      audio::reproduzco_risas();
      mensajes::muestro(c.mensaje_clic);
      audio::detengo_risas();
    } else {
      mensajes::muestro(c.mensaje_clic);
    }
  }
  // Cleared a second time, after atiendo, to drop clicks made during the walk or the message.
  suelto_clic();
  ARRASTRANDO_SPRITE = false;
}

void atiendo(id_comentario k, comentario const& c) {
  jugador* j = jugadores::jugador_activo();
  suelto_clic();
  if (j == nullptr) return;
  puertas::olvido_cruces();
  if (k == id_comentario::cactus) return pincho_cactus(*j);
  cancelo_paseo(*j);
  if (k == id_comentario::telefono_rellano) return uso_telefono(*j);
  muestro_comentario(k, c, *j);
}

situacion situacion_actual(comentario const& c, jugador const& j, sf::Vector2i pixel) {
  situacion s;
  s.arrastrando = ARRASTRANDO_SPRITE;
  s.vista_activo = j.vista;
  s.usa_camino = j.sprite->usa_camino;
  s.pie = j.sprite->pie();
  // The fridge is looked up only for hotspots inside it; for the rest nevera_abierta stays false
  // and encima does not consult it.
  if (dentro_de_nevera(c.mensaje_clic))
    s.nevera_abierta = articulos::map_articulos.at(id_articulo::nevera)->usado;
  s.raton_interfaz = pixel_en_interfaz(pixel);
  s.raton_mundo = raton::en_mundo(pixel);
  return s;
}

}  // namespace

bool encima(comentario const& c, situacion const& s) {
  if (!c.visible || c.run_suspendido || s.arrastrando) return false;
  if (s.vista_activo != c.vista) return false;
  // The foot must be in the zone and the walkable-area test on. The telephone's zone spans x 2162
  // to 2227 and y 956 to 975, so its approach point (2165, 960) lies inside.
  if (c.zona_pies && (!s.usa_camino || !c.zona_pies->contains(s.pie))) return false;
  if (dentro_de_nevera(c.mensaje_clic) && !s.nevera_abierta) return false;
  if (s.raton_interfaz.y < 0.f || s.raton_interfaz.y > Y_MAXIMA_JUEGO) return false;
  return std::any_of(c.zonas.begin(), c.zonas.end(),
                     [&](sf::FloatRect const& r) { return r.contains(s.raton_mundo); });
}

bool dentro_de_nevera(id_mensaje clic) {
  return es_uno_de(clic, {151, 153, 155, 157});
}

id_mensaje etiqueta(comentario const& c) {
  // The bread, with comment 151, keeps its own label 152, while the loudspeakers, with comment 96
  // in view 17, get msj_mirar. A new hotspot outside view 6 needs its comment number in this list
  // for its own label to show.
  const bool con_nombre_propio =
      c.vista == VISTA_CON_NOMBRES || c.mensaje_clic == id_mensaje::ninguno ||
      es_uno_de(c.mensaje_clic, {86, 111, 112, 113, 151, 153, 155, 157, 170, 178, 179, 180});
  return con_nombre_propio ? c.mensaje_flotante : id_mensaje::msj_mirar;
}

bool con_risas(comentario const& c) {
  if (c.pregunta) return true;
  // The object does not store the laughter mark, so it is looked up in the table by comment
  // number; hotspots sharing a number would share the laughter.
  return std::any_of(std::begin(TABLA), std::end(TABLA), [&](fila_comentario const& f) {
    return f.marca == RISAS && f.mensaje_clic == c.mensaje_clic;
  });
}

bool atiende_clic(id_comentario k, comentario const& c) {
  // The cactus and the telephone carry no comment, so they are accepted by key; without that, they
  // would be passed over like a hotspot with only a label.
  return c.mensaje_clic != id_mensaje::ninguno || c.pregunta || k == id_comentario::cactus ||
         k == id_comentario::telefono_rellano;
}

std::optional<id_comentario> quien_atiende_clic() {
  const sf::Vector2i donde = raton::pixel_clic();
  for (const auto& [k, c] : map_comentarios)
    if (atiende_clic(k, *c) && c->encima_de(donde)) return k;
  return std::nullopt;
}

llamada que_hace(int numero) {
  switch (numero) {
    case TELEFONO_OVNI:
      return llamada::ovni;
    case TELEFONO_TRUCOS:
      return llamada::trucos;
    case TELEFONO_REUNION:
      return llamada::reunion;
    default:
      return llamada::nada;
  }
}

void atiendo_llamada(int numero) {
  switch (que_hace(numero)) {
    case llamada::ovni:
      animacion::ovni_rellano();
      break;
    case llamada::trucos:
      TRUCOS_CTRL_ACTIVOS = true;
      mensajes::muestro(id_mensaje::msj_trucos_ctrl_activados);
      break;
    case llamada::reunion:
      jugadores::reuno_en_salida();
      break;
    case llamada::nada:
      break;
  }
}

void creo() {
  for (const fila_comentario& f : TABLA) {
    std::vector<sf::FloatRect> zonas;
    for (std::size_t i = 0; i < numero_zonas(f); ++i) zonas.push_back(rect(f.zonas[i]));
    std::optional<sf::FloatRect> pies;
    // An empty rectangle becomes no zone at all. Passed on as it is, it would contain no foot and
    // the hotspot could never react.
    if (!f.zona_pies.vacio()) pies = rect(f.zona_pies);
    // The map and the scene get the same pointer, so the object must stay alive while either still
    // uses it.
    auto* c = new comentario(f.vista, f.mensaje_clic, f.mensaje_flotante, std::move(zonas),
                             std::move(pies));
    c->pregunta = f.marca == PREGUNTA;
    map_comentarios.pon(f.id, c);
    ESCENA.inserta(c, 1);
  }
}

void check_clic() {
  if (!CLIC_IZDO || ARRASTRANDO_SPRITE) return;
  if (const auto k = quien_atiende_clic()) atiendo(*k, *map_comentarios.at(*k));
}

}  // namespace comentarios

bool comentario::encima_de(sf::Vector2i pixel) const {
  // Only the hotspots of the active character's view look at the pointer.
  const jugador* j = jugadores::jugador_activo();
  // Stops before the situation is built, which also guarantees a valid character to build it from.
  if (j == nullptr || j->vista != vista) return false;
  return comentarios::encima(*this, comentarios::situacion_actual(*this, *j, pixel));
}

bool comentario::raton_encima() const {
  return encima_de(raton::pixel());
}

void comentario::run() {
  if (raton_encima()) mensajes::muestro_mensaje_flotante(comentarios::etiqueta(*this));
}
