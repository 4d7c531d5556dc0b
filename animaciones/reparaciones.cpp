// Repairs, digging and looking through: the repair ladder fetched, climbed and carried
// back while a spare pipe is pushed into a leak; the heap of earth dug away while its
// picture erodes pixel by pixel; the view down the shaft in the hand mirror; the
// magnet lowered on its rope to fish the screwdriver; and the cactus prick.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <random>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace animacion {

std::optional<std::uint32_t> semilla_excavacion;

const std::array<cuadro_cactus, 7> CUADROS_CACTUS = {{
    {0, 140, 0, 0},
    {1, 100, 0, 0},
    {2, 120, -4, -5},
    {3, 95, -8, 0},
    {4, 95, -8, 0},
    {3, 90, -8, 0},
    {4, 105, -8, 0},
}};

namespace {

const sf::Time DESCANSO = sf::milliseconds(10);
// The floor of the pipe room where the ladder stands to be climbed.
constexpr float SUELO_TUBERIAS = 1140.f;
// Drawn over everything of the world but the bats.
constexpr int CAPA_DELANTE = 9997;

bool puedo_seguir() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

// ---------------------------------------------------------------------------
// The repair.

// Climbing speed up and down, in pixels a second, and a climbing frame every so
// many pixels.
constexpr float SUBIDA = 78.f;
constexpr float BAJADA = 100.f;
constexpr float PASO_TREPA = 7.f;
// The top stand is this far below the leak.
constexpr float BAJO_LA_FUGA = 44.f;
const sf::Time EMPUJE = sf::seconds(0.75f);
constexpr float FIN_EMPUJE = 0.56f;
constexpr float BRAZO_ARRIBA = 0.29f;
constexpr float ESCALA_TUBO = 0.6f;
// The ladder carried: tilted, and never drawn right of this.
constexpr float GIRO_LLEVADA = -58.f;
constexpr float X_MAXIMA_LLEVADA = 916.f;
constexpr float ALTO_LLEVADA = 25.f;

// The ladder carried, and the spare pipe while it is pushed in.
class objeto_reparacion : public dibujo_local {
 public:
  void dibuja() override {
    if (portador != nullptr)
      imagen.setPosition(std::min(portador->get_x(), X_MAXIMA_LLEVADA),
                         portador->get_y() - ALTO_LLEVADA);
    WINDOW.draw(imagen);
  }
  sf::Sprite imagen;
  sprite_plus* portador = nullptr;
};

// The room's ladder back where and as it stood, however the repair ends.
class devuelvo_escalera {
 public:
  explicit devuelvo_escalera(sprite_plus& e)
      : e_(e), sprite_(e.sprite), capa_(e.capa), visible_(e.visible) {}
  ~devuelvo_escalera() {
    e_.sprite = sprite_;
    if (e_.capa != capa_) ESCENA.cambia_de_capa(&e_, capa_);
    e_.visible = visible_;
  }
  devuelvo_escalera(const devuelvo_escalera&) = delete;
  devuelvo_escalera& operator=(const devuelvo_escalera&) = delete;

