// The guards and the cat: the idle scenes the guards play on their posts,
// what they say when spoken to, and the cat behind the grilles that eats the
// sardines laid on the push-button.
#include <algorithm>
#include <cmath>

#include "animaciones/animacion.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/puertas.h"
#include "mundo/pulsadores.h"

namespace jugadores {

float avanza_ciclo(float t, float dt, float periodo) {
  return std::fmod(t + dt, periodo);
}

std::optional<trozo_pensamiento> pensamiento_jefe(float t) {
  // Two halves of the cycle: the bubble grows from its bottom and holds its
  // full frame, 0 in the first half and 1 in the second; before growing in the
  // second half the guard's eyes blink in it (frames 2, 3, 2).
  constexpr float MITAD = CICLO_JEFE / 2.f;
  const bool segunda = t >= MITAD;
  const float c = segunda ? t - MITAD : t;
  if (c < 0.55f) {
    if (!segunda) return std::nullopt;
    const float d = c - 0.15f;
    if (d < 0.f || d >= 0.2f) return std::nullopt;
    return trozo_pensamiento{d >= 0.05f && d < 0.15f ? 3 : 2, 0};
  }
  if (c < 0.85f) return trozo_pensamiento{0, 34};
  if (c < 1.15f) return trozo_pensamiento{0, 27};
  return trozo_pensamiento{segunda ? 1 : 0, 0};
}

std::optional<gesto_tv> gesto_soldado_tv(float t) {
  if (t < 0.35f) return std::nullopt;
  const int k = std::min(static_cast<int>((t - 0.35f) / 0.18f), 8);
  return gesto_tv{BOCAS_SOLDADO_TV[k], k / 3};
}

std::optional<int> trago_sediento(float t) {
  if (t < 1.8f) return std::nullopt;
  return std::min(static_cast<int>((t - 1.8f) * 8.f / 0.48f), 7);
}

int bocado_gato(float t) {
  const int n = static_cast<int>(std::size(SECUENCIA_GATO));
  return SECUENCIA_GATO[static_cast<int>(t / 0.1f) % n];
}

sf::Vector2f punto_sardinas(const sprite_plus& lata, const sprite_plus& boton) {
  return lata.get_posicion_centro_de(&boton) + sf::Vector2f(-5.f, -5.f);
}

sf::Vector2f punto_apartado(sf::FloatRect b, int n) {
  return {b.left - 24.f - 36.f * static_cast<float>(n), b.top + b.height - 3.f};
}

sf::Vector2f punto_para_dejar_sardinas(sf::FloatRect b) {
  return {b.left + b.width + 10.f, b.top + b.height - 3.f};
}

}  // namespace jugadores

namespace {

// Frame sizes of the overlays' sheets.
constexpr int ALTO_PENSAMIENTO = 42;
constexpr int ANCHO_BOCADILLO_TV = 59, ALTO_BOCADILLO_TV = 25;
constexpr int ANCHO_BOCADO = 30, ALTO_BOCADO = 20;
// Where the overlays go.
const sf::Vector2f PENSAMIENTO_SOBRE_MARCO(-47.f, -28.f);
const sf::IntRect BOCA_EN_MARCO(8, 14, 9, 4);
const sf::Vector2f BOCADILLO_TV_SOBRE_PIE(-19.f, -80.f);
const sf::Vector2f BOCADO_SOBRE_GATO(-3.f, -2.f);
// In the eating sheet: the sardines lying alone, and the few of them the
// character carries down to the floor.
constexpr int X_SARDINAS = 180;
const sf::IntRect SARDINAS_EN_MANO(191, 12, 12, 8);
const sf::Vector2f SARDINAS_EN_MANO_SOBRE_PUNTO(8.f, 10.f);
// The cat walks to the sardines, and dozes through its strip otherwise.
constexpr float TIEMPO_FRAME_GATO_COMIENDO = 0.05f;
constexpr float TIEMPO_FRAME_GATO = 1.f;

articulo* lata_abierta() {
  const auto it = articulos::map_articulos.find(id_articulo::lata_sardinas_abierta);
  return it == articulos::map_articulos.end() ? nullptr : it->second;
}

// A piece of a sheet drawn with a figure's own transform, so it lands at the
// same place of the figure's frame.
void dibuja_sobre(const sprite_plus& figura, sf::Texture const& t, sf::IntRect trozo,
                  sf::Vector2f en_marco) {
  sf::Sprite s = figura.sprite;
  s.setTexture(t);
  s.setTextureRect(trozo);
  s.setOrigin(figura.sprite.getOrigin() - en_marco);
  WINDOW.draw(s);
}

// A guard with an idle scene on his post: while he stands exactly there, in
// the view on screen and shown, the scene's clock runs and its overlay is
// drawn over him; anywhere else it is back at its start.
class vigilante_en_puesto : public jugador {
 public:
  vigilante_en_puesto(id_jugador id, struct_textura const& t, float periodo)
      : jugador(id, t), periodo_(periodo) {}

