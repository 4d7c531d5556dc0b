// The "texturas" family: every image of the catalogue, drawn from the same table
// the game loads it from (motor/texturas.h), plus the images outside it that
// other files register. Each file gets the shape the game needs: the exact
// size of the sheets the loaders check, the frames the game steps through,
// transparent ground around every figure. A painter registered for a file name
// (generador::pintor_de) takes over from the stock picture drawn here.
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "herramientas/generador/dibujo.h"
#include "herramientas/generador/generador.h"
#include "herramientas/generador/letras.h"
#include "motor/texturas.h"

namespace {

using namespace generador;
using texturas::carga;
using texturas::entrada_textura;
using texturas::papel;
using texturas::pieza;

// ---------------------------------------------------------------------------
// Who is who: the characters' colours are shared (dibujo.h); the hand's skin.

sf::Color PIEL_MANO() {
  return paleta(3, 2, 1);
}

const figura* figura_de(std::string_view raiz) {
  if (raiz == "bastolfo_disfrazado") return &DISFRAZADO;
  if (raiz == "bastolfo") return &BASTOLFO;
  if (raiz == "melonia") return &MELONIA;
  if (raiz == "pistacho") return &PISTACHO;
  if (raiz == "soldado") return &SOLDADO;
  return nullptr;
}

// The character of a cell of a pose sheet, by row (or by cell index where the
// sheet is packed in a fixed number of columns). Null: not a person.
using quien_fn = const figura* (*)(int celda, int fila, int columna);
const figura* por_variante(int v) {
  static const figura* const v4[] = {&BASTOLFO, &DISFRAZADO, &MELONIA, &PISTACHO};
  return v4[((v % 4) + 4) % 4];
}

const std::map<std::string, quien_fn> QUIEN = {
    {"soldado_sentado_frente", [](int, int, int) { return &SOLDADO; }},
    {"bastolfo_mueve_piedra", [](int, int, int) { return &BASTOLFO; }},
    {"romper_espejo_personajes", [](int, int f, int) { return f == 0 ? &MELONIA : &PISTACHO; }},
    {"bastolfo_guarda_armario", [](int, int, int) { return &BASTOLFO; }},
    {"bastolfo_tirador_escaleras",
     [](int, int f, int) { return f == 0 ? &BASTOLFO : &DISFRAZADO; }},
    {"personajes_abren_acceso", [](int, int f, int) { return por_variante(f % 4); }},
    // Character 1 puts things down in cells 0-2; from cell 3 on, seven cells
    // per variant (put-down and bending).
    {"personajes_dejan_sardinas",
     [](int c, int, int) { return c < 3 ? &BASTOLFO : por_variante(1 + (c - 3) / 7); }},
    {"personajes_caida_pozo", [](int, int f, int) { return por_variante(f); }},
    {"personajes_recogen_objeto", [](int, int f, int) { return por_variante(f); }},
    {"personajes_entrega_objeto",
     [](int, int f, int) {
       static const figura* const filas[] = {&BASTOLFO, &MELONIA, &PISTACHO, &MELONIA, &PISTACHO};
       return filas[f];
     }},
    {"bastolfo_gira_llave", [](int, int, int) { return &DISFRAZADO; }},
    {"bastolfo_abre_jaula", [](int, int, int) { return &DISFRAZADO; }},
    {"soldado_bebe_agua", [](int, int, int) { return &SOLDADO; }},
    {"soldado_recibe_dvd", [](int, int, int) { return &SOLDADO; }},
    {"bastolfo_cambia_disfraz", [](int c, int, int) { return c < 2 ? &BASTOLFO : &DISFRAZADO; }},
    {"soldado_arcade", [](int, int, int) { return &SOLDADO; }},
    {"soldado_caca", [](int, int, int) { return &SOLDADO; }},
    {"soldado_sentado", [](int, int, int) { return &SOLDADO; }},
    {"mirada_ovni",
     [](int, int f, int) {
       static const figura* const filas[] = {&BASTOLFO, &MELONIA, &PISTACHO, &DISFRAZADO};
       return filas[f];
     }},
};

// Sheets read as they are, cut by the game into cells of this size.
struct celdas_directas {
  int ancho, alto;
};
const std::map<std::string, celdas_directas> CELDAS_DIRECTAS = {
    {"bastolfo_gira_llave", {45, 54}},     {"bastolfo_abre_jaula", {39, 54}},
    {"soldado_bebe_agua", {39, 54}},       {"soldado_recibe_dvd", {39, 54}},
    {"bastolfo_cambia_disfraz", {55, 54}},
};

// The valve sheet may have any size: the turning figure is cut at 45 pixels
// per frame of the valve's own strip.
int frames_de_la_llave() {
  for (const entrada_textura& e : texturas::CATALOGO)
    if (std::string_view(e.clave) == "llave_tuberia") return e.cuadros;
  throw std::logic_error("llave_tuberia no está en el catálogo");
}

// ---------------------------------------------------------------------------
// Sizes of the images the game takes at their own size (the art decides them;
// a few are bound by how the game uses them). Message images not listed here
// are sized to their text.

struct medida {
  int ancho, alto;
};
const std::map<std::string, medida> MEDIDAS = {
    {"disfraz", {24, 50}},
    {"mueble_bote", {72, 20}},
    {"silla_frente", {24, 32}},
    // The doors that never close. The trapdoors stay within the game area of
    // every room they lie in, so no click meant for the interface band lands
    // on them.
    {"puerta_arriba", {48, 70}},
    {"puerta_abajo", {48, 10}},
    {"puerta_arriba_izda", {40, 80}},
    {"puerta_abajo_izda", {60, 32}},
    {"escalera_izda", {14, 134}},
    {"escalera_frente", {18, 134}},
    {"escalera_planta_izda", {170, 111}},
    {"escalera_planta_dcha", {170, 111}},
    {"digito_2_puntos", {8, 11}},
    {"pilares", {36, 90}},
    {"barandilla_izda", {30, 24}},
    {"barandilla_dcha", {30, 24}},
    // The title stands at scale 0.8 over the intro's sky, its twelve bands
    // reaching row 125; the credits fit under it, at the foot of the screen.
    {"titulo", {300, 140}},
    {"creditos", {320, 40}},
    {"mision_informe", {320, 200}},
    {"mision_melonia", {320, 200}},
    {"mision_pistacho", {320, 200}},
    {"mision_bastolfo", {320, 200}},
    // The far-away walker: body 4x7 at the top left, single-pixel legs below.
    {"bastolfo_lejos", {4, 10}},
    // The poisoning close-up cuts both pictures at 320x172.
    {"msj_queso_recogida", {320, 172}},
    {"queso_envenenado_ilustrado", {320, 172}},
    // Base pictures of the two animated messages: the gestures cover x 0-320,
    // y 24-160; the typing frames sit at (151, 81), 75x41.
    {"final_vida_cotidiana", {320, 200}},
    {"agujero_desarrollador_ilustrado", {320, 172}},
    // The names' caption: one 9-pixel row per character, 11 pixels apart.
    {"msj_comentario_nombres_jugadores", {48, 31}},
    {"0", {8, 11}},
    // The walkable-area mask covers the whole world.
    {"camino", {2240, 1200}},
};

// Short labels of the small pictures (items, props, buttons).
const std::map<std::string, std::string> ROTULOS = {
    {"pala", "PA"},
    {"agua", "AG"},
    {"moneda", "$"},
    {"llave", "LL"},
    {"veneno", "VE"},
    {"destornillador", "DT"},
    {"pila", "PI"},
    {"linterna_off", "LI"},
    {"linterna_on", "LE"},
    {"queso", "QU"},
    {"queso_envenenado", "QV"},
    {"rata_muerta", "RM"},
    {"biberon", "BI"},
    {"lupa", "LU"},
    {"abrelatas", "AB"},
    {"lata_sardinas", "LS"},
    {"lata_sardinas_abierta", "LA"},
    {"mando_tv", "MT"},
    {"pilas_AAA", "AA"},
    {"cuerda", "CU"},
    {"cordones", "CO"},
    {"iman", "IM"},
    {"iman_cuerda", "IC"},
    {"espejo", "ES"},
    {"tubo_1", "T1"},
    {"tubo_2", "T2"},
    {"tubo_3", "T3"},
    {"dvd", "DV"},
    {"laxante", "LX"},
    {"agua_laxante", "AL"},
    {"llave_inglesa", "IN"},
    {"matamoscas", "MM"},
    {"espejo_lavabo", "LV"},
    {"ventana_izda", "VT"},
    {"zapatilla_1", "Z1"},
    {"zapatilla_2", "Z2"},
    {"zapatilla_3", "Z3"},
    {"zapatilla_4", "Z4"},
    {"muere_mosca", "X"},
    {"nevera", "NEVERA"},
    {"botiquin", "+"},
    {"taquilla", "T"},
    {"armario", "ARMARIO"},
    {"contenedor_traje", "TRAJE"},
    {"pepsi", "REFRESCOS"},
    {"arcade", "ARC"},
    {"tv", "TV"},
    {"jaula_mando", "JAULA"},
    {"bote_cumpleanos", "BOTE"},
    {"reloj", ""},
    {"boton_intro", "OK"},
    {"boton_borrar", "<"},
    {"boton_menu", "="},
    {"boton_mision", "i"},
    {"opc_continuar", "CONTINUAR"},
    {"opc_cargar", "CARGAR"},
    {"opc_guardar", "GUARDAR"},
    {"opc_nueva", "NUEVA PARTIDA"},
    {"opc_musica_on", "MÚSICA: SÍ"},
    {"opc_musica_off", "MÚSICA: NO"},
    {"opc_creditos", "CRÉDITOS"},
    {"opc_salir", "SALIR DEL JUEGO"},
    {"opc_si", "SÍ"},
    {"opc_no", "NO"},
    {"mision_boton_ficha_melonia", "FICHA: MELONIA"},
    {"mision_boton_ficha_pistacho", "FICHA: PISTACHO"},
    {"mision_boton_ficha_rescatador", "FICHA: RESCATADOR"},
    {"mision_boton_volver_juego", "VOLVER AL JUEGO"},
    {"mision_boton_volver", "VOLVER"},
};

// Colour of a prop or item: fixed for a few, otherwise from its name.
sf::Color color_de(std::string_view clave) {
  static const std::map<std::string_view, sf::Color> fijos = {
      {"nevera", paleta(3, 3, 3)},
      {"botiquin", paleta(3, 3, 3)},
      {"taquilla", paleta(1, 2, 2)},
      {"armario", paleta(2, 1, 0)},
      {"contenedor_traje", paleta(1, 2, 1)},
      {"piedra", paleta(2, 2, 2)},
      {"pepsi", paleta(0, 1, 3)},
      {"agua", paleta(0, 2, 3)},
      {"moneda", paleta(3, 3, 0)},
      {"queso", paleta(3, 3, 1)},
      {"veneno", paleta(2, 0, 2)},
      {"gota", paleta(1, 2, 3)},
      {"mosca", paleta(0, 0, 0)},
      {"calavera", paleta(3, 3, 3)},
      {"ovni", paleta(2, 2, 3)},
      {"pulsador", paleta(3, 0, 0)},
  };
  if (auto it = fijos.find(clave); it != fijos.end()) return it->second;
  unsigned h = 2166136261u;
  for (char c : clave) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // Any level but black, so labels in dark ink stay readable.
  return paleta(1 + h % 3, 1 + (h / 3) % 3, 1 + (h / 9) % 3);
}

std::string rotulo_de(std::string_view clave, std::string_view archivo) {
  if (auto it = ROTULOS.find(std::string(clave)); it != ROTULOS.end()) return it->second;
  const std::string a(archivo.substr(0, archivo.find('.')));
  if (auto it = ROTULOS.find(a); it != ROTULOS.end()) return it->second;
  std::string r;
  for (char c : clave.substr(0, 2)) r.push_back(static_cast<char>(std::toupper(c)));
  return r;
}

// Words of the keys that are written with an accent or an eñe.
const std::map<std::string, std::string> ACENTOS = {
    {"anadir", "añadir"},
    {"bateria", "batería"},
    {"beisbol", "béisbol"},
    {"biberon", "biberón"},
    {"bidon", "bidón"},
    {"boton", "botón"},
    {"codigo", "código"},
    {"craneos", "cráneos"},
    {"fontaneria", "fontanería"},
    {"iman", "imán"},
    {"liquido", "líquido"},
    {"loteria", "lotería"},
    {"maquina", "máquina"},
    {"mision", "misión"},
    {"movil", "móvil"},
    {"musica", "música"},
    {"numero", "número"},
    {"observacion", "observación"},
    {"operacion", "operación"},
    {"prision", "prisión"},
    {"telefono", "teléfono"},
    {"tuberia", "tubería"},
    {"tuberias", "tuberías"},
    {"unico", "único"},
    {"ovni", "OVNI"},
    {"tv", "TV"},
    {"dvd", "DVD"},
    {"pc", "PC"},
    {"wc", "WC"},
};

// The readable name of a message: the words of its key (without "msj_"), with
// their accents.
std::string texto_de_mensaje(std::string_view clave) {
  std::string s(clave);
  if (s.rfind("msj_", 0) == 0) s = s.substr(4);
  std::string texto;
  std::size_t i = 0;
  while (i <= s.size()) {
    std::size_t fin = s.find('_', i);
    if (fin == std::string::npos) fin = s.size();
    std::string palabra = s.substr(i, fin - i);
    if (auto it = ACENTOS.find(palabra); it != ACENTOS.end()) palabra = it->second;
    texto += (texto.empty() ? "" : " ") + palabra;
    i = fin + 1;
  }
  if (!texto.empty()) texto[0] = static_cast<char>(std::toupper(texto[0]));
  if (!letras::cubre(texto)) throw std::logic_error("sin letras para: " + texto);
  return texto;
}

// Every pose table steps through frames its strip has.
constexpr bool poses_en_sus_tiras() {
  for (const entrada_textura& e : texturas::CATALOGO)
    for (int p : e.poses)
      if (p < 0 || p >= e.cuadros) return false;
  return true;
}
static_assert(poses_en_sus_tiras(), "a pose table names a frame its strip lacks");

// ---------------------------------------------------------------------------
// Helpers.

std::string numero(int n) {
  return std::to_string(n);
}

// Frame k of row f of a strip.
sf::IntRect celda(const pieza& p, int k, int f = 0) {
  return {k * p.cuadro_ancho, f * p.cuadro_alto, p.cuadro_ancho, p.cuadro_alto};
}

// A label across the box, or letters stacked down it when the box is narrow.
void rotula(sf::Image& i, sf::IntRect caja, const std::string& texto, sf::Color c) {
  if (texto.empty() || rotulo(i, caja, texto, c, 2)) return;
  const int n = static_cast<int>(texto.size());
  const int paso = letras::ALTO_LETRA + 1;
  if (n * paso > caja.height || !letras::cubre(texto)) return;
  int y = caja.top + (caja.height - n * paso) / 2;
  for (char ch : texto) {
    rotulo(i, sf::IntRect(caja.left, y, caja.width, letras::ALTO_LETRA), std::string(1, ch), c);
    y += paso;
  }
}

// The frame's index in its top-left corner, where there is room.
void indice(sf::Image& i, sf::IntRect caja, int k) {
  const std::string t = numero(k);
  if (caja.width < letras::ancho(t) + 2 || caja.height < letras::ALTO_LETRA + 2) return;
  letras::escribe(i, caja.left + 2, caja.top + 2 - letras::SOBRE_LINEA, t, paleta(0, 0, 0));
  letras::escribe(i, caja.left + 1, caja.top + 1 - letras::SOBRE_LINEA, t, paleta(3, 3, 3));
}

// A person filling a box (kept about as slim as a walking figure), facing
// right, with the frame index.
void persona_en(sf::Image& i, sf::IntRect caja, const figura& f, int k, pose p = pose::dcha) {
  const int w = std::min(caja.width, std::max(8, caja.height * 25 / 54 + 4));
  persona(i, sf::IntRect(caja.left + (caja.width - w) / 2, caja.top, w, caja.height), f, p, k);
  indice(i, caja, k);
}

// A plain block for a prop frame: filled, bordered, labelled; later frames
// lighter and numbered, so frames differ.
void bloque(sf::Image& i, sf::IntRect r, sf::Color c, const std::string& texto, int k) {
  const sf::Color fondo = (k % 2) ? claro(c) : c;
  rectangulo(i, r.left, r.top, r.width, r.height, fondo);
  marco(i, r.left, r.top, r.width, r.height, oscuro(c));
  // A strip too low for a letter inside its border is labelled over it.
  const bool bajo = r.height - 2 < letras::ALTO_LETRA;
  rotula(i, bajo ? r : sf::IntRect(r.left + 1, r.top + 1, r.width - 2, r.height - 2), texto,
         paleta(0, 0, 1));
  if (k > 0 && r.width >= 7 && r.height >= 9) {
    const std::string n = numero(k);
    letras::escribe(i, r.left + r.width - letras::ancho(n) - 1,
                    r.top + r.height - letras::ALTO_LETRA - 1 - letras::SOBRE_LINEA, n,
                    paleta(3, 0, 0));
  }
}

// ---------------------------------------------------------------------------
// Stock pictures by kind.

void pinta_figura_andando(sf::Image& img, const pieza& p, std::string_view raiz) {
  pose vista = pose::frente;
  switch (p.funcion) {
    case papel::espalda:
    case papel::arriba:
      vista = pose::espalda;
      break;
    case papel::vista_dcha:
    case papel::dcha:
      vista = pose::dcha;
      break;
    case papel::vista_izda:
    case papel::izda:
      vista = pose::izda;
      break;
    case papel::trepar:
      vista = pose::trepar;
      break;
    default:
      break;
  }
  for (int k = 0; k < p.cuadros; ++k) {
    const sf::IntRect r = celda(p, k);
    if (raiz == "gato")
      gato(img, r, vista, k);
    else if (raiz == "rata")
      rata(img, r, vista != pose::izda, k);
    else if (raiz == "murcielago")
      murcielago(img, r, k);
    else
      persona(img, r, *figura_de(raiz), vista, k);
  }
}

// Pose sheets whose stored cells are the trimmed boxes (or whole cells).
void pinta_celdas(sf::Image& img, const entrada_textura& e, int ancho_celda, int alto_celda,
                  int columnas, int filas) {
  const auto q = QUIEN.find(e.clave);
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < columnas; ++c) {
      const sf::IntRect r(c * ancho_celda, f * alto_celda, ancho_celda, alto_celda);
      const int k = f * columnas + c;
      if (q != QUIEN.end()) {
        persona_en(img, r, *q->second(k, f, c), c);
      } else {
        bloque(img, sf::IntRect(r.left + 1, r.top + 1, r.width - 2, r.height - 2),
               color_de(e.clave), "", k);
        indice(img, r, k);
      }
    }
}

