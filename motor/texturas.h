/*
 * Turns one macro list into a compile-time array of load descriptions, into the declarations of
 * the globals and, through piezas(), into the files that each description needs. An entry starts
 * in a constexpr builder for its kind, is refined by chained calls that return changed copies, and
 * is finished by con_clave(), which adds its key and its kind of global. Records keep their nine
 * textures in raw storage, so that building them can wait for the display. The loaders declared at
 * the end take the same numbers as plain arguments, so a change to the shape of an entry has to be
 * followed through the builders, piezas() and the loaders together.
 */
#pragma once
// Every image of the game as a named global, and the record sprites are built
// from. texturas::cargo() fills them all from the resource pack at start-up.
//
// The catalogue is one table, VROKZEM_TEXTURAS below: each line names a global
// and says how it is loaded (file, frame size, sheet shape, pose table) and how
// many frames of it the game steps through. The globals are declared from it,
// the catalogue loads from it in its order, and the placeholder generator
// (herramientas/generador) draws every file it names from the same table, so
// the three never drift apart. Nothing here builds a texture: tools with no
// display may include this header as long as they do not link texturas.cpp.
#include <SFML/Graphics.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "motor/graficos.h"

// A forward declaration is enough because en_espera() only returns a pointer to this class. Code
// that uses what the pointer leads to has to include motor/imagen_diferida.h itself.
class imagen_diferida;

// The nine texture slots of a record, named for code that picks one (a pose,
// a walking direction): registro->*ranura is the texture in that slot.
enum class ranura_textura : int {
  // The values count from 0 and are used directly as indices into the record's texture array.
  // Reordering or inserting a name here therefore means changing the array size and the reference
  // members of struct_textura in the same way.
  frente,
  espalda,
  vista_dcha,
  vista_izda,
  dcha,
  izda,
  arriba,
  abajo,
  trepar,
  // Its value is 9, one past the last texture, so it marks the absence of a slot and is not one.
  // Code that may hold it has to test for it before calling textura() or operator->*, since
  // neither checks the index.
  ninguna,
};

// One texture per facing and pose, the size of one frame, and an optional
// table of frames the sprite steps through. A record made before the display
// may be used (the catalogue's globals) gets its textures built by
// graficos::construyo(); one made later gets them at once.
struct struct_textura : private graficos::pendiente {
 private:
  // Has to equal the number of slots before ninguna in ranura_textura, and the number of reference
  // members below.
  static constexpr int TEXTURAS = 9;
  // An array member of plain sf::Texture would be constructed together with the record, which for
  // the globals means before main(). Inside a union with an empty constructor and destructor the
  // nine textures are only reserved memory: their lifetimes begin and end when code constructs and
  // destroys them explicitly. Until then their addresses may be taken, but the objects must not be
  // used.
  union almacen {
    almacen() {}
    ~almacen() {}
    sf::Texture t[TEXTURAS];
  } almacen_;
  // A union does not know whether its member is alive, so the record has to remember it
  // separately. The value starts as false because the constructor of almacen builds nothing.
  // Constructing the textures twice, or destroying ones that were not built, would be undefined
  // behaviour.
  bool construidas_ = false;
  // These two override virtual functions of graficos::pendiente. They are private and so is the
  // inheritance, so code holding a record can neither call them on it nor convert it to its base:
  // the calls come through the base class.
  void construye() override;
  void destruye() override;

 public:
  // Has to work in both situations described above, before and after the display may be used, so
  // code creating a record must not take it for granted that the textures are already alive when
  // the constructor returns.
  struct_textura();
  ~struct_textura();
  // The reference members below point into this object's own storage. A memberwise copy would
  // leave the references of the copy bound to the textures of the original, so a record stays
  // where it was created and is passed by reference or pointer.
  struct_textura(const struct_textura&) = delete;
  struct_textura& operator=(const struct_textura&) = delete;

  // The slot becomes an array index without a range check, so the argument must be one of the nine
  // real slots. The reference is usable as a texture only once the record's textures have been
  // built.
  sf::Texture& textura(ranura_textura r) { return almacen_.t[static_cast<int>(r)]; }
  const sf::Texture& textura(ranura_textura r) const { return almacen_.t[static_cast<int>(r)]; }

  // Readable aliases of the array elements: textura_dcha is t[4], the same object as
  // textura(ranura_textura::dcha), whose value is 4. Binding a reference to storage whose object
  // does not exist yet is allowed, so these initialisers are valid before the textures are built.
  // If an index here disagreed with the enumeration, code using the name and code using the slot
  // would reach different textures.
  sf::Texture& textura_frente = almacen_.t[0];
  sf::Texture& textura_espalda = almacen_.t[1];
  sf::Texture& textura_vista_dcha = almacen_.t[2];
  sf::Texture& textura_vista_izda = almacen_.t[3];
  sf::Texture& textura_dcha = almacen_.t[4];
  sf::Texture& textura_izda = almacen_.t[5];
  sf::Texture& textura_arriba = almacen_.t[6];
  sf::Texture& textura_abajo = almacen_.t[7];
  sf::Texture& textura_trepar = almacen_.t[8];
  // Size of one frame in pixels, not of the whole strip: a texture with four frames of 25 x 54 is
  // 100 wide while this stays 25 x 54. SFML initialises it to 0 x 0.
  sf::Vector2f tamano_frame;
  // A borrowed table and its length, which have to be set together. The array must outlive the
  // record; the pose tables of this header do, because they have static storage. A null pointer
  // with a count of 0 means that there is no table.
  const int* poses = nullptr;
  std::size_t num_poses = 0;
};

// C++ lets this operator be overloaded because its right operand is an enumeration, so the
// expression looks like access through a member pointer while it really indexes the array. With a
// record r, (&r)->*ranura_textura::trepar is r.textura_trepar. The left pointer is dereferenced
// without a test and must not be null.
inline sf::Texture& operator->*(struct_textura* t, ranura_textura r) {
  return t->textura(r);
}
// Keeps constness: through a pointer to a const record the texture comes out const too. The
// reference members would not do that, since a reference member of a const object still refers to
// a modifiable texture.
inline const sf::Texture& operator->*(const struct_textura* t, ranura_textura r) {
  return t->textura(r);
}

// How the two side-walking strips of a record are obtained: two files, or the
// right strip only, the left one being its mirror frame by frame.
enum class movimiento_lateral : int { separado = 0, reflejado = 1 };

// One band of a composed sheet: the piece of the detail image copied first, where
// it goes, how many copies, and the steps between copies (a negative source step
// stands for the piece's width: successive adjacent pieces).
struct banda_textura {
  // The rectangle of the first copy, measured in the detail image; the two destination fields are
  // measured in the sheet being built. Each copy has the size of this rectangle, so no scaling
  // takes place.
  sf::IntRect origen;
  std::uint32_t destino_x = 0;
  std::uint32_t destino_y = 0;
  std::uint32_t copias = 0;
  std::uint32_t paso_destino = 0;
  // Signed, unlike the other steps, because a negative value has a meaning of its own. 0 is also
  // meaningful: every copy then comes from the same rectangle, which is how bandas_pilas repeats a
  // background.
  std::int32_t paso_origen = 0;
};

namespace texturas {

// ---------------------------------------------------------------------------
// The table.

enum class destino : std::uint8_t {
  // Set from the letter an entry has in the table (R, H or N), not by the builders. It is
  // independent of carga: a trimmed or composed sheet can end in a record, with frame size and
  // poses, or in a plain texture.
  registro,  // a struct_textura
  hoja,      // a plain sf::Texture
  numeros,   // the ten digit records
};

// Decides which fields of entrada_textura have a meaning and which branch of piezas() lists the
// files. A new way of loading needs a builder, a branch there and a loader, and the three have to
// agree on the shape of the stored image.
enum class carga : std::uint8_t {
  simple,       // one image into the front texture
  completa,     // a walking figure: standing views, walking strips, climbing strip
  lateral,      // only the side-walking strips; the front shows the right strip
  recortada,    // trimmed sheet: only each frame's box is stored
  transpuesta,  // transposed sheet: each frame's box stored with rows and columns swapped
  compuesta,    // composed sheet: bands copied out of a detail image
  directa,      // a sheet read as it is, whose size is checked
  resplandor,   // the painting picture composed from two images
  numeros,      // the digits 0 to 9, each from the file named by the digit
};

// A band as constant data (sf::IntRect has no constant constructor).
struct banda_tabla {
  // Same order of values as banda_textura with its rectangle spread out as left, top, width and
  // height. The tables below fill it by position, so moving a field would silently change what
  // their numbers mean.
  int izquierda, arriba, ancho, alto;
  unsigned destino_x, destino_y, copias, paso_destino;
  int paso_origen;
};

// A literal type with only numbers, pointers to constant text and spans, which is what lets the
// whole catalogue be a constant expression. The member functions leave the object alone and return
// a changed copy, so they can be chained on the temporary a builder returns. When two calls in a
// chain set the same field, the later one wins.
struct entrada_textura {
  const char* clave = "";
  // The builders do not set this or the key. Both are filled in by con_clave() when the table is
  // expanded, so an entry made by calling a builder directly still has the defaults.
  destino clase = destino::registro;
  carga tipo = carga::simple;
  // The file stem of a record (".png" and the loaders' suffixes are appended), or
  // the file name of a rebuilt sheet; null: the key.
  const char* archivo = nullptr;
  // Size of one frame; negative: the loaded image's own size.
  float ancho = -1.f;
  // A pair with ancho: the builders and cuadro() set both or neither, and piezas() tests only the
  // width to tell whether a frame size was given.
  float alto = -1.f;
  // Frames side by side, and rows of them, that the game steps through: the
  // placeholder art draws exactly these (walking and climbing strips included).
  int cuadros = 1;
  // Only pictures laid out as a grid use more than one row. mirada_ovni, for example, has 3 frames
  // across and 4 rows of 25 x 54, so its file is 75 x 216.
  int filas = 1;
  // Walking figures: frames of the standing views (the cat's idles), the side
  // strips, whether it climbs, and whether its side views are its front image.
  int cuadros_de_pie = 1;
  // Read only for walking figures and side strips. It decides whether a file for the left side
  // exists at all, and with it whether the loss of the right one stops start-up.
  movimiento_lateral lateral = movimiento_lateral::separado;
  bool trepa = false;
  bool vistas_de_frente = false;
  // Trimmed and transposed sheets: cells (columns, rows), cell size, trimmed box.
  int celdas_x = 0, celdas_y = 0, celda_ancho = 0, celda_alto = 0;
  // The place and size of the box inside its cell. For soldado_sentado_frente the cell is 72 x 64
  // and the box is 50 x 52 at (3, 12), so it ends at x 53 and y 64, within the cell. The size
  // determines the size of the file; the offset does not, but it is needed to know where in the
  // cell the stored pixels belong.
  int caja_x = 0, caja_y = 0, caja_ancho = 0, caja_alto = 0;
  // Composed sheets: detail image and sheet sizes, bands. Direct sheets: the
  // size required (0 x 0: any).
  int detalle_ancho = 0, detalle_alto = 0;
  // This pair has two meanings. In a composed entry it is the size of the sheet to be built, which
  // no file has; in a direct entry it is the size of the file itself.
  int hoja_ancho = 0, hoja_alto = 0;
  // A span does not own its elements. Since the catalogue is constexpr, it can only refer to
  // arrays with static storage, such as the band tables below; a local array would not compile
  // there.
  std::span<const banda_tabla> bandas;
  // Direct sheets: the text of the exception when the read or the size fails.
  const char* error = nullptr;
  // Empty when the sprite has no pose table. The same storage rule applies as for the bands, and
  // each value has to be a frame that exists in the image, counted from 0.
  std::span<const int> poses;
  // A simple record that is tested and never drawn (the walkable area): only
  // its collision mask is kept, under its front texture, which stays empty;
  // its frame size is the picture's.
  bool solo_mascara = false;
  // A sheet that only a close-up shows, which plays late in a game if ever:
  // at start its files are checked and kept as they are in the pack, and it is
  // decoded when the close-up asks for it (en_espera).
  bool al_usarse = false;

