#include "motor/texturas.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "motor/collision.h"
#include "motor/imagen_diferida.h"
#include "motor/imagen_png.h"
#include "motor/recursos.h"

struct_textura::struct_textura() {
  graficos::inscribo(this);
}

struct_textura::~struct_textura() {
  destruye();
  graficos::borro(this);
}

void struct_textura::construye() {
  if (construidas_) return;
  for (sf::Texture& t : almacen_.t) new (&t) sf::Texture();
  construidas_ = true;
}

void struct_textura::destruye() {
  if (!construidas_) return;
  for (sf::Texture& t : almacen_.t) t.~Texture();
  construidas_ = false;
}

namespace texturas {

namespace {

// The plain sheets, built together by graficos::construyo().
struct hojas {
#define VROKZEM_HOJA(clave, ...) sf::Texture clave;
#define VROKZEM_NADA(clave, ...)
  VROKZEM_TEXTURAS(VROKZEM_NADA, VROKZEM_HOJA, VROKZEM_NADA)
#undef VROKZEM_HOJA
#undef VROKZEM_NADA
};
graficos::diferido<hojas> HOJAS;

}  // namespace

#define VROKZEM_DEFINE_REGISTRO(clave, ...) struct_textura clave;
#define VROKZEM_DEFINE_HOJA(clave, ...) constinit sf::Texture& clave = HOJAS.objeto.clave;
#define VROKZEM_DEFINE_NUMEROS(clave, ...) struct_textura clave[10];
VROKZEM_TEXTURAS(VROKZEM_DEFINE_REGISTRO, VROKZEM_DEFINE_HOJA, VROKZEM_DEFINE_NUMEROS)
#undef VROKZEM_DEFINE_REGISTRO
#undef VROKZEM_DEFINE_HOJA
#undef VROKZEM_DEFINE_NUMEROS

namespace {

// Where each entry of the table is loaded, in the table's order.
struct global_de_entrada {
  struct_textura* registro;
  sf::Texture* hoja;
};

#define VROKZEM_GLOBAL_REGISTRO(clave, ...) {&clave, nullptr},
#define VROKZEM_GLOBAL_HOJA(clave, ...) {nullptr, &clave},
#define VROKZEM_GLOBAL_NUMEROS(clave, ...) {clave, nullptr},
const global_de_entrada GLOBALES[] = {
    VROKZEM_TEXTURAS(VROKZEM_GLOBAL_REGISTRO, VROKZEM_GLOBAL_HOJA, VROKZEM_GLOBAL_NUMEROS)};
#undef VROKZEM_GLOBAL_REGISTRO
#undef VROKZEM_GLOBAL_HOJA
#undef VROKZEM_GLOBAL_NUMEROS

static_assert(std::size(GLOBALES) == std::size(CATALOGO));

constexpr std::size_t cuantas(destino d) {
  std::size_t n = 0;
  for (const entrada_textura& e : CATALOGO) n += e.clase == d;
  return n;
}
static_assert(cuantas(destino::registro) == 429 && cuantas(destino::hoja) == 30 &&
              cuantas(destino::numeros) == 1);

// A sheet kept for its first use is made from one file, as it is or rebuilt.
constexpr bool solo_hojas_al_usarse() {
  for (const entrada_textura& e : CATALOGO)
    if (e.al_usarse &&
        (e.clase != destino::hoja || (e.tipo != carga::directa && e.tipo != carga::recortada &&
                                      e.tipo != carga::transpuesta && e.tipo != carga::compuesta)))
      return false;
  return true;
}
static_assert(solo_hojas_al_usarse(), "only plain sheets of one file wait for their first use");

[[noreturn]] void falla(const std::string& texto) {
  throw std::runtime_error(texto);
}

using imagen_png::pixeles;

// A sheet's file decoded whole; false when it is missing or does not decode.
bool lee_hoja(pixeles& p, const std::string& archivo) {
  const std::span<const std::uint8_t> bytes = recursos::textura(archivo);
  return bytes.data() != nullptr && imagen_png::carga(bytes, p);
}

// Memory the sheets are rebuilt in at start, one after another: kept between
// them so that the big ones do not each take fresh pages, and let go of at the
// end of the catalogue.
std::vector<sf::Uint8> memoria_de_lienzos;

// A sheet being rebuilt in the memory given: RGBA pixels, transparent at first.
struct lienzo {
  unsigned ancho;
  unsigned alto;
  std::vector<sf::Uint8>& pixeles;