// The cat eating: seven 15x16 boxes; the last cell holds the sardines alone,
// in the part of the box the game cuts out for them.
void pinta_gato_comiendo(sf::Image& img, const pieza& p) {
  for (int k = 0; k < 6; ++k) {
    const sf::IntRect r = celda(p, k);
    gato(img, sf::IntRect(r.left, r.top + 2, r.width, r.height - 2), pose::dcha, k);
    if (k % 2) elipse(img, r.left + r.width - 3, r.top + r.height - 3, 2, 1, paleta(2, 2, 3));
  }
  const sf::IntRect s = celda(p, 6);
  rectangulo(img, s.left + 3, s.top + 4, 12, 8, paleta(2, 2, 3));
  marco(img, s.left + 3, s.top + 4, 12, 8, paleta(1, 1, 2));
}

void pinta_recortada(sf::Image& img, const encargo& en) {
  const entrada_textura& e = *en.entrada;
  if (std::string_view(e.clave) == "gato_comiendo") return pinta_gato_comiendo(img, en.pieza);
  pinta_celdas(img, e, e.caja_ancho, e.caja_alto, e.celdas_x, e.celdas_y);
}

// Close-up frames (320 wide): a panel with the scene's name and the frame.
void pinta_primer_plano(sf::Image& img, sf::IntRect r, const std::string& titulo, int k,
                        sf::Color c) {
  rectangulo(img, r.left, r.top, r.width, r.height, c);
  marco(img, r.left, r.top, r.width, r.height, oscuro(c));
  parrafo(img, sf::IntRect(r.left, r.top, r.width, r.height / 2), {titulo}, paleta(3, 3, 3));
  const int w = (r.width - 20) * (k + 1) / 12;
  rectangulo(img, r.left + 10, r.top + r.height * 3 / 4, w, 6, paleta(3, 3, 0));
  rotulo(img, sf::IntRect(r.left, r.top + r.height / 2, r.width, r.height / 4), numero(k),
         paleta(3, 3, 3), 3);
}

