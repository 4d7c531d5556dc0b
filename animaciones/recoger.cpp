// Picking up, handing over and storing: a character steps to an item and takes
// it at its height, hands an item to another character (face to face or
// through the exchange grille), a guard takes his gift, and an item goes onto a
// cupboard shelf. These scenes only move pictures: whoever calls them moves the
// item into a backpack, a guard's hands or the cupboard once they return true.
#include <algorithm>
#include <cmath>
#include <optional>

#include "animaciones/animacion.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/armarios.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace animacion {

namespace {

// Offsets in world pixels from a pose's feet to its hand, for a pose facing
// left (the sheets face left unmirrored).
struct desplazamiento {
  float x, y;
};

// Where the hand is in each frame of the picking-up poses.
constexpr desplazamiento MANO_SUELO[] = {{-10, -8}, {-11, -4}, {-17, 1}, {-12, -26}};
constexpr desplazamiento MANO_MEDIO[] = {{-12, -26}, {-18, -28}, {-24, -27}};
constexpr desplazamiento MANO_ALTO[] = {{-12, -26}, {-19, -42}, {-25, -59}};
constexpr desplazamiento MANO_ARMARIO[] = {{-12, -26}, {-18, -41}, {-23, -54}, {-27, -65}};
// The key at the exit, by column of the stone-moving sheet.
constexpr desplazamiento MANO_LLAVE[] = {{3, -21},  {2, -21},   {0, -19},  {-3, -17},
                                         {-7, -15}, {-11, -14}, {-15, -14}};
// The hand while stepping, the item in it.
constexpr desplazamiento MANO_PASO = {-12, -26};
constexpr desplazamiento MANO_PASO_LLAVE = {3, -21};

struct cuadro {
  int frame;
  int ms;
};
constexpr cuadro CUADROS_ARMARIO[] = {{0, 70}, {1, 80}, {2, 85}, {3, 120},
                                      {2, 85}, {1, 75}, {0, 90}};
// Frame 3 of the floor is straightening up.
constexpr cuadro CUADROS_SUELO[] = {{0, 80}, {1, 80}, {2, 120}, {1, 75}, {0, 70}, {3, 85}};
constexpr cuadro CUADROS_MEDIO_ALTO[] = {{0, 70}, {1, 90}, {2, 120}, {1, 75}, {0, 90}};
// The key: columns there and back, each held its own time.
constexpr int COLUMNAS_LLAVE[] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0};
constexpr int MS_LLAVE[] = {75, 65, 65, 70, 75, 80, 145};
constexpr int COLUMNA_AGARRE_LLAVE = 6;
// A high reach shows these cells of its row for frames 0, 1, 2.
constexpr int CELDAS_ALTO[] = {0, 3, 4};

// The pose sheets: cell size and the feet in the cell.
struct hoja_poses {
  int ancho, alto;
  desplazamiento origen;
};
constexpr hoja_poses RECOGEN{53, 74, {39, 72}};
constexpr hoja_poses GUARDA{53, 74, {39, 72}};
constexpr hoja_poses DEJAN{53, 68, {24, 60}};
constexpr int COLUMNAS_DEJAN = 8;
constexpr hoja_poses PIEDRA{49, 54, {31, 54}};
constexpr hoja_poses ENTREGA{49, 54, {25, 54}};
constexpr hoja_poses SOLDADO{39, 54, {12, 54}};

// The exchange grille: where the item passes, where its picture stands, and how
// long the whole handover takes.
const sf::Vector2f PASO_REJA{1428.5f, 518.f};
const sf::Vector2f POSICION_REJA{1422.f, 506.f};
constexpr int MS_ENTREGA = 550;
// The item handed over is shown at most this big, and this small at the grille.
constexpr float LADO_ENTREGA = 9.f;
constexpr float LADO_EN_LA_REJA = 5.5f;
constexpr float ANCHO_ESTRECHO_REJA = 8.f;

const sf::Time DESCANSO = sf::milliseconds(8);

sf::Vector2f v(desplazamiento d) {
  return {d.x, d.y};
}

sf::Vector2f redondeo(sf::Vector2f p) {
  return {std::round(p.x), std::round(p.y)};
}

// The sheet, its cell and its feet on s, facing the item on side s (+1: left).
void poso(sf::Sprite& s, sf::Texture const& hoja, hoja_poses const& h, sf::IntRect celda,
          float lado) {
  pongo_hoja(s, hoja, v(h.origen), lado < 0.f);
  s.setTextureRect(celda);
}