  // Replaces the name of the file without touching the key. It is meant for entries whose global
  // and file are called differently, as in puerta_frente, which reads pta_frente.png. Only the
  // pointer is copied, so the text must live as long as the entry, as a literal does.
  constexpr entrada_textura de(const char* a) const {
    entrada_textura e = *this;
    e.archivo = a;
    return e;
  }
  // Gives the frame size to records made from rebuilt sheets, whose builders leave it at -1. It
  // may differ from the box: soldado_sentado_frente stores boxes of 50 x 52 but declares frames of
  // 72 x 64, the size of its full cell. The plain sheets in the table do not call it, as an
  // sf::Texture has no field for a frame size.
  constexpr entrada_textura cuadro(float w, float h) const {
    entrada_textura e = *this;
    e.ancho = w;
    e.alto = h;
    return e;
  }
  // The table is referred to, not copied. Its values must stay below the number of frames of the
  // entry: poses_pc goes up to 3 and soldado_sentado has 4 frames, so adding a higher pose there
  // also means a wider image.
  constexpr entrada_textura con_poses(std::span<const int> p) const {
    entrada_textura e = *this;
    e.poses = p;
    return e;
  }
  // Makes piezas() leave out the _vista_dcha and _vista_izda files, so it has an effect only on
  // entries built by completa(). The cat is the one that uses it.
  constexpr entrada_textura vistas_del_frente() const {
    entrada_textura e = *this;
    e.vistas_de_frente = true;
    return e;
  }
  // Changes only the standing views; the walking strips keep the count given to completa(). The
  // cat has 2 and 4, so its gato_frente.png is 48 x 14 and its gato_abajo.png is 96 x 14.
  constexpr entrada_textura de_pie(int cuadros_quieto) const {
    entrada_textura e = *this;
    e.cuadros_de_pie = cuadros_quieto;
    return e;
  }
  // Changes what is kept of the image, not which file is read: piezas() still lists it as an
  // ordinary picture. Only camino uses it.
  constexpr entrada_textura mascara() const {
    entrada_textura e = *this;
    e.solo_mascara = true;
    return e;
  }
  // piezas() does not look at this flag, so files used late are listed and checked like the rest.
  // The texture of such an entry is still empty after cargo(), so code that draws it has to go
  // through en_espera() first.
  constexpr entrada_textura al_primer_uso() const {
    entrada_textura e = *this;
    e.al_usarse = true;
    return e;
  }
};

// Short names for the table, where the arguments are given by position and a bare true or a
// qualified enumerator on each line would be hard to read.
constexpr movimiento_lateral SEPARADO = movimiento_lateral::separado;
constexpr movimiento_lateral REFLEJADO = movimiento_lateral::reflejado;
constexpr bool TREPA = true;
constexpr bool NO_TREPA = false;

// Also the base of completa() and lateral(), which start from its result and then change the type.
// The sizes are floats because they end up in an sf::Vector2f, but they are meant to be whole
// pixels: piezas() cuts off a fraction. The image must hold all the frames, so simple(48, 77, 6)
// asks for a file of 288 x 77.
constexpr entrada_textura simple(float w, float h, int cuadros = 1, int filas = 1) {
  entrada_textura e;
  e.ancho = w;
  e.alto = h;
  e.cuadros = cuadros;
  e.filas = filas;
  return e;
}

// A record that takes its image's own size.
constexpr entrada_textura propia() {
  // Everything stays at its default: a simple image, one frame and a size of -1, which leaves the
  // dimensions to the picture. The game can therefore take a replacement of another size without a
  // change in the table.
  return entrada_textura{};
}

// Here cuadros counts the frames of the walking and climbing strips; the standing views have one
// frame unless de_pie() says otherwise. The root is a stem to which suffixes are added, and it may
// differ from the key: disfrazado reads the files that begin with bastolfo_disfrazado.
constexpr entrada_textura completa(const char* raiz, float w, float h, movimiento_lateral m,
                                   bool trepa, int cuadros) {
  entrada_textura e = simple(w, h, cuadros).de(raiz);
  e.tipo = carga::completa;
  e.lateral = m;
  e.trepa = trepa;
  return e;
}

// The order of the arguments differs from completa(): the mode comes before the size. Because
// movimiento_lateral is a scoped enumeration, mixing them up does not compile. trepa stays false,
// which matters in piezas(), where both kinds share the code that would add a climbing strip.
constexpr entrada_textura lateral(const char* raiz, movimiento_lateral m, float w, float h,
                                  int cuadros) {
  entrada_textura e = simple(w, h, cuadros).de(raiz);
  e.tipo = carga::lateral;
  e.lateral = m;
  return e;
}

// Shared by the two kinds of sheet that store boxes, which need the same numbers and differ only
// in how the file is laid out. The grid is recorded twice, as frames the game steps through and as
// cells of the sheet. The nine integers are of one type, so the compiler cannot notice two that
// were swapped: the order is grid, cell size, box position, box size.
constexpr entrada_textura hoja_de_cajas(carga tipo, const char* archivo, int nc, int nr, int cw,
                                        int ch, int x, int y, int w, int h) {
  entrada_textura e;
  e.tipo = tipo;
  e.archivo = archivo;
  e.cuadros = nc;
  e.filas = nr;
  e.celdas_x = nc;
  e.celdas_y = nr;
  e.celda_ancho = cw;
  e.celda_alto = ch;
  e.caja_x = x;
  e.caja_y = y;
  e.caja_ancho = w;
  e.caja_alto = h;
  return e;
}

// The boxes are stored side by side in the same grid, without the margins of the cells.
// personajes_excavan has 24 x 2 cells of 80 x 72 and a box of 55 x 56, so its file is 1320 x 112
// where the full cells would take 1920 x 144. The name is given with its extension.
constexpr entrada_textura recortada(const char* archivo, int nc, int nr, int cw, int ch, int x,
                                    int y, int w, int h) {
  return hoja_de_cajas(carga::recortada, archivo, nc, nr, cw, ch, x, y, w, h);
}

// The boxes lie in a single row, each with its axes exchanged, so a box's height becomes width in
// the file. personajes_entrega_objeto has 2 x 5 cells and a box of 37 x 54: ten pieces 54 wide and
// 37 high make a file of 540 x 37.
constexpr entrada_textura transpuesta(const char* archivo, int nc, int nr, int cw, int ch, int x,
                                      int y, int w, int h) {
  return hoja_de_cajas(carga::transpuesta, archivo, nc, nr, cw, ch, x, y, w, h);
}

// dw and dh measure the detail image, which is the file; hw and hh measure the sheet put together
// from it. For soldado_tv_enfadado a strip of 36 x 4 holds four pieces 9 wide, which go to x 8,
// 33, 58 and 83 of a sheet of 100 x 54: one in each frame of 25, at the same place within the
// frame.
constexpr entrada_textura compuesta(const char* archivo, int dw, int dh, int hw, int hh,
                                    std::span<const banda_tabla> bandas) {
  entrada_textura e;
  e.tipo = carga::compuesta;
  e.archivo = archivo;
  e.detalle_ancho = dw;
  e.detalle_alto = dh;
  e.hoja_ancho = hw;
  e.hoja_alto = hh;
  e.bandas = bandas;
  return e;
}

// Sets no file name, so the file is called after the key, and piezas() adds the extension. The two
// sizes are those of the whole sheet, not of a frame; a size of 0 x 0 switches the check off, as
// bastolfo_gira_llave does.
constexpr entrada_textura directa(int w, int h, const char* error) {
  entrada_textura e;
  e.tipo = carga::directa;
  e.hoja_ancho = w;
  e.hoja_alto = h;
  e.error = error;
  return e;
}

// Takes no arguments because the picture is a single case: its two source files are named in
// piezas() and not here, so neither the key nor de() has an influence on them. The frame is the
// full picture of 320 x 200.
constexpr entrada_textura resplandor() {
  entrada_textura e;
  e.tipo = carga::resplandor;
  e.ancho = 320.f;
  e.alto = 200.f;
  return e;
}

// One entry stands for ten files. Their names come from the digit alone, so the key array_numeros
// names only the global.
constexpr entrada_textura numeros() {
  entrada_textura e;
  e.tipo = carga::numeros;
  return e;
}

// Pose tables: frame indices a record's sprite steps through cyclically.
inline constexpr int poses_pc[] = {0, 1, 2, 1, 3, 1};
// Twenty steps over the nine frames, 0 to 8, of soldado_sentado_frente. The list begins and ends
// with 0, so when it starts again that frame is seen for two steps in a row; 4 and 8 are held in
// the same way by being written twice.
inline constexpr int poses_tv[] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 5, 1, 6, 7, 8, 8, 7, 6, 1, 0};
// Repeating an index is how a pose is held longer: frame 3 stays for three steps out of six.
inline constexpr int poses_banco[] = {0, 2, 3, 3, 3, 2};
// Runs through the twelve frames of calada_ventanilla once, from 0 to 11. With the two zeros at
// the start and the one at the end, frame 0 lasts three steps each time the cycle wraps.
inline constexpr int poses_calada[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};