  void run() override {
    jugador::run();
    tiempo = en_escena() ? jugadores::avanza_ciclo(tiempo, DELTA_TIME, periodo_) : 0.f;
  }
  void dibuja() override {
    jugador::dibuja();
    if (en_escena()) dibuja_escena();
  }

  float tiempo = 0.f;

 protected:
  // The scene plays at all (the television guard's only with the set off).
  virtual bool escena_posible() const { return true; }
  virtual void dibuja_escena() const = 0;

 private:
  bool en_escena() const {
    return visible && sprite->visible && vista == vistas::actual && !sprite->yendo_a_destino &&
           sprite->get_posicion() == jugadores::fila_de(id).posicion.vector() && escena_posible();
  }
  float periodo_;
};

// The boss at the PC thinks in a bubble.
class vigilante_pc : public vigilante_en_puesto {
 public:
  vigilante_pc(id_jugador id, struct_textura const& t)
      : vigilante_en_puesto(id, t, jugadores::CICLO_JEFE) {}

 private:
  void dibuja_escena() const override {
    const auto trozo = jugadores::pensamiento_jefe(tiempo);
    if (!trozo) return;
    struct_textura const& burbuja = texturas::pensamiento_solitario;
    const int w = static_cast<int>(burbuja.tamano_frame.x);
    sf::Sprite s(burbuja.textura_frente,
                 sf::IntRect(trozo->frame * w, trozo->fila, w, ALTO_PENSAMIENTO - trozo->fila));
    const sf::FloatRect marco = sprite->sprite.getGlobalBounds();
    s.setPosition(sf::Vector2f(marco.left, marco.top) + PENSAMIENTO_SOBRE_MARCO +
                  sf::Vector2f(0.f, static_cast<float>(trozo->fila)));
    WINDOW.draw(s);
  }
};

// The television guard grumbles at the broken set.
class vigilante_tv : public vigilante_en_puesto {
 public:
  vigilante_tv(id_jugador id, struct_textura const& t)
      : vigilante_en_puesto(id, t, jugadores::CICLO_SOLDADO_TV) {}

 private:
  bool escena_posible() const override {
    const auto it = articulos::map_articulos.find(id_articulo::tv);
    return it == articulos::map_articulos.end() || !it->second->activo;
  }
  void dibuja_escena() const override {
    const auto gesto = jugadores::gesto_soldado_tv(tiempo);
    if (!gesto) return;
    struct_textura const& enfadado = texturas::soldado_tv_enfadado;
    const int w = static_cast<int>(enfadado.tamano_frame.x);
    sf::IntRect boca = BOCA_EN_MARCO;
    boca.left += gesto->boca * w;
    dibuja_sobre(*sprite, enfadado.textura_frente, boca,
                 sf::Vector2f(static_cast<float>(BOCA_EN_MARCO.left),
                              static_cast<float>(BOCA_EN_MARCO.top)));
    sf::Sprite bocadillo(texturas::bocadillo_soldado_tv.textura_frente,
                         sf::IntRect(gesto->bocadillo * ANCHO_BOCADILLO_TV, 0, ANCHO_BOCADILLO_TV,
                                     ALTO_BOCADILLO_TV));
    bocadillo.setPosition(sprite->get_posicion() + BOCADILLO_TV_SOBRE_PIE);
    WINDOW.draw(bocadillo);
  }
};

// The thirsty guard by the code door licks his lips.
class vigilante_sediento : public vigilante_en_puesto {
 public:
  vigilante_sediento(id_jugador id, struct_textura const& t)
      : vigilante_en_puesto(id, t, jugadores::CICLO_SEDIENTO) {}