// The centre of a sprite's picture in the world.
sf::Vector2f centro_de(sf::Sprite const& s) {
  const sf::FloatRect l = s.getLocalBounds();
  return s.getTransform().transformPoint(l.width / 2.f, l.height / 2.f);
}

// Moves the origin of s to the centre of its picture, leaving it where it is.
void centro_como_origen(sf::Sprite& s) {
  const sf::Vector2f c = centro_de(s);
  const sf::FloatRect l = s.getLocalBounds();
  s.setOrigin(l.width / 2.f, l.height / 2.f);
  s.setPosition(c);
}

void redibujo_con(std::optional<sf::Vector2f> luz) {
  if (luz)
    ESCENA.dibuja(*luz);
  else
    ESCENA.dibuja();
}

using coloca_fn = std::function<void(float ms)>;
using luz_fn = std::function<std::optional<sf::Vector2f>()>;

// One keyframe whose pictures may move while it is held: `aplica` sets it up,
// `coloca` places what moves from the milliseconds held so far before every
// redraw. Drawn first: the last pass shows the keyframe's end. Otherwise the
// clock is tested before each redraw, as in every keyframe.
bool sostengo(int ms, std::function<void()> const& aplica, coloca_fn const& coloca,
              luz_fn const& luz, bool dibuja_primero) {
  if (!keyframe(0, aplica)) return false;
  const float duracion = static_cast<float>(ms);
  reloj cuenta;
  for (;;) {
    if (!sigo()) return false;
    const float t = cuenta.getElapsedTime().asSeconds() * 1000.f;
    const bool fin = t >= duracion;
    if (fin && !dibuja_primero) return true;
    if (coloca) coloca(std::min(t, duracion));
    redibujo_con(luz ? luz() : std::nullopt);
    if (fin) return true;
    tiempo::espera(DESCANSO);
  }
}

float progreso(float ms, int duracion) {
  return duracion > 0 ? std::clamp(ms / static_cast<float>(duracion), 0.f, 1.f) : 1.f;
}

bool es_rescatador(jugador const& j) {
  return j.id == id_jugador::bastolfo;
}

// Who takes an item without a picture of it: the rescuer only reaches in
// disguise or at the valve and the exit, never for a coin; the captives not
// in the dark, nor in the rooms where they have no room to bend.
bool recoge_sin_escena(jugador const& j, articulo const& a) {
  if (es_rescatador(j)) {
    if (!j.disfrazado && j.vista != id_vista::llave_agua && j.vista != id_vista::salida)
      return true;
    return !a.sprite->visible || a.tag == tag_articulo::moneda;
  }
  switch (j.vista) {
    case id_vista::cocina:
    case id_vista::vista_6:
    case id_vista::visitas:
    case id_vista::comedor:
    case id_vista::tv:
    case id_vista::pc:
    case id_vista::taquillas:
    case id_vista::gotas:
      return true;
    default:
      break;
  }
  return vistas::es_zona_oscura(j.vista) || !a.sprite->visible;
}

// The bottom of the cupboard an item lies in, in the world.
std::optional<float> fondo_del_armario(articulo const& a) {
  if (!a.esta_en_armario()) return std::nullopt;
  const sf::FloatRect b = a.armario_origen()->sprite->sprite.getGlobalBounds();
  return b.top + b.height;
}

enum class caso { llave, suelo, medio, alto, armario };

// A picking-up scene: the character's pose copy P and the item's copy I, and
// what it needs to place them.
class recogida {
 public:
  recogida(jugador& j, articulo& a, caso c, float lado, sf::Vector2f q)
      : j_(j),
        a_(a),
        c_(c),
        s_(lado),
        q_(q),
        pose_(*j.sprite->texturas),
        objeto_(*a.sprite->texturas) {
    pose_.sprite = j.sprite->sprite;
    objeto_.sprite = a.sprite->sprite;
    objeto_.en_vista_interfaz = false;
    objeto_.sprite.setOrigin(a.sprite->sprite.getLocalBounds().width / 2.f,
                             a.sprite->sprite.getLocalBounds().height / 2.f);
    objeto_.sprite.setPosition(q);
  }