// Bands of the composed sheets.
inline constexpr banda_tabla bandas_tv_enfadado[] = {{0, 0, 9, 4, 8, 14, 4, 25, -1}};
// The sheet has four frames of 68 x 42. The first band copies 136 x 42 at once, which fills frames
// 0 and 1. The second takes two pieces of 10 x 3 from the strip under it, at x 0 and 10, and puts
// them at x 190 and 258, that is 54 pixels into frames 2 and 3. The detail image is 45 high
// because of those 3 extra rows.
inline constexpr banda_tabla bandas_pensamiento[] = {{0, 0, 136, 42, 0, 0, 1, 0, -1},
                                                     {0, 42, 10, 3, 190, 36, 2, 68, -1}};
// Eight pieces of 12 x 6 side by side use up the 96 pixels of the detail image. They land at x 7,
// 32 and so on up to 182, one per frame of 25 in a sheet 200 wide.
inline constexpr banda_tabla bandas_sed[] = {{0, 0, 12, 6, 7, 10, 8, 25, -1}};
// Two rows of eight frames of 320 x 172. In each row a background is repeated eight times, with a
// source step of 0, and then seven different pieces are laid over frames 1 to 7, so frame 0
// remains the bare background. The order matters: a background copied after its pieces would cover
// them. In the second row the pieces are 199 wide and start at 320, and 320 + 7 * 199 gives 1713,
// the width of the detail image.
inline constexpr banda_tabla bandas_pilas[] = {{0, 0, 320, 172, 0, 0, 8, 320, 0},
                                               {320, 0, 106, 81, 354, 70, 7, 320, -1},
                                               {0, 172, 320, 172, 0, 172, 8, 320, 0},
                                               {320, 172, 199, 122, 439, 208, 7, 320, -1}};