 private:
  void dibuja_escena() const override {
    const auto frame = jugadores::trago_sediento(tiempo);
    if (!frame) return;
    struct_textura const& sed = texturas::soldado_sed;
    const int w = static_cast<int>(sed.tamano_frame.x);
    const int h = static_cast<int>(sed.tamano_frame.y);
    dibuja_sobre(*sprite, sed.textura_frente, sf::IntRect(*frame * w, 0, w, h), {0.f, 0.f});
  }
};

// The cat behind the grilles. Fed with the open tin, it walks to the
// sardines laid on the push-button and eats there, keeping it pressed.
class gato_del_pulsador : public jugador {
 public:
  gato_del_pulsador(id_jugador id, struct_textura const& t)
      : jugador(id, t), lata(lata_abierta()) {}

  void run() override {
    jugador::run();
    if (comiendo() && vistas::en_pantalla(vista))
      tiempo = jugadores::avanza_ciclo(tiempo, DELTA_TIME, jugadores::CICLO_GATO);
  }

  void dibuja() override {
    if (comiendo()) {
      if (sprite->visible && vistas::en_pantalla(vista))
        dibuja_bocado(jugadores::bocado_gato(tiempo), sprite->get_posicion());
      return;
    }
    if (sardinas_puestas && vistas::en_pantalla(id_vista::pulsador))
      dibuja_bocado(X_SARDINAS / ANCHO_BOCADO, punto_sardinas);
    jugador::dibuja();
  }

  // Lays the tin out for the cat, with the walks and the put-down, or at once
  // when a loaded game had it laid out already. False: everything put back.
  bool pongo_sardinas(bool con_animacion) {
    if (lata == nullptr) return false;
    const pulsador* boton = pulsadores::map_pulsadores.at(id_pulsador::rejas);
    lata->sprite->set_escala(0.5f);
    punto_sardinas = jugadores::punto_sardinas(*lata->sprite, *boton->sprite);
    if (con_animacion && !llevo_sardinas(*boton)) {
      vuelve_a_su_sitio();
      lata->set_es_visible(true);
      return false;
    }
    come();
    return true;
  }

  // Back at its corner, without sardines.
  void vuelve_a_su_sitio() {
    sardinas_puestas = false;
    tiempo = 0.f;
    jugadores::gato_a_su_sitio(*this);
  }

  articulo* lata;
  sf::Vector2f punto_sardinas;
  bool sardinas_puestas = false;
  float tiempo = 0.f;  // place in the eating cycle

 private:
  bool comiendo() const { return lata != nullptr && lata->usado; }

  void dibuja_bocado(int frame, sf::Vector2f donde) const {
    sf::Sprite s(texturas::gato_comiendo,
                 sf::IntRect(frame * ANCHO_BOCADO, 0, ANCHO_BOCADO, ALTO_BOCADO));
    s.setPosition(donde + BOCADO_SOBRE_GATO);
    WINDOW.draw(s);
  }

  // The characters standing on the button step aside, the active one lays
  // the sardines down, and the cat walks to them. False when any of it did
  // not complete.
  bool llevo_sardinas(const pulsador& boton) {
    lata->arrastrando = false;
    lata->set_es_visible(false);
    sf::Sprite sardinas(texturas::gato_comiendo, SARDINAS_EN_MANO);
    sardinas.setPosition(punto_sardinas + SARDINAS_EN_MANO_SOBRE_PUNTO);
    const sf::FloatRect b = boton.sprite->sprite.getGlobalBounds();
    jugador* activo = jugadores::jugador_activo();
    if (activo == nullptr) return false;

    int apartados = 0;
    for (id_jugador id : {id_jugador::bastolfo, id_jugador::melonia, id_jugador::pistacho}) {
      jugador* j = jugadores::map_jugadores.at(id);
      if (j == activo || j->vista != vista || !boton.esta_encima(j->sprite)) continue;
      if (!j->acerco_para_interactuar(vista, jugadores::punto_apartado(b, apartados),
                                      vista_sprite::derecha))
        return false;
      ++apartados;
    }
    if (!activo->acerco_para_interactuar(vista, jugadores::punto_para_dejar_sardinas(b),
                                         vista_sprite::izquierda))
      return false;

    sardinas_puestas = animacion::dejo_sardinas(*activo, sardinas);
    sprite->modo_animacion = tipo_animacion::ninguna;
    sprite->tiempo_frame = TIEMPO_FRAME_GATO_COMIENDO;
    return sardinas_puestas && ir_a(punto_sardinas, 5.f);
  }