void pinta_transpuesta(sf::Image& img, const encargo& en) {
  const entrada_textura& e = *en.entrada;
  const int w = e.caja_ancho, h = e.caja_alto;
  sf::Image cuadros;
  cuadros.create(w * e.celdas_x, h * e.celdas_y, sf::Color::Transparent);
  if (std::string_view(e.clave) == "nudos_cuerda") {
    for (int f = 0; f < e.celdas_y; ++f)
      for (int c = 0; c < e.celdas_x; ++c)
        pinta_primer_plano(cuadros, sf::IntRect(c * w, f * h, w, h),
                           f == 0 ? "NUDO: CORDONES" : "NUDO: IMÁN Y CUERDA", c, paleta(1, 1, 2));
  } else {
    pinta_celdas(cuadros, e, w, h, e.celdas_x, e.celdas_y);
  }
  // Frame k goes to the columns k*h .. k*h+h-1, rows and columns swapped.
  for (int f = 0; f < e.celdas_y; ++f)
    for (int c = 0; c < e.celdas_x; ++c) {
      const int k = f * e.celdas_x + c;
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
          img.setPixel(k * h + j, i, cuadros.getPixel(c * w + i, f * h + j));
    }
}

void pinta_compuesta(sf::Image& img, const encargo& en) {
  const std::string_view clave = en.entrada->clave;
  // The guards' patches are painted with the guards (vigilantes.cpp).
  if (clave == "coloco_pilas") {
    // Two base pictures (torch and remote), then seven hands of each.
    pinta_primer_plano(img, sf::IntRect(0, 0, 320, 172), "PILAS EN LA LINTERNA", 0,
                       paleta(1, 1, 1));
    pinta_primer_plano(img, sf::IntRect(0, 172, 320, 172), "PILAS EN EL MANDO", 0, paleta(1, 1, 1));
    for (int k = 0; k < 7; ++k) {
      bloque(img, sf::IntRect(320 + k * 106 + 4, 4, 98, 73), PIEL_MANO(), "MANO", k + 1);
      bloque(img, sf::IntRect(320 + k * 199 + 6, 178, 187, 110), PIEL_MANO(), "MANO", k + 1);
    }
  }
}