 private:
  sprite_plus& e_;
  sf::Sprite sprite_;
  int capa_;
  bool visible_;
};

// A sprite's picture turned about its own centre, where it stood.
void origen_en_el_centro(sf::Sprite& s) {
  const sf::FloatRect l = s.getLocalBounds();
  s.setOrigin(l.width / 2.f, l.height / 2.f);
}

sf::Vector2f centro_global(const sf::Sprite& s) {
  const sf::FloatRect b = s.getGlobalBounds();
  return {b.left + b.width / 2.f, b.top + b.height / 2.f};
}

// ---------------------------------------------------------------------------
// The dig.

constexpr float DURACION_PALADA = 0.68f;
constexpr int PALADAS = 3;
constexpr float GOLPE = 0.42f;
constexpr float VUELO = 0.35f;
const sf::Color MARCA_MONTON(170, 0, 0, 255);
constexpr int ANCHO_EXCAVAN = 80;
constexpr int ALTO_EXCAVAN = 72;
constexpr int CELDAS_EXCAVAN = 24;
const sf::Vector2f ORIGEN_EXCAVAN(27.f, 66.f);

class figura_excavando : public dibujo_local {
 public:
  void dibuja() override { WINDOW.draw(figura); }
  sf::Sprite figura;
};

// The earth thrown out of the heap (drawn by the items).
void lanzo_restos(sf::Vector2f origen) {
  if (articulos::restos_tierra != nullptr) articulos::restos_tierra->origen = origen;
}
void progreso_restos(float progreso) {
  if (articulos::restos_tierra != nullptr) articulos::restos_tierra->progreso = progreso;
}

std::uint32_t semilla() {
  if (semilla_excavacion) return *semilla_excavacion;
  std::random_device azar("default");
  return azar();
}

// ---------------------------------------------------------------------------
// The views down the shaft.

constexpr float X_POZO_VISTA = 1440.f;
constexpr float DURACION_BAJADA = 4.f;
constexpr float DURACION_SUBIDA = 8.f;
const sf::Vector2f POSICION_CUERDA(1491.f, 82.f);
constexpr float TIEMPO_FRAME_CUERDA = 0.5f;
constexpr int CAPA_CUERDA = 3;
constexpr int ALTO_ESPEJO = 89;
constexpr int ANCHO_ESPEJO = 56;
const sf::Vector2f ORIGEN_ESPEJO(36.f, 88.f);
constexpr int ULTIMA_CELDA_ESPEJO = 18;

// The pointer, hidden while the item was dragged onto the grating or the
// shaft, shows again over the view.
void muestro_cursor_del_sistema() {
  WINDOW.setMouseCursorVisible(true);
}

// The camera at (1440, y), for the world and the flashlight pass.
void camara_en(float y) {
  VISTA_JUEGO.setCenter(X_POZO_VISTA, y);
  RENDER_TEXTURE.setView(VISTA_JUEGO);
}

// One pass of the scrolls: the time since the last one, as the world sees it.
float paso_de_tiempo() {
  const float dt = RELOJ.restart().asSeconds();
  DELTA_TIME = dt;
  return dt;
}

void corre_crono() {
  if (crono_juego::crono != nullptr) crono_juego::crono->run();
}

// The rope and its load down the shaft, played once.
sprite_plus* tramo_de_cuerda(struct_textura const& t) {
  sprite_plus* s = new sprite_plus(t);
  s->en_vista_interfaz = false;
  s->set_origen_0();
  s->set_posicion(POSICION_CUERDA);
  s->tiempo_frame = TIEMPO_FRAME_CUERDA;
  s->modo_animacion = tipo_animacion::una_vez;
  s->reinicia_animacion();
  ESCENA.inserta(s, CAPA_CUERDA);
  return s;
}

// ---------------------------------------------------------------------------
// The cactus.

const sf::Vector2f CENTRO_DESTELLO(1862.f, 897.f);
constexpr int CELDA_PINCHAZO = 1;
constexpr float PASO_ATRAS = 8.f;

// The prick's flash: a white centre and eight yellow points round it.
class destello : public dibujo_local {
 public:
  destello() {
    const sf::Vector2f puntas[] = {{0, -6}, {1, -1}, {5, 0},  {1, 1},
                                   {0, 5},  {-1, 1}, {-5, 0}, {-1, -1}};
    forma.append(sf::Vertex(CENTRO_DESTELLO, sf::Color(255, 255, 255, 255)));
    for (const sf::Vector2f& p : puntas)
      forma.append(sf::Vertex(CENTRO_DESTELLO + p, sf::Color(255, 255, 85, 255)));
    forma.append(forma[1]);
  }
  void dibuja() override { WINDOW.draw(forma); }
  sf::VertexArray forma{sf::TriangleFan};
};

}  // namespace

// ---------------------------------------------------------------------------
// The repair.

empuje empuje_tubo(float p) {
  empuje e{};
  e.columna = (p >= BRAZO_ARRIBA && p < FIN_EMPUJE) ? 1 : 0;
  e.visible = p < FIN_EMPUJE;
  e.reparado = p >= FIN_EMPUJE;
  const float q = p / FIN_EMPUJE;
  if (q <= 1.f) {
    const float s = 1.f - q * q * (3.f - 2.f * q);
    e.desplazamiento = {-std::round(8.f * s), std::round(10.f * s)};
  }
  return e;
}

bool reparo_tuberia(jugador& j, articulo& roto, const articulo& tubo, float x_escalera) {
  sprite_plus* escalera = gotas::escalera_reparacion;
  if (escalera == nullptr) return false;
  return reparo_tuberia(j, roto, tubo, x_escalera, *escalera);
}