  bool juega(sf::Vector2f alcance, sf::Vector2f extra) {
    r_ = alcance;
    x_ = extra;
    const sf::Vector2f f = j_.sprite->get_posicion();
    oculto sin_personaje(*j_.sprite);
    const int capa = std::max(j_.capa, a_.capa);
    en_escena con_pose(pose_, capa + 1);
    en_escena con_objeto(objeto_, capa + 2);
    objeto_.visible = false;
    const bool hecha = paso(f, r_) && gestos() && paso(r_, f);
    a_.set_es_visible(true);
    return hecha;
  }

 private:
  jugador& j_;
  articulo& a_;
  caso c_;
  float s_;
  sf::Vector2f q_;
  sprite_plus pose_;
  sprite_plus objeto_;
  sf::Vector2f r_;
  sf::Vector2f x_;
  bool cogido_ = false;

  std::optional<sf::Vector2f> luz() const {
    return objeto_.visible ? objeto_.sprite.getPosition() : q_;
  }
  luz_fn luz_actual() const {
    return [this] { return luz(); };
  }

  // The item leaves the world for the copy in the hand.
  void agarro() {
    if (cogido_) return;
    cogido_ = true;
    a_.set_es_visible(false);
    objeto_.visible = true;
  }
  void en_la_mano(sf::Vector2f pie, desplazamiento m) {
    if (objeto_.visible) objeto_.sprite.setPosition(x_ + pie + sf::Vector2f(s_ * m.x, m.y));
  }

  // Walks the pose copy from a to b on the walking strip that faces the item
  // (backwards on the way back).
  bool paso(sf::Vector2f a, sf::Vector2f b) {
    const sf::Vector2f d = b - a;
    const float e = std::hypot(d.x, d.y);
    if (e <= 3.f) return true;
    struct_textura const& t = *j_.sprite->texturas;
    sf::Texture const& tira = s_ > 0.f ? t.textura_izda : t.textura_dcha;
    const sf::IntRect actual = j_.sprite->sprite.getTextureRect();
    const int w = actual.width, h = actual.height;
    const int columnas = columnas_tira(tira.getSize().x, w);
    const desplazamiento mano = c_ == caso::llave ? MANO_PASO_LLAVE : MANO_PASO;
    const int ms = duracion_paso(e);
    return sostengo(
        ms,
        [&] {
          pose_.sprite = j_.sprite->sprite;
          pose_.sprite.setTexture(tira, false);
        },
        [&](float t_ms) {
          const float p = progreso(t_ms, ms);
          const int columna = static_cast<int>(5.f * p) % columnas;
          pose_.sprite.setTextureRect({columna * w, 0, w, h});
          pose_.sprite.setPosition(redondeo(a + d * p));
          en_la_mano(pose_.sprite.getPosition(), mano);
        },
        luz_actual(), true);
  }

  // One pose held ms: the sheet's cell, the grab at its frame, the item in the hand.
  bool pose(sf::Texture const& hoja, hoja_poses const& hp, sf::IntRect celda, int ms, bool agarre,
            desplazamiento mano) {
    return sostengo(
        ms,
        [&] {
          poso(pose_.sprite, hoja, hp, celda, s_);
          pose_.sprite.setPosition(r_);
          if (agarre) agarro();
          en_la_mano(r_, mano);
        },
        nullptr, luz_actual(), true);
  }

  bool gestos() {
    switch (c_) {
      case caso::llave:
        return llave();
      case caso::suelo:
        return suelo();
      case caso::armario:
        return tabla(CUADROS_ARMARIO, MANO_ARMARIO, 3);
      case caso::medio:
      case caso::alto:
        return tabla(CUADROS_MEDIO_ALTO, c_ == caso::medio ? MANO_MEDIO : MANO_ALTO, 2);
    }
    return false;
  }

  // The rescuer crouches to the key on the stone-moving sheet.
  bool llave() {
    for (int col : COLUMNAS_LLAVE) {
      const desplazamiento m = MANO_LLAVE[col];
      if (!pose(texturas::bastolfo_mueve_piedra, PIEDRA, celda(col, 0, PIEDRA.ancho, PIEDRA.alto),
                MS_LLAVE[col], col == COLUMNA_AGARRE_LLAVE, m))
        return false;
    }
    return true;
  }

  int variante() const { return variante_recogida(static_cast<int>(j_.id), j_.disfrazado); }