void pinta_directa(sf::Image& img, const encargo& en) {
  const std::string clave = en.entrada->clave;
  const sf::Vector2u t = img.getSize();
  if (auto c = CELDAS_DIRECTAS.find(clave); c != CELDAS_DIRECTAS.end()) {
    pinta_celdas(img, *en.entrada, c->second.ancho, c->second.alto,
                 static_cast<int>(t.x) / c->second.ancho, static_cast<int>(t.y) / c->second.alto);
  } else if (clave == "verja_intercambio_entrega") {
    for (int x = 1; x < 19; x += 4) rectangulo(img, x, 0, 2, 27, paleta(1, 1, 1));
    rectangulo(img, 0, 3, 19, 2, paleta(1, 1, 1));
    rectangulo(img, 0, 22, 19, 2, paleta(1, 1, 1));
  } else if (clave == "salpicadura_moscas") {
    // 48x84 cells, 23 a row: three cells of a flying drop, then three
    // variants of 22 splat frames.
    const sf::Color colores[] = {paleta(3, 0, 0), paleta(1, 3, 0), paleta(3, 3, 0)};
    for (int k = 0; k < 69; ++k) {
      const sf::IntRect r(48 * (k % 23), 84 * (k / 23), 48, 84);
      if (k < 3) {
        elipse(img, r.left + 24, r.top + 20, 2 + k, 3 + k, paleta(3, 0, 0));
      } else {
        const int v = (k - 3) / 22, f = (k - 3) % 22;
        elipse(img, r.left + 24, r.top + 20, 4 + std::min(f, 12), 3 + std::min(f, 10) / 2,
               colores[v]);
        rectangulo(img, r.left + 22, r.top + 20, 3, 2 + f * 2, colores[v]);
      }
      indice(img, r, k);
    }
  } else if (clave == "personajes_estallan_moscas") {
    // 96x76 cells, 7 a row: character 3 swells in cells 0-7, the others in
    // 8-15; 16-20 the burst.
    for (int k = 0; k < 21; ++k) {
      const sf::IntRect r(96 * (k % 7), 76 * (k / 7), 96, 76);
      if (k < 16) {
        const int hinchado = (k % 8) * 2;
        persona(img,
                sf::IntRect(r.left + 36 - hinchado, r.top + 18 - hinchado, 25 + 2 * hinchado,
                            54 + hinchado),
                k < 8 ? PISTACHO : MELONIA, pose::frente, k);
      } else {
        const int f = k - 16;
        elipse(img, r.left + 48, r.top + 45, 10 + 7 * f, 8 + 5 * f, paleta(3, 2 - f / 2, 0));
        elipse(img, r.left + 48, r.top + 45, 4 + 5 * f, 3 + 4 * f, paleta(3, 3, 1));
      }
      indice(img, r, k);
    }
  } else if (clave == "apertura_sardinas") {
    for (int k = 0; k < 12; ++k)
      pinta_primer_plano(img, sf::IntRect(k * 320, 0, 320, 200), "ABRO LA LATA DE SARDINAS", k,
                         paleta(1, 2, 2));
  }
}

