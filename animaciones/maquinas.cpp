// Machines, guards and water: the disguised rescuer pressing the remote or feeding a
// coin, paying at the drinks machine, the bottle dropping out of the dispenser, a
// guard turning his head to whoever speaks to him, and the open sardine tin put
// down for the cat. The coin spent, the water, the guard's answer and the tin on
// the floor are their callers'.
#include <algorithm>
#include <cmath>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"

namespace animacion {

namespace {

struct cuadro {
  int celda;
  int ms;
};

// The machines' sheets: cells of 46 x 54 with the feet at (12, 54).
constexpr int ANCHO_APARATO = 46;
constexpr int ALTO_APARATO = 54;
const sf::Vector2f ORIGEN_APARATO(12.f, 54.f);
constexpr cuadro CUADROS_APARATO[] = {{0, 110}, {1, 120}, {2, 125}};
constexpr int CELDA_CLIC_TV = 2;

// Paying: how far towards the slot he leans in each cell.
struct cuadro_pago {
  float fraccion;
  int ms;
};
constexpr cuadro_pago CUADROS_PAGO[] = {
    {0.f, 95}, {0.38f, 115}, {1.f, 100}, {1.f, 85}, {0.46f, 85}};
// The slot stands this far right of the machine's picture.
constexpr float X_RANURA = 80.f;

// The bottle: its lift above its resting place, keyframe by keyframe.
struct cuadro_caida {
  float dy;
  int ms;
};
constexpr cuadro_caida CAIDA[] = {{-10, 115}, {-9, 50}, {-7, 45}, {-4, 38}, {0, 48},
                                  {-2, 38},   {-3, 46}, {-2, 40}, {-1, 40}, {0, 100}};
// The dispenser's slot: nothing of the bottle shows above it.
constexpr float LINEA_RANURA = 516.f;

// The guard's head: rows cut off his picture, and where the head goes on the bench.
constexpr int ALTO_CABEZA = 21;
constexpr int ALTO_CABEZA_BANCO = 28;
const sf::Vector2f CABEZA_BANCO(1.f, 7.f);
struct cuadro_cabeza {
  bool de_lado;
  int baja;
  int ms;
};
constexpr cuadro_cabeza CUADROS_CABEZA[] = {
    {false, 0, 65}, {true, 0, 85}, {true, 1, 80}, {true, 0, 85}};

// The sardines: the tin in the hand, then on the floor.
constexpr int ANCHO_SARDINAS = 53;
constexpr int ALTO_SARDINAS = 68;
constexpr int COLUMNAS_SARDINAS = 8;
const sf::Vector2f ORIGEN_SARDINAS(24.f, 60.f);
struct cuadro_sardinas {
  int frame;
  bool en_la_mano;
  sf::Vector2f mano;
  int ms;
};
const cuadro_sardinas CUADROS_SARDINAS[] = {
    {0, true, {-21.f, -15.f}, 95},
    {1, true, {-21.f, -9.f}, 95},
    {2, false, {}, 135},
    {1, false, {}, 85},
    {0, false, {}, 85},
};

redibujo dibujado_primero() {
  redibujo r;
  r.dibuja_primero = true;
  return r;
}

// The guard speaking: his body, then his head.
class gesto : public dibujo_local {
 public:
  void dibuja() override {
    WINDOW.draw(partes.cuerpo);
    WINDOW.draw(partes.cabeza);
  }
  partes_vigilante partes;
};

// The tin the character carries and puts down.
class lata_visible : public dibujo_local {
 public:
  void dibuja() override { WINDOW.draw(lata); }
  sf::Sprite lata;
};

// The guard's sprite shown again however the scene ends.
class siempre_visible {
 public:
  explicit siempre_visible(sprite_plus& s) : s_(s) { s_.visible = false; }
  ~siempre_visible() { s_.visible = true; }
  siempre_visible(const siempre_visible&) = delete;
  siempre_visible& operator=(const siempre_visible&) = delete;