bool reparo_tuberia(jugador& j, articulo& roto, const articulo& tubo, float x,
                    sprite_plus& escalera) {
  marco m;
  const sf::Vector2f junto_a_la_escalera = escalera.get_posicion() - sf::Vector2f(12.f, 0.f);
  audio::reproduzco_efecto(audio::sound_silbido_reparacion);
  if (!j.acerco_para_interactuar(id_vista::gotas, junto_a_la_escalera, vista_sprite::derecha))
    return false;

  // He takes the ladder folded under his arm.
  devuelvo_escalera devuelta(escalera);
  escalera.set_frame_inicial(1);
  sf::Sprite llevada = escalera.sprite;
  origen_en_el_centro(llevada);
  llevada.setRotation(GIRO_LLEVADA);
  objeto_reparacion objeto;
  objeto.imagen = llevada;
  objeto.portador = j.sprite;
  escalera.visible = false;
  en_escena dentro(objeto, CAPA_DELANTE);
  const sf::Vector2f al_pie(x, SUELO_TUBERIAS);
  if (!j.acerco_para_interactuar(id_vista::gotas, al_pie, vista_sprite::izquierda)) return false;

  // The ladder set up under the leak.
  objeto.visible = false;
  objeto.portador = nullptr;
  escalera.set_posicion(al_pie);
  ESCENA.cambia_de_capa(&escalera, j.capa - 1);
  escalera.visible = true;

  bool reparado = false;
  bool subido = false;
  {
    sf::Sprite& s = j.sprite->sprite;
    presto_sprite prestado(s);
    const sf::Texture& trepa = j.sprite->texturas->textura_trepar;
    const int w = std::max(1, s.getTextureRect().width);
    const int h = s.getTextureRect().height;
    const int columnas = std::max(1, static_cast<int>(trepa.getSize().x) / w);
    s.setTexture(trepa, false);
    const auto columna = [&](int c) { s.setTextureRect({(c % columnas) * w, 0, w, h}); };
    const sf::Vector2f fuga = centro_global(roto.sprite->sprite);
    const float arriba = fuga.y + BAJO_LA_FUGA;
    const float altura = SUELO_TUBERIAS - arriba;
    const auto en_la_escalera = [&](float d) {
      s.setPosition(x, SUELO_TUBERIAS - std::round(d));
      columna(static_cast<int>(std::floor(d / PASO_TREPA)));
      return true;
    };
    recorrido r;
    r.descanso = DESCANSO;
    const bool arriba_del_todo = recorro(
        sf::seconds(altura / SUBIDA), nullptr, [&](float p) { return en_la_escalera(altura * p); },
        r);
    const auto saco_tubo = [&] {
      objeto.imagen = tubo.sprite->sprite;
      origen_en_el_centro(objeto.imagen);
      objeto.imagen.setScale(ESCALA_TUBO, ESCALA_TUBO);
    };
    const auto empujo = [&](float p) {
      const empuje e = empuje_tubo(p);
      s.setPosition(x, std::round(arriba));
      columna(e.columna);
      objeto.imagen.setPosition(fuga + e.desplazamiento);
      objeto.visible = e.visible;
      if (e.reparado && !reparado) {
        roto.sprite->set_frame_inicial(1);
        reparado = true;
      }
      return true;
    };
    subido = arriba_del_todo && recorro(EMPUJE, saco_tubo, empujo, r) &&
             recorro(
                 sf::seconds(altura / BAJADA), nullptr,
                 [&](float p) { return en_la_escalera(altura * (1.f - p)); }, r);
  }

  // He carries the ladder back.
  bool hecho = false;
  if (subido && keyframe(0, nullptr)) {
    escalera.visible = false;
    objeto.imagen = llevada;
    objeto.portador = j.sprite;
    objeto.visible = true;
    RELOJ.restart();
    hecho = j.acerco_para_interactuar(id_vista::gotas, junto_a_la_escalera, vista_sprite::derecha);
  }
  // A repair that does not end is not counted: the pipe shows broken again.
  if (!hecho && reparado) roto.sprite->set_frame_inicial(0);
  return hecho;
}

// ---------------------------------------------------------------------------
// The dig.