void pinta_resplandor(sf::Image& img, const encargo& en) {
  rectangulo(img, 0, 0, 320, 200, paleta(1, 0, 0));
  if (en.pieza.funcion == papel::cuadro) {
    marco(img, 40, 10, 240, 180, paleta(3, 3, 0));
    parrafo(img, sf::IntRect(0, 20, 320, 100), {"EL CUADRO"}, paleta(3, 3, 3));
  } else {
    // Only rows 74-124 of this one reach the picture.
    rectangulo(img, 0, 74, 320, 51, paleta(0, 0, 0));
    rotulo(img, sf::IntRect(0, 74, 320, 51), "REDRUM", paleta(3, 0, 0), 3);
  }
}

void pinta_digito(sf::Image& img, const std::string& texto) {
  letras::escribe(img, 2, 3 - letras::SOBRE_LINEA, texto, paleta(0, 0, 0));
  letras::escribe(img, 1, 2 - letras::SOBRE_LINEA, texto, paleta(3, 3, 3));
}

// A button strip: the resting look and the highlighted one.
void pinta_boton(sf::Image& img, const pieza& p, const std::string& texto, bool con_fondo) {
  for (int k = 0; k < p.cuadros; ++k) {
    const sf::IntRect r = celda(p, k);
    const sf::Color tinta = k ? paleta(3, 3, 0) : paleta(3, 3, 3);
    if (con_fondo) {
      rectangulo(img, r.left, r.top, r.width, r.height, k ? paleta(0, 1, 2) : paleta(0, 0, 1));
      marco(img, r.left, r.top, r.width, r.height, tinta);
    }
    if (texto == "=") {
      for (int y : {5, 8, 11}) rectangulo(img, r.left + 4, r.top + y, r.width - 8, 2, tinta);
    } else if (!rotulo(img, sf::IntRect(r.left + 1, r.top, r.width - 2, r.height), texto, tinta,
                       2)) {
      rotula(img, r, texto, tinta);
    }
    if (!con_fondo) {
      // Letters alone are hard to point at: a thin bar under them keeps the
      // button's row solid.
      rectangulo(img, r.left, r.top + r.height - 1, r.width, 1, k ? tinta : paleta(1, 1, 1));
    }
  }
}

void pinta_boton_personaje(sf::Image& img, const pieza& p, const figura& f, bool apagado) {
  for (int k = 0; k < p.cuadros; ++k) {
    const sf::IntRect r = celda(p, k);
    const sf::Color fondo = apagado ? paleta(1, 1, 1) : (k ? claro(f.color) : f.color);
    rectangulo(img, r.left, r.top, r.width, r.height, fondo);
    marco(img, r.left, r.top, r.width, r.height, apagado ? paleta(0, 0, 0) : paleta(3, 3, 3));
    elipse(img, r.left + r.width / 2, r.top + 8, 5, 5, apagado ? paleta(2, 2, 2) : PIEL_MANO());
    rotulo(img, sf::IntRect(r.left, r.top + 14, r.width, 9), f.inicial,
           apagado ? paleta(2, 2, 2) : paleta(3, 3, 3));
  }
}

// Furniture with a door: 0 closed, 1 open, 2-5 the door turning (its leaf
// narrower frame by frame).
void pinta_mueble(sf::Image& img, const pieza& p, sf::Color c, const std::string& texto) {
  for (int k = 0; k < p.cuadros; ++k) {
    const sf::IntRect r = celda(p, k);
    rectangulo(img, r.left, r.top, r.width, r.height, c);
    marco(img, r.left, r.top, r.width, r.height, oscuro(c));
    if (k == 0) {
      rotula(img, sf::IntRect(r.left + 2, r.top + 2, r.width - 4, r.height - 4), texto,
             paleta(0, 0, 1));
      rectangulo(img, r.left + r.width - 5, r.top + r.height / 2 - 3, 2, 6, oscuro(oscuro(c)));
      continue;
    }
    // Open: the dark inside with shelves.
    rectangulo(img, r.left + 2, r.top + 2, r.width - 4, r.height - 4, paleta(0, 0, 1));
    for (int y = r.top + 12; y < r.top + r.height - 4; y += 14)
      rectangulo(img, r.left + 2, y, r.width - 4, 1, paleta(1, 1, 1));
    if (k >= 2) {
      const int hoja = (r.width - 4) * (6 - k) / 5;
      rectangulo(img, r.left + 2, r.top + 2, hoja, r.height - 4, claro(c));
      marco(img, r.left + 2, r.top + 2, hoja, r.height - 4, oscuro(c));
    }
  }
}