// The catalogue in load order. R: a record, H: a plain sheet, N: the digits.
// clang-format off
#define VROKZEM_TEXTURAS(R, H, N)                                                                   \
  /* 1. Characters and the disguise */                                                             \
  R(disfrazado, completa("bastolfo_disfrazado", 25, 54, REFLEJADO, TREPA, 4))                      \
  R(bastolfo_pinchazo_cactus, simple(36, 54, 5))                                                   \
  R(escalera_reparacion, simple(34, 106, 2))                                                       \
  R(soldado, completa("soldado", 25, 54, REFLEJADO, NO_TREPA, 4))                                  \
  R(bastolfo, completa("bastolfo", 25, 54, REFLEJADO, TREPA, 4))                                   \
  R(melonia, completa("melonia", 25, 54, REFLEJADO, TREPA, 4))                                     \
  R(pistacho, completa("pistacho", 25, 54, SEPARADO, TREPA, 4))                                    \
  R(disfraz, propia())                                                                             \
  /* 2. Bat and rat */                                                                             \
  R(murcielago, lateral("murcielago", SEPARADO, 15, 10, 4))                                        \
  R(rata, lateral("rata", REFLEJADO, 30, 12, 4))                                                   \
  /* 3. Guards */                                                                                  \
  R(soldado_sentado, simple(24, 47, 4).con_poses(poses_pc))                                        \
  R(soldado_caca, simple(26, 46, 2))                                                               \
  R(soldado_sentado_frente,                                                                        \
    recortada("soldado_sentado_frente.png", 9, 1, 72, 64, 3, 12, 50, 52)                           \
        .cuadro(72, 64)                                                                            \
        .con_poses(poses_tv))                                                                      \
  R(soldado_tv_enfadado,                                                                           \
    compuesta("soldado_tv_enfadado.png", 36, 4, 100, 54, bandas_tv_enfadado).cuadro(25, 54))       \
  R(bocadillo_soldado_tv, simple(59, 25, 3))                                                       \
  R(pensamiento_solitario,                                                                         \
    compuesta("pensamiento_solitario.png", 136, 45, 272, 42, bandas_pensamiento).cuadro(68, 42))   \
  R(soldado_arcade, simple(25, 54, 2))                                                             \
  /* 4. Items, furniture and props */                                                              \
  R(espejo_lavabo, simple(10, 23, 2))                                                              \
  R(bote_cumpleanos, simple(65, 44, 2))                                                            \
  R(mueble_bote, propia())                                                                         \
  R(pala, simple(16, 16, 2))                                                                       \
  R(agua, simple(16, 16, 2))                                                                       \
  R(moneda, simple(16, 16, 2))                                                                     \
  R(llave, simple(16, 16, 2))                                                                      \
  R(veneno, simple(16, 16, 2))                                                                     \
  R(destornillador, simple(16, 16, 2))                                                             \
  R(pila, simple(16, 16, 2))                                                                       \
  R(linterna_off, simple(16, 16, 2))                                                               \
  R(linterna_on, simple(16, 16, 2))                                                                \
  R(nevera, simple(48, 77, 6))                                                                     \
  R(queso, simple(16, 16, 2))                                                                      \
  R(queso_envenenado, simple(16, 16, 2))                                                           \
  R(pepsi, simple(79, 88))                                                                         \
  R(tierra, simple(118, 61))                                                                       \
  R(piedra, simple(44, 11, 4))                                                                     \
  R(rata_muerta, simple(16, 16))                                                                   \
  R(biberon, simple(16, 16, 2))                                                                    \
  R(lupa, simple(16, 16, 2))                                                                       \
  R(abrelatas, simple(16, 16, 2))                                                                  \
  R(lata_sardinas, simple(16, 16, 2))                                                              \
  R(lata_sardinas_abierta, simple(16, 16, 2))                                                      \
  R(mando_tv, simple(16, 16, 2))                                                                   \
  R(jaula_mando, simple(44, 69, 2))                                                                \
  R(pilas_AAA, simple(16, 16, 2))                                                                  \
  R(cuerda, simple(16, 16, 2))                                                                     \
  R(cordones, simple(16, 16, 2))                                                                   \
  R(iman, simple(16, 16, 2))                                                                       \
  R(iman_cuerda, simple(16, 16, 2))                                                                \
  R(ventana_izda, simple(18, 24))                                                                  \
  R(espejo, simple(16, 16, 2))                                                                     \
  R(tubo_1, simple(16, 16, 2))                                                                     \
  R(tubo_2, simple(16, 16, 2))                                                                     \
  R(tubo_3, simple(16, 16, 2))                                                                     \
  R(tubo_1_roto, simple(24, 16, 2))                                                                \
  R(tubo_2_roto, simple(30, 10, 2))                                                                \
  R(tubo_3_roto, simple(30, 7, 2))                                                                 \
  R(dvd, simple(16, 16, 2))                                                                        \
  R(laxante, simple(16, 16, 2))                                                                    \
  R(agua_laxante, simple(16, 16, 2))                                                               \
  R(botiquin, simple(22, 53, 6))                                                                   \
  R(taquilla, simple(22, 53, 6))                                                                   \
  R(arcade, simple(24, 63, 3))                                                                     \
  R(tv, simple(32, 31, 3))                                                                         \
  R(silla_frente, propia())                                                                        \
  R(soldado_banco_taquillas, simple(25, 54, 4).con_poses(poses_banco))                             \
  R(soldado_sed, compuesta("soldado_sed.png", 96, 6, 200, 54, bandas_sed).cuadro(25, 54))          \
  R(calada_ventanilla, simple(26, 34, 12).con_poses(poses_calada))                                 \
  R(hedor_1, simple(28, 46, 3))                                                                    \
  R(hedor_2, simple(28, 46, 3))                                                                    \
  R(hedor_3, simple(28, 46, 3))                                                                    \
  R(hedor_4, simple(28, 46, 3))                                                                    \
  R(zapatilla_1, simple(12, 8, 2))                                                                 \
  R(zapatilla_2, simple(12, 8, 2))                                                                 \
  R(zapatilla_3, simple(12, 8, 2))                                                                 \
  R(zapatilla_4, simple(12, 8, 2))                                                                 \
  R(bajo_iman, simple(11, 286, 8))                                                                 \
  R(subo_destornillador, simple(11, 286, 16))                                                      \
  R(llave_inglesa, simple(16, 16, 2))                                                              \
  R(matamoscas, simple(16, 16, 2))                                                                 \
  R(llave_tuberia, simple(11, 16, 5))                                                              \
  /* 5. Animation sheets */                                                                        \
  H(bastolfo_gira_llave, directa(                                                                  \
      0, 0, "No se pudo cargar la animación de Bastolfo en la llave de paso"))                     \
  H(bastolfo_abre_jaula, directa(                                                                  \
      117, 54, "No se pudo cargar la animación de la jaula del mando"))                            \
  H(bastolfo_mueve_piedra, recortada("bastolfo_mueve_piedra.png", 15, 1, 49, 54, 0, 0, 41, 54))    \
  H(romper_espejo_personajes, recortada(                                                           \
      "romper_espejo_personajes.png", 3, 2, 57, 54, 3, 0, 50, 54))                                 \
  H(soldado_bebe_agua, directa(195, 54, "No se pudo cargar la animación del soldado bebiendo"))    \
  H(soldado_recibe_dvd, directa(                                                                   \
      117, 54, "No se pudo cargar la animación del soldado recibiendo el DVD"))                    \
  H(bastolfo_cambia_disfraz, directa(                                                              \
      220, 54, "No se pudo cargar la animación del cambio de disfraz"))                            \
  H(bastolfo_guarda_armario, recortada(                                                            \
      "bastolfo_guarda_armario.png", 13, 1, 53, 74, 11, 5, 38, 67))                                \
  H(personajes_entrega_objeto, transpuesta(                                                        \
      "personajes_entrega_objeto.png", 2, 5, 49, 54, 7, 0, 37, 54))                                \
  H(verja_intercambio_entrega, directa(                                                            \
      19, 27, "No se pudo cargar el recorte de la verja de intercambio"))                          \
  H(bastolfo_tirador_escaleras, recortada(                                                         \
      "bastolfo_tirador_escaleras.png", 5, 2, 41, 54, 8, 0, 28, 54))                               \
  H(personajes_abren_acceso, recortada(                                                            \
      "personajes_abren_acceso.png", 3, 12, 53, 68, 5, 6, 43, 59))                                 \
  H(personajes_sacan_cordones, recortada(                                                          \
      "personajes_sacan_cordones.png", 3, 4, 49, 54, 2, 17, 45, 37))                               \
  H(personajes_excavan, recortada("personajes_excavan.png", 24, 2, 80, 72, 15, 12, 55, 56))        \
  H(personajes_dejan_sardinas, recortada(                                                          \
      "personajes_dejan_sardinas.png", 8, 3, 53, 68, 7, 7, 27, 56))                                \
  H(salpicadura_moscas, directa(1104, 252, "No se pudo cargar la salpicadura de las moscas"))      \
  H(personajes_caida_pozo, recortada(                                                              \
      "personajes_caida_pozo.png", 12, 4, 72, 72, 20, 10, 32, 54))                                 \
  H(personajes_estallan_moscas, directa(672, 228, "No se pudo cargar el estallido por moscas"))    \
  H(personajes_espejo_reja, recortada(                                                             \
      "personajes_espejo_reja.png", 19, 2, 56, 89, 9, 8, 37, 81))                                  \
  H(personajes_recogen_objeto, recortada(                                                          \
      "personajes_recogen_objeto.png", 5, 4, 53, 74, 13, 11, 36, 61))                              \
  H(personajes_insertan_moneda, recortada(                                                         \
      "personajes_insertan_moneda.png", 3, 1, 46, 54, 3, 0, 38, 54))                               \
  H(bastolfo_paga_agua, directa(                                                                   \
      230, 54, "No se pudo cargar la animación de pagar en la máquina de agua"))                   \
  H(personajes_pulsan_mando_tv, recortada(                                                         \
      "personajes_pulsan_mando_tv.png", 3, 1, 46, 54, 3, 0, 39, 54))                               \
  H(telefono_rellano_poses, directa(                                                               \
      184, 54, "No se pudo cargar la animación del teléfono del rellano"))                         \
  /* 6. Clock, doors and grilles */                                                                \
  R(reloj, simple(25, 25, 4))                                                                      \
  R(puerta_escaleras_izda, simple(25, 85, 2).de("pta_escaleras_izda"))                             \
  R(puerta_escaleras_dcha, simple(25, 85, 2).de("pta_escaleras_dcha"))                             \
  R(puerta_arriba, propia().de("pta_arriba"))                                                      \
  R(puerta_abajo, propia().de("pta_abajo"))                                                        \
  R(puerta_arriba_izda, propia().de("pta_arriba_izda"))                                            \
  R(puerta_izda_cod, simple(25, 85, 2).de("pta_izda_cod"))                                         \
  R(puerta_frente, simple(38, 69, 2).de("pta_frente"))                                             \
  R(puerta_abajo_izda, propia().de("pta_abajo_izda"))                                              \
  R(rejilla_izda, simple(8, 37, 2).de("pta_reja_izda"))                                            \
  R(rejilla_dcha, simple(8, 37, 2).de("pta_reja_dcha"))                                            \
  R(rejilla_abajo, simple(48, 16, 2).de("pta_reja_abajo"))                                         \
  R(rejilla_arriba, simple(48, 16, 2).de("pta_reja_arriba"))                                       \
  R(puerta_dcha_reja, simple(40, 93, 5).de("pta_dcha_reja"))                                       \
  R(puerta_izda_reja, simple(40, 93, 5).de("pta_izda_reja"))                                       \
  R(puerta_frente_wc, simple(38, 69, 2).de("pta_frente_wc"))                                       \
  /* 7. Message images */                                                                          \
  R(msj_dvd, propia())                                                                             \
  R(msj_lupa, propia())                                                                            \
  R(msj_biberon, propia())                                                                         \
  R(msj_lata_de_sardinas, propia())                                                                \
  R(msj_llave, propia())                                                                           \
  R(msj_romper, propia())                                                                          \
  R(msj_puerta_cerrada, propia())                                                                  \
  R(msj_muy_oscuro, propia())                                                                      \
  R(msj_abrir, propia())                                                                           \
  R(msj_abrir_bote, propia())                                                                      \
  R(msj_cerrar, propia())                                                                          \
  R(msj_poner_pila, propia())                                                                      \
  R(msj_poner_pilas, propia())                                                                     \
  R(msj_examinar_biberon, propia())                                                                \
  R(msj_abrir_lata, propia())                                                                      \
  R(msj_atar_cuerda_iman, propia())                                                                \
  R(msj_anadir_laxante, propia())                                                                  \
  R(msj_envenenar_queso, propia())                                                                 \
  R(msj_reparar_tuberia, propia())                                                                 \
  R(msj_encender_tv, propia())                                                                     \
  R(msj_abrir_con_llave, propia())                                                                 \
  R(msj_abrir_el_agua, propia())                                                                   \
  R(msj_atar_cordones, propia())                                                                   \
  R(msj_bajar_escalera, propia())                                                                  \
  R(msj_bajar_iman, propia())                                                                      \
  R(msj_cavar, propia())                                                                           \
  R(msj_colocar_sardinas, propia())                                                                \
  R(msj_cortar_el_agua, propia())                                                                  \
  R(msj_desatornillar_rejilla, propia())                                                           \
  R(msj_nombre_linterna_encendida, propia())                                                       \
  R(msj_nombre_lata_abierta, propia())                                                             \
  R(msj_nombre_cuerda, propia())                                                                   \
  R(msj_nombre_iman_con_cuerda, propia())                                                          \
  R(msj_nombre_queso_envenenado, propia())                                                         \
  R(msj_nombre_agua_con_laxante, propia())                                                         \
  R(msj_nombre_mando_con_pilas, propia())                                                          \
  R(msj_echar_moneda, propia())                                                                    \
  R(msj_marcar_numero, propia())                                                                   \
  R(msj_hilo_musical, propia().de("msj_comentario_hilo_musical"))                                  \
  R(nombres_jugadores, propia().de("msj_comentario_nombres_jugadores"))                            \
  R(msj_mirar_con_espejo, propia())                                                                \
  R(msj_sacar_agua, propia())                                                                      \
  R(msj_subir_escalera, propia())                                                                  \
  R(msj_agua, propia())                                                                            \
  R(msj_linterna, propia())                                                                        \
  R(msj_dar, propia())                                                                             \
  R(msj_mochila_llena, propia().de("mochila_llena_ilustrada"))                                     \
  R(msj_poner_traje, propia())                                                                     \
  R(msj_quitar_traje, propia())                                                                    \
  R(msj_queso, propia())                                                                           \
  R(msj_pala, propia())                                                                            \
  R(msj_atornillada, propia().de("atornillada_ilustrada"))                                         \
  R(msj_mover, propia())                                                                           \
  R(msj_destornillador, propia())                                                                  \
  R(msj_girar_llave, propia().de("girar_llave_ilustrado"))                                         \
  R(msj_solo_bastolfo_llave_agua, propia())                                                        \
  R(msj_falta_disfraz_llave_agua, propia())                                                        \
  R(msj_sin_luz_ni_linterna, propia().de("sin_luz_ni_linterna_ilustrado"))                         \
  R(msj_cod_maestro, propia().de("codigo_maestro_ilustrado"))                                      \
  R(msj_numero_biberon, propia().de("biberon_lupa_ilustrado"))                                     \
  H(biberon_examen, directa(                                                                       \
      320, 200, "No se pudieron cargar los recursos para examinar el biberón"))                    \
  H(lupa_examen, directa(                                                                          \
      146, 147, "No se pudieron cargar los recursos para examinar el biberón"))                    \
  R(msj_biberon_recogida, propia().de("biberon_recogida_ilustrado"))                               \
  R(msj_llave_recogida, propia().de("llave_recogida_ilustrado"))                                   \
  R(msj_dvd_recogida, propia().de("dvd_recogida_ilustrado"))                                       \
  R(msj_bateria_recogida, propia().de("bateria_recogida_ilustrado"))                               \
  R(msj_moneda_recogida, propia().de("moneda_recogida_ilustrado"))                                 \
  R(msj_sardinas_recogida, propia().de("sardinas_recogida_ilustrado"))                             \
  R(msj_queso_recogida, propia().de("queso_recogida_ilustrado"))                                   \
  R(msj_pilas_recogida, propia().de("pilas_recogida_ilustrado"))                                   \
  R(msj_mando_recogida, propia().de("mando_recogida_ilustrado"))                                   \
  R(msj_linterna_recogida, propia().de("linterna_recogida_ilustrado"))                             \
  R(msj_veneno_recogida, propia().de("veneno_recogida_ilustrado"))                                 \
  R(msj_llave_inglesa_recogida, propia().de("llave_inglesa_recogida_ilustrado"))                   \
  R(msj_destornillador_recogida, propia().de("destornillador_recogida_ilustrado"))                 \
  R(msj_matamoscas_recogida, propia().de("matamoscas_recogida_ilustrado"))                         \
  R(msj_lupa_recogida, propia().de("lupa_recogida_ilustrado"))                                     \
  R(msj_abrelatas_recogida, propia().de("abrelatas_recogida_ilustrado"))                           \
  R(msj_iman_recogida, propia().de("iman_recogida_ilustrado"))                                     \
  R(msj_espejo_recogida, propia().de("espejo_recogida_ilustrado"))                                 \
  R(msj_laxante_recogida, propia().de("laxante_recogida_ilustrado"))                               \
  R(msj_pala_recogida, propia().de("pala_recogida_ilustrado"))                                     \
  R(msj_tubo_1_recogida, propia().de("tubo_1_recogida_ilustrado"))                                 \
  R(msj_tubo_2_recogida, propia().de("tubo_2_recogida_ilustrado"))                                 \
  R(msj_tubo_3_recogida, propia().de("tubo_3_recogida_ilustrado"))                                 \
  R(msj_tubo_1_roto_comentario, propia().de("tubo_1_roto_ilustrado"))                              \
  R(msj_tubo_2_roto_comentario, propia().de("tubo_2_roto_ilustrado"))                              \
  R(msj_tubo_3_roto_comentario, propia().de("tubo_3_roto_ilustrado"))                              \
  R(msj_tramo_reparado, propia().de("msj_comentario_tramo_reparado"))                              \
  R(msj_cordones_recogida, propia().de("cordones_recogida_ilustrado"))                             \
  R(msj_agua_recogida, propia().de("agua_recogida_ilustrado"))                                     \
  R(msj_mando_muerto, propia().de("mando_sin_pilas_ilustrado"))                                    \
  R(msj_mando_funciona, propia().de("mando_funciona_ilustrado"))                                   \
  R(msj_faltan_cordones, propia().de("faltan_cordones_ilustrado"))                                 \
  R(msj_cuerda_lista, propia().de("cuerda_lista_ilustrado"))                                       \
  R(msj_iman_cuerda, propia().de("iman_cuerda_ilustrado"))                                         \
  H(nudos_cuerda,                                                                                  \
    transpuesta("nudos_cuerda.png", 6, 2, 320, 172, 0, 0, 320, 172).al_primer_uso())              \
  H(coloco_pilas,                                                                                  \
    compuesta("coloco_pilas.png", 1713, 344, 2560, 344, bandas_pilas).al_primer_uso())            \
  R(msj_mirar, propia())                                                                           \
  R(msj_necesito_espejo, propia())                                                                 \
  R(msj_cordones, propia())                                                                        \
  R(msj_agua_no_cortado, propia().de("agua_no_cortado_ilustrado"))                                 \
  R(msj_dame_dvd, propia().de("soldado_pc_ilustrado"))                                             \
  R(msj_laxante, propia())                                                                         \
  R(msj_tv_apagada, propia().de("tv_apagada_ilustrada"))                                           \
  R(msj_insert_coin, propia().de("arcade_insert_coin_ilustrado"))                                  \
  R(msj_moneda, propia())                                                                          \
  R(msj_espejo, propia())                                                                          \
  R(msj_vigilante_en_puerta, propia().de("vigilante_en_puerta_ilustrado"))                         \
  R(msj_water_roto, propia().de("vater_fuera_servicio_ilustrado"))                                 \
  R(msj_vigilante_sediento, propia().de("vigilante_sediento_ilustrado"))                           \
  R(msj_hablar, propia())                                                                          \
  R(msj_vigilante_operacion_vater, propia())                                                       \
  R(msj_tuberias_reparadas, propia().de("tuberias_reparadas_ilustrado"))                           \
  R(msj_abre_agua, propia().de("vater_sin_agua_ilustrado"))                                        \
  R(msj_tubo_roto, propia())                                                                       \
  R(msj_tubo, propia())                                                                            \
  R(msj_escalera_bloqueada, propia().de("escalera_bloqueada_ilustrada"))                           \
  R(msj_pozo_ocupado, propia().de("pozo_ocupado_ilustrado"))                                       \
  R(msj_tv_no_va, propia().de("soldado_tv_ilustrado"))                                             \
  R(msj_taquilla_vigilada, propia().de("taquilla_vigilada_ilustrada"))                             \
  R(msj_vigilante_sin_moneda, propia().de("soldado_taquillas_ilustrado"))                          \
  R(msj_gato_hambriento, propia().de("gato_hambriento_ilustrado"))                                 \
  R(msj_gato_lata_cerrada, propia().de("gato_lata_cerrada_ilustrado"))                             \
  R(msj_gato_lata_abierta, propia().de("gato_lata_abierta_ilustrado"))                             \
  R(msj_mando_al_vigilante, propia().de("mando_al_vigilante_ilustrado"))                           \
  R(msj_moneda_al_vigilante, propia().de("moneda_al_vigilante_ilustrado"))                         \
  R(msj_laxante_al_vigilante, propia().de("laxante_al_vigilante_ilustrado"))                       \
  R(foto_quimo, propia().de("quimo"))                                                              \
  R(foto_farmeando, propia().de("polaroid_farmeando"))                                             \
  R(foto_quimo_woke, propia().de("polaroid_quimo_woke"))                                           \
  R(foto_mirelvio_quilbo, propia().de("polaroid_mirelvio_quilbo"))                                 \
  R(msj_comentario_nombre_foto_polaroid, propia())                                                 \
  R(msj_mando_tv, propia())                                                                        \
  R(msj_abrir_jaula, propia())                                                                     \
  R(msj_pilas, propia())                                                                           \
  R(msj_veneno, propia())                                                                          \
  R(msj_abrelatas, propia())                                                                       \
  R(msj_bateria, propia())                                                                         \
  R(msj_matamoscas, propia())                                                                      \
  R(msj_llave_inglesa, propia())                                                                   \
  R(msj_abre_fuera, propia().de("rejilla_otro_lado_ilustrada"))                                    \
  R(msj_acceso_restringido, propia().de("acceso_restringido_ilustrado"))                           \
  R(msj_agua_y_laxante, propia().de("agua_laxante_inseparables_ilustrado"))                        \
  H(apertura_sardinas,                                                                             \
    directa(3840, 200, "No se pudo cargar la apertura de las sardinas").al_primer_uso())          \
  R(msj_codigo_incorrecto, propia().de("codigo_incorrecto_ilustrado"))                             \
  R(msj_queso_envenenado, propia().de("queso_envenenado_ilustrado"))                               \
  R(msj_game_over, propia())                                                                       \
  R(msj_es_broma, propia())                                                                        \
  R(msj_comentario_altavoces, propia())                                                            \
  R(msj_comentario_zapatillas, propia().de("zapatillas_ilustradas"))                               \
  R(msj_comentario_cuadro_retrete, propia().de("cuadro_retrete_ilustrado"))                        \
  R(msj_comentario_esqueletos, propia().de("esqueletos_ilustrados"))                               \
  R(msj_comentario_piedras_salida, propia().de("piedras_salida_ilustradas"))                       \
  R(msj_comentario_cartel_vigilante, propia().de("cartel_vigilante_grande"))                       \
  R(msj_aviso_cumple_quimo, propia().de("aviso_cumple_quimo"))                                     \
  R(msj_comentario_parada_ovni_zem, propia().de("parada_ovni_zem_ilustrada"))                      \
  R(msj_comentario_cuadro_beicon, propia().de("beicon_primer_plano_ilustrado"))                    \
  R(msj_comentario_maquinaria_llave_agua, propia().de("maquinaria_llave_agua_ilustrada"))          \
  R(msj_comentario_plantas_maquina_agua, propia().de("plantas_maquina_agua_ilustradas"))           \
  R(msj_comentario_cartel_visitas, propia())                                                       \
  R(msj_turno_visitas, propia().de("turno_visitas"))                                               \
  R(msj_comentario_pintada_wc, propia().de("pintada_wc_ilustrada"))                                \
  R(msj_comentario_pc_amstrad, propia().de("pc_amstrad_ilustrado"))                                \
  R(msj_comentario_impresora_amstrad, propia().de("impresora_amstrad_ilustrada"))                  \
  R(msj_comentario_piel_oso, propia().de("piel_oso_ilustrada"))                                    \
  R(msj_comentario_poster_playboy, propia().de("diploma_ilustrado"))                               \
  R(msj_comentario_diagrama_flujo, propia().de("diagrama_flujo_ilustrado"))                        \
  R(msj_comentario_nota_receta, propia().de("nota_receta_ilustrada"))                              \
  R(msj_comentario_nota_clave, propia().de("nota_clave_manuscrita"))                               \
  R(msj_comentario_nota_horas_extras, propia().de("nota_horas_extras_circular"))                   \
  R(msj_comentario_cuadro_resplandor, resplandor())                                                \
  R(msj_comentario_craneos, propia().de("calaveras_reciclaje_ilustrado"))                          \
  R(msj_comentario_dispensador_comedor, propia())                                                  \
  R(msj_comentario_papelera_comedor, propia())                                                     \
  R(msj_comentario_carne_comedor, propia())                                                        \
  R(msj_comentario_verduras_comedor, propia())                                                     \
  R(msj_comentario_olla_comedor, propia())                                                         \
  R(msj_comentario_reloj_pc, propia().de("reloj_pc_ilustrado"))                                    \
  R(msj_comentario_cuadro_comedor, propia().de("cuadro_comedor_ilustrado"))                        \
  R(msj_comentario_calendario_tv, propia().de("calendario_tv_ilustrado"))                          \
  R(msj_comentario_radio_tv, propia().de("radio_tv_ilustrada"))                                    \
  R(msj_comentario_cubo_rubik, propia().de("cubo_rubik_ilustrado"))                                \
  R(msj_comentario_nombre_pantalla_observacion, propia())                                          \
  R(msj_comentario_pincha, propia())                                                               \
  R(msj_comentario_nombre_brazo, propia())                                                         \
  R(msj_comentario_nombre_pierna, propia())                                                        \
  R(msj_comentario_nombre_nota, propia())                                                          \
  R(msj_comentario_nombre_receta, propia())                                                        \
  R(msj_comentario_nombre_clave, propia())                                                         \
  R(msj_comentario_nombre_aviso_importante, propia())                                              \
  R(msj_comentario_nombre_cubo_rubik, propia())                                                    \
  R(msj_comentario_consola_nes, propia().de("consola_nes_ilustrada"))                              \
  R(msj_comentario_nombre_consola, propia())                                                       \
  R(msj_comentario_ropa_sucia, propia().de("ropa_sucia_ilustrada"))                                \
  R(msj_comentario_nombre_ropa_sucia, propia())                                                    \
  R(msj_comentario_bidon_corrosivo, propia().de("bidon_corrosivo_ilustrado"))                      \
  R(msj_comentario_nombre_bidon_corrosivo, propia())                                               \
  R(msj_comentario_botellas_vodka, propia().de("botellas_vodka_ilustradas"))                       \
  R(msj_comentario_nombre_botellas_vodka, propia())                                                \
  R(msj_comentario_medalla, propia().de("medalla_ilustrada"))                                      \
  R(msj_comentario_nombre_medalla, propia())                                                       \
  R(msj_comentario_libros_fontaneria, propia().de("libros_fontaneria_ilustrados"))                 \
  R(msj_comentario_nombre_libros_fontaneria, propia())                                             \
  R(msj_comentario_juegos_nes, propia().de("juegos_nes_ilustrados"))                               \
  R(msj_comentario_nombre_juegos_nes, propia())                                                    \
  R(msj_comentario_telefono_movil, propia().de("telefono_movil_ilustrado"))                        \
  R(msj_comentario_pan_molde, propia().de("pan_molde_ilustrado"))                                  \
  R(msj_comentario_olla, propia().de("olla_ilustrada"))                                            \
  R(msj_comentario_tarro_nevera, propia().de("tarro_nevera_ilustrado"))                            \
  R(msj_comentario_vodka_nevera, propia().de("vodka_nevera_ilustrada"))                            \
  R(msj_comentario_nombre_telefono_movil, propia())                                                \
  R(msj_comentario_nombre_pan_molde, propia())                                                     \
  R(msj_comentario_nombre_olla, propia())                                                          \
  R(msj_comentario_nombre_tarro_nevera, propia())                                                  \
  R(msj_comentario_nombre_vodka_nevera, propia())                                                  \
  R(msj_comentario_papel_wc, propia().de("papel_wc_ilustrado"))                                    \
  R(msj_comentario_nombre_papel_wc, propia())                                                      \
  R(msj_comentario_caja_herramientas, propia().de("caja_herramientas_ilustrada"))                  \
  R(msj_comentario_cafetera_tv, propia().de("cafetera_tv_ilustrada"))                              \
  R(msj_comentario_certificado_prision_farmear, propia().de("certificado_prision_farmear"))        \
  R(msj_comentario_certificado_lenguaje_inclusivo, propia()                                        \
      .de("certificado_lenguaje_inclusivo"))                                                       \
  R(msj_comentario_certificado_prision_woke, propia().de("certificado_prision_woke"))              \
  R(msj_comentario_disquetes_amstrad, propia().de("disquetes_amstrad_ilustrados"))                 \
  R(msj_comentario_botones_gotas, propia().de("botones_gotas_ilustrado"))                          \
  R(msj_comentario_maquina_derecha_gotas, propia().de("maquina_derecha_gotas_ilustrada"))          \
  R(msj_comentario_agujero_desarrollador, propia().de("agujero_desarrollador_ilustrado"))          \
  R(msj_comentario_nota_loteria, propia().de("nota_loteria_billete"))                              \
  R(msj_comentario_maquina_escribir, propia().de("maquina_escribir_ilustrada"))                    \
  R(msj_comentario_liquido_verde, propia().de("liquido_verde_ilustrado"))                          \
  R(msj_comentario_poster_sesos, propia().de("poster_sesos_ilustrado"))                            \
  R(msj_lata_sardinas_abierta, propia().de("lata_sardinas_abierta_ilustrada"))                     \
  R(msj_comentario_nombre_disquetes_amstrad, propia())                                             \
  R(msj_comentario_bate_beisbol, propia().de("bate_beisbol_ilustrado"))                            \
  R(msj_comentario_manchas_cocina, propia().de("manchas_cocina_ilustradas"))                       \
  R(msj_comentario_nombre_caja_herramientas, propia())                                             \
  R(msj_comentario_nombre_bate_beisbol, propia())                                                  \
  R(msj_comentario_secador, propia().de("secador_ilustrado"))                                      \
  R(msj_comentario_nombre_secador, propia())                                                       \
  R(msj_eso_no_funciona, propia().de("eso_no_funciona_ilustrado"))                                 \
  R(msj_verja, propia())                                                                           \
  R(msj_retiro_tierra, propia().de("retiro_tierra_ilustrado"))                                     \
  R(msj_agua_sin_laxante, propia().de("agua_sin_laxante_ilustrado"))                               \
  R(msj_trucos_ctrl_activados, propia().de("msj_comentario_trucos_ctrl_activados"))                \
  R(msj_partida_guardada, propia())                                                                \
  R(msj_partida_cargada, propia())                                                                 \
  R(msj_linterna_sin_bateria, propia())                                                            \
  R(msj_linterna_ya_funciona, propia().de("linterna_funciona_ilustrada"))                          \
  R(msj_armario_lleno, propia().de("armario_lleno_ilustrado"))                                     \
  R(msj_armario_unico, propia().de("aviso_importante_armario"))                                    \
  R(msj_agua_abierta, propia().de("agua_abierta_ilustrado"))                                       \
  R(msj_agua_cortada, propia().de("agua_cortada_ilustrado"))                                       \
  R(msj_iman, propia())                                                                            \
  R(msj_tiempo_total, propia())                                                                    \
  R(msj_error_guarda_partida, propia())                                                            \
  R(msj_error_carga_partida, propia())                                                             \
  R(msj_guardar_al_salir, propia())                                                                \
  R(msj_confirmar_guardado, propia())                                                              \
  R(msj_confirmar_recogida, propia().de("msj_comentario_confirmar_recogida"))                      \
  R(msj_pregunta_desengrasar, propia().de("msj_comentario_pregunta_desengrasar"))                  \
  R(msj_chiste_doc, propia().de("cuadro_doc_pc1512"))                                              \
  R(informe_fin_mision, propia())                                                                  \
  R(final_vida_cotidiana, propia())                                                                \
  R(msj_chiste_hannibal, propia().de("hannibal_gente_culta_ilustrado"))                            \
  R(msj_chiste_diana_v, propia().de("diana_v_ratones_ilustrado"))                                  \
  R(msj_chiste_alf, propia().de("alf_menu_infantil_ilustrado"))                                    \
  R(msj_chiste_larry, propia().de("larry_vis_a_vis_ilustrado"))                                    \
  R(msj_chiste_los_roper, propia().de("los_roper_ilustrado"))                                      \
  R(msj_chiste_manostijeras, propia().de("manostijeras_ilustrado"))                                \
  R(msj_chiste_naranjito, propia().de("naranjito_ilustrado"))                                      \
  R(msj_continuar_partida, propia())                                                               \
  /* 8. Suit container and stairs */                                                               \
  R(contenedor_traje, simple(73, 80, 6))                                                           \
  R(escalera_izda, propia())                                                                       \
  R(escalera_frente, propia())                                                                     \
  R(escalera_planta_izda, propia())                                                                \
  R(escalera_planta_dcha, propia())                                                                \
  /* 9. Interface: buttons, menu options, keypad, character buttons, timer digits */               \
  R(boton_menu, simple(18, 18, 2))                                                                 \
  R(boton_mision, simple(18, 18, 2))                                                               \
  R(msj_boton_mision, propia())                                                                    \
  R(opc_continuar, simple(120, 12, 2))                                                             \
  R(opc_cargar, simple(47, 12, 2))                                                                 \
  R(opc_guardar, simple(54, 12, 2))                                                                \
  R(opc_nueva, simple(92, 12, 2))                                                                  \
  R(opc_musica_on, simple(66, 12, 2))                                                              \
  R(opc_musica_off, simple(73, 12, 2))                                                             \
  R(opc_creditos, simple(61, 12, 2))                                                               \
  R(opc_salir, simple(105, 12, 2))                                                                 \
  R(opc_si, simple(13, 12, 2))                                                                     \
  R(opc_no, simple(15, 12, 2))                                                                     \
  R(teclado, propia())                                                                             \
  R(cursor, propia())                                                                              \
  R(boton_0, simple(16, 12, 2))                                                                    \
  R(boton_1, simple(16, 12, 2))                                                                    \
  R(boton_2, simple(16, 12, 2))                                                                    \
  R(boton_3, simple(16, 12, 2))                                                                    \
  R(boton_4, simple(16, 12, 2))                                                                    \
  R(boton_5, simple(16, 12, 2))                                                                    \
  R(boton_6, simple(16, 12, 2))                                                                    \
  R(boton_7, simple(16, 12, 2))                                                                    \
  R(boton_8, simple(16, 12, 2))                                                                    \
  R(boton_9, simple(16, 12, 2))                                                                    \
  R(boton_intro, simple(16, 12, 2))                                                                \
  R(boton_borrar, simple(16, 12, 2))                                                               \
  R(boton_bastolfo, simple(19, 24, 2))                                                             \
  R(boton_melonia, simple(18, 24, 2))                                                              \
  R(boton_pistacho, simple(18, 24, 2))                                                             \
  R(boton_bastolfo_off, simple(19, 24))                                                            \
  R(boton_melonia_off, simple(18, 24))                                                             \
  R(boton_pistacho_off, simple(18, 24))                                                            \
  N(array_numeros, numeros())                                                                      \
  R(digito_2_puntos, propia())                                                                     \
  /* 10. Cat */                                                                                    \
  R(gato, completa("gato", 24, 14, REFLEJADO, NO_TREPA, 4)                                         \
             .vistas_del_frente()                                                                  \
             .de_pie(2))                                                                           \
  H(gato_comiendo, recortada("wilson_comiendo.png", 7, 1, 30, 20, 8, 4, 15, 16))                   \
  /* 11. Cupboard, texts, scenery, hazards, title, credits, mission, walker, mask */               \
  R(armario, simple(73, 80, 6))                                                                    \
  R(msj_musica_on, propia().de("txt_musica_on"))                                                   \
  R(msj_musica_off, propia().de("txt_musica_off"))                                                 \
  R(msj_pausa, propia().de("txt_pausa"))                                                           \
  R(pilares, propia())                                                                             \
  R(barandilla_izda, propia())                                                                     \
  R(barandilla_dcha, propia())                                                                     \
  R(calavera, simple(48, 48, 6))                                                                   \
  R(gota, simple(16, 120, 5))                                                                      \
  R(mosca, simple(12, 12, 4))                                                                      \
  R(muere_mosca, simple(16, 16))                                                                   \
  R(pulsador, simple(34, 8, 2))                                                                    \
  R(ovni, simple(46, 29, 4))                                                                       \
  R(mirada_ovni, simple(25, 54, 3, 4))                                                             \
  R(titulo, propia())                                                                              \
  R(creditos, propia())                                                                            \
  R(mision_informe, propia())                                                                      \
  R(mision_melonia, propia())                                                                      \
  R(mision_pistacho, propia())                                                                     \
  R(mision_bastolfo, propia())                                                                     \
  R(mision_boton_ficha_melonia, simple(136, 28, 2))                                                \
  R(mision_boton_ficha_pistacho, simple(136, 28, 2))                                               \
  R(mision_boton_ficha_rescatador, simple(136, 28, 2))                                             \
  R(mision_boton_volver_juego, simple(108, 28, 2))                                                 \
  R(mision_boton_volver, simple(76, 17, 2))                                                        \
  R(bastolfo_lejos, propia())                                                                      \
  R(camino, propia().mascara())

