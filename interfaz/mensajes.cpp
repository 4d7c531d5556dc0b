#include "interfaz/mensajes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/espera.h"
#include "interfaz/peticiones.h"
#include "motor/globales.h"
#include "motor/imagen_diferida.h"
#include "motor/imagen_png.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/ventana_windows.h"
#include "motor/video.h"

// ---------------------------------------------------------------------------
// Rules

namespace mensajes {

sf::IntRect cuadro_epilogo(tira_epilogo const& tira, long long ms) {
  const long long f = (ms / tira.periodo_ms) % EPILOGO_CUADROS;
  const int cuadro = static_cast<int>(f);
  return {tira.x0 + (cuadro % EPILOGO_COLUMNAS) * EPILOGO_CELDA_ANCHO,
          (cuadro / EPILOGO_COLUMNAS) * EPILOGO_CELDA_ALTO, tira.ancho, EPILOGO_CELDA_ALTO};
}

sf::Vector2i cuadro_tecleo(long long us) {
  const int k = static_cast<int>((us / 100000) % 100);
  if (k <= 6) return {0, 0};
  if (k <= 45) {
    const int d = k - 6;
    return {TECLEO_CUADRO_ANCHO * (d % TECLEO_COLUMNAS),
            TECLEO_CUADRO_ALTO * (d / TECLEO_COLUMNAS)};
  }
  return {k % 10 <= 6 ? 375 : 450, 205};
}

sf::Image imagen_con_contorno(sf::Image const& fuente, sf::IntRect r) {
  sf::Image nueva;
  nueva.create(static_cast<unsigned>(r.width + 2), static_cast<unsigned>(r.height + 2),
               sf::Color::Transparent);
  const sf::Color negro(0, 0, 0, 255);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const sf::Color c =
          fuente.getPixel(static_cast<unsigned>(r.left + x), static_cast<unsigned>(r.top + y));
      if (c.a == 0 || (c.r == 0 && c.g == 0 && c.b == 0)) continue;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
          nueva.setPixel(static_cast<unsigned>(x + dx), static_cast<unsigned>(y + dy), negro);
    }
  }
  if (r.width > 0 && r.height > 0) nueva.copy(fuente, 1, 1, r, true);
  return nueva;
}

sf::Vector2f posicion_flotante(sf::Vector2f raton, sf::Vector2f tam, sf::Vector2f centro_vista,
                               sf::Vector2f tam_vista) {
  constexpr float MARGEN = 2.f;
  const sf::Vector2f esquina = raton + sf::Vector2f(7.f, 8.f);
  const sf::Vector2f minimo = centro_vista - tam_vista / 2.f;
  const sf::Vector2f maximo = centro_vista + tam_vista / 2.f;
  auto ajusta = [](float v, float desde, float hasta, float largo) {
    return std::min(std::max(v, desde + MARGEN), std::max(hasta - MARGEN - largo, desde + MARGEN));
  };
  return {ajusta(esquina.x, minimo.x, maximo.x, tam.x),
          ajusta(esquina.y, minimo.y, maximo.y, tam.y)};
}

disposicion_si_no dispongo_si_no(sf::Vector2f c, sf::Vector2f m, sf::Vector2f si, sf::Vector2f no) {
  constexpr float BAJO_MENSAJE = 8.f;
  constexpr float ENTRE_BOTONES = 16.f;
  const float g = std::max(si.y, no.y);
  const float arriba = std::floor(c.y - (m.y + BAJO_MENSAJE + g) / 2.f);
  const float izquierda = std::floor(c.x - (si.x + ENTRE_BOTONES + no.x) / 2.f);
  const float fila = arriba + m.y + BAJO_MENSAJE;
  return {{std::floor(c.x - m.x / 2.f), arriba},
          {izquierda, fila + std::floor((g - si.y) / 2.f)},
          {izquierda + si.x + ENTRE_BOTONES, fila + std::floor((g - no.y) / 2.f)}};
}

}  // namespace mensajes

