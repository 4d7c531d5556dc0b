// The end of the mission and the saucer around it: the boarding notice (the
// three make room, celebrate while the camera closes in and walk to the
// line-up), the saucer picking them up, the mission report with its pages,
// and the saucer flying past the landing's window.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/shaders.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace animacion {

namespace {

const sf::Time PASO_MAXIMO = sf::seconds(0.05f);
const sf::Time DESCANSO = sf::milliseconds(10);

// Seconds since RELOJ was last restarted, at most 0.05: a pass held up for 0.3 s counts as 0.05.
// It restarts the clock, so a second call in the same pass would get almost nothing.
float paso_de_reloj() {
  return std::min(RELOJ.restart(), PASO_MAXIMO).asSeconds();
}

bool puedo_seguir() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

// The render texture keeps its own copy of a view, so both have to be set; the scenes here read
// the camera back from VISTA_JUEGO.
void pon_vista(sf::View const& v) {
  VISTA_JUEGO = v;
  RENDER_TEXTURE.setView(v);
}

// The order is relied on as an index: FILA_EMBARQUE, the rows of the look-up sheet and tres[0]
// follow it. A player absent from the map makes at() throw.
std::array<jugador*, 3> los_tres() {
  return {jugadores::map_jugadores.at(id_jugador::bastolfo),
          jugadores::map_jugadores.at(id_jugador::melonia),
          jugadores::map_jugadores.at(id_jugador::pistacho)};
}

void a_la_capa_de_su_pie(jugador& j) {
  ESCENA.cambia_de_capa(&j, static_cast<int>(j.sprite->pie_y()));
}

// Where the camera closes in on during the celebration.
const sf::Vector2f CENTRO_ZOOM{630.f, 1144.f};

// ---------------------------------------------------------------------------
// Boarding notice.

// The celebration tune's length, when it loaded.
sf::Time duracion_de(audio::fuente const& s) {
  // Zero makes celebro last as long as the making room does, and no longer.
  return s.getBuffer() != nullptr ? s.getBuffer()->getDuration() : sf::Time::Zero;
}

// Each figure that has to make room steps its shift at 60 px/s from where it
// stood, walking while it moves and facing front once there.
void hago_sitio_en(jugador& j, sf::Vector2f desde, float s, float t) {
  if (s == 0.f) return;
  sprite_plus& sp = *j.sprite;
  const float tope = std::abs(s);
  // Worked out from the start and the time, not added up pass by pass, in whole pixels and held at
  // the full shift. With s = -20, at t = 0.2 the figure is 12 px left of desde; from t = 0.33 on
  // it is 20 px left.
  const float avance = std::min(std::round(VELOCIDAD_HACER_SITIO * t), tope);
  const float x = desde.x + std::copysign(avance, s);
  if (x != sp.get_x()) {
    if (s < 0.f)
      sp.set_vista_izquierda();
    else
      sp.set_vista_derecha();
    // The picture changes with the distance, one of three for each 6 px: 0 to 5 gives 0, 6 to 11
    // gives 1, 12 to 17 gives 2 and 18 starts again.
    sp.set_frame_inicial(static_cast<unsigned>(static_cast<int>(avance / 6.f) % 3));
    sp.set_posicion(x, desde.y);
  }
  if (avance >= tope) sp.set_vista_frente();
}

// The celebration: the tune plays out while the figures make room and the
// camera zooms in and back out. False when it was cut short.
bool celebro(std::array<jugador*, 3> const& tres, std::array<sf::Vector2f, 3> const& desde,
             std::vector<float> const& sitio, sf::View const& guardada) {
  float mayor = 0.f;
  for (float s : sitio) mayor = std::max(mayor, std::abs(s));
  const float D = mayor / VELOCIDAD_HACER_SITIO;
  audio::fuente& tono = audio::sound_celebracion;
  const float duracion = duracion_de(tono).asSeconds();
  const bool empieza = keyframe(0, [&] {
    audio::ajusto_volumen_grillos(0.45f);
    audio::reproduzco_grillos();
    tono.setLoop(false);
    tono.setVolume(100.f);
    audio::reproduzco_efecto(tono);
  });
  if (!empieza) return false;
  const sf::Vector2f minimo{LIMITE_MINIMO_X, LIMITE_MINIMO_Y};
  const sf::Vector2f maximo{LIMITE_MAX_X, LIMITE_MAX_Y};
  reloj T;
  while (true) {
    const float t = T.getElapsedTime().asSeconds();
    if (t >= duracion && t >= D) return true;
    if (!sigo()) return false;
    for (std::size_t i = 0; i < tres.size(); ++i) hago_sitio_en(*tres[i], desde[i], sitio[i], t);
    // Once the tune is over its position is back at 0: no zoom.
    pon_vista(vista_con_zoom(guardada, zoom_celebracion(t < duracion ? t : 0.f), minimo, maximo));
    ESCENA.dibuja();
    tiempo::espera(DESCANSO);
  }
}

// The walk to the line-up, one after the other; false when cut short.
bool embarco(std::array<jugador*, 3> const& tres, std::array<bool, 3>& empezado) {
  reloj W;
  reloj pisadas;
  bool pie = false;
  RELOJ.restart();
  while (true) {
    if (!sigo()) return false;
    DELTA_TIME = paso_de_reloj();
    bool ocupado = false;
    bool movido = false;
    for (std::size_t i = 0; i < tres.size(); ++i) {
      const fila_embarque& f = FILA_EMBARQUE[i];
      sprite_plus& s = *tres[i]->sprite;
      if (!empezado[i]) {
        if (W.getElapsedTime().asSeconds() < f.retraso) {
          ocupado = true;
          continue;
        }
        // empezado is set in the same body that turns usa_camino off, so after a cut the caller
        // can tell whose flag has to be turned on again.
        const bool sigue = keyframe(0, [&] {
          empezado[i] = true;
          s.usa_camino = false;
          s.muevo({f.x, f.y});
        });
        if (!sigue) return false;
      }
      if (!s.yendo_a_destino) continue;
      const sf::Vector2f antes = s.get_posicion();
      const int capa = static_cast<int>(s.pie_y());
      s.muevo_a_xy();
      if (static_cast<int>(s.pie_y()) != capa) a_la_capa_de_su_pie(*tres[i]);
      movido = movido || s.get_posicion() != antes;
      if (s.yendo_a_destino) {
        ocupado = true;
      } else {
        s.usa_camino = true;
        s.set_vista_frente();
      }
    }
    // One sound serves the three walkers: at most one in 420 ms, and none in a pass where nobody
    // moved. pie swaps the foot for the next one.
    if (movido && pisadas.getElapsedTime() >= sf::milliseconds(420)) {
      audio::reproduzco_pisada_campo(pie);
      pie = !pie;
      pisadas.restart();
    }
    tres[0]->sprite->set_vista();
    ESCENA.dibuja();
    tiempo::espera(DESCANSO);
    // Tested after drawing, so the last arrival is seen facing front before the walk ends.
    if (!ocupado) return true;
  }
}

// ---------------------------------------------------------------------------
// Ending.

// The look-up sheet's cell of character i (0..2) l seconds into looking up,
// mirrored when he stands right of the saucer.
sf::IntRect celda_mirada(int i, bool disfrazado, float l, bool a_la_derecha) {
  constexpr int W = 25, H = 54;
  // A cell lasts 0.13 s and the third stays: l = 0.2 gives 1, and from 0.26 on it is 2.
  const int r = std::min(static_cast<int>(l / 0.13f), 2);
  const int fila = (i == 0 && disfrazado) ? 3 * H : H * i;
  // A negative width mirrors the cell, and its left then has to be the cell's right edge: for r =
  // 1 the rectangle starts at 50 and runs back to 25.
  if (a_la_derecha) return {(r + 1) * W, fila, -W, H};
  return {W * r, fila, W, H};
}

// The saucer flies to its point; the three look up at it while it is in
// sight. False when cut short.
bool vuela(sprite_plus& ovni, sf::Vector2f hacia, bool miran) {
  ovni.muevo(hacia);
  const sf::Vector2f tam = VISTA_JUEGO.getSize();
  // The camera's rectangle is taken once, so the view must stay still during the flight.
  const sf::FloatRect camara(VISTA_JUEGO.getCenter() - tam / 2.f, tam);
  const std::array<jugador*, 3> tres = los_tres();
  float L = 0.f;
  RELOJ.restart();
  if (!keyframe(0, nullptr)) return false;
  while (ovni.yendo_a_destino) {
    if (!sigo()) return false;
    DELTA_TIME = paso_de_reloj();
    ovni.muevo_a_xy();
    if (miran && ovni.sprite.getGlobalBounds().intersects(camara)) {
      L += DELTA_TIME;
      for (int i = 0; i < 3; ++i) {
        // Each looks up 0.07 s after the one before. With L = 0.1 the first is at 0.1, the second
        // at 0.03, and the third has yet to start.
        const float l = L - 0.07f * static_cast<float>(i);
        if (l <= 0.f) continue;
        sf::Sprite& s = tres[i]->sprite->sprite;
        s.setTexture(texturas::mirada_ovni.textura_frente, false);
        s.setTextureRect(celda_mirada(i, tres[i]->disfrazado, l, s.getPosition().x > ovni.get_x()));
      }
    }
    ESCENA.dibuja();
  }
  return true;
}

// The looping is undone too, since final turned it on for a sound that ovni_rellano also plays.
void callo_ovni() {
  audio::sound_ovni.stop();
  audio::sound_ovni.setLoop(false);
}

// ---------------------------------------------------------------------------
// Mission report.

struct fila_boton_informe {
  boton_informe id;
  struct_textura const* textura;
  float x, y;
  pagina_mision lleva_a;
};

// In the order of boton_informe: the report builds its buttons by this index.
const fila_boton_informe BOTONES_INFORME[] = {
    {boton_informe::ficha_melonia, &texturas::mision_boton_ficha_melonia, 20.f, 120.f,
     pagina_mision::melonia},
    {boton_informe::ficha_pistacho, &texturas::mision_boton_ficha_pistacho, 164.f, 120.f,
     pagina_mision::pistacho},
    {boton_informe::ficha_rescatador, &texturas::mision_boton_ficha_rescatador, 20.f, 152.f,
     pagina_mision::bastolfo},
    {boton_informe::volver_juego, &texturas::mision_boton_volver_juego, 178.f, 152.f,
     pagina_mision::salir},
    {boton_informe::volver, &texturas::mision_boton_volver, 224.f, 173.f, pagina_mision::informe},
};

sf::Texture const& textura_de_pagina(pagina_mision p) {
  switch (p) {
    case pagina_mision::melonia:
      return texturas::mision_melonia.textura_frente;
    case pagina_mision::pistacho:
      return texturas::mision_pistacho.textura_frente;
    case pagina_mision::bastolfo:
      return texturas::mision_bastolfo.textura_frente;
    default:
      return texturas::mision_informe.textura_frente;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The rules, as plain functions.

std::vector<float> hago_sitio(std::vector<sf::FloatRect> const& cajas, float lo, float hi) {
  // Boxes are placed in the order given. The first stays; a later one that overlaps those placed
  // moves to the nearest free spot just beside one of them, with a gap of 2 px, inside lo to hi.
  std::vector<float> sitio(cajas.size(), 0.f);
  std::vector<sf::FloatRect> puestas;
  const auto choca = [&puestas](sf::FloatRect const& r) {
    return std::any_of(puestas.begin(), puestas.end(),
                       [&r](sf::FloatRect const& p) { return r.intersects(p); });
  };
  for (std::size_t i = 0; i < cajas.size(); ++i) {
    sf::FloatRect c = cajas[i];
    if (i > 0 && choca(c)) {
      float mejor = hi - lo + c.width;
      // Stays 0 when no spot fits, and the box is then left overlapping.
      float desplazamiento = 0.f;
      const std::vector<sf::FloatRect> otras = puestas;
      for (sf::FloatRect const& p : otras)
        for (const float izquierda : {p.left - c.width - 2.f, p.left + p.width + 2.f}) {
          // A placed box at 100 and a new one at 110, both 30 wide, give lefts of 68 and 132, so
          // shifts of -42 and 22; if both are free and in range, 22 wins. On a tie the first one
          // tried is kept.
          const float d = izquierda - c.left;
          sf::FloatRect movida = c;
          movida.left = izquierda;
          if (izquierda >= lo && izquierda + c.width <= hi && std::abs(d) < mejor &&
              !choca(movida)) {
            mejor = std::abs(d);
            desplazamiento = d;
          }
        }
      sitio[i] = desplazamiento;
      c.left += desplazamiento;
    }
    // Stored where it ends up, so that later boxes avoid the new place and not the old one.
    puestas.push_back(c);
  }
  return sitio;
}

// The zoom's strength at second p of the tune: 0 up to 3.8, rising until 6.2, held at 1 until 9,
// falling until 11.4 and 0 after it. At p = 7, a is 1.33 and b is -0.83, which gives 1.
float zoom_celebracion(float p) {
  const float a = (p - 3.8f) / 2.4f;
  const float b = (p - 9.f) / 2.4f;
  if (a < 0.f) return 0.f;
  if (a <= 1.f) return suave(a);
  if (b < 0.f) return 1.f;
  if (b <= 1.f) return 1.f - suave(b);
  return 0.f;
}

sf::View vista_con_zoom(sf::View const& guardada, float z, sf::Vector2f minimo,
                        sf::Vector2f maximo) {
  // The saved view is returned as it is, without the rounding and clamping below; written this
  // way, the test catches a NaN too.
  if (!(z > 0.f)) return guardada;
  sf::View v = guardada;
  const sf::Vector2f tam = guardada.getSize() * (1.f - 0.4f * z);
  const sf::Vector2f c0 = guardada.getCenter();
  // Keeps the view's edges inside lo to hi. Where the room is smaller than the view the limits
  // would cross, which std::clamp does not allow, so the middle is used: lo 0, hi 300 and a half
  // size of 200 give 150.
  const auto dentro = [](float c, float mitad, float lo, float hi) {
    if (lo + mitad > hi - mitad) return (lo + hi) / 2.f;
    return std::clamp(c, lo + mitad, hi - mitad);
  };
  const float cx = std::round(c0.x + z * (CENTRO_ZOOM.x - c0.x));
  const float cy = std::round(c0.y + z * (CENTRO_ZOOM.y - c0.y));
  v.setSize(tam);
  v.setCenter(dentro(cx, tam.x / 2.f, minimo.x, maximo.x),
              dentro(cy, tam.y / 2.f, minimo.y, maximo.y));
  return v;
}

std::vector<boton_informe> botones_de_pagina(pagina_mision p) {
  if (p == pagina_mision::informe)
    return {boton_informe::ficha_melonia, boton_informe::ficha_pistacho,
            boton_informe::ficha_rescatador, boton_informe::volver_juego};
  if (p == pagina_mision::salir) return {};
  return {boton_informe::volver};
}

pagina_mision destino_de_boton(boton_informe b) {
  for (const fila_boton_informe& f : BOTONES_INFORME)
    if (f.id == b) return f.lleva_a;
  return pagina_mision::informe;
}

// A click is a press and a release on the same button: pressing ficha_melonia and letting go over
// volver_juego changes nothing. True means the page changed, and the caller's list of shown
// buttons is then out of date.
bool informe_mision::procesa(evento_informe e, boton_informe bajo) {
  const pagina_mision antes = pagina;
  switch (e) {
    case evento_informe::pulsa:
      pulsado = bajo;
      break;
    case evento_informe::suelta:
      if (pulsado != boton_informe::ninguno && pulsado == bajo) pagina = destino_de_boton(bajo);
      pulsado = boton_informe::ninguno;
      break;
    case evento_informe::pierde_foco:
      pulsado = boton_informe::ninguno;
      break;
  }
  return pagina != antes;
}

// Right to left as d goes from 0 to 1, starting and ending with the saucer just out of view: a =
// 500, w = 400 and f = 80 take its centre from 740 to 260. It rises from 888 to 863 meanwhile, and
// the max holds it there past d = 1.
sf::Vector2f ovni_rellano_en(float d, float a, float w, float f) {
  const float inicio = a + (w + f) / 2.f;
  const float fin = a - (w + f) / 2.f;
  return {std::round(inicio + (fin - inicio) * d), std::max(std::round(888.f - 25.f * d), 863.f)};
}

// ---------------------------------------------------------------------------
// The scenes.

bool aviso_embarque() {
  marco m;
  const std::array<jugador*, 3> tres = los_tres();
  std::vector<sf::FloatRect> cajas;
  std::array<sf::Vector2f, 3> desde;
  for (std::size_t i = 0; i < tres.size(); ++i) {
    a_la_capa_de_su_pie(*tres[i]);
    cajas.push_back(tres[i]->sprite->sprite.getGlobalBounds());
    desde[i] = tres[i]->sprite->get_posicion();
  }
  tres[0]->sprite->set_vista();
  // celebro moves the camera, so this copy is put back before the walk and on both early exits.
  const sf::View guardada = VISTA_JUEGO;

  // Room to step aside in: what the camera shows, or the whole room when
  // somebody already stands partly out of sight.
  const float izquierda = guardada.getCenter().x - guardada.getSize().x / 2.f;
  float lo = izquierda;
  float hi = izquierda + guardada.getSize().x;
  for (sf::FloatRect const& c : cajas)
    if (c.left < lo || c.left + c.width > hi) {
      lo = LIMITE_MINIMO_X;
      hi = LIMITE_MAX_X;
      break;
    }
  const std::vector<float> sitio = hago_sitio(cajas, lo, hi);

  if (!celebro(tres, desde, sitio, guardada)) {
    pon_vista(guardada);
    audio::sound_celebracion.stop();
    return false;
  }
  std::array<bool, 3> empezado{};
  // The && order matters: the walk starts with the camera back in place, and not at all when this
  // keyframe is cut short.
  const bool a_bordo = keyframe(0,
                                [&] {
                                  pon_vista(guardada);
                                  audio::ajusto_volumen_grillos(0.7f);
                                }) &&
                       embarco(tres, empezado);
  if (!a_bordo) {
    pon_vista(guardada);
    audio::sound_celebracion.stop();
    // A figure stopped on its way has usa_camino still off; embarco would have turned it on at
    // arrival.
    for (std::size_t i = 0; i < tres.size(); ++i)
      if (empezado[i]) tres[i]->sprite->usa_camino = true;
    return false;
  }
  RELOJ.restart();
  return true;
}

// The saucer comes in, throws its beam and leaves the way it came. The looped sound is started
// here, so each way out of the flight has to go through callo_ovni.
void final() {
  marco m;
  audio::ajusto_volumen_grillos(0.4f);
  audio::sound_ovni.setLoop(true);
  audio::reproduzco_efecto(audio::sound_ovni);

  sprite_plus ovni(texturas::ovni);
  ovni.set_origen_pie();
  ovni.set_posicion(453.f, 995.f);
  ovni.modo_animacion = tipo_animacion::continua;
  ovni.tiempo_frame = 0.075f;
  ovni.velocidad = 100.f;
  ovni.usa_camino = false;
  {
    en_escena dentro(ovni, 20100);
    if (!vuela(ovni, {599.f, 1050.f}, true)) return callo_ovni();
    if (WINDOW.isOpen() && !emite_haz_de_luz(ovni, uso_haz::final)) {
      callo_ovni();
      audio::sound_explosion.stop();
      return;
    }
    // Nobody looks up this time: the beam has hidden the three.
    if (!vuela(ovni, {453.f, 995.f}, false)) return callo_ovni();
    callo_ovni();
  }
  if (!WINDOW.isOpen()) return;
  redibujo r;
  r.descanso = DESCANSO;
  r.dibuja_primero = true;
  if (!keyframe(1000, nullptr, r)) return;
  audio::actualizo();
  RELOJ.restart();
}

void muestra_informe_mision() {
  marco m;
  cronometro* crono = crono_juego::crono;
  // Remembered so that a stopwatch that was paused before the report is still paused after it.
  const bool ya_pausado = crono != nullptr && crono->pausado;
  if (crono != nullptr) crono->pauso();
  audio::musica_1->pause();
  mensajes::elimino_mensaje_flotante();

  std::vector<std::unique_ptr<boton>> botones;
  for (const fila_boton_informe& f : BOTONES_INFORME) {
    auto b = std::make_unique<boton>(*f.textura);
    b->set_origen_0();
    b->set_posicion(f.x, f.y);
    botones.push_back(std::move(b));
  }
  const auto boton_de = [&botones](boton_informe b) -> boton& {
    return *botones.at(static_cast<std::size_t>(b));
  };

  informe_mision informe;
  std::optional<pagina_mision> dibujada;
  RELOJ.restart();
  if (keyframe(0, nullptr)) {
    while (puedo_seguir() && informe.pagina != pagina_mision::salir) {
      DELTA_TIME = RELOJ.restart().asSeconds();
      const std::vector<boton_informe> mostrados = botones_de_pagina(informe.pagina);
      WINDOW.setView(VISTA_INTERFAZ);
      WINDOW.clear(sf::Color::Black);
      WINDOW.draw(sf::Sprite(textura_de_pagina(informe.pagina)));
      for (boton_informe b : mostrados) {
        boton_de(b).run();
        boton_de(b).dibuja();
      }
      ESCENA.muestra();
      // dibujada is empty on the first pass, so the sound plays for the first page as well as
      // after each change.
      if (dibujada != informe.pagina) audio::reproduzco_efecto(audio::sound_terminal);
      // Once the report is up, where a longer pass shows nothing, the
      // flashlight's shaders are made ready for the dark rooms ahead, the
      // television effect for the first door, and every kind of picture for
      // the rooms behind it.
      if (!dibujada) {
        shaders::compilo();
        transicion_tv::preparo();
        preparo_cada_clase_de_imagen();
      }
      dibujada = informe.pagina;

      const auto bajo = [&](int x, int y) {
        for (boton_informe b : mostrados)
          if (boton_de(b).contiene_pixel({x, y})) return b;
        return boton_informe::ninguno;
      };
      const auto izquierdo = [](sf::Event const& e) {
        return e.mouseButton.button == sf::Mouse::Left;
      };
      // A page change leaves the other events for the next pass.
      bool cambia = false;
      sf::Event e;
      while (!cambia && leo_evento_ventana(e)) {
        if (e.type == sf::Event::Closed)
          solicita_salida();
        else if (e.type == sf::Event::LostFocus)
          cambia = informe.procesa(evento_informe::pierde_foco, boton_informe::ninguno);
        else if (e.type == sf::Event::MouseButtonPressed && izquierdo(e))
          cambia = informe.procesa(evento_informe::pulsa, bajo(e.mouseButton.x, e.mouseButton.y));
        else if (e.type == sf::Event::MouseButtonReleased && izquierdo(e))
          cambia = informe.procesa(evento_informe::suelta, bajo(e.mouseButton.x, e.mouseButton.y));
      }
      if (!SALIDA_SOLICITADA) tiempo::espera(sf::milliseconds(16));
    }
  }
  // Clears the shared input flags, so that a click or arrow key from before or during the report
  // does not act once it closes.
  SUELTO_BOTON_IZDO = CLIC_IZDO = false;
  TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
  // Resumes just what was paused above, and not when the window has been closed.
  if (!ya_pausado && crono != nullptr && WINDOW.isOpen()) crono->continuo();
}

void ovni_rellano() {
  marco m;
  sprite_plus ovni(texturas::ovni);
  ovni.set_origen_centro();
  ovni.modo_animacion = tipo_animacion::continua;
  ovni.tiempo_frame = 0.075f;
  en_escena dentro(ovni, 9998);
  audio::sound_ovni.setLoop(false);
  audio::reproduzco_efecto(audio::sound_ovni);
  const float a = VISTA_JUEGO.getCenter().x;
  const float w = VISTA_JUEGO.getSize().x;
  const float f = ovni.tamano_frame.x;
  reloj cuenta;
  RELOJ.restart();
  if (keyframe(0, nullptr)) {
    while (sigo()) {
      // Share of a two-second crossing: 0.25 after half a second. It comes from the elapsed time,
      // so slow passes make the saucer jump further instead of arriving late.
      const float d = cuenta.getElapsedTime().asSeconds() / 2.f;
      if (d >= 1.f) break;
      DELTA_TIME = RELOJ.restart().asSeconds();
      ovni.set_posicion(ovni_rellano_en(d, a, w, f));
      ovni.run();
      ESCENA.dibuja();
    }
  }
  audio::sound_ovni.stop();
}

}  // namespace animacion