// A small item: a round blob with its short name; frame 1 (hovered in the
// backpack) outlined in white.
void pinta_objeto(sf::Image& img, const pieza& p, sf::Color c, const std::string& texto) {
  for (int k = 0; k < p.cuadros; ++k) {
    const sf::IntRect r = celda(p, k);
    elipse(img, r.left + r.width / 2, r.top + r.height / 2, r.width / 2 - 1, r.height / 2 - 1,
           k ? paleta(3, 3, 3) : oscuro(c));
    elipse(img, r.left + r.width / 2, r.top + r.height / 2, r.width / 2 - 2, r.height / 2 - 2, c);
    rotulo(img, r, texto, paleta(0, 0, 0));
  }
}

void pinta_sentado(sf::Image& img, const pieza& p, const figura& f, bool ojos_en_7_15) {
  for (int k = 0; k < p.cuadros; ++k) {
    const sf::IntRect r = celda(p, k);
    // Chair, then the figure with its legs folded.
    rectangulo(img, r.left + 2, r.top + r.height - 14, r.width - 4, 4, paleta(1, 1, 1));
    rectangulo(img, r.left + 3, r.top + r.height - 10, 2, 10, paleta(1, 1, 1));
    rectangulo(img, r.left + r.width - 5, r.top + r.height - 10, 2, 10, paleta(1, 1, 1));
    const int cabeza_y = ojos_en_7_15 ? 16 : 6;
    persona(img,
            sf::IntRect(r.left + 3, r.top + cabeza_y - 5, r.width - 6, r.height - cabeza_y - 1), f,
            pose::frente, 0);
    if (ojos_en_7_15) {
      // The blink lives in the 3x3 patch at (7, 15) of each frame.
      rectangulo(img, r.left + 7, r.top + 15, 3, 3, PIEL_MANO());
      if (k == 0) {
        punto(img, r.left + 8, r.top + 16, paleta(0, 0, 0));
      } else {
        rectangulo(img, r.left + 7, r.top + 16, 3, 1, paleta(0, 0, 0));
      }
    } else {
      // Typing: hands up and down.
      rectangulo(img, r.left + 4 + (k % 2) * 12, r.top + 28 + (k % 3), 4, 2, PIEL_MANO());
    }
    indice(img, r, k);
  }
}

void pinta_simple_con_cuadros(sf::Image& img, const encargo& en) {
  const pieza& p = en.pieza;
  const std::string clave = en.entrada->clave;
  const sf::Color c = color_de(clave);
  const std::string texto = rotulo_de(clave, p.archivo);
  auto es = [&](std::initializer_list<std::string_view> l) {
    return std::find(l.begin(), l.end(), clave) != l.end();
  };
  if (es({"nevera", "botiquin", "taquilla", "armario", "contenedor_traje"}))
    return pinta_mueble(img, p, c, texto);
  if (clave.rfind("opc_", 0) == 0) return pinta_boton(img, p, texto, false);
  if (clave.rfind("boton_", 0) == 0 || clave.rfind("mision_boton_", 0) == 0) {
    if (clave == "boton_bastolfo" || clave == "boton_bastolfo_off")
      return pinta_boton_personaje(img, p, BASTOLFO, clave.ends_with("_off"));
    if (clave == "boton_melonia" || clave == "boton_melonia_off")
      return pinta_boton_personaje(img, p, MELONIA, clave.ends_with("_off"));
    if (clave == "boton_pistacho" || clave == "boton_pistacho_off")
      return pinta_boton_personaje(img, p, PISTACHO, clave.ends_with("_off"));
    const std::string t = clave.size() == 7 && std::isdigit(clave[6]) ? clave.substr(6) : texto;
    return pinta_boton(img, p, t, true);
  }
  if (es({"soldado_sentado"})) return pinta_sentado(img, p, SOLDADO, false);
  if (es({"soldado_banco_taquillas"})) return pinta_sentado(img, p, SOLDADO, true);
  if (es({"soldado_caca"})) return pinta_sentado(img, p, SOLDADO, false);
  if (auto q = QUIEN.find(clave); q != QUIEN.end()) {
    for (int f = 0; f < p.filas; ++f)
      for (int k = 0; k < p.cuadros; ++k) {
        const sf::IntRect r = celda(p, k, f);
        // Looking at the saucer: the head goes up frame by frame.
        persona_en(img, r, *q->second(k, f, k), k,
                   clave == "mirada_ovni" ? pose::espalda : pose::dcha);
      }
    return;
  }
  if (p.cuadro_ancho <= 16 && p.cuadro_alto <= 16 && clave != "mosca" && clave != "llave_tuberia")
    return pinta_objeto(img, p, c, texto);
  for (int f = 0; f < p.filas; ++f)
    for (int k = 0; k < p.cuadros; ++k) {
      const sf::IntRect r = celda(p, k, f);
      if (clave.rfind("hedor_", 0) == 0) {
        // Stench: green wavy lines rising, a step further up each frame.
        for (int l = 0; l < 3; ++l)
          for (int y = 4; y < r.height - 2; ++y) {
            const int x =
                r.left + 6 + l * 8 + int(std::lround(2 * std::sin((y + k * 4 + l * 3) * 0.5)));
            punto(img, x, r.top + y, paleta(1, 3, 0));
            punto(img, x + 1, r.top + y, paleta(0, 2, 0));
          }
      } else if (clave == "calada_ventanilla") {
        // A small window and the puff of smoke blown out of it, growing and fading.
        marco(img, r.left + 1, r.top + 18, 12, 14, paleta(2, 1, 0));
        rectangulo(img, r.left + 2, r.top + 19, 10, 12, paleta(0, 0, 1));
        if (k > 0) {
          const int s = 2 + std::min(k, 12 - k);
          elipse(img, r.left + 12 + k, r.top + 20 - k, s, s * 2 / 3, paleta(2, 2, 2));
        }
      } else if (clave == "bocadillo_soldado_tv") {
        // The guard's speech bubble, its words growing.
        const char* dice[] = {"¡EH!", "¡EH, TÚ!", "¡NO VA!"};
        elipse(img, r.left + 29, r.top + 10, 28, 9, paleta(0, 0, 0));
        elipse(img, r.left + 29, r.top + 10, 27, 8, paleta(3, 3, 3));
        linea(img, r.left + 28, r.top + 19, r.left + 24, r.top + 24, paleta(3, 3, 3));
        rotulo(img, sf::IntRect(r.left, r.top + 2, r.width, 16), dice[k % 3], paleta(3, 0, 0));
      } else if (clave == "piedra") {
        // The stone, pushed a little further frame by frame.
        elipse(img, r.left + r.width / 2 - 6 + k * 4, r.top + r.height / 2, r.width / 2 - 8,
               r.height / 2, c);
        indice(img, r, k);
      } else if (clave == "mosca") {
        elipse(img, r.left + 6, r.top + 6, 3, 2, paleta(0, 0, 0));
        if (k == 0) {
          elipse(img, r.left + 4, r.top + 3, 2, 1, paleta(2, 3, 3));
          elipse(img, r.left + 8, r.top + 3, 2, 1, paleta(2, 3, 3));
        } else {
          linea(img, r.left + 3, r.top + 9, r.left + 9, r.top + 9, paleta(0, 0, 0));
        }
      } else if (clave == "gota") {
        // The drop falls down its tall frame.
        const int y = r.top + 4 + k * (r.height - 12) / std::max(1, p.cuadros - 1);
        elipse(img, r.left + 8, y, 2 + (k == p.cuadros - 1) * 3, 3, c);
        rectangulo(img, r.left + 6, r.top, 5, 2, paleta(1, 1, 1));
      } else if (clave == "llave_tuberia") {
        elipse(img, r.left + 5, r.top + 8, 5, 5, paleta(3, 0, 0));
        const double a = k * 3.14159 / 4;
        linea(img, r.left + 5, r.top + 8, r.left + 5 + int(std::lround(4 * std::cos(a))),
              r.top + 8 + int(std::lround(4 * std::sin(a))), paleta(3, 3, 3));
      } else if (clave == "reloj") {
        elipse(img, r.left + 12, r.top + 12, 11, 11, paleta(3, 3, 3));
        const double a = k * 3.14159 / 2;
        linea(img, r.left + 12, r.top + 12, r.left + 12 + int(std::lround(8 * std::sin(a))),
              r.top + 12 - int(std::lround(8 * std::cos(a))), paleta(0, 0, 0));
      } else if (clave == "calavera") {
        const int s = 8 + k * 3;
        elipse(img, r.left + 24, r.top + 22, s, s, paleta(3, 3, 3));
        elipse(img, r.left + 24 - s / 3, r.top + 20, s / 4, s / 4, paleta(0, 0, 0));
        elipse(img, r.left + 24 + s / 3, r.top + 20, s / 4, s / 4, paleta(0, 0, 0));
      } else if (clave == "ovni") {
        elipse(img, r.left + 23, r.top + 18, 22, 7, c);
        elipse(img, r.left + 23, r.top + 10, 9, 7, paleta(1, 3, 3));
        for (int l = 0; l < 4; ++l)
          punto(img, r.left + 8 + l * 10, r.top + 19,
                ((l + k) % 4) ? paleta(3, 3, 0) : paleta(3, 0, 0));
      } else {
        bloque(img, r, c, texto, k);
      }
    }
}