  lienzo(std::vector<sf::Uint8>& memoria, unsigned w, unsigned h)
      : ancho(w), alto(h), pixeles(memoria) {
    pixeles.assign(std::size_t{w} * h * 4, 0);
  }
  // A sheet of cells whose boxes are copied in afterwards: only what lies
  // outside the boxes is cleared now (the same sheet as clearing it all).
  lienzo(std::vector<sf::Uint8>& memoria, sf::Vector2u celdas, sf::Vector2u celda, sf::IntRect caja)
      : ancho(celda.x * celdas.x), alto(celda.y * celdas.y), pixeles(memoria) {
    pixeles.resize(std::size_t{ancho} * alto * 4);
    const int x0 = std::clamp(caja.left, 0, int(celda.x));
    const int x1 = std::clamp(caja.left + caja.width, x0, int(celda.x));
    const int y0 = std::clamp(caja.top, 0, int(celda.y));
    const int y1 = std::clamp(caja.top + caja.height, y0, int(celda.y));
    for (unsigned y = 0; y < alto; ++y) {
      const int j = int(y % celda.y);
      sf::Uint8* fila = &pixeles[std::size_t(y) * ancho * 4];
      if (j < y0 || j >= y1) {
        std::memset(fila, 0, std::size_t(ancho) * 4);
        continue;
      }
      for (unsigned c = 0; c < celdas.x; ++c) {
        sf::Uint8* celda_fila = fila + std::size_t(c) * celda.x * 4;
        std::memset(celda_fila, 0, std::size_t(x0) * 4);
        std::memset(celda_fila + std::size_t(x1) * 4, 0, std::size_t(celda.x - x1) * 4);
      }
    }
  }
  lienzo(const lienzo&) = delete;

  sf::Vector2u tam() const { return {ancho, alto}; }