// clang-format on

#define VROKZEM_ENTRADA_REGISTRO(clave, ...) con_clave(#clave, destino::registro, __VA_ARGS__),
// The key is written once in the table and used both as an identifier and, through #, as text.
// Renaming a global therefore also renames the file it reads, unless the entry gives a name of its
// own. The comma at the end separates the elements of the array, where a trailing one is allowed.
#define VROKZEM_ENTRADA_HOJA(clave, ...) con_clave(#clave, destino::hoja, __VA_ARGS__),
// The variadic part passes the whole builder expression on, even if it contained a comma outside
// parentheses.
#define VROKZEM_ENTRADA_NUMEROS(clave, ...) con_clave(#clave, destino::numeros, __VA_ARGS__),

// Receives the entry by value and completes that copy. It is applied last, after the chained
// calls, and it is what makes the null archivo of many entries valid: raiz_de() then falls back on
// the key stored here.
constexpr entrada_textura con_clave(const char* clave, destino clase, entrada_textura e) {
  e.clave = clave;
  e.clase = clase;
  return e;
}

// Being constexpr, the table is computed by the compiler and costs nothing at start-up, and a
// builder that did something not allowed in a constant would stop the build. Elements follow the
// lines of the table, so an index here is also a position in the load order. The three helper
// macros are removed afterwards, while VROKZEM_TEXTURAS stays defined for further expansions.
inline constexpr entrada_textura CATALOGO[] = {
    VROKZEM_TEXTURAS(VROKZEM_ENTRADA_REGISTRO, VROKZEM_ENTRADA_HOJA, VROKZEM_ENTRADA_NUMEROS)};