 private:
  sprite_plus& s_;
};

bool en_banco_taquillas(const sprite_plus& s) {
  const struct_textura& banco = texturas::soldado_banco_taquillas;
  return s.texturas == &banco || s.sprite.getTexture() == &banco.textura_frente;
}

}  // namespace

bool uso_aparato(jugador& j, id_articulo aparato) {
  if (j.id != id_jugador::bastolfo || !j.disfrazado) return true;
  marco m;
  const bool tele = aparato == id_articulo::tv;
  sf::Sprite& pose = j.sprite->sprite;
  presto_sprite prestado(pose);
  pongo_hoja(pose,
             tele ? texturas::personajes_pulsan_mando_tv : texturas::personajes_insertan_moneda,
             ORIGEN_APARATO, false);
  for (const cuadro& c : CUADROS_APARATO) {
    const auto aplica = [&] {
      pose.setTextureRect(celda(c.celda, 0, ANCHO_APARATO, ALTO_APARATO));
      if (tele && c.celda == CELDA_CLIC_TV) audio::reproduzco_clic_tv();
    };
    if (!keyframe(c.ms, aplica)) return false;
  }
  return true;
}

bool pago_agua(jugador& j, const articulo& maquina) {
  marco m;
  sf::Sprite& pose = j.sprite->sprite;
  presto_sprite prestado(pose);
  const sf::Vector2f p = pose.getPosition();
  const float ranura = maquina.sprite->get_x() + X_RANURA;
  pose.setTexture(texturas::bastolfo_paga_agua, false);
  pose.setOrigin(ORIGEN_APARATO);
  // The pose faces the other way from the sheet.
  pose.setScale(-pose.getScale().x, pose.getScale().y);
  int n = 0;
  for (const cuadro_pago& c : CUADROS_PAGO) {
    const int celda_pago = n++;
    const auto aplica = [&] {
      pose.setTextureRect(celda(celda_pago, 0, ANCHO_APARATO, ALTO_APARATO));
      pose.setPosition(p.x + std::round((ranura - p.x) * c.fraccion), p.y);
    };
    if (!keyframe(c.ms, aplica, dibujado_primero())) return false;
  }
  return true;
}

recorte_botella recorto_botella(sf::Vector2f reposo, sf::IntRect r, float escala_y, float dy) {
  const float y = reposo.y + dy;
  int corte = 0;
  if (escala_y > 0.f)
    corte = std::clamp(static_cast<int>(std::ceil((LINEA_RANURA - y) / escala_y)), 0, r.height);
  return {{r.left, r.top + corte, r.width, r.height - corte},
          {reposo.x, y + static_cast<float>(corte) * escala_y}};
}

void cae_botella_del_dispensador(articulo& agua) {
  marco m;
  sf::Sprite& s = agua.sprite->sprite;
  presto_sprite prestado(s);
  const sf::Vector2f reposo = s.getPosition();
  const sf::IntRect r = s.getTextureRect();
  const float escala_y = s.getScale().y;
  bool sonada = false;
  for (const cuadro_caida& c : CAIDA) {
    const auto aplica = [&] {
      const recorte_botella b = recorto_botella(reposo, r, escala_y, c.dy);
      s.setTextureRect(b.rectangulo);
      s.setPosition(b.posicion);
      if (c.dy == 0.f && !sonada) {
        audio::reproduzco_botella_dispensador();
        sonada = true;
      }
    };
    if (!keyframe(c.ms, aplica)) return;
  }
}

partes_vigilante parto_vigilante(const sf::Sprite& guardia, bool en_banco) {
  const sf::IntRect r = guardia.getTextureRect();
  const sf::Vector2f o = guardia.getOrigin();
  const int corte = en_banco ? ALTO_CABEZA_BANCO : ALTO_CABEZA;
  partes_vigilante p{guardia, guardia};
  p.cuerpo.setTextureRect({r.left, r.top + corte, r.width, r.height - corte});
  p.cuerpo.setOrigin(o.x, o.y - static_cast<float>(corte));
  p.cabeza.setTextureRect({0, 0, r.width, ALTO_CABEZA});
  return p;
}

void giro_cabeza(sf::Sprite& cabeza, const sf::Sprite& guardia, bool en_banco, const sf::Texture& t,
                 int baja) {
  const sf::Vector2f o = guardia.getOrigin();
  const sf::Vector2f d = en_banco ? CABEZA_BANCO : sf::Vector2f();
  cabeza.setTexture(t, false);
  cabeza.setOrigin(o.x - d.x, o.y - d.y - static_cast<float>(baja));
}

bool vigilante_se_vuelve(jugador& vigilante, bool derecha) {
  marco m;
  const sf::Sprite guardia = vigilante.sprite->sprite;
  const bool banco = en_banco_taquillas(*vigilante.sprite);
  gesto g;
  g.partes = parto_vigilante(guardia, banco);
  siempre_visible despues(*vigilante.sprite);
  en_escena dentro(g, vigilante.capa);
  const sf::Texture& de_lado =
      derecha ? texturas::soldado.textura_vista_dcha : texturas::soldado.textura_vista_izda;
  for (const cuadro_cabeza& c : CUADROS_CABEZA) {
    const auto aplica = [&] {
      giro_cabeza(g.partes.cabeza, guardia, banco,
                  c.de_lado ? de_lado : texturas::soldado.textura_frente, c.baja);
    };
    if (!keyframe(c.ms, aplica)) return false;
  }
  return true;
}

int celda_dejo_sardinas(int id_personaje, bool disfrazado, int frame) {
  int variante = 3;
  if (id_personaje == 1)
    variante = disfrazado ? 1 : 0;
  else if (id_personaje == 2)
    variante = 2;
  return variante == 0 ? frame : 7 * variante - 4 + frame;
}

bool dejo_sardinas(jugador& j, sf::Sprite lata) {
  marco m;
  const sf::Vector2f pies = j.sprite->get_posicion();
  const sf::Vector2f en_el_suelo = lata.getPosition();
  lata_visible tin;
  tin.lata = lata;
  en_escena dentro(tin, j.capa + 1);
  sf::Sprite& pose = j.sprite->sprite;
  presto_sprite prestado(pose);
  pose.setTexture(texturas::personajes_dejan_sardinas, false);
  pose.setOrigin(ORIGEN_SARDINAS);
  if (!flexion(j, pose, true, false, &tin.lata, nullptr)) return false;
  const int id = static_cast<int>(j.id);
  for (const cuadro_sardinas& c : CUADROS_SARDINAS) {
    const auto aplica = [&] {
      const int k = celda_dejo_sardinas(id, j.disfrazado, c.frame);
      pose.setTextureRect(celda_en_columnas(k, COLUMNAS_SARDINAS, ANCHO_SARDINAS, ALTO_SARDINAS));
      tin.lata.setPosition(c.en_la_mano ? pies + c.mano : en_el_suelo);
    };
    if (!keyframe(c.ms, aplica, dibujado_primero())) return false;
  }
  return flexion(j, pose, false, false, nullptr, nullptr);
}

}  // namespace animacion