// ---------------------------------------------------------------------------
// The message drawables

mensaje::mensaje(struct_textura const& t) : sprite(new sprite_plus(t)) {
  sprite->en_vista_interfaz = true;
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
  cambio_de_capa_pendiente = false;
  run_suspendido = false;
}

mensaje::~mensaje() {
  delete sprite;
}

void mensaje::dibuja() {
  if (en_vista_interfaz || !textura_flotante) {
    sprite->dibuja();
    return;
  }
  if (!sprite->visible) return;
  sf::Sprite copia = sprite->sprite;
  copia.setTexture(*textura_flotante, true);
  copia.setOrigin(sprite->sprite.getOrigin() + sf::Vector2f(1.f, 1.f));
  WINDOW.draw(copia);
}

void mensaje::run() {}

void mensaje::set_centro() {
  sprite->set_centro();
}

void mensaje::set_posicion_raton() {
  prepara_textura_flotante();
  en_vista_interfaz = false;
  sprite->set_origen_0();
  const sf::FloatRect b = sprite->sprite.getGlobalBounds();
  sprite->set_posicion(mensajes::posicion_flotante(raton::coordenadas(), {b.width, b.height},
                                                   VISTA_JUEGO.getCenter(), VISTA_JUEGO.getSize()));
}

void mensaje::prepara_textura_flotante() {
  if (textura_flotante) return;
  sf::Image fuente;
  if (const sf::Texture* t = sprite->sprite.getTexture()) fuente = t->copyToImage();
  sf::IntRect r = sprite->sprite.getTextureRect();
  const sf::Vector2u tam = fuente.getSize();
  // An empty picture (its file missing) has nothing to outline.
  if (tam.x == 0 || tam.y == 0) r = sf::IntRect(0, 0, 0, 0);
  sf::Texture t;
  if (!t.loadFromImage(mensajes::imagen_con_contorno(fuente, r)))
    throw std::runtime_error("No se pudo crear la textura del mensaje flotante");
  textura_flotante = std::move(t);
}

void mensaje::set_origen_0() {
  sprite->set_origen_0();
}

void mensaje::set_posicion(float x, float y) {
  sprite->set_posicion(x, y);
}

void mensaje::set_es_visible(bool b) {
  sprite->visible = b;
}

namespace {

// Reads one of the animated sheets, which must have its exact size.
void carga_hoja(sf::Texture& hoja, const char* archivo, int ancho, int alto, const char* error) {
  if (!recursos::carga(hoja, archivo) ||
      hoja.getSize() != sf::Vector2u(static_cast<unsigned>(ancho), static_cast<unsigned>(alto)))
    throw std::runtime_error(error);
}

// The epilogue: two strips of gestures over the picture's middle band. Its
// sheet is the largest picture of the game (14 MiB as a texture) and shows
// only at the very end: it is kept for its first use. Its size is checked at
// start, from its file's header, and its file's bytes are kept. While the
// mission's end report, which the epilogue follows, is up, a thread of its own
// decodes it a band at a time and each frame of the report uploads the bands
// decoded by then: no whole decoded copy of it is held beside its texture, at
// the game's peak of memory. Where no thread can be had it is decoded on the
// report, and at the latest when the epilogue shows. When it cannot be made
// the epilogue shows its picture without the gestures.
class mensaje_epilogo : public mensaje {
 public:
  mensaje_epilogo() : mensaje(texturas::final_vida_cotidiana) {
    const auto bytes = recursos::textura(mensajes::HOJA_EPILOGO);
    const unsigned lado = imagen_png::lado_maximo();
    if (imagen_png::tamano(bytes) != TAMANO_HOJA || TAMANO_HOJA.x > lado || TAMANO_HOJA.y > lado)
      throw std::runtime_error(ERROR_HOJA);
    diferida.guardo({imagen_diferida::archivo(bytes.begin(), bytes.end())});
  }