// Pictures of the own-size records that are not messages.
bool pinta_propia(sf::Image& img, const encargo& en) {
  const std::string clave = en.entrada->clave;
  const sf::Vector2u t = img.getSize();
  const int w = static_cast<int>(t.x), h = static_cast<int>(t.y);
  const sf::Color c = color_de(clave);
  if (clave == "disfraz") {
    persona(img, sf::IntRect(0, 0, w, h), DISFRAZADO, pose::frente, 1);
  } else if (clave == "bastolfo_lejos") {
    rectangulo(img, 0, 0, 4, 7, BASTOLFO.color);
    rectangulo(img, 1, 7, 1, 3, oscuro(BASTOLFO.color));
    rectangulo(img, 2, 7, 1, 3, oscuro(BASTOLFO.color));
  } else if (clave.rfind("mision_", 0) == 0) {
    rectangulo(img, 0, 0, w, h, paleta(0, 1, 1));
    marco(img, 2, 2, w - 4, h - 4, paleta(3, 3, 0));
    const std::string quien = clave.substr(7);
    parrafo(img, sf::IntRect(0, 10, w, 30),
            {quien == "informe" ? "INFORME DE LA MISIÓN" : "FICHA: " + quien}, paleta(3, 3, 3));
  } else if (clave == "digito_2_puntos") {
    pinta_digito(img, ":");
  } else if (clave == "mueble_bote") {
    rectangulo(img, 0, 0, w, 4, c);
    rectangulo(img, 2, 4, 3, h - 4, oscuro(c));
    rectangulo(img, w - 5, 4, 3, h - 4, oscuro(c));
  } else if (clave == "silla_frente") {
    rectangulo(img, 2, 0, w - 4, h / 2, c);
    rectangulo(img, 0, h / 2, w, 4, c);
    rectangulo(img, 1, h / 2 + 4, 3, h / 2 - 4, oscuro(c));
    rectangulo(img, w - 4, h / 2 + 4, 3, h / 2 - 4, oscuro(c));
  } else if (clave.rfind("escalera_planta_", 0) == 0) {
    // A flight climbing the tower: a band of steps across the box.
    const bool a_la_izda = clave.ends_with("izda");
    for (int s = 0; s < 20; ++s) {
      const int x = s * (w - 12) / 19;
      const int y = a_la_izda ? h - 8 - s * (h - 8) / 19 : s * (h - 8) / 19;
      rectangulo(img, a_la_izda ? w - 12 - x : x, y, 12, 8, c);
    }
  } else if (clave.rfind("escalera_", 0) == 0) {
    rectangulo(img, 0, 0, 2, h, c);
    rectangulo(img, w - 2, 0, 2, h, c);
    for (int y = 3; y < h; y += 8) rectangulo(img, 0, y, w, 2, oscuro(c));
  } else if (clave == "pilares" || clave.rfind("barandilla_", 0) == 0) {
    for (int x = 0; x < w; x += 10) rectangulo(img, x, 0, std::min(6, w - x), h, c);
    rectangulo(img, 0, 0, w, 3, oscuro(c));
  } else if (clave == "camino") {
    return false;
  } else if (!MEDIDAS.count(clave) || clave.rfind("msj_", 0) == 0 ||
             clave == "final_vida_cotidiana") {
    return false;
  }
  return true;
}

