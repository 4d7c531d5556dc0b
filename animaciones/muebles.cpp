// Furniture, doors and containers: a furniture door turning with its contents
// showing through the gap, the lid taken off the birthday jar, the stone
// pushed aside, the remote's cage opened, the washbasin mirror broken, the
// rescuer changing clothes in the cabin, the folding stairs' handle pulled and
// a tool used on a door.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/puertas.h"

namespace animacion {

namespace {

// ---------------------------------------------------------------------------
// What the scenes share.

// A pose sheet on the character's own sprite: its cell size and its feet.
struct hoja_poses {
  int ancho, alto;
  float origen_x, origen_y;
};
constexpr hoja_poses JAULA{39, 54, 26.f, 54.f};
constexpr hoja_poses ESPEJO{57, 54, 12.f, 54.f};
constexpr hoja_poses TIRADOR{41, 54, 26.f, 54.f};
constexpr hoja_poses DISFRAZ{55, 54, 40.f, 54.f};
constexpr hoja_poses PIEDRA{49, 54, 31.f, 54.f};
constexpr hoja_poses ACCESO{53, 68, 24.f, 60.f};

// The sheet goes on without resetting the rectangle and without turning the
// figure: the sheets face the way he stands to act.
void poso(sf::Sprite& s, sf::Texture const& hoja, hoja_poses const& h) {
  s.setTexture(hoja, false);
  s.setOrigin(h.origen_x, h.origen_y);
}

void celda_de(sf::Sprite& s, hoja_poses const& h, int n, int fila) {
  s.setTextureRect(celda(n, fila, h.ancho, h.alto));
}

// A prop that a scene opens at its moment, with the progress flag and the
// sound when it opened now (not before).
void abro_con_logro(id_articulo id, audio::fuente& sonido) {
  if (!articulos::abro(id)) return;
  LOGROS_SIN_GUARDAR = true;
  audio::reproduzco_efecto(sonido);
}

struct clave_pose {
  int celda;
  int ms;
};

// Plays a pose table on the character's sprite, the change at keyframe `en`
// (none when negative). False when stopped.
bool juego_poses(sf::Sprite& s, hoja_poses const& h, int fila, std::span<const clave_pose> claves,
                 int en = -1, std::function<void()> const& cambio = {}) {
  for (std::size_t k = 0; k < claves.size(); ++k) {
    const bool ok = keyframe(claves[k].ms, [&] {
      celda_de(s, h, claves[k].celda, fila);
      if (static_cast<int>(k) == en && cambio) cambio();
    });
    if (!ok) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The door of a piece of furniture.

constexpr int MS_PASOS_PUERTA[] = {70, 75, 85, 90};

// The contents of the furniture, cut to the gap the door leaves.
class estantes : public dibujo_local {
 public:
  std::vector<sf::Sprite> copias;
  float x_min = 0.f, x_max = 0.f;

  void dibuja() override {
    for (const sf::Sprite& c : copias) {
      const sf::IntRect r = c.getTextureRect();
      const columnas v =
          columnas_visibles(x_min, x_max, c.getGlobalBounds().left, c.getScale().x, r.width);
      if (v.primera >= v.fin) continue;
      sf::Sprite recorte = c;
      recorte.setTextureRect({r.left + v.primera, r.top, v.fin - v.primera, r.height});
      recorte.setOrigin(c.getOrigin().x - static_cast<float>(v.primera), c.getOrigin().y);
      WINDOW.draw(recorte);
    }
  }
};

// Whatever way the scene ends, the door shows the frame it started from
// (0 opening, 1 closing): the caller turns it into the new state.
class puerta_al_final {
 public:
  puerta_al_final(sprite_plus& p, bool abriendo) : p_(p), abriendo_(abriendo) {}
  ~puerta_al_final() { p_.set_frame_inicial(abriendo_ ? 0u : 1u); }
  puerta_al_final(const puerta_al_final&) = delete;
  puerta_al_final& operator=(const puerta_al_final&) = delete;

 private:
  sprite_plus& p_;
  bool abriendo_;
};

// ---------------------------------------------------------------------------
// The birthday jar.

// The two coins (shown once the lid has moved far enough), then the lid.
class tapa_bote : public dibujo_local {
 public:
  sf::Sprite moneda_1, moneda_2, tapa;
  bool muestro_contenido = false;

  void dibuja() override {
    if (muestro_contenido) {
      WINDOW.draw(moneda_1);
      WINDOW.draw(moneda_2);
    }
    WINDOW.draw(tapa);
  }
};

struct clave_tapa {
  float dx, dy, escala_x, giro;
  int ms;
};
constexpr clave_tapa CLAVES_TAPA[] = {
    {22, -2, 1.0f, 0, 85},    {29, -6, 0.90f, -9, 75}, {38, 0, 0.82f, -14, 65},
    {46, 13, 0.75f, -10, 60}, {52, 28, 0.67f, -5, 55}, {54, 36, 0.61f, 0, 50},
};
// The lidless jar is this wide, right of the lidded one in the same texture.
constexpr int ANCHO_BOTE_ABIERTO = 44;
// The coins show once the lid's left edge is this far right of the jar.
constexpr float X_TAPA_FUERA = 22.f;

}  // namespace

// ---------------------------------------------------------------------------
// The door of a piece of furniture.

std::array<paso_giro, 4> pasos_de_giro(pasos_puerta const& pasos, float x0, bool abriendo) {
  std::array<paso_giro, 4> v{};
  for (int k = 0; k < 4; ++k) {
    const int i = abriendo ? k : 3 - k;
    const auto n = static_cast<std::size_t>(i);
    v[static_cast<std::size_t>(k)] = {i + 2, x0 + static_cast<float>(pasos[n].x),
                                      x0 + static_cast<float>(pasos[n].y), MS_PASOS_PUERTA[i]};
  }
  return v;
}

columnas columnas_visibles(float x_min, float x_max, float b, float sx, int w) {
  if (sx == 0.f) return {0, 0};
  const int primera = static_cast<int>(std::ceil((x_min - b) / sx));
  const int fin = static_cast<int>(std::floor((x_max - b) / sx));
  return {std::clamp(primera, 0, w), std::clamp(fin, 0, w)};
}

bool giro_puerta_mueble(sprite_plus& puerta, int capa, std::span<sprite_plus* const> contenido,
                        pasos_puerta const& pasos, bool abriendo) {
  marco m;
  puerta_al_final al_final(puerta, abriendo);
  estantes e;
  std::vector<std::unique_ptr<oculto>> ocultos;
  for (sprite_plus* c : contenido) {
    if (c == nullptr) continue;
    e.copias.push_back(c->sprite);
    if (c->visible) ocultos.push_back(std::make_unique<oculto>(*c));
  }
  en_escena en(e, capa + 1);
  audio::reproduzco_puerta(abriendo);

  for (const paso_giro& p : pasos_de_giro(pasos, puerta.get_x(), abriendo)) {
    const bool ok = keyframe(p.ms, [&] {
      puerta.set_frame_inicial(static_cast<unsigned>(p.frame));
      e.x_min = p.x_min;
      e.x_max = p.x_max;
    });
    if (!ok) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The birthday jar.

bool quito_tapa_bote(articulo& bote) {
  marco m;
  sf::Sprite& s = bote.sprite->sprite;
  presto_sprite prestado(s);
  const sf::Vector2f j = s.getPosition();
  const sf::IntRect r = s.getTextureRect();
  s.setTextureRect({r.left + r.width, r.top, ANCHO_BOTE_ABIERTO, r.height});

  tapa_bote t;
  t.tapa = prestado.copia();
  t.tapa.setTextureRect({r.left + 4, r.top, 35, 7});
  t.tapa.setOrigin(17.5f, 3.5f);
  t.moneda_1 = articulos::map_articulos.at(id_articulo::moneda_1)->sprite->sprite;
  t.moneda_2 = articulos::map_articulos.at(id_articulo::moneda_2)->sprite->sprite;
  en_escena en(t, bote.capa + 1);
  audio::reproduzco_efecto(audio::sound_abrir_bote);

  for (const clave_tapa& c : CLAVES_TAPA) {
    const bool ok = keyframe(c.ms, [&] {
      t.tapa.setPosition(j + sf::Vector2f(c.dx, c.dy));
      t.tapa.setScale(c.escala_x, 1.f);
      t.tapa.setRotation(c.giro);
      if (t.tapa.getGlobalBounds().left >= j.x + X_TAPA_FUERA) t.muestro_contenido = true;
    });
    if (!ok) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The stone.

void muevo_piedra(jugador& j, articulo& piedra) {
  struct clave {
    int celda, frame_piedra, ms;
  };
  static constexpr clave CLAVES[] = {
      {0, 0, 85},  {1, 0, 60},  {2, 0, 65},  {3, 0, 70},  {4, 0, 75},  {5, 0, 80},
      {6, 0, 100}, {7, 2, 75},  {8, 3, 80},  {9, 1, 145}, {10, 1, 85}, {11, 1, 85},
      {12, 1, 70}, {13, 1, 70}, {14, 1, 65}, {0, 1, 120},
  };
  constexpr unsigned MOVIDA = 1;

  marco m;
  sf::Sprite& s = j.sprite->sprite;
  presto_sprite prestado(s);
  const bool posado = j.id == id_jugador::bastolfo && !j.disfrazado;
  if (posado) poso(s, texturas::bastolfo_mueve_piedra, PIEDRA);
  for (const clave& c : CLAVES) {
    const bool ok = keyframe(c.ms, [&] {
      if (posado) celda_de(s, PIEDRA, c.celda, 0);
      piedra.sprite->set_frame_inicial(static_cast<unsigned>(c.frame_piedra));
      if (c.frame_piedra == static_cast<int>(MOVIDA))
        abro_con_logro(id_articulo::piedra, audio::sound_logro);
    });
    if (!ok) break;
  }
  // Stopped before it moved, the stone shows its place unmoved.
  piedra.sprite->set_frame_inicial(piedra.usado ? MOVIDA : 0u);
}

// ---------------------------------------------------------------------------
// The cage, the mirror, the stairs' handle, the change of clothes.

void abro_jaula(jugador& j) {
  static constexpr clave_pose CLAVES[] = {{0, 120}, {1, 140}, {2, 180}, {0, 100}};
  marco m;
  sf::Sprite& s = j.sprite->sprite;
  presto_sprite prestado(s);
  poso(s, texturas::bastolfo_abre_jaula, JAULA);
  juego_poses(s, JAULA, 0, CLAVES, 2,
              [] { abro_con_logro(id_articulo::jaula_mando, audio::sound_abrir_bote); });
}

void rompo_espejo(jugador& j) {
  static constexpr clave_pose CLAVES[] = {{0, 120}, {1, 85}, {2, 130}, {0, 100}};
  marco m;
  sf::Sprite& s = j.sprite->sprite;
  presto_sprite prestado(s);
  poso(s, texturas::romper_espejo_personajes, ESPEJO);
  const int fila = j.id == id_jugador::melonia ? 0 : 1;
  juego_poses(s, ESPEJO, fila, CLAVES, 1,
              [] { abro_con_logro(id_articulo::espejo_lavabo, audio::sound_romper_espejo); });
}

bool tirador_escaleras(jugador& j, const sprite_plus& tirador) {
  static constexpr clave_pose CLAVES[] = {{0, 100}, {1, 90}, {2, 100}, {3, 130}, {4, 100}};
  const bool a_su_derecha = tirador.sprite.getGlobalBounds().left >= j.sprite->get_x();
  if (a_su_derecha)
    j.sprite->set_vista_derecha();
  else
    j.sprite->set_vista_izquierda();
  j.sprite->actualizo_a_parado();

  marco m;
  sf::Sprite& s = j.sprite->sprite;
  presto_sprite prestado(s);
  poso(s, texturas::bastolfo_tirador_escaleras, TIRADOR);
  s.setScale(a_su_derecha ? -1.f : 1.f, 1.f);
  return juego_poses(s, TIRADOR, j.disfrazado ? 1 : 0, CLAVES);
}

bool cambio_disfraz(jugador& j, sprite_plus& traje) {
  static constexpr int MS_POR_CELDA[] = {140, 175, 155, 150};
  const bool quito = j.disfrazado;
  marco m;
  sf::Sprite& s = j.sprite->sprite;
  presto_sprite prestado(s);
  const bool traje_visible = traje.visible;
  oculto sin_traje(traje);
  poso(s, texturas::bastolfo_cambia_disfraz, DISFRAZ);
  for (int k = 0; k < 4; ++k) {
    const int c = quito ? 3 - k : k;
    const bool ok = keyframe(MS_POR_CELDA[c], [&] {
      celda_de(s, DISFRAZ, c, 0);
      traje.visible = c == 0 && traje_visible;
      if (k == 1) audio::reproduzco_cambio_disfraz(quito);
    });
    if (!ok) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// A tool on a door.

int fila_acceso(int id_personaje, bool disfrazado, id_puerta puerta) {
  const int bloque =
      puerta == id_puerta::pta_frente ? 0 : (puerta == id_puerta::pta_reja_dcha_tunel ? 4 : 8);
  int variante = 3;
  if (id_personaje == 1) variante = disfrazado ? 1 : 0;
  if (id_personaje == 2) variante = 2;
  return bloque + variante;
}

bool uso_herramienta_en_acceso(jugador& j, id_puerta puerta) {
  static constexpr clave_pose RESCATADOR_EN_21[] = {
      {0, 160}, {1, 150}, {2, 220}, {1, 130}, {0, 80}};
  static constexpr clave_pose EN_21[] = {{0, 110}, {1, 110}, {2, 110}};
  static constexpr clave_pose OTRAS[] = {{0, 110}, {1, 110}, {2, 110}, {1, 110}, {2, 110}};

  const bool rescatador = j.id == id_jugador::bastolfo && !j.disfrazado;
  std::span<const clave_pose> claves = OTRAS;
  if (puerta == id_puerta::pta_frente)
    claves = rescatador ? std::span<const clave_pose>(RESCATADOR_EN_21)
                        : std::span<const clave_pose>(EN_21);
  const bool se_agacha =
      puerta != id_puerta::pta_frente && puerta != id_puerta::pta_reja_dcha_tunel;

  marco m;
  sf::Sprite& s = j.sprite->sprite;
  {
    presto_sprite prestado(s);
    if (se_agacha && !flexion(j, s, true, false, nullptr, nullptr)) return false;
    poso(s, texturas::personajes_abren_acceso, ACCESO);
    if (!juego_poses(s, ACCESO, fila_acceso(static_cast<int>(j.id), j.disfrazado, puerta), claves))
      return false;
  }
  return !se_agacha || flexion(j, s, false, false, nullptr, nullptr);
}

}  // namespace animacion