  void dibuja() override {
    mensaje::dibuja();
    // Without its sheet, the picture alone.
    if (!sprite->visible || hoja.getSize().x == 0) return;
    const long long ms = reloj.getElapsedTime().asMicroseconds() / 1000;
    for (const mensajes::tira_epilogo& tira : mensajes::TIRAS_EPILOGO) {
      sf::Sprite s(hoja, mensajes::cuadro_epilogo(tira, ms));
      s.setPosition(static_cast<float>(tira.x0), static_cast<float>(mensajes::EPILOGO_Y));
      WINDOW.draw(s, sprite->sprite.getTransform());
    }
  }

  void set_centro() override {
    diferida.hago_textura();
    mensaje::set_centro();
    reloj.restart();
  }

  imagen_diferida& hoja_diferida() { return diferida; }

  // The report is up: the sheet starts decoding beside it. What the
  // allocator holds free goes back first: the game's peak of memory is here,
  // with the sheet.
  void empiezo_la_hoja() {
    DEVUELVO_LO_LIBRE();
    diferida.anticipo_por_bandas();
  }
  // A frame of the report: the bands decoded by then go up.
  void sigo_con_la_hoja() { diferida.subo_lo_decodificado(); }
  // The report is let go: it stays up, a frame for each band as it comes,
  // until the sheet is made (a click meanwhile waits its turn). Where nothing
  // was decoded ahead, or the decoding could not make it, it is made here,
  // which says why not.
  void acabo_la_hoja() {
    while (diferida.anticipada() && !diferida.subo_lo_decodificado(true)) ESCENA.dibuja();
    diferida.hago_textura();
  }

 private:
  static constexpr const char* ERROR_HOJA = "No se pudo cargar la animación del epílogo";
  static inline const sf::Vector2u TAMANO_HOJA{mensajes::EPILOGO_ANCHO, mensajes::EPILOGO_ALTO};

  sf::Texture hoja;
  imagen_diferida diferida{hoja, TAMANO_HOJA, ERROR_HOJA};
  ::reloj reloj;
};

// The developer's hole: a figure typing at his desk.
class mensaje_tecleo_desarrollador : public mensaje {
 public:
  mensaje_tecleo_desarrollador() : mensaje(texturas::msj_comentario_agujero_desarrollador) {
    carga_hoja(hoja, mensajes::HOJA_TECLEO, mensajes::TECLEO_ANCHO, mensajes::TECLEO_ALTO,
               "No se pudo cargar la animación del agujero");
    sprite_tecleo.setTexture(hoja);
    sprite_tecleo.setPosition(static_cast<float>(mensajes::TECLEO_X),
                              static_cast<float>(mensajes::TECLEO_Y));
  }

  void dibuja() override {
    mensaje::dibuja();
    if (!sprite->visible) return;
    const sf::Vector2i esquina = mensajes::cuadro_tecleo(reloj.getElapsedTime().asMicroseconds());
    sprite_tecleo.setTextureRect(sf::IntRect(esquina.x, esquina.y, mensajes::TECLEO_CUADRO_ANCHO,
                                             mensajes::TECLEO_CUADRO_ALTO));
    WINDOW.draw(sprite_tecleo, sprite->sprite.getTransform());
  }

  void set_centro() override {
    mensaje::set_centro();
    reloj.restart();
  }

  sf::Texture hoja;
  sf::Sprite sprite_tecleo;
  ::reloj reloj;
};

}  // namespace

// ---------------------------------------------------------------------------
// Showing messages