  bool suelo() {
    const bool espejado = s_ < 0.f;
    pose_.sprite.setPosition(r_);
    if (!flexion(j_, pose_.sprite, true, espejado, nullptr, &q_)) return false;
    const int var = variante();
    for (const cuadro& k : CUADROS_SUELO) {
      if (k.frame == 3) {
        if (var >= 1) return flexion(j_, pose_.sprite, false, espejado, &objeto_.sprite, &q_);
        continue;
      }
      const int n = var == 0 ? k.frame : 7 * var - 4 + k.frame;
      if (!pose(texturas::personajes_dejan_sardinas, DEJAN,
                celda_en_columnas(n, COLUMNAS_DEJAN, DEJAN.ancho, DEJAN.alto), k.ms, k.frame == 2,
                MANO_SUELO[k.frame]))
        return false;
    }
    return true;
  }

  template <std::size_t N, std::size_t M>
  bool tabla(const cuadro (&cuadros)[N], const desplazamiento (&manos)[M], int agarre) {
    for (const cuadro& k : cuadros) {
      sf::IntRect c;
      if (c_ == caso::armario)
        c = celda(k.frame, 0, GUARDA.ancho, GUARDA.alto);
      else
        c = celda(c_ == caso::alto ? CELDAS_ALTO[k.frame] : k.frame, variante(), RECOGEN.ancho,
                  RECOGEN.alto);
      sf::Texture const& hoja = c_ == caso::armario ? texturas::bastolfo_guarda_armario
                                                    : texturas::personajes_recogen_objeto;
      if (!pose(hoja, c_ == caso::armario ? GUARDA : RECOGEN, c, k.ms, k.frame == agarre,
                manos[static_cast<std::size_t>(k.frame)]))
        return false;
    }
    return true;
  }
};

// The handing-over scene's drawable: the item, then the grille over it.
class entrega : public dibujo_local {
 public:
  sf::Sprite objeto;
  sf::Sprite reja;
  void dibuja() override {
    WINDOW.draw(objeto);
    if (reja.getTexture() != nullptr) WINDOW.draw(reja);
  }
};

// One picture standing in for a guard.
class dibujo : public dibujo_local {
 public:
  sf::Sprite pose;
  void dibuja() override { WINDOW.draw(pose); }
};