  // Copies the rectangle r of the picture to (x, y), replacing pixels;
  // whatever falls outside either picture is left out.
  void copia(int x, int y, const imagen_png::pixeles& origen, sf::IntRect r) {
    const sf::Vector2u to = origen.tam;
    if (r.left < 0) x -= r.left, r.width += r.left, r.left = 0;
    if (r.top < 0) y -= r.top, r.height += r.top, r.top = 0;
    if (x < 0) r.left -= x, r.width += x, x = 0;
    if (y < 0) r.top -= y, r.height += y, y = 0;
    r.width = std::min({r.width, static_cast<int>(to.x) - r.left, static_cast<int>(ancho) - x});
    r.height = std::min({r.height, static_cast<int>(to.y) - r.top, static_cast<int>(alto) - y});
    if (r.width <= 0 || r.height <= 0) return;
    const sf::Uint8* fuente = origen.rgba.data();
    for (int j = 0; j < r.height; ++j)
      std::memcpy(&pixeles[(std::size_t(y + j) * ancho + x) * 4],
                  &fuente[(std::size_t(r.top + j) * to.x + r.left) * 4], std::size_t(r.width) * 4);
  }
};

bool mide(const pixeles& p, unsigned w, unsigned h) {
  return p.tam == sf::Vector2u(w, h);
}

// A rebuilt sheet, in this memory and of this size, into its texture.
void subo_hoja(sf::Texture& t, const std::vector<sf::Uint8>& memoria, sf::Vector2u tam,
               const std::string& archivo) {
  if (!t.create(tam.x, tam.y)) falla("No se pudo reconstruir la textura: " + archivo);
  t.update(memoria.data());
}

// The rebuilders: a sheet from its file's pixels (`leido`: whether the file
// decoded at all) into the memory given; they give the sheet's size, and throw
// their loader's text when the file is missing, undecodable or of another size.
// They touch nothing else: a sheet kept for its first use is rebuilt by them on
// the thread that decodes it ahead.

sf::Vector2u recorto(bool leido, const pixeles& guardada, const std::string& archivo,
                     sf::Vector2u celdas, sf::Vector2u celda, sf::IntRect caja,
                     std::vector<sf::Uint8>& memoria) {
  const unsigned w = static_cast<unsigned>(caja.width);
  const unsigned h = static_cast<unsigned>(caja.height);
  if (!leido || !mide(guardada, w * celdas.x, h * celdas.y))
    falla("No se pudo cargar la hoja recortada: " + archivo);
  lienzo hoja(memoria, celdas, celda, caja);
  for (unsigned r = 0; r < celdas.y; ++r)
    for (unsigned c = 0; c < celdas.x; ++c)
      hoja.copia(caja.left + static_cast<int>(c * celda.x),
                 caja.top + static_cast<int>(r * celda.y), guardada,
                 sf::IntRect(c * w, r * h, w, h));
  return hoja.tam();
}

sf::Vector2u transpongo(bool leido, const pixeles& guardada, const std::string& archivo,
                        sf::Vector2u celdas, sf::Vector2u celda, sf::IntRect caja,
                        std::vector<sf::Uint8>& memoria) {
  const unsigned w = static_cast<unsigned>(caja.width);
  const unsigned h = static_cast<unsigned>(caja.height);
  if (!leido || !mide(guardada, celdas.x * celdas.y * h, w))
    falla("No se pudo cargar la hoja transpuesta: " + archivo);
  lienzo hoja(memoria, celdas, celda, caja);
  const sf::Uint8* fuente = guardada.rgba.data();
  const std::size_t ancho_fuente = guardada.tam.x;
  constexpr long BLOQUE = 16;  // square tiles keep both sides in the cache
  for (unsigned r = 0; r < celdas.y; ++r)
    for (unsigned c = 0; c < celdas.x; ++c) {
      const unsigned k = r * celdas.x + c;
      const long x0 = caja.left + static_cast<long>(c * celda.x);
      const long y0 = caja.top + static_cast<long>(r * celda.y);
      // Only the part of the box inside the sheet is written.
      const long i0 = std::max(0L, -x0), i1 = std::min<long>(w, long(hoja.ancho) - x0);
      const long j0 = std::max(0L, -y0), j1 = std::min<long>(h, long(hoja.alto) - y0);
      for (long jb = j0; jb < j1; jb += BLOQUE)
        for (long ib = i0; ib < i1; ib += BLOQUE)
          for (long j = jb; j < std::min(j1, jb + BLOQUE); ++j) {
            sf::Uint8* fila = &hoja.pixeles[(std::size_t(y0 + j) * hoja.ancho + x0) * 4];
            const sf::Uint8* columna = &fuente[(std::size_t(k) * h + j) * 4];
            for (long i = ib; i < std::min(i1, ib + BLOQUE); ++i)
              std::memcpy(fila + i * 4, columna + std::size_t(i) * ancho_fuente * 4, 4);
          }
    }
  return hoja.tam();
}

sf::Vector2u compongo(bool leido, const pixeles& detalles, const std::string& archivo,
                      sf::Vector2u detalle, sf::Vector2u tam, std::span<const banda_textura> bandas,
                      std::vector<sf::Uint8>& memoria) {
  if (!leido || !mide(detalles, detalle.x, detalle.y))
    falla("No se pudo cargar la textura de detalles: " + archivo);
  lienzo imagen(memoria, tam.x, tam.y);
  for (const banda_textura& b : bandas) {
    const int paso = b.paso_origen < 0 ? b.origen.width : b.paso_origen;
    for (std::uint32_t i = 0; i < b.copias; ++i) {
      sf::IntRect r = b.origen;
      r.left += static_cast<int>(i) * paso;
      imagen.copia(static_cast<int>(b.destino_x + i * b.paso_destino),
                   static_cast<int>(b.destino_y), detalles, r);
    }
  }
  return imagen.tam();
}

}  // namespace

namespace detalle {

void cargo_textura_simple(struct_textura& t, const std::string& raiz, float ancho, float alto) {
  Collision::createTextureAndBitmask(t.textura_frente, raiz + ".png");
  t.tamano_frame = ancho < 0 ? sf::Vector2f(t.textura_frente.getSize()) : sf::Vector2f(ancho, alto);
}

void cargo_mascara(struct_textura& t, const std::string& raiz) {
  sf::Vector2u tam;
  Collision::createBitmaskOnly(t.textura_frente, raiz + ".png", tam);
  t.tamano_frame = sf::Vector2f(tam);
}

void cargo_movimiento_lateral(struct_textura& t, const std::string& raiz, std::uint32_t ancho,
                              std::uint32_t alto, movimiento_lateral modo) {
  const std::string dcha = raiz + "_dcha.png";
  if (modo == movimiento_lateral::separado) {
    Collision::createTextureAndBitmask(t.textura_dcha, dcha);
    Collision::createTextureAndBitmask(t.textura_izda, raiz + "_izda.png");
    return;
  }
  sf::Image imagen;
  if (!imagen_png::carga(recursos::textura(dcha), imagen) || imagen.getSize().y != alto ||
      !Collision::createMirroredTexturesAndBitmasks(t.textura_dcha, t.textura_izda, imagen, ancho))
    falla("No se pudo cargar el movimiento lateral: " + dcha);
}

void cargo_textura_completa(struct_textura& t, const std::string& raiz, std::uint32_t ancho,
                            std::uint32_t alto, movimiento_lateral modo, bool con_trepar,
                            bool vistas_de_frente) {
  Collision::createTextureAndBitmask(t.textura_frente, raiz + "_frente.png");
  Collision::createTextureAndBitmask(t.textura_espalda, raiz + "_espalda.png");
  if (vistas_de_frente) {
    Collision::createTextureAndBitmask(t.textura_vista_dcha, raiz + "_frente.png");
    Collision::createTextureAndBitmask(t.textura_vista_izda, raiz + "_frente.png");
  } else {
    Collision::createTextureAndBitmask(t.textura_vista_dcha, raiz + "_vista_dcha.png");
    Collision::createTextureAndBitmask(t.textura_vista_izda, raiz + "_vista_izda.png");
  }
  Collision::createTextureAndBitmask(t.textura_arriba, raiz + "_arriba.png");
  Collision::createTextureAndBitmask(t.textura_abajo, raiz + "_abajo.png");
  cargo_movimiento_lateral(t, raiz, ancho, alto, modo);
  t.tamano_frame = sf::Vector2f(static_cast<float>(ancho), static_cast<float>(alto));
  if (!con_trepar) return;
  const std::string trepar = raiz + "_trepar.png";
  if (!Collision::createTextureAndBitmask(t.textura_trepar, trepar))
    falla("No se pudo cargar la textura de trepar: " + trepar);
  const sf::Vector2u tam = t.textura_trepar.getSize();
  if (ancho == 0 || tam.x == 0 || tam.x % ancho != 0 || tam.y != alto)
    falla("Textura de trepar inválida: " + trepar);
}

void cargo_hoja_recortada(sf::Texture& t, const std::string& archivo, sf::Vector2u celdas,
                          sf::Vector2u celda, sf::IntRect caja) {
  pixeles guardada;
  const bool leido = lee_hoja(guardada, archivo);
  subo_hoja(t, memoria_de_lienzos,
            recorto(leido, guardada, archivo, celdas, celda, caja, memoria_de_lienzos), archivo);
}

void cargo_hoja_transpuesta(sf::Texture& t, const std::string& archivo, sf::Vector2u celdas,
                            sf::Vector2u celda, sf::IntRect caja) {
  pixeles guardada;
  const bool leido = lee_hoja(guardada, archivo);
  subo_hoja(t, memoria_de_lienzos,
            transpongo(leido, guardada, archivo, celdas, celda, caja, memoria_de_lienzos), archivo);
}

void cargo_hoja_compuesta(sf::Texture& t, const std::string& archivo, sf::Vector2u detalle,
                          sf::Vector2u hoja, std::span<const banda_textura> bandas) {
  pixeles detalles;
  const bool leido = lee_hoja(detalles, archivo);
  subo_hoja(t, memoria_de_lienzos,
            compongo(leido, detalles, archivo, detalle, hoja, bandas, memoria_de_lienzos), archivo);
}

void cargo_cuadro_resplandor(struct_textura& t) {
  pixeles cuadro, pie;
  if (!lee_hoja(cuadro, "resplandor_ilustrado.png") || !lee_hoja(pie, "pie_cuadro_redrum.png") ||
      !mide(cuadro, 320, 200) || !mide(pie, 320, 200))
    falla("No se pudo componer el comentario de El Resplandor");
  lienzo compuesto(memoria_de_lienzos, 320, 200);
  compuesto.copia(0, 0, cuadro, sf::IntRect(0, 0, 320, 200));
  compuesto.copia(0, 149, pie, sf::IntRect(0, 74, 320, 51));
  if (!t.textura_frente.create(320, 200))
    falla("No se pudo cargar la textura del comentario de El Resplandor");
  t.textura_frente.update(compuesto.pixeles.data());
  t.tamano_frame = sf::Vector2f(320.f, 200.f);
}

void cargo_hoja_directa(sf::Texture& t, const std::string& archivo, sf::Vector2u tamano,
                        const std::string& error) {
  const bool cualquiera = tamano.x == 0 && tamano.y == 0;
  if (!recursos::carga(t, archivo) || (!cualquiera && t.getSize() != tamano)) falla(error);
}

}  // namespace detalle

namespace {

sf::Vector2u vector(int x, int y) {
  return sf::Vector2u(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

std::vector<banda_textura> bandas_de(const entrada_textura& e) {
  std::vector<banda_textura> v;
  for (const banda_tabla& b : e.bandas)
    v.push_back({sf::IntRect(b.izquierda, b.arriba, b.ancho, b.alto), b.destino_x, b.destino_y,
                 b.copias, b.paso_destino, b.paso_origen});
  return v;
}

// The front texture of a side-strip record shows its walking-right strip: the
// same file loaded again (reading the texture back from the graphics card would
// stall on every upload still pending).
void frente_como_tira_derecha(struct_textura& r, const std::string& raiz) {
  sf::Image imagen;
  if (imagen_png::carga(recursos::textura(raiz + "_dcha.png"), imagen) &&
      r.textura_frente.loadFromImage(imagen))
    Collision::bitmasks().create(r.textura_frente, imagen);
}

// A rebuilt sheet of the table from its file's pixels into the memory given;
// its size. Throws its loader's text; touches nothing else.
sf::Vector2u rehago(const entrada_textura& e, bool leido, const pixeles& archivo,
                    std::vector<sf::Uint8>& memoria) {
  const std::string raiz = raiz_de(e);
  const sf::IntRect caja(e.caja_x, e.caja_y, e.caja_ancho, e.caja_alto);
  const sf::Vector2u celdas = vector(e.celdas_x, e.celdas_y);
  const sf::Vector2u celda = vector(e.celda_ancho, e.celda_alto);
  switch (e.tipo) {
    case carga::recortada:
      return recorto(leido, archivo, raiz, celdas, celda, caja, memoria);
    case carga::transpuesta:
      return transpongo(leido, archivo, raiz, celdas, celda, caja, memoria);
    case carga::compuesta:
      return compongo(leido, archivo, raiz, vector(e.detalle_ancho, e.detalle_alto),
                      vector(e.hoja_ancho, e.hoja_alto), bandas_de(e), memoria);
    default:
      falla("No es una hoja reconstruida: " + raiz);
  }
}

void cargo_entrada(const entrada_textura& e, const global_de_entrada& g) {
  const std::string raiz = raiz_de(e);
  // A rebuilt sheet goes to its plain texture or to its record's front texture.
  sf::Texture& hoja = g.hoja ? *g.hoja : g.registro->textura_frente;
  const auto ancho = static_cast<std::uint32_t>(e.ancho);
  const auto alto = static_cast<std::uint32_t>(e.alto);
  switch (e.tipo) {
    case carga::simple:
      if (e.solo_mascara)
        detalle::cargo_mascara(*g.registro, raiz);
      else
        detalle::cargo_textura_simple(*g.registro, raiz, e.ancho, e.alto);
      break;
    case carga::completa:
      detalle::cargo_textura_completa(*g.registro, raiz, ancho, alto, e.lateral, e.trepa,
                                      e.vistas_de_frente);
      break;
    case carga::lateral:
      detalle::cargo_movimiento_lateral(*g.registro, raiz, ancho, alto, e.lateral);
      frente_como_tira_derecha(*g.registro, raiz);
      break;
    case carga::recortada:
    case carga::transpuesta:
    case carga::compuesta: {
      pixeles archivo;
      const bool leido = lee_hoja(archivo, raiz);
      subo_hoja(hoja, memoria_de_lienzos, rehago(e, leido, archivo, memoria_de_lienzos), raiz);
      break;
    }
    case carga::directa:
      detalle::cargo_hoja_directa(hoja, raiz + ".png", vector(e.hoja_ancho, e.hoja_alto), e.error);
      break;
    case carga::resplandor:
      detalle::cargo_cuadro_resplandor(*g.registro);
      break;
    case carga::numeros:
      for (int i = 0; i < 10; ++i)
        detalle::cargo_textura_simple(g.registro[i], std::to_string(i), -1.f, -1.f);
      break;
  }
  // Records whose frame size the table gives after a sheet loader (or a side
  // strip loader) get it now; so do their pose tables.
  if (g.registro && e.tipo != carga::simple && e.tipo != carga::completa &&
      e.tipo != carga::numeros && e.tipo != carga::resplandor)
    g.registro->tamano_frame = sf::Vector2f(e.ancho, e.alto);
  if (g.registro && !e.poses.empty()) {
    g.registro->poses = e.poses.data();
    g.registro->num_poses = e.poses.size();
  }
}

// ---------------------------------------------------------------------------
// The sheets kept for their first use.

// The picture such a sheet is made from its files: as it is (a direct sheet)
// or rebuilt.
std::unique_ptr<imagen_diferida> diferida_de(const entrada_textura& e) {
  sf::Texture& hoja = *GLOBALES[&e - CATALOGO].hoja;
  if (e.tipo == carga::directa)
    return std::make_unique<imagen_diferida>(hoja, vector(e.hoja_ancho, e.hoja_alto), e.error);
  return std::make_unique<imagen_diferida>(
      hoja,
      [&e](std::span<const imagen_diferida::archivo> archivos,
           const imagen_diferida::decodificador& decodifica, pixeles& hecha) {
        pixeles archivo;
        const bool leido = decodifica(archivos[0], archivo);
        hecha.tam = rehago(e, leido, archivo, hecha.rgba);
      },
      "No se pudo reconstruir la textura: " + raiz_de(e));
}

// The texture such a sheet becomes: its file's size for a direct sheet, the
// table's for a rebuilt one.
sf::Vector2u textura_de_hoja(const entrada_textura& e, sf::Vector2u archivo) {
  switch (e.tipo) {
    case carga::compuesta:
      return vector(e.hoja_ancho, e.hoja_alto);
    case carga::recortada:
    case carga::transpuesta:
      return vector(e.celdas_x * e.celda_ancho, e.celdas_y * e.celda_alto);
    default:
      return archivo;
  }
}

// Each sheet kept for its first use, by texture; made at the first load of the
// catalogue and kept for the whole run.
std::map<const sf::Texture*, std::unique_ptr<imagen_diferida>> diferidas;

// A sheet kept for its first use: each of its files checked from its header,
// the texture it becomes against the largest the graphics card holds, and
// kept as it is; the texture left empty till then.
void guardo_para_su_uso(const entrada_textura& e) {
  std::unique_ptr<imagen_diferida>& d = diferidas[GLOBALES[&e - CATALOGO].hoja];
  if (d == nullptr) d = diferida_de(e);
  const unsigned lado = imagen_png::lado_maximo();
  std::vector<imagen_diferida::archivo> archivos;
  for (const pieza& p : piezas(e)) {
    const auto bytes = recursos::textura(p.archivo);
    const bool cualquiera = p.ancho == 0 && p.alto == 0;
    const std::optional<sf::Vector2u> tam = imagen_png::tamano(bytes);
    if (!tam || (!cualquiera && *tam != vector(p.ancho, p.alto)) ||
        textura_de_hoja(e, *tam).x > lado || textura_de_hoja(e, *tam).y > lado)
      falla(e.error ? e.error : "No se pudo cargar la hoja: " + p.archivo);
    archivos.emplace_back(bytes.begin(), bytes.end());
  }
  d->guardo(std::move(archivos));
}

}  // namespace

void cargo() {
  for (const entrada_textura& e : CATALOGO) {
    if (e.al_usarse)
      guardo_para_su_uso(e);
    else
      cargo_entrada(e, GLOBALES[&e - CATALOGO]);
  }
  std::vector<sf::Uint8>().swap(memoria_de_lienzos);
}

std::vector<std::span<const std::uint8_t>> archivos_de_carga() {
  std::vector<std::span<const std::uint8_t>> v;
  for (const entrada_textura& e : CATALOGO)
    if (!e.al_usarse)
      for (const pieza& p : piezas(e)) v.push_back(recursos::textura(p.archivo));
  return v;
}

imagen_diferida* en_espera(const sf::Texture& hoja) {
  const auto it = diferidas.find(&hoja);
  return it == diferidas.end() ? nullptr : it->second.get();
}

}  // namespace texturas