  // The cat eats on the button; the tin is laid out for good.
  void come() {
    sardinas_puestas = false;
    tiempo = 0.f;
    sprite->yendo_a_destino = false;
    sprite->parar(true);
    sprite->set_posicion(punto_sardinas);
    sprite->set_vista_frente();
    sprite->modo_animacion = tipo_animacion::ninguna;
    lata->en_mochila = false;
    lata->arrastrando = false;
    lata->usado = true;
    lata->recogible = false;
    lata->set_interfaz(false);
    lata->set_es_visible(false);
    ESCENA.elimina(lata);
  }
};

gato_del_pulsador* el_gato() {
  const auto it = jugadores::map_jugadores.find(id_jugador::gato);
  if (it == jugadores::map_jugadores.end()) return nullptr;
  return dynamic_cast<gato_del_pulsador*>(it->second);
}

// The guard seated on the toilet offers to be spoken to.
class vigilante_sentado_en_vater : public sprite_plus {
 public:
  using sprite_plus::sprite_plus;
  void run() override {
    sprite_plus::run();
    if (ARRASTRANDO_SPRITE || !vistas::en_pantalla(id_vista::wc)) return;
    const jugador* j = jugadores::jugador_activo();
    if (j == nullptr || j->vista != id_vista::wc || !raton_encima()) return;
    mensajes::muestro_mensaje_flotante(id_mensaje::msj_hablar);
  }
};

// The active character walks up to the guard, dx to his side, facing him;
// the guard turns to him and says his line.
bool hablo_con_vigilante(id_jugador id, float dx, id_mensaje linea) {
  jugador* v = jugadores::map_jugadores.at(id);
  if (!v->sprite->visible) return true;
  jugador* activo = jugadores::jugador_activo();
  const sf::Vector2f punto = v->sprite->get_posicion() + sf::Vector2f(dx, 0.f);
  if (activo == nullptr ||
      !activo->acerco_para_interactuar(v->vista, punto,
                                       dx > 0.f ? vista_sprite::izquierda : vista_sprite::derecha))
    return true;
  if (!animacion::vigilante_se_vuelve(*v, dx > 0.f)) return true;
  mensajes::muestro(linea);
  return true;
}

}  // namespace

namespace jugadores {

jugador* nueva_figura(id_jugador id) {
  struct_textura const& t = textura_de(id);
  switch (id) {
    case id_jugador::soldado_pc:
      return new vigilante_pc(id, t);
    case id_jugador::soldado_tv:
      return new vigilante_tv(id, t);
    case id_jugador::soldado_water:
      return new vigilante_sediento(id, t);
    case id_jugador::gato:
      return new gato_del_pulsador(id, t);
    default:
      return new jugador(id, t);
  }
}

sprite_plus* nuevo_vigilante_en_vater(struct_textura const& t) {
  return new vigilante_sentado_en_vater(t);
}

void gato_a_su_sitio(jugador& gato) {
  sprite_plus& s = *gato.sprite;
  s.set_origen_0();
  s.yendo_a_destino = false;
  s.parar(true);
  s.set_posicion(fila_de(id_jugador::gato).posicion.vector());
  s.set_vista_frente();
  s.modo_animacion = tipo_animacion::continua;
  s.tiempo_frame = TIEMPO_FRAME_GATO;
}

bool clic_vigilante(id_jugador id) {
  for (const fila_vigilante& v : VIGILANTES)
    if (v.id == id) return hablo_con_vigilante(v.id, v.dx, static_cast<id_mensaje>(v.mensaje));
  return false;
}

bool clic_gato_wilson() {
  const articulo* lata = lata_abierta();
  if (lata != nullptr && lata->usado) {
    mensajes::elimino_mensaje_flotante();
    return true;
  }
  mensajes::muestro(id_mensaje::msj_gato_hambriento);
  if (jugador* j = jugador_activo()) j->sprite->yendo_a_destino = false;
  puertas::olvido_cruces();
  return true;
}

bool coloco_sardinas_para_wilson() {
  gato_del_pulsador* g = el_gato();
  return g != nullptr && g->pongo_sardinas(true);
}

void restauro_wilson(bool sardinas_puestas, bool sonido) {
  if (gato_del_pulsador* g = el_gato()) {
    if (sardinas_puestas)
      g->pongo_sardinas(false);
    else
      g->vuelve_a_su_sitio();
  }
  pulsador* boton = pulsadores::map_pulsadores.at(id_pulsador::rejas);
  boton->check_pulsaciones();
  boton->check_apertura_puerta(sonido);
}

}  // namespace jugadores