// The character's reaching pose and the item he stores.
class gesto_armario : public dibujo_local {
 public:
  sf::Sprite pose;
  sf::Sprite objeto;
  void dibuja() override {
    WINDOW.draw(pose);
    WINDOW.draw(objeto);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Rules.

alcance alcance_de(float d) {
  if (d <= 17.f) return alcance::suelo;
  if (d > 37.f) return alcance::alto;
  return alcance::medio;
}

int variante_recogida(int id_personaje, bool disfrazado) {
  if (id_personaje == 1) return disfrazado ? 1 : 0;
  return id_personaje == 2 ? 2 : 3;
}

int duracion_paso(float e) {
  return std::clamp(static_cast<int>(5.f * e), 85, 360);
}

int columnas_tira(unsigned ancho, int w) {
  if (w <= 0) return 1;
  return std::max(1, static_cast<int>(ancho) / w);
}

sf::Vector2f objeto_por_la_reja(sf::Vector2f mano_da, sf::Vector2f mano_recibe, float p) {
  if (p < 0.5f) return redondeo(mano_da + (PASO_REJA - mano_da) * (2.f * p));
  const float q = std::min(2.f * p - 1.f, 1.f);
  return redondeo(PASO_REJA + (mano_recibe - PASO_REJA) * q);
}

float escala_por_la_reja(float x, float lado) {
  const float dx = std::abs(x - PASO_REJA.x);
  const float tam =
      dx < ANCHO_ESTRECHO_REJA
          ? (LADO_ENTREGA - LADO_EN_LA_REJA) * dx / ANCHO_ESTRECHO_REJA + LADO_EN_LA_REJA
          : LADO_ENTREGA;
  return lado > 0.f ? std::min(tam / lado, 1.f) : 1.f;
}

int fila_entrega(int id_personaje, bool otro_a_la_izquierda) {
  if (id_personaje == 1) return 0;
  return (id_personaje == 2 ? 1 : 2) + (otro_a_la_izquierda ? 2 : 0);
}

// ---------------------------------------------------------------------------
// Picking up.

bool recojo_objeto(jugador& j, articulo& a) {
  if (recoge_sin_escena(j, a)) return true;
  const sf::Vector2f f = j.sprite->get_posicion();
  const sf::Vector2f q = centro_de(a.sprite->sprite);
  const alcance nivel = alcance_de(f.y - q.y);
  const float s = f.x >= q.x ? 1.f : -1.f;

  caso c = nivel == alcance::medio ? caso::medio : caso::alto;
  if (nivel == alcance::suelo) {
    if (es_rescatador(j)) {
      const bool llave_en_la_salida =
          a.id == id_articulo::llave && j.vista == id_vista::salida && !a.esta_en_armario();
      if (!llave_en_la_salida) return true;
      c = j.disfrazado ? caso::suelo : caso::llave;
    } else {
      c = caso::suelo;
    }
  }

  desplazamiento alcanzo{-15, -14};
  if (c == caso::suelo) alcanzo = MANO_SUELO[2];
  if (c == caso::medio) alcanzo = MANO_MEDIO[2];
  if (c == caso::alto) alcanzo = MANO_ALTO[2];
  sf::Vector2f r{q.x - s * alcanzo.x, q.y - alcanzo.y};
  sf::Vector2f extra{0.f, 0.f};
  if (es_rescatador(j) && nivel == alcance::alto) {
    const std::optional<float> fondo = fondo_del_armario(a);
    if (fondo && *fondo > r.y) {
      r = {q.x + 27.f * s, *fondo};
      extra = {0.f, q.y - *fondo + 65.f};
      c = caso::armario;
    }
  }

  marco m;
  recogida escena(j, a, c, s, q);
  return escena.juega(r, extra);
}

// ---------------------------------------------------------------------------
// Handing over.

bool entrego_objeto(jugador& da, jugador& recibe, const articulo& a, bool por_la_reja) {
  struct clave {
    int da, recibe;
    float dx, dy;
    int ms;
  };
  static constexpr clave CLAVES[] = {{0, -1, -5, -25, 95},
                                     {1, 0, -2, -27, 115},
                                     {1, 1, 0, -28, 130},
                                     {0, 1, 3, -27, 115},
                                     {-1, 0, 5, -25, 95}};
  marco m;
  presto_sprite sprite_da(da.sprite->sprite);
  presto_sprite sprite_recibe(recibe.sprite->sprite);
  const sf::Vector2f g = da.sprite->get_posicion();
  const sf::Vector2f r = recibe.sprite->get_posicion();
  const sf::Vector2f medio = (g + r) / 2.f;
  const float s = r.x > g.x ? 1.f : -1.f;
  const sf::Vector2f mano_da{g.x + 12.f * s, g.y - 25.f};
  const sf::Vector2f mano_recibe{r.x - 12.f * s, r.y - 25.f};
  const int fila_da = fila_entrega(static_cast<int>(da.id), r.x <= g.x);
  const int fila_recibe = fila_entrega(static_cast<int>(recibe.id), r.x > g.x);

  entrega e;
  e.objeto = a.sprite->sprite;
  const sf::FloatRect l = e.objeto.getLocalBounds();
  const float lado = std::max(l.width, l.height);
  e.objeto.setOrigin(l.width / 2.f, l.height / 2.f);
  const float escala = lado > 0.f ? std::min(LADO_ENTREGA / lado, 1.f) : 1.f;
  e.objeto.setScale(escala, escala);
  if (por_la_reja) {
    e.reja.setTexture(texturas::verja_intercambio_entrega, true);
    e.reja.setPosition(POSICION_REJA);
  }
  en_escena en(e, std::max(da.capa, recibe.capa) + 1);

  const auto poso_en_mano = [&](sf::Sprite& s_pose, presto_sprite const& suyo, int frame,
                                int fila) {
    if (frame < 0) {
      s_pose = suyo.copia();
      return;
    }
    poso(s_pose, texturas::personajes_entrega_objeto, ENTREGA,
         celda(frame, fila, ENTREGA.ancho, ENTREGA.alto), 1.f);
  };
  int acumulado = 0;
  for (const clave& k : CLAVES) {
    const bool ok = sostengo(
        k.ms,
        [&] {
          poso_en_mano(da.sprite->sprite, sprite_da, k.da, fila_da);
          poso_en_mano(recibe.sprite->sprite, sprite_recibe, k.recibe, fila_recibe);
          if (!por_la_reja) e.objeto.setPosition(medio.x + s * k.dx, medio.y + k.dy);
        },
        [&](float t) {
          if (!por_la_reja) return;
          const float p = (static_cast<float>(acumulado) + t) / MS_ENTREGA;
          e.objeto.setPosition(objeto_por_la_reja(mano_da, mano_recibe, p));
          const float k_escala = escala_por_la_reja(e.objeto.getPosition().x, lado);
          e.objeto.setScale(k_escala, k_escala);
        },
        nullptr, false);
    if (!ok) return false;
    acumulado += k.ms;
  }
  return true;
}

bool soldado_recibe_objeto(jugador& soldado, id_articulo id) {
  static constexpr cuadro DVD[] = {{0, 140}, {1, 270}, {2, 140}};
  static constexpr cuadro AGUA[] = {{0, 180}, {1, 110}, {2, 135}, {1, 110},
                                    {2, 135}, {3, 160}, {4, 360}};
  const bool es_dvd = id == id_articulo::dvd;
  sf::Texture const& hoja = es_dvd ? texturas::soldado_recibe_dvd : texturas::soldado_bebe_agua;
  marco m;
  dibujo d;
  d.pose = soldado.sprite->sprite;
  d.pose.setTexture(hoja, false);
  d.pose.setOrigin(v(SOLDADO.origen));
  oculto sin_soldado(*soldado.sprite);
  en_escena en(d, soldado.capa);
  const auto juega = [&](std::span<const cuadro> cuadros) {
    for (const cuadro& k : cuadros)
      if (!keyframe(k.ms,
                    [&] { d.pose.setTextureRect(celda(k.frame, 0, SOLDADO.ancho, SOLDADO.alto)); }))
        return false;
    return true;
  };
  return es_dvd ? juega(DVD) : juega(AGUA);
}

// ---------------------------------------------------------------------------
// Storing in the cupboard.

bool guardo_en_armario(jugador& j, sf::Sprite objeto, std::size_t estante, int capa_armario) {
  static constexpr float MANO_X[] = {-12, -18, -23, -27};
  static constexpr float MANO_Y[4][4] = {
      {-26, -41, -54, -65}, {-26, -35, -43, -50}, {-26, -31, -34, -37}, {-26, -26, -25, -25}};
  struct clave {
    int frame, ms;
    bool lleva;
  };
  static constexpr clave CLAVES[] = {{0, 85, true},  {1, 80, true},  {2, 85, true}, {3, 135, false},
                                     {2, 75, false}, {1, 70, false}, {0, 75, false}};
  constexpr int MS_PASO = 160;

  const std::size_t e = std::min<std::size_t>(estante, 3);
  centro_como_origen(objeto);
  const sf::Vector2f q = objeto.getPosition();
  const sf::Vector2f x{q.x + 27.f, q.y - MANO_Y[e][3]};
  const sf::Vector2f f = j.sprite->get_posicion();

  marco m;
  gesto_armario g;
  g.pose = j.sprite->sprite;
  g.objeto = objeto;
  en_escena en(g, std::max(capa_armario + 1, j.capa) + 1);
  oculto sin_personaje(*j.sprite);

  sf::Texture const& arriba = j.sprite->texturas->textura_arriba;
  const sf::IntRect actual = j.sprite->sprite.getTextureRect();
  const auto paso = [&](sf::Vector2f a, sf::Vector2f b, bool lleva) {
    return sostengo(
        MS_PASO,
        [&] {
          g.pose = j.sprite->sprite;
          g.pose.setTexture(arriba, false);
        },
        [&](float t) {
          const float p = progreso(t, MS_PASO);
          g.pose.setPosition(redondeo(a + (b - a) * p));
          g.pose.setTextureRect(
              {(static_cast<int>(4.f * p) % 2) * actual.width, 0, actual.width, actual.height});
          if (lleva) g.objeto.setPosition(g.pose.getPosition() + sf::Vector2f(-12.f, MANO_Y[e][0]));
        },
        nullptr, true);
  };

  if (!paso(f, x, true)) return false;
  for (const clave& k : CLAVES) {
    const int n = k.frame == 0 ? 0 : static_cast<int>(e) * 3 + k.frame;
    const bool ok = sostengo(
        k.ms,
        [&] {
          poso(g.pose, texturas::bastolfo_guarda_armario, GUARDA,
               celda(n, 0, GUARDA.ancho, GUARDA.alto), 1.f);
          g.pose.setPosition(x);
          g.objeto.setPosition(k.lleva ? x + sf::Vector2f(MANO_X[k.frame], MANO_Y[e][k.frame]) : q);
        },
        nullptr, nullptr, true);
    if (!ok) return false;
  }
  g.objeto.setPosition(q);
  return paso(x, f, false);
}

}  // namespace animacion