std::vector<sf::Vector2u> pixeles_del_monton(const sf::Image& monton) {
  const sf::Vector2u t = monton.getSize();
  const int w = static_cast<int>(t.x), h = static_cast<int>(t.y);
  // The first column from 25 down to 0 with the marker in the row; -2 when none
  // (then every column may go).
  const auto marca = [&](int fila) {
    for (int x = std::min(25, w - 1); x >= 0; --x)
      if (monton.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(fila)) == MARCA_MONTON)
        return x;
    return -2;
  };
  std::vector<sf::Vector2u> lista;
  for (int y = 0; y < h; ++y) {
    const bool con_marca = y >= 31 && y <= 50;
    const int m = con_marca ? marca(y == 50 ? 49 : y) : -2;
    for (int x = 0; x < w; ++x) {
      if (monton.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a == 0) continue;
      if (con_marca && x <= m + 1) continue;
      if (y > 50 && x <= 25) {
        // Two diagonals down the left stay.
        const int d = x + (y - 51) / 3 - 9;
        if ((d >= -1 && d <= 1) || (d >= 11 && d <= 13)) continue;
      }
      lista.emplace_back(static_cast<unsigned>(x), static_cast<unsigned>(y));
    }
  }
  return lista;
}

desgaste_del_monton::desgaste_del_monton(const sf::Image& monton, bool derecha,
                                         std::uint32_t semilla_azar)
    : imagen(monton), pixeles(pixeles_del_monton(monton)) {
  std::mt19937 azar(semilla_azar);
  std::uniform_real_distribution<float> u(-5.f, 5.f);
  const float w = static_cast<float>(imagen.getSize().x);
  ondas.resize(imagen.getSize().x / 7 + 2);
  for (float& r : ondas) r = u(azar);
  const std::size_t n = pixeles.size();
  for (int i = 0; i < PALADAS; ++i) {
    float c = w * (0.18f + 0.3f * static_cast<float>(i)) + u(azar);
    if (!derecha) c = w - c;
    centros[static_cast<std::size_t>(i)] = c;
    const auto desde =
        pixeles.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i) * n / 3);
    std::stable_sort(desde, pixeles.end(),
                     [&](sf::Vector2u a, sf::Vector2u b) { return clave(i, a) < clave(i, b); });
  }
}

float desgaste_del_monton::clave(int ronda, sf::Vector2u p) const {
  const float c = centros[static_cast<std::size_t>(ronda)];
  const std::size_t k = p.x / 7;
  const float f = static_cast<float>(p.x % 7) / 7.f;
  const float onda = ondas[k] + (ondas[k + 1] - ondas[k]) * f;
  const float dx = 0.75f * (static_cast<float>(p.x) - c);
  const float dy = static_cast<float>(p.y) + onda;
  return dx * dx + dy * dy;
}

bool desgaste_del_monton::desgasto(float erosion) {
  const std::size_t n = pixeles.size();
  const float e = std::clamp(erosion, 0.f, static_cast<float>(PALADAS));
  // An exclusive bound: at erosion 3 it is the end of the list.
  const std::size_t hasta =
      std::min(n, static_cast<std::size_t>(std::floor(static_cast<float>(n) * e / 3.f)));
  const bool cambia = borrados < hasta;
  for (; borrados < hasta; ++borrados)
    imagen.setPixel(pixeles[borrados].x, pixeles[borrados].y, sf::Color::Transparent);
  return cambia;
}

bool desgaste_del_monton::preparo_textura() {
  return imagen.getSize().x > 0 && imagen.getSize().y > 0 && textura.loadFromImage(imagen);
}

fase_excavacion fase_de_excavacion(float u) {
  const float k = std::floor(u);
  const float f = u - k;
  fase_excavacion e{};
  e.celda = std::clamp(static_cast<int>(std::floor(CELDAS_EXCAVAN * f)), 0, CELDAS_EXCAVAN - 1);
  e.paladas = static_cast<int>(k) + (f >= GOLPE ? 1 : 0);
  const float g = (f - GOLPE) * DURACION_PALADA / VUELO;
  if (g < 0.f) {
    e.progreso = e.erosion = k;
  } else if (g > 1.f) {
    e.progreso = e.erosion = k + 1.f;
  } else {
    e.progreso = k + g;
    e.erosion = k + std::min(1.f, 1.6f * g);
  }
  return e;
}

