// The scenery hotspots on the background: each of its rectangles tinted and
// outlined (a tiny one at least 4x4 round its real area; what a click hits is
// the game's own rectangle), a short caption per group of them, and the
// telephone's feet zone marked on the landing's floor.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/mundo.h"
#include "mundo/comentarios.h"

namespace generador::mundo {

namespace {

using C = id_comentario;

// What each hotspot stands for, as its caption says it.
const std::map<id_comentario, const char*> TITULOS = {
    {C::altavoces, "Altavoz"},
    {C::zapatillas, "Zapatillas"},
    {C::cuadro_retrete, "Cuadro"},
    {C::esqueletos, "Esqueletos"},
    {C::piedras_salida, "Piedras"},
    {C::cuadro_beicon, "Cuadro"},
    {C::maquinaria_llave_agua, "Maquinaria"},
    {C::plantas_maquina_agua, "Planta"},
    {C::cartel_visitas, "Cartel"},
    {C::pintada_wc, "Pintada"},
    {C::pc_amstrad, "Ordenador"},
    {C::impresora_amstrad, "Impresora"},
    {C::piel_oso, "Piel de oso"},
    {C::poster_playboy, "Póster"},
    {C::diagrama_flujo, "Diagrama"},
    {C::nota_receta, "Receta"},
    {C::nota_clave, "Nota con la clave"},
    {C::nota_horas_extras, "Horas extra"},
    {C::cuadro_resplandor, "Cuadro"},
    {C::craneos, "Cráneos"},
    {C::dispensador_comedor, "Dispensador"},
    {C::reloj_pc, "Reloj"},
    {C::cuadro_comedor, "Cuadro"},
    {C::calendario_tv, "Calendario"},
    {C::radio_tv, "Radio"},
    {C::cubo_rubik, "Cubo"},
    {C::consola_nes, "Consola"},
    {C::ropa_sucia, "Ropa sucia"},
    {C::bidon_corrosivo, "Bidón"},
    {C::botellas_vodka, "Vodka"},
    {C::medalla, "Medalla"},
    {C::libros_fontaneria, "Libros"},
    {C::juegos_nes, "Juegos"},
    {C::telefono_movil, "Móvil"},
    {C::papel_wc, "Papel"},
    {C::caja_herramientas, "Herramientas"},
    {C::disquetes_amstrad, "Disquetes"},
    {C::bate_beisbol, "Bate"},
    {C::secador, "Secador"},
    {C::manchas_cocina, "Manchas"},
    {C::pan_molde, "Pan"},
    {C::olla, "Olla"},
    {C::tarro_nevera, "Tarro"},
    {C::vodka_nevera, "Vodka"},
    {C::botones_gotas, "Botones"},
    {C::maquina_derecha_gotas, "Máquina"},
    {C::nota_loteria, "Lotería"},
    {C::foto_quimo, "Foto"},
    {C::maquina_escribir, "Máquina de escribir"},
    {C::poster_sesos, "Póster"},
    {C::cartel_vigilante, "Cartel"},
    {C::verja, "Verja"},
    {C::liquido_verde, "Líquido verde"},
    {C::cafetera_tv, "Cafetera"},
    {C::certificado_prision_woke, "Diploma"},
    {C::certificado_lenguaje_inclusivo, "Diploma"},
    {C::certificado_prision_farmear, "Diploma"},
    {C::foto_mirelvio_quilbo, "Foto"},
    {C::foto_quimo_woke, "Foto"},
    {C::foto_farmeando, "Foto"},
    {C::chiste_diana_v, "Cuadro"},
    {C::chiste_alf, "Cuadro"},
    {C::chiste_larry, "Cuadro"},
    {C::chiste_doc, "Cuadro"},
    {C::chiste_los_roper, "Cuadro"},
    {C::chiste_hannibal, "Cuadro"},
    {C::chiste_manostijeras, "Cuadro"},
    {C::chiste_naranjito, "Cuadro"},
    {C::aviso_importante_armario, "Aviso"},
    {C::papelera_comedor, "Papelera"},
    {C::carne_comedor, "Carne"},
    {C::verduras_comedor, "Verduras"},
    {C::olla_comedor, "Olla"},
    {C::parada_ovni_zem, "Parada"},
    {C::pantalla_observacion, "Pantalla"},
    {C::brazo, "Brazo"},
    {C::pierna, "Pierna"},
    {C::aviso_cumple_quimo, "Aviso"},
    {C::turno_visitas, "Turnos"},
    {C::cactus, "Cactus"},
    {C::telefono_rellano, "Teléfono"},
    {C::hilo_musical, "Altavoz"},
    {C::agujero_desarrollador, "Agujero"},
};

// Two tints, taken in turn, so that neighbouring hotspots tell apart.
const sf::Color TINTES[] = {{250, 225, 90}, {110, 220, 240}};
// The same yellow as the first of TINTES, kept under its own name because the feet zone is drawn
// in it whichever tint the row's rectangles got.
const sf::Color PISADAS{250, 225, 90};

constexpr int MINIMO = 4;

// A rectangle as drawn: at least MINIMO wide and high round its real area.
caja dibujada(const comentarios::rectangulo_mundo& r) {
  // caja_de rounds outwards, so a fractional rectangle covers every pixel it touches before the
  // minimum size is applied.
  caja c = caja_de(r.x, r.y, r.ancho, r.alto);
  if (c.ancho() < MINIMO) {
    // The right edge is set from the moved left edge, so the order matters. A box from 10 to 11 is
    // 1 wide: the left edge goes back (4 - 1) / 2 = 1 to 9 and the right one to 13. A box 3 wide
    // moves back 0 and gains its pixel on the right.
    c.x0 -= (MINIMO - c.ancho()) / 2;
    c.x1 = c.x0 + MINIMO;
  }
  if (c.alto() < MINIMO) {
    c.y0 -= (MINIMO - c.alto()) / 2;
    c.y1 = c.y0 + MINIMO;
  }
  return c;
}

// The one source of boxes for marking, tinting and grouping, so the area kept free of captions is
// the area drawn, widening included. A row without zones gives an empty list, and so neither tint
// nor caption.
std::vector<caja> cajas_de(const comentarios::fila_comentario& f) {
  std::vector<caja> v;
  for (std::size_t k = 0; k < comentarios::numero_zonas(f); ++k) v.push_back(dibujada(f.zonas[k]));
  return v;
}

// The rectangles that lie together get one caption: each group's bounds.
std::vector<caja> grupos(std::vector<caja> v) {
  std::vector<caja> g;
  for (const caja& c : v) {
    // Near means a gap under 10 pixels: a group ending at 20 grows to 30, so a box starting at 29
    // joins it and one starting at 30 opens a new group. The first group that matches takes the
    // box and stretches to hold it; groups are not joined to each other, so the order of the zones
    // counts.
    auto junto =
        std::find_if(g.begin(), g.end(), [&](const caja& o) { return o.crece(10).corta(c); });
    if (junto == g.end()) {
      g.push_back(c);
      continue;
    }
    *junto = {std::min(junto->x0, c.x0), std::min(junto->y0, c.y0), std::max(junto->x1, c.x1),
              std::max(junto->y1, c.y1)};
  }
  return g;
}

const char* titulo_de(id_comentario id) {
  const auto it = TITULOS.find(id);
  // A hotspot that gets a caption must have an entry in TITULOS; without one the drawing of the
  // background stops here with its number.
  if (it == TITULOS.end())
    throw std::logic_error("el comentario " + std::to_string(static_cast<int>(id)) +
                           " no tiene rótulo");
  return it->second;
}

// The box must lie inside the image, as the pixels are read and written without clipping. At 45
// per cent the wall still shows through: a red of 100 under a tint of 250 gives 167. The outline
// comes after the blend, so it keeps the pure tint.
void tinta(sf::Image& img, const caja& c, sf::Color t) {
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x) img.setPixel(x, y, mezcla(img.getPixel(x, y), t, 45));
  marco(img, c.x0, c.y0, c.ancho(), c.alto(), t);
}

// Footprints on the floor where the telephone can be used, in a dashed frame.
void pinta_zona_pies(sf::Image& img, const comentarios::rectangulo_mundo& r) {
  const caja c = caja_de(r.x, r.y, r.ancho, r.alto);
  // Dashes of three pixels on and three off, counted from the world's origin and not from the
  // frame's corner.
  for (int x = c.x0; x < c.x1; ++x)
    if ((x / 3) % 2 == 0) {
      punto(img, x, c.y0, PISADAS);
      punto(img, x, c.y1 - 1, PISADAS);
    }
  for (int y = c.y0; y < c.y1; ++y)
    if ((y / 3) % 2 == 0) {
      punto(img, c.x0, y, PISADAS);
      punto(img, c.x1 - 1, y, PISADAS);
    }
  // A pair of prints every 14 pixels, the second 4 to the right and 3 lower, like a step. The
  // margin of 6 keeps the pair off the right edge: a frame from 100 to 140 gets pairs at 106 and
  // 120, not at 134.
  for (int x = c.x0 + 6; x + 6 < c.x1; x += 14) {
    const int y = (c.y0 + c.y1) / 2 - 3;
    elipse(img, x, y, 1, 2, PISADAS);
    elipse(img, x + 4, y + 3, 1, 2, PISADAS);
  }
}

}  // namespace

// Has to run before the first caption of any pass is placed, since a caption only avoids what is
// already marked.
void marca_comentarios(rotulador& r) {
  for (const auto& f : comentarios::TABLA)
    for (const caja& c : cajas_de(f)) r.ocupa(c);
}

void pinta_comentarios(sf::Image& img, rotulador& r) {
  std::map<id_vista, int> en_la_vista;
  std::vector<std::pair<const comentarios::fila_comentario*, caja>> rotulos;
  for (const auto& f : comentarios::TABLA) {
    // The counter starts at 0 for each view and goes up once per row, so a view's rows alternate
    // in table order and all the rectangles of one row share a tint.
    const sf::Color t = TINTES[en_la_vista[f.vista]++ % 2];
    for (const caja& c : cajas_de(f)) tinta(img, c, t);
    if (!f.zona_pies.vacio()) pinta_zona_pies(img, f.zona_pies);
    for (const caja& g : grupos(cajas_de(f))) rotulos.push_back({&f, g});
  }
  // Captions after every tint, so none is tinted over.
  for (const auto& [f, g] : rotulos)
    r.rotula({titulo_de(f->id)}, g, static_cast<int>(f->vista), rotulador::estilo::objeto);
}

}  // namespace generador::mundo