#undef VROKZEM_ENTRADA_REGISTRO
#undef VROKZEM_ENTRADA_HOJA
#undef VROKZEM_ENTRADA_NUMEROS

// ---------------------------------------------------------------------------
// The files an entry reads and the shape each must have: what the placeholder
// generator draws and what the tests check it drew. The loaders below build
// the same names by their own rules; loading the generated pack proves both agree.

enum class papel : std::uint8_t {
  // Says what a file depicts, independently of how it is stored: trimmed, transposed and direct
  // sheets are all imagen, and the numeric fields of pieza tell their layouts apart.
  imagen,  // the one image of a simple record or of a sheet
  frente,  // standing views of a walking figure
  espalda,
  vista_dcha,
  vista_izda,
  arriba,  // its walking strips
  abajo,
  dcha,
  izda,
  trepar,   // its climbing strip
  detalle,  // the detail image of a composed sheet
  cuadro,   // the painting picture and the picture its lower band comes from
  pie_cuadro,
  digito,
};

// piezas() fills this structure by position, leaving out the last fields where the defaults will
// do. A new field therefore belongs at the end; one inserted in the middle would shift the numbers
// of each branch.
struct pieza {
  std::string archivo;  // under "texturas/"
  // Tells apart files that belong to one entry, for example the standing view and the walking
  // strip of the same figure, whose images may have the same frame size.
  papel funcion = papel::imagen;
  // Size the file must have; 0 x 0 where the game takes any size (the art
  // decides it).
  int ancho = 0;
  // Set together with ancho. A simple record without a declared frame size leaves both at 0, and
  // so do the digits and a direct sheet that accepts any size.
  int alto = 0;
  // Size of one frame and the frames drawn in it (strips and rebuilt sheets).
  int cuadro_ancho = 0;
  // 0 x 0 when the file is described only as a whole, as for detail images, direct sheets and the
  // pictures of the painting. Code that divides the image size by this has to rule out 0 first.
  int cuadro_alto = 0;
  int cuadros = 1;
  // For a transposed sheet these still give the grid of the original sheet, while the file has a
  // single row. The number of pieces in that row is cuadros times filas.
  int filas = 1;
  // Follows the difference between images the game can do without and those it cannot: it is true
  // for sheets, mirrored strips, climbing strips and the painting, and false for simple records,
  // standing views, the digits and the strips that have a file for each side. It has to match what
  // the loaders do when a file is missing.
  bool fatal = false;  // missing or misshapen, it stops start-up
  // From 0 to 9 for the digit files and -1 elsewhere, so that 0 is free to mean the digit.
  int digito = -1;
};