bool cavo_tierra(jugador& j, articulo& tierra, bool derecha) {
  if (j.id != id_jugador::melonia && j.id != id_jugador::pistacho) return false;
  sf::Sprite& monton = tierra.sprite->sprite;
  const sf::Texture* original = monton.getTexture();
  // A heap without a picture to erode cannot be dug: nothing changes.
  desgaste_del_monton desgaste(original != nullptr ? original->copyToImage() : sf::Image(), derecha,
                               semilla());
  if (!desgaste.preparo_textura()) {
    std::cout << "No se pudo preparar la tierra para la excavación" << std::endl;
    return false;
  }
  marco m;
  const float lado = derecha ? 1.f : -1.f;
  const sf::Vector2f pies = j.sprite->get_posicion();
  const int fila = j.id == id_jugador::melonia ? 0 : 1;
  presto_sprite prestado(monton);
  monton.setTexture(desgaste.textura, false);
  figura_excavando figura;
  figura.figura.setTexture(texturas::personajes_excavan);
  figura.figura.setTextureRect(celda(0, fila, ANCHO_EXCAVAN, ALTO_EXCAVAN));
  figura.figura.setOrigin(ORIGEN_EXCAVAN);
  figura.figura.setScale(lado, 1.f);
  figura.figura.setPosition(pies);
  lanzo_restos({pies.x + 39.f * lado, pies.y - 4.f});
  en_escena dentro(figura, CAPA_DELANTE);
  oculto sin_personaje(*j.sprite);
  DELTA_TIME = 0.f;
  int sonadas = 0;
  int palada = 0;
  recorrido r;
  r.descanso = DESCANSO;
  r.ultimo_paso = false;
  const bool completa = recorro(
      sf::seconds(DURACION_PALADA * PALADAS), nullptr,
      [&](float p) {
        const float u = p * PALADAS;
        // Each new stroke is a keyframe of its own.
        if (static_cast<int>(u) > palada) {
          palada = static_cast<int>(u);
          if (!keyframe(0, nullptr)) return false;
        }
        const fase_excavacion f = fase_de_excavacion(u);
        figura.figura.setTextureRect(celda(f.celda, fila, ANCHO_EXCAVAN, ALTO_EXCAVAN));
        if (sonadas < f.paladas) {
          audio::reproduzco_palada_tierra();
          ++sonadas;
        }
        progreso_restos(f.progreso);
        if (desgaste.desgasto(f.erosion)) desgaste.textura.update(desgaste.imagen);
        tierra.set_es_visible(f.erosion < static_cast<float>(PALADAS));
        return true;
      },
      r);
  progreso_restos(0.f);
  tierra.set_es_visible(!completa);
  return completa;
}

// ---------------------------------------------------------------------------
// The views down the shaft.

float y_bajada(float t) {
  return 100.f + 200.f * std::min(1.f, t / DURACION_BAJADA);
}

float y_subida(float t) {
  return 300.f - 300.f * std::min(1.f, t / DURACION_SUBIDA);
}

float volumen_viento(float t) {
  return 80.f * std::clamp(std::min(4.f * t, (DURACION_BAJADA - t) / 0.6f), 0.f, 1.f);
}

void ver_vista_espejo(jugador& j) {
  marco m;
  sf::Sprite& pose = j.sprite->sprite;
  presto_sprite prestado(pose);
  const sf::View camara = VISTA_JUEGO;
  pose.setTexture(texturas::personajes_espejo_reja, false);
  pose.setOrigin(ORIGEN_ESPEJO);
  const int arriba = j.id == id_jugador::melonia ? ALTO_ESPEJO : 0;
  redibujo r;
  r.dibuja_primero = true;
  const auto celda_espejo = [&](int c, int ms) {
    return keyframe(
        ms,
        [&] {
          pose.setTextureRect({c * ANCHO_ESPEJO, arriba, ANCHO_ESPEJO, ALTO_ESPEJO});
        },
        r);
  };
  for (int c = 0; c <= ULTIMA_CELDA_ESPEJO; ++c)
    if (!celda_espejo(c, c == ULTIMA_CELDA_ESPEJO ? 430 : 65)) return;
  cortina::cierro(false);
  if (puedo_seguir()) miro_abajo_con_espejo();
  VISTA_JUEGO = camara;
  RENDER_TEXTURE.setView(VISTA_JUEGO);
  for (int c = ULTIMA_CELDA_ESPEJO; c >= 0; --c)
    if (!celda_espejo(c, c == ULTIMA_CELDA_ESPEJO ? 260 : 65)) return;
}