namespace mensajes {

registro_de<id_mensaje, mensaje> map_mensajes;
bool mensaje_flotando = false;
id_mensaje id_mensaje_flotante = id_mensaje::ninguno;

namespace {

// The epilogue stays at least this long.
const sf::Time MINIMO_EPILOGO = sf::seconds(3.f);

struct_textura const& textura_de(id_mensaje id) {
  switch (id) {
#define VROKZEM_CASO(n, nombre) \
  case id_mensaje::nombre:      \
    return texturas::nombre;
    VROKZEM_MENSAJES(VROKZEM_CASO)
#undef VROKZEM_CASO
    default:
      throw std::out_of_range("Mensaje inexistente");
  }
}

mensaje* nuevo_mensaje(id_mensaje id) {
  switch (id) {
    case id_mensaje::final_vida_cotidiana:
      return new mensaje_epilogo();
    case id_mensaje::msj_comentario_agujero_desarrollador:
      return new mensaje_tecleo_desarrollador();
    default:
      return new mensaje(textura_de(id));
  }
}

// The epilogue, once the messages are made.
mensaje_epilogo* el_epilogo() {
  const auto it = map_mensajes.find(id_mensaje::final_vida_cotidiana);
  return it == map_mensajes.end() ? nullptr : dynamic_cast<mensaje_epilogo*>(it->second);
}

void pongo_parado_al_activo() {
  peticiones::detiene_jugador_activo();
}

// Sound and wait of a modal message.
void espero_mensaje(id_mensaje id) {
  switch (id) {
    case id_mensaje::msj_gato_hambriento:
    case id_mensaje::msj_gato_lata_cerrada:
    case id_mensaje::msj_gato_lata_abierta:
      audio::reproduzco_efecto(audio::sound_miau);
      espera_tecla_o_clic(sf::Time::Zero);
      break;
    case id_mensaje::informe_fin_mision: {
      audio::reproduzco_efecto(audio::sound_terminal);
      // The epilogue follows this report: its sheet is made while the report
      // is on screen, where the time that takes shows nothing, however soon
      // the report is closed.
      ESCENA.dibuja();
      mensaje_epilogo* e = el_epilogo();
      if (e != nullptr) e->empiezo_la_hoja();
      espera_tecla_o_clic(sf::Time::Zero, [e] {
        if (e != nullptr) e->sigo_con_la_hoja();
      });
      if (e != nullptr) e->acabo_la_hoja();
      break;
    }
    case id_mensaje::final_vida_cotidiana:
      audio::musica_1->play();
      espera_tecla_o_clic(MINIMO_EPILOGO);
      audio::musica_1->stop();
      break;
    default:
      espera_tecla_o_clic(sf::Time::Zero);
      break;
  }
}

bool sin_ventana() {
  return SALIDA_SOLICITADA || !WINDOW.isOpen();
}

// The pending events of the window, before a question listens.
void vacio_eventos() {
  sf::Event e;
  while (leo_evento_ventana(e))
    if (e.type == sf::Event::Closed) solicita_salida();
}

// What a yes/no question borrows and gives back, also when an exception
// leaves it.
class pregunta_en_escena {
 public:
  pregunta_en_escena(mensaje& m, boton& si, boton& no)
      : m_(m),
        si_(si),
        no_(no),
        posicion_(m.sprite->sprite.getPosition()),
        origen_(m.sprite->sprite.getOrigin()),
        visible_(m.visible),
        en_interfaz_(m.en_vista_interfaz),
        sprite_visible_(m.sprite->visible),
        pausado_(crono_juego::crono->pausado) {
    crono_juego::crono->pauso();
  }

  ~pregunta_en_escena() {
    ESCENA.elimina(&si_);
    ESCENA.elimina(&no_);
    ESCENA.elimina(&m_);
    ESCENA.kill(fondo_);
    m_.sprite->sprite.setPosition(posicion_);
    m_.sprite->sprite.setOrigin(origen_);
    m_.visible = visible_;
    m_.en_vista_interfaz = en_interfaz_;
    m_.sprite->visible = sprite_visible_;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    TECLA_DERECHA = TECLA_IZQUIERDA = TECLA_ABAJO = TECLA_ARRIBA = false;
    if (!pausado_) crono_juego::crono->continuo();
    RELOJ.restart();
    DELTA_TIME = 0.f;
  }