// The result is a stem for some kinds and a complete file name for others: recortada, transpuesta
// and compuesta are given their names with the extension. The caller has to know the kind before
// it appends anything. It returns a new string, so the caller may add suffixes freely.
inline std::string raiz_de(const entrada_textura& e) {
  return e.archivo ? e.archivo : e.clave;
}

// Works from the entry alone and opens nothing, so it can be used without a display or a resource
// pack. The names it forms have to match those of the loaders, which do not call it according to
// the note above; a suffix changed in one place must be changed in the other.
inline std::vector<pieza> piezas(const entrada_textura& e) {
  const std::string raiz = raiz_de(e);
  // Undeclared sizes arrive here as -1, so w and h are usable only in branches whose builders
  // demand a frame size. The branches for rebuilt, direct and fixed sheets take their numbers from
  // other fields.
  const int w = static_cast<int>(e.ancho);
  const int h = static_cast<int>(e.alto);
  std::vector<pieza> v;
  // Describes one horizontal strip: the frames stand in a single row, so the width grows with
  // their number and the height is that of a frame. It captures by reference and appends to v, so
  // the order of the calls below is the order of the result.
  auto tira = [&](const std::string& sufijo, papel p, int cuadros, bool fatal) {
    pieza x{raiz + sufijo + ".png", p, w * cuadros, h, w, h, cuadros, 1, fatal};
    v.push_back(x);
  };
  // Has a branch for each value of carga and no default, which lets a compiler that checks
  // enumerations warn when a new value is not handled. Without a branch of its own, a new kind
  // would give an empty list and its files would go unnoticed.
  switch (e.tipo) {
    case carga::simple:
      // A positive width means that the entry declares its frames, so the exact size of the file
      // is known: simple(25, 25, 4) gives 100 x 25. Otherwise the size is -1 and must not be
      // multiplied into the result; the piece then keeps 0 x 0, which stands for any size.
      if (w > 0)
        v.push_back(
            {raiz + ".png", papel::imagen, w * e.cuadros, h * e.filas, w, h, e.cuadros, e.filas});
      else
        v.push_back({raiz + ".png", papel::imagen});
      break;
    // Up to nine files. bastolfo, mirrored and climbing, has eight: four standing views of 25 x 54
    // and four strips of 100 x 54 (up, down, right and climbing). pistacho, with separate sides,
    // has the left strip as well.
    case carga::completa:
      // The standing views use cuadros_de_pie as their count, not cuadros. Mixing up the two would
      // ask for views as wide as the walking strips.
      tira("_frente", papel::frente, e.cuadros_de_pie, false);
      tira("_espalda", papel::espalda, e.cuadros_de_pie, false);
      // When the side views are the front image, no file exists for them. Listing them anyway
      // would make the generator draw images that the game does not read.
      if (!e.vistas_de_frente) {
        tira("_vista_dcha", papel::vista_dcha, e.cuadros_de_pie, false);
        tira("_vista_izda", papel::vista_izda, e.cuadros_de_pie, false);
      }
      // These two strips are separate files in both lateral modes; the mirroring concerns only
      // left and right.
      tira("_arriba", papel::arriba, e.cuadros, false);
      tira("_abajo", papel::abajo, e.cuadros, false);
      // Intended: the side strips and the climbing strip of a full figure follow the same rules as
      // those of a figure that has only side strips, so the next branch adds them. The vertical
      // strips have to be listed before this point.
      [[fallthrough]];
    // Reached directly by the bat and the rat. The rat is mirrored and needs a single file,
    // rata_dcha.png of 120 x 12; the bat has two, each of 60 x 10.
    case carga::lateral:
      // In mirrored mode this strip is the source of both directions, so losing it would leave the
      // figure without any side image, and it is marked fatal. With separate files it counts as an
      // ordinary record image.
      tira("_dcha", papel::dcha, e.cuadros, e.lateral == movimiento_lateral::reflejado);
      // The left file is listed only when it is really read; a mirrored figure gets that side from
      // the right strip.
      if (e.lateral == movimiento_lateral::separado) tira("_izda", papel::izda, e.cuadros, false);
      // Entries made by lateral() cannot get here with trepa set, as that builder leaves it false,
      // so sharing the branch adds no climbing strip to them. The strip has as many frames as the
      // walking ones.
      if (e.trepa) tira("_trepar", papel::trepar, e.cuadros, true);
      break;
    // The size comes from the box and not from the cell, since the margins are not in the file: 9
    // x 1 boxes of 50 x 52 make 450 x 52. raiz already carries the extension here, so none is
    // added.
    case carga::recortada:
      v.push_back({raiz, papel::imagen, e.caja_ancho * e.celdas_x, e.caja_alto * e.celdas_y,
                   e.caja_ancho, e.caja_alto, e.celdas_x, e.celdas_y, true});
      break;
    // Width and height change places, both for the file and for a frame: the frame is given as
    // caja_alto by caja_ancho. For nudos_cuerda, 6 x 2 cells with a box of 320 x 172 make a strip
    // of 12 * 172 = 2064 by 320. The product of the cells appears in the width because both rows
    // lie one after the other.
    case carga::transpuesta:
      v.push_back({raiz, papel::imagen, e.celdas_x * e.celdas_y * e.caja_alto, e.caja_ancho,
                   e.caja_alto, e.caja_ancho, e.celdas_x, e.celdas_y, true});
      break;
    // The file to check is the detail image; hoja_ancho and hoja_alto belong to the sheet built in
    // memory and would be wrong here. The pieces in it have no common size, as the bands show, so
    // no frame size is given and it is described as one image.
    case carga::compuesta:
      v.push_back({raiz, papel::detalle, e.detalle_ancho, e.detalle_alto, 0, 0, 1, 1, true});
      break;
    // Unlike the two box formats, the name here is the key without an extension, so it has to be
    // added. The size may be 0 x 0, which then goes through unchanged as the mark for any size.
    case carga::directa:
      v.push_back({raiz + ".png", papel::imagen, e.hoja_ancho, e.hoja_alto, 0, 0, 1, 1, true});
      break;
    // Two files for one record, with names and sizes written out because they do not depend on the
    // entry. Both are fatal: the picture cannot be composed from only one of them.
    case carga::resplandor:
      v.push_back({"resplandor_ilustrado.png", papel::cuadro, 320, 200, 0, 0, 1, 1, true});
      v.push_back({"pie_cuadro_redrum.png", papel::pie_cuadro, 320, 200, 0, 0, 1, 1, true});
      break;
    // The ten files have the names 0.png to 9.png. Only the name and the role are given when the
    // piece is made, so the sizes stay free and the files are not fatal; digito is set afterwards
    // because it is the last field.
    case carga::numeros:
      for (int i = 0; i < 10; ++i) {
        pieza x{std::to_string(i) + ".png", papel::digito};
        x.digito = i;
        v.push_back(x);
      }
      break;
  }
  return v;
}