void miro_abajo_con_espejo() {
  marco m;
  muestro_cursor_del_sistema();
  audio::fuente& viento = audio::sonido_viento_espejo;
  viento.setVolume(0.f);
  viento.play();
  RELOJ.restart();
  float t = 0.f;
  if (keyframe(0, nullptr)) {
    while (sigo()) {
      t += paso_de_tiempo();
      viento.setVolume(volumen_viento(t));
      camara_en(y_bajada(t));
      corre_crono();
      ESCENA.dibuja();
      if (t >= DURACION_BAJADA) break;
    }
  }
  viento.stop();
  if (puedo_seguir()) espera_tecla_o_clic(sf::Time::Zero);
}

void ver_vista_iman_cuerda() {
  marco m;
  sprite_plus* cuerda = tramo_de_cuerda(texturas::bajo_iman);
  cortina::cierro(true);
  muestro_cursor_del_sistema();
  audio::reproduzco_cuerda();
  RELOJ.restart();
  float t = 0.f;
  bool subiendo = false;
  // It stops when the window closes, and also when the player asks to leave.
  bool sigue = keyframe(0, nullptr);
  while (sigue && sigo()) {
    t += paso_de_tiempo();
    camara_en(subiendo ? y_subida(t) : y_bajada(t));
    cuerda->run();
    if (!cuerda->animacion_terminada) {
      corre_crono();
      ESCENA.dibuja();
      continue;
    }
    if (subiendo) {
      audio::detengo_cuerda();
      espera_tecla_o_clic(sf::Time::Zero);
      ESCENA.kill(cuerda);
      vistas::cambio_vista(id_vista::zapatillas);
      vistas::centra_vista();
      RELOJ.restart();
      audio::detengo_cuerda();
      return;
    }
    // The magnet has caught the screwdriver: up it comes.
    audio::reproduzco_enganche_iman();
    if (auto it = articulos::map_articulos.find(id_articulo::destornillador);
        it != articulos::map_articulos.end())
      it->second->visible = false;
    ESCENA.kill(cuerda);
    cuerda = tramo_de_cuerda(texturas::subo_destornillador);
    t = 0.f;
    subiendo = true;
    sigue = keyframe(0, nullptr);
  }
  ESCENA.kill(cuerda);
  audio::detengo_cuerda();
}

// ---------------------------------------------------------------------------
// The cactus.

void pinchazo_cactus(jugador& j) {
  marco m;
  sf::Sprite& pose = j.sprite->sprite;
  std::optional<presto_sprite> prestado;
  prestado.emplace(pose);
  const sf::Vector2f p = pose.getPosition();
  const sf::Vector2f cuadro_tam = texturas::bastolfo_pinchazo_cactus.tamano_frame;
  const int w = static_cast<int>(cuadro_tam.x), h = static_cast<int>(cuadro_tam.y);
  pose.setTexture(texturas::bastolfo_pinchazo_cactus.textura_frente, false);
  pose.setOrigin(pose.getOrigin() + sf::Vector2f(4.f, 0.f));
  destello flash;
  std::optional<en_escena> dentro;
  dentro.emplace(flash, CAPA_DELANTE);
  flash.visible = false;
  const auto aplica = [&](std::size_t k) {
    const cuadro_cactus& c = CUADROS_CACTUS[k];
    pose.setTextureRect(celda(c.celda, 0, w, h));
    pose.setPosition(p + sf::Vector2f(c.dx, c.dy));
    flash.visible = c.celda == CELDA_PINCHAZO;
    if (c.celda == CELDA_PINCHAZO) audio::reproduzco_efecto(audio::sound_muere);
  };
  // The deadlines add up on one clock, so a late redraw does not delay the rest.
  int total = 0;
  for (const cuadro_cactus& c : CUADROS_CACTUS) total += c.ms;
  std::size_t aplicados = 1;
  recorrido r;
  r.descanso = DESCANSO;
  r.ultimo_paso = false;
  const bool completo = recorro(
      sf::milliseconds(total), [&] { aplica(0); },
      [&](float f) {
        const float ms = f * static_cast<float>(total);
        int limite = 0;
        for (std::size_t k = 0; k < aplicados; ++k) limite += CUADROS_CACTUS[k].ms;
        while (aplicados < CUADROS_CACTUS.size() && ms >= static_cast<float>(limite)) {
          const std::size_t k = aplicados;
          if (!keyframe(0, [&] { aplica(k); })) return false;
          limite += CUADROS_CACTUS[aplicados].ms;
          ++aplicados;
        }
        return true;
      },
      r);
  dentro.reset();
  prestado.reset();
  // He steps back from the cactus.
  if (completo) j.sprite->suma_posicion(-PASO_ATRAS, 0.f);
}

}  // namespace animacion