  pregunta_en_escena(const pregunta_en_escena&) = delete;
  pregunta_en_escena& operator=(const pregunta_en_escena&) = delete;

  void muestra() {
    const disposicion_si_no d = dispongo_si_no(
        VISTA_INTERFAZ.getCenter(),
        {m_.sprite->sprite.getLocalBounds().width, m_.sprite->sprite.getLocalBounds().height},
        texturas::opc_si.tamano_frame, texturas::opc_no.tamano_frame);
    m_.sprite->set_origen_0();
    m_.sprite->set_posicion(d.mensaje);
    fondo_ = new cortina_ventana();
    ESCENA.inserta(fondo_, CAPA_FONDO_PREGUNTA);
    m_.sprite->visible = true;
    m_.en_vista_interfaz = true;
    ESCENA.inserta(&m_, CAPA_PREGUNTA);
    coloca(si_, d.si);
    coloca(no_, d.no);
  }

 private:
  static void coloca(boton& b, sf::Vector2f p) {
    b.activo = true;
    b.prueba_rectangular = true;
    b.reinicia_animacion();
    b.set_origen_0();
    b.set_posicion(p.x, p.y);
    ESCENA.inserta(&b, CAPA_BOTONES_PREGUNTA);
  }

  mensaje& m_;
  boton& si_;
  boton& no_;
  cortina_ventana* fondo_ = nullptr;
  sf::Vector2f posicion_;
  sf::Vector2f origen_;
  bool visible_;
  bool en_interfaz_;
  bool sprite_visible_;
  bool pausado_;
};

// Arm on press, answer on release over the same button: 0 yes, 1 no; 2 while
// nobody answered.
int escucho_si_no(boton& si, boton& no) {
  enum class armado { ninguno, si, no } boton_armado = armado::ninguno;
  while (WINDOW.isOpen() && !SALIDA_SOLICITADA) {
    DELTA_TIME = RELOJ.restart().asSeconds();
    sf::Event e;
    while (leo_evento_ventana(e)) {
      if (e.type == sf::Event::Closed) {
        solicita_salida();
        break;
      }
      if (e.type == sf::Event::LostFocus) {
        boton_armado = armado::ninguno;
      } else if (e.type == sf::Event::MouseButtonPressed &&
                 e.mouseButton.button == sf::Mouse::Left) {
        const sf::Vector2i p = raton::pixel_de(e);
        boton_armado = si.encima_de(p)   ? armado::si
                       : no.encima_de(p) ? armado::no
                                         : armado::ninguno;
      } else if (e.type == sf::Event::MouseButtonReleased &&
                 e.mouseButton.button == sf::Mouse::Left) {
        const sf::Vector2i p = raton::pixel_de(e);
        if (boton_armado == armado::si && si.encima_de(p)) return 0;
        if (boton_armado == armado::no && no.encima_de(p)) return 1;
        boton_armado = armado::ninguno;
      }
    }
    if (!WINDOW.isOpen() || SALIDA_SOLICITADA) break;
    si.run(si.raton_encima());
    no.run(no.raton_encima());
    ESCENA.dibuja();
    audio::actualizo();
  }
  return 2;
}

}  // namespace

void creo() {
  for (const fila_mensaje& f : TABLA) map_mensajes.pon(f.id, nuevo_mensaje(f.id));
  sigo_las_pasadas();
}

imagen_diferida* hoja_del_epilogo() {
  mensaje_epilogo* e = el_epilogo();
  return e == nullptr ? nullptr : &e->hoja_diferida();
}

void sigo_las_pasadas() {
  ESCENA.tras_run = [] {
    if (!MUESTRA_MENSAJE_FLOTANTE) elimino_mensaje_flotante();
  };
}

void muestro(id_mensaje id) {
  if (sin_ventana()) return;
  mensaje* m = map_mensajes.at(id);
  crono_juego::crono->pauso();
  auto* fondo = new cortina_ventana();
  ESCENA.inserta(fondo, CAPA_FONDO);
  elimino_mensaje_flotante();
  m->set_centro();
  m->en_vista_interfaz = true;
  ESCENA.inserta(m, CAPA_MENSAJE);
  espero_mensaje(id);
  ESCENA.kill(fondo);
  RELOJ.restart();
  ESCENA.elimina(m);
  crono_juego::crono->continuo();
  pongo_parado_al_activo();
}

void muestro_rechazo(id_mensaje id) {
  audio::reproduzco_efecto(audio::sound_error);
  muestro(id);
}

void muestro_mensaje_flotante(id_mensaje id) {
  if (id == id_mensaje::ninguno) return;
  MUESTRA_MENSAJE_FLOTANTE = true;
  mensaje* m = map_mensajes.at(id);
  m->set_es_visible(true);
  m->set_posicion_raton();
  m->afectado_por_linterna = false;
  if (mensaje_flotando) {
    if (id_mensaje_flotante == id) return;
    elimino_mensaje_flotante();
  }
  ESCENA.inserta(m, CAPA_MENSAJE);
  mensaje_flotando = true;
  id_mensaje_flotante = id;
}

void elimino_mensaje_flotante() {
  if (!mensaje_flotando) return;
  elimino_mensaje_flotante(id_mensaje_flotante);
  mensaje_flotando = false;
  id_mensaje_flotante = id_mensaje::ninguno;
}

void elimino_mensaje_flotante(id_mensaje id) {
  if (id == id_mensaje::ninguno) return;
  const auto it = map_mensajes.find(id);
  if (it != map_mensajes.end()) ESCENA.elimina(it->second);
}

int respuesta_si_no(id_mensaje id) {
  const auto it = map_mensajes.find(id);
  if (it == map_mensajes.end()) throw std::invalid_argument("Mensaje de confirmación inexistente");
  if (sin_ventana()) return 2;
  static boton si(texturas::opc_si);
  static boton no(texturas::opc_no);
  if (ESCENA.contiene(&si) || ESCENA.contiene(&no))
    throw std::logic_error("Ya hay una confirmación en la escena");
  elimino_mensaje_flotante();
  mensaje& m = *it->second;
  if (ESCENA.contiene(&m))
    throw std::invalid_argument("El mensaje de confirmación ya está en la escena");
  pregunta_en_escena pregunta(m, si, no);
  pregunta.muestra();
  vacio_eventos();
  RELOJ.restart();
  return escucho_si_no(si, no);
}

int confirmo_sobre_comentario(id_mensaje comentario, id_mensaje pregunta) {
  if (sin_ventana()) return 2;
  if (comentario == id_mensaje::ninguno) return respuesta_si_no(pregunta);
  const bool pausado = crono_juego::crono->pausado;
  mensaje* m = map_mensajes.at(comentario);
  crono_juego::crono->pauso();
  elimino_mensaje_flotante();
  auto* fondo = new cortina_ventana();
  ESCENA.inserta(fondo, CAPA_FONDO);
  m->set_centro();
  m->en_vista_interfaz = true;
  ESCENA.inserta(m, CAPA_MENSAJE);
  auto retiro = [&] {
    ESCENA.elimina(m);
    ESCENA.kill(fondo);
  };
  int respuesta = 2;
  try {
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    espera_tecla_o_clic(sf::Time::Zero);
    SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = CLIC_IZDO = false;
    respuesta = respuesta_si_no(pregunta);
  } catch (...) {
    retiro();
    ARRASTRANDO_SPRITE = CLIC_IZDO = false;
    if (!pausado) crono_juego::crono->continuo();
    throw;
  }
  retiro();
  SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = CLIC_IZDO = false;
  if (!pausado) crono_juego::crono->continuo();
  RELOJ.restart();
  DELTA_TIME = 0.f;
  pongo_parado_al_activo();
  return respuesta;
}

}  // namespace mensajes