// ---------------------------------------------------------------------------
// The globals.

#define VROKZEM_DECLARA_REGISTRO(clave, ...) extern struct_textura clave;
// A sheet is declared as a reference, so the name can be used like a texture while the object
// behind it is stored elsewhere, and including this header constructs none.
#define VROKZEM_DECLARA_HOJA(clave, ...) extern sf::Texture& clave;
// The extent has to stay equal to the number of files that piezas() lists for this kind, which is
// 10, so that a digit can be used as the index of its record.
#define VROKZEM_DECLARA_NUMEROS(clave, ...) extern struct_textura clave[10];
// The names become members of this namespace, as in texturas::bastolfo. A key must therefore be a
// valid identifier and must not repeat the name of a function declared here: a global called
// simple or piezas would not compile. These are declarations only; each name also needs exactly
// one definition in the program.
VROKZEM_TEXTURAS(VROKZEM_DECLARA_REGISTRO, VROKZEM_DECLARA_HOJA, VROKZEM_DECLARA_NUMEROS)
#undef VROKZEM_DECLARA_REGISTRO
#undef VROKZEM_DECLARA_HOJA
#undef VROKZEM_DECLARA_NUMEROS

// Loads the whole catalogue from the open pack, in the table's order. Throws
// std::runtime_error when a sheet, a mirrored or climbing strip or the composed
// picture is missing or misshapen; a missing plain record image only prints a line.
// The sheets kept for their first use stay empty textures: their files' sizes
// are checked from their headers, and the textures they become against the
// largest the graphics card holds; their bytes are kept.
void cargo();

// The files cargo() decodes, in its order, as the open pack holds them: the
// pictures start-up may decode ahead (motor/imagen_png.h).
std::vector<std::span<const std::uint8_t>> archivos_de_carga();
// The sheet kept for its first use that this texture is, or none (any other
// texture). Whoever shows it prepares it first, and may let it go when done;
// what may soon show it can have it decoded ahead (motor/imagen_diferida.h).
imagen_diferida* en_espera(const sf::Texture& hoja);

}  // namespace texturas

namespace texturas::detalle {

// The loaders, one per way an image is stored. File stems get a suffix and
// ".png"; file names of sheets are given whole. Record images that are missing
// print a line and stay empty; everything else that fails throws.
void cargo_textura_simple(struct_textura& t, const std::string& raiz, float ancho, float alto);
// Only the mask of a simple record's image, under its empty front texture;
// the frame size is the image's (0 x 0 when it is missing).
void cargo_mascara(struct_textura& t, const std::string& raiz);
// The size is unsigned and is that of one frame, so the -1 that means the image's own size cannot
// be passed: entries of this kind have to declare their frames, as the builder requires. The
// number of frames is not an argument.
void cargo_movimiento_lateral(struct_textura& t, const std::string& raiz, std::uint32_t ancho,
                              std::uint32_t alto, movimiento_lateral modo);
// The root is the stem shared by all the files of the figure. con_trepar and vistas_de_frente
// correspond to trepa and vistas_de_frente of the entry. They are adjacent and both bool, so an
// exchange of the two would compile and make the loader look for the wrong files.
void cargo_textura_completa(struct_textura& t, const std::string& raiz, std::uint32_t ancho,
                            std::uint32_t alto, movimiento_lateral modo, bool con_trepar,
                            bool vistas_de_frente);
// celdas is the grid, celda the size of a cell and caja the box within it, in the order
// hoja_de_cajas() uses. The first two have the same type, so only their order tells them apart. A
// failure is reported by an exception and not by a returned value.
void cargo_hoja_recortada(sf::Texture& t, const std::string& archivo, sf::Vector2u celdas,
                          sf::Vector2u celda, sf::IntRect caja);
// Has the same parameters as the trimmed loader, so calling the wrong one compiles. The files
// differ in shape, though: ten boxes of 37 x 54 in a 2 x 5 grid are 74 x 270 when trimmed and 540
// x 37 when transposed.
void cargo_hoja_transpuesta(sf::Texture& t, const std::string& archivo, sf::Vector2u celdas,
                            sf::Vector2u celda, sf::IntRect caja);
// Expects banda_textura, whereas the catalogue stores banda_tabla, so the constant bands have to
// be converted before the call. The span only refers to the converted bands, which must stay alive
// until the call returns. detalle is the size of the file and hoja that of the result.
void cargo_hoja_compuesta(sf::Texture& t, const std::string& archivo, sf::Vector2u detalle,
                          sf::Vector2u hoja, std::span<const banda_textura> bandas);
// Needs only the record to fill: file names and sizes are fixed for this picture, so changing them
// in piezas() alone would leave the two out of step.
void cargo_cuadro_resplandor(struct_textura& t);
// A sheet read as it is; a size of 0 x 0 accepts any.
void cargo_hoja_directa(sf::Texture& t, const std::string& archivo, sf::Vector2u tamano,
                        const std::string& error);

}  // namespace texturas::detalle