// The names' caption: one row of 9 pixels per character, 11 apart.
void pinta_nombres(sf::Image& img) {
  const figura* f[] = {&BASTOLFO, &MELONIA, &PISTACHO};
  const char* n[] = {"BASTOLFO", "MELONIA", "PISTACHO"};
  for (int k = 0; k < 3; ++k)
    rotulo(img, sf::IntRect(0, 11 * k + 1, static_cast<int>(img.getSize().x), letras::ALTO_LETRA),
           n[k], claro(f[k]->color));
}

// A message: its name in light letters on transparent ground (the size fits
// the text unless the game needs a bigger picture).
void pinta_mensaje(sf::Image& img, const std::string& clave, const std::string& archivo) {
  const std::string texto = texto_de_mensaje(clave);
  const sf::Vector2u t = img.getSize();
  const auto lineas = letras::parte(texto, static_cast<int>(t.x) - 4);
  const int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
  if (x >= 200 && y >= 100) {
    // A full picture: a framed panel, so it reads as one.
    rectangulo(img, 0, 0, x, y, paleta(0, 0, 1, 2));
    marco(img, 0, 0, x, y, paleta(3, 3, 0));
  }
  (void)archivo;
  parrafo(img, sf::IntRect(0, 0, x, y), lineas, paleta(3, 3, 2));
}

medida medida_de_mensaje(const std::string& clave) {
  const auto lineas = letras::parte(texto_de_mensaje(clave), 300);
  int w = 0;
  for (const auto& l : lineas) w = std::max(w, letras::ancho(l));
  return {w + 6, static_cast<int>(lineas.size()) * letras::ALTO_LINEA + 4};
}

// Size of a file that the game takes at any size.
medida medida_libre(const encargo& en) {
  const std::string& archivo = en.pieza.archivo;
  const std::string nombre = archivo.substr(0, archivo.size() - 4);
  if (auto it = MEDIDAS.find(nombre); it != MEDIDAS.end()) return it->second;
  if (en.pieza.funcion == papel::digito) return MEDIDAS.at("0");
  const std::string clave = en.entrada ? en.entrada->clave : nombre;
  if (auto it = MEDIDAS.find(clave); it != MEDIDAS.end()) return it->second;
  if (en.entrada && en.entrada->tipo == carga::directa) {
    // Only the valve's sheet may have any size.
    return {45 * frames_de_la_llave(), 54};
  }
  return medida_de_mensaje(clave);
}

void pinta_por_defecto(sf::Image& img, const encargo& en) {
  const entrada_textura& e = *en.entrada;
  const pieza& p = en.pieza;
  switch (e.tipo) {
    case carga::completa:
    case carga::lateral:
      return pinta_figura_andando(img, p, texturas::raiz_de(e));
    case carga::recortada:
      return pinta_recortada(img, en);
    case carga::transpuesta:
      return pinta_transpuesta(img, en);
    case carga::compuesta:
      return pinta_compuesta(img, en);
    case carga::directa:
      return pinta_directa(img, en);
    case carga::resplandor:
      return pinta_resplandor(img, en);
    case carga::numeros:
      return pinta_digito(img, numero(p.digito));
    case carga::simple:
      break;
  }
  if (p.cuadro_ancho > 0) return pinta_simple_con_cuadros(img, en);
  if (std::string_view(e.clave) == "nombres_jugadores") return pinta_nombres(img);
  if (!pinta_propia(img, en)) pinta_mensaje(img, e.clave, p.archivo);
}

void escribe(const std::filesystem::path& carpeta, const std::string& archivo,
             const sf::Image& img) {
  const std::filesystem::path ruta = carpeta / archivo;
  if (!img.saveToFile(ruta.string()))
    throw std::runtime_error("no se pudo escribir " + ruta.string());
}

// Paints one file and checks it keeps the shape the game needs.
void genera(const std::filesystem::path& carpeta, const encargo& en, const pintor* propio,
            int ancho, int alto) {
  sf::Image img;
  img.create(static_cast<unsigned>(ancho), static_cast<unsigned>(alto), sf::Color::Transparent);
  if (propio)
    (*propio)(img, en);
  else if (en.entrada)
    pinta_por_defecto(img, en);
  const sf::Vector2u t = img.getSize();
  if (en.pieza.ancho > 0 &&
      (t.x != static_cast<unsigned>(en.pieza.ancho) || t.y != static_cast<unsigned>(en.pieza.alto)))
    throw std::runtime_error(en.pieza.archivo + " no tiene el tamaño que necesita el juego");
  escribe(carpeta, en.pieza.archivo, img);
}

void genera_texturas(const std::filesystem::path& salida) {
  const std::filesystem::path carpeta = salida / "texturas";
  std::filesystem::create_directories(carpeta);
  std::map<std::string, bool> hechos;
  for (const entrada_textura& e : texturas::CATALOGO)
    for (const pieza& p : texturas::piezas(e)) {
      if (hechos[p.archivo]) continue;
      hechos[p.archivo] = true;
      const encargo en{&e, p};
      medida m{p.ancho, p.alto};
      if (m.ancho == 0) m = medida_libre(en);
      genera(carpeta, en, pintor_para(p.archivo), m.ancho, m.alto);
    }
  for (const entrada_suelta& s : imagenes_sueltas()) {
    encargo en;
    en.pieza.archivo = s.archivo;
    en.pieza.ancho = s.ancho;
    en.pieza.alto = s.alto;
    if (hechos[s.archivo]) throw std::logic_error(s.archivo + " está dos veces");
    hechos[s.archivo] = true;
    const pintor* propio = pintor_para(s.archivo);
    genera(carpeta, en, propio ? propio : &s.pinta, s.ancho, s.alto);
  }
}

const registro familia("texturas", genera_texturas);

}  // namespace

sf::Vector2i generador::tamano_de_cuadro(const entrada_textura& e) {
  if (e.ancho > 0) return {static_cast<int>(e.ancho), static_cast<int>(e.alto)};
  const auto it = MEDIDAS.find(e.clave);
  if (it == MEDIDAS.end())
    throw std::logic_error(std::string(e.clave) + " no tiene un tamaño fijo");
  return {it->second.ancho, it->second.alto};
}
