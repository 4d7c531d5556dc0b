/*
 * Turns UTF-8 text into pixel letters. Text is decoded to code points, and each one is looked up
 * as a drawing of '#' and '.' laid out in a line box; the drawing comes from a table of plain
 * glyphs, or from a plain glyph with a mark painted over it. Finished drawings go into one cache
 * shared by measuring, painting and the coverage check. Measuring and painting use the same widths
 * and the same gap, so a caller can reserve room first and paint afterwards. Splitting into lines
 * works on code points and encodes the pieces again, so a multi-byte letter is not cut.
 */
#include "herramientas/generador/letras.h"

#include <algorithm>
#include <array>
#include <map>

namespace letras {

namespace {

// A glyph: rows from the cap line down ('#' ink, '.' none), 7 rows or 9 with
// descenders; the width is the rows' length.
struct glifo {
  // The rows of one glyph must have equal length: the width is read from the first row alone, and
  // coloca copies whole rows into a box of that width.
  std::vector<std::string> filas;
  int ancho() const { return filas.empty() ? 0 : static_cast<int>(filas[0].size()); }
};

// A mark named in COMPUESTAS needs a pattern in MARCAS, because marca_sobre fetches it with at,
// which throws when the key is absent.
enum class marca { ninguna, aguda, dieresis, tilde };

// Marks over letters: two rows each, drawn centred over the letter.
const std::map<marca, std::array<const char*, 2>> MARCAS = {
    {marca::aguda, {"..#", ".#."}},
    {marca::dieresis, {"...", "#.#"}},
    {marca::tilde, {".#.#", "#.#."}},
};

// clang-format off
const std::map<char32_t, glifo> BASE = {
    {U'A', {{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}}},
    {U'B', {{"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}}},
    {U'C', {{".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}}},
    {U'D', {{"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}}},
    {U'E', {{"#####", "#....", "#....", "####.", "#....", "#....", "#####"}}},
    {U'F', {{"#####", "#....", "#....", "####.", "#....", "#....", "#...."}}},
    {U'G', {{".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}}},
    {U'H', {{"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}}},
    {U'I', {{"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}}},
    {U'J', {{"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}}},
    {U'K', {{"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}}},
    {U'L', {{"#....", "#....", "#....", "#....", "#....", "#....", "#####"}}},
    {U'M', {{"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}}},
    {U'N', {{"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}}},
    {U'O', {{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}}},
    {U'P', {{"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}}},
    {U'Q', {{".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}}},
    {U'R', {{"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}}},
    {U'S', {{".####", "#....", "#....", ".###.", "....#", "....#", "####."}}},
    {U'T', {{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}}},
    {U'U', {{"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}}},
    {U'V', {{"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}}},
    {U'W', {{"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}}},
    {U'X', {{"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}}},
    {U'Y', {{"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}}},
    {U'Z', {{"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}}},
    {U'a', {{"....", "....", ".##.", "...#", ".###", "#..#", ".###"}}},
    {U'b', {{"#...", "#...", "###.", "#..#", "#..#", "#..#", "###."}}},
    {U'c', {{"...", "...", ".##", "#..", "#..", "#..", ".##"}}},
    {U'd', {{"...#", "...#", ".###", "#..#", "#..#", "#..#", ".###"}}},
    {U'e', {{"....", "....", ".##.", "#..#", "####", "#...", ".###"}}},
    {U'f', {{"..#", ".#.", ".#.", "###", ".#.", ".#.", ".#."}}},
    {U'g', {{"....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", ".##."}}},
    {U'h', {{"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#"}}},
    {U'i', {{"#", ".", "#", "#", "#", "#", "#"}}},
    {U'j', {{"..#", "...", "..#", "..#", "..#", "..#", "..#", "..#", "##."}}},
    {U'k', {{"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"}}},
    {U'l', {{"#.", "#.", "#.", "#.", "#.", "#.", ".#"}}},
    {U'm', {{".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}}},
    {U'n', {{"....", "....", "###.", "#..#", "#..#", "#..#", "#..#"}}},
    {U'o', {{"....", "....", ".##.", "#..#", "#..#", "#..#", ".##."}}},
    {U'p', {{"....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}}},
    {U'q', {{"....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "...#"}}},
    {U'r', {{"...", "...", "#.#", "##.", "#..", "#..", "#.."}}},
    {U's', {{"....", "....", ".###", "#...", ".##.", "...#", "###."}}},
    {U't', {{".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#"}}},
    {U'u', {{"....", "....", "#..#", "#..#", "#..#", "#..#", ".###"}}},
    {U'v', {{".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}}},
    {U'w', {{".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}}},
    {U'x', {{"....", "....", "#..#", "#..#", ".##.", "#..#", "#..#"}}},
    {U'y', {{"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", ".##."}}},
    {U'z', {{"....", "....", "####", "...#", ".##.", "#...", "####"}}},
    {U'0', {{".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}}},
    {U'1', {{"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}}},
    {U'2', {{".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}}},
    {U'3', {{"####.", "....#", "....#", ".###.", "....#", "....#", "####."}}},
    {U'4', {{"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}}},
    {U'5', {{"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}}},
    {U'6', {{".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}}},
    {U'7', {{"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}}},
    {U'8', {{".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}}},
    {U'9', {{".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}}},
    {U' ', {{"...", "...", "...", "...", "...", "...", "..."}}},
    {U'.', {{".", ".", ".", ".", ".", ".", "#"}}},
    {U',', {{"..", "..", "..", "..", "..", "..", ".#", "#."}}},
    {U':', {{".", ".", "#", ".", ".", ".", "#"}}},
    {U';', {{"..", "..", ".#", "..", "..", "..", ".#", "#."}}},
    {U'!', {{"#", "#", "#", "#", "#", ".", "#"}}},
    {U'?', {{".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}}},
    {U'-', {{"...", "...", "...", "###", "...", "...", "..."}}},
    {U'_', {{"....", "....", "....", "....", "....", "....", "....", "####"}}},
    {U'\'', {{"#", "#", ".", ".", ".", ".", "."}}},
    {U'"', {{"#.#", "#.#", "...", "...", "...", "...", "..."}}},
    {U'(', {{".#", "#.", "#.", "#.", "#.", "#.", ".#"}}},
    {U')', {{"#.", ".#", ".#", ".#", ".#", ".#", "#."}}},
    {U'/', {{"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}}},
    {U'+', {{".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}}},
    {U'=', {{"....", "....", "####", "....", "####", "....", "...."}}},
    {U'*', {{".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}}},
    {U'%', {{"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}}},
    {U'<', {{"...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#"}}},
    {U'>', {{"#...", ".#..", "..#.", "...#", "..#.", ".#..", "#..."}}},
    {U'#', {{".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}}},
    {U'&', {{".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}}},
    {U'$', {{"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}}},
    {U'@', {{".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."}}},
    {U'º', {{".#.", "#.#", ".#.", "...", "###", "...", "..."}}},
    {U'ª', {{".##", "#.#", ".##", "...", "###", "...", "..."}}},
    {U'¡', {{"#", ".", "#", "#", "#", "#", "#"}}},
    {U'¿', {{"..#..", ".....", "..#..", ".#...", "#....", "#...#", ".###."}}},
    // Bases of the marked letters: the small i without its dot.
    {U'ı', {{".", ".", "#", "#", "#", "#", "#"}}},
};
// clang-format on

struct compuesta {
  // Must be a key of BASE, since busca reads it with at rather than testing for it.
  char32_t base;
  marca m;
};

// The small í builds on the dotless ı because its accent takes the rows where the dot of i would
// be; the capital Í can use the plain I, whose accent goes above the cap line.
const std::map<char32_t, compuesta> COMPUESTAS = {
    {U'á', {U'a', marca::aguda}},    {U'é', {U'e', marca::aguda}}, {U'í', {U'ı', marca::aguda}},
    {U'ó', {U'o', marca::aguda}},    {U'ú', {U'u', marca::aguda}}, {U'ü', {U'u', marca::dieresis}},
    {U'ñ', {U'n', marca::tilde}},    {U'Á', {U'A', marca::aguda}}, {U'É', {U'E', marca::aguda}},
    {U'Í', {U'I', marca::aguda}},    {U'Ó', {U'O', marca::aguda}}, {U'Ú', {U'U', marca::aguda}},
    {U'Ü', {U'U', marca::dieresis}}, {U'Ñ', {U'N', marca::tilde}},
};

// A glyph laid out in its line box: ALTO_LINEA rows, accents included.
struct dibujo {
  // Equal to the length of every row in filas. escribe indexes the rows up to this width, so
  // whoever widens the rows must update it too.
  int ancho = 0;
  std::vector<std::string> filas;  // ALTO_LINEA rows
};

dibujo caja_vacia() {
  dibujo d;
  d.ancho = 4;
  d.filas.assign(ALTO_LINEA, std::string(4, '.'));
  // With 2 rows above the cap line and 7 for the letter, the outline runs from row 3 to row 8:
  // full bars on those two and hollow sides on rows 4 to 7.
  for (int y = SOBRE_LINEA + 1; y < SOBRE_LINEA + ALTO_LETRA; ++y) {
    d.filas[y] = (y == SOBRE_LINEA + 1 || y == SOBRE_LINEA + ALTO_LETRA - 1) ? "####" : "#..#";
  }
  return d;
}

dibujo coloca(const glifo& g) {
  dibujo d;
  d.ancho = g.ancho();
  d.filas.assign(ALTO_LINEA, std::string(d.ancho, '.'));
  // Row 0 of the glyph lands on the cap line, row 2 of the box. Seven rows end at row 8, and nine
  // rows end at row 10, the last one, so a glyph of more than nine rows would write past the box.
  for (std::size_t i = 0; i < g.filas.size(); ++i) d.filas[SOBRE_LINEA + i] = g.filas[i];
  return d;
}

// The mark sits on the two rows above a capital, or on the line box's top row
// and the cap line over a small letter (whose body starts two rows lower).
void marca_sobre(dibujo& d, marca m, bool mayuscula) {
  const auto& patron = MARCAS.at(m);
  const int w = static_cast<int>(std::string(patron[0]).size());
  // A mark wider than its letter widens the letter instead of being clipped. The dotless ı is 1
  // column wide and the acute 3, so extra is 2 and each row gains one blank column per side; an
  // odd extra would put the spare column on the right.
  if (w > d.ancho) {
    const int extra = w - d.ancho;
    for (auto& f : d.filas)
      f = std::string(extra / 2, '.') + f + std::string(extra - extra / 2, '.');
    d.ancho = w;
  }
  // Rounds towards the left: the acute, 3 wide, starts at column 1 over the 5 columns of A, and at
  // column 0 over the 4 columns of a.
  const int x0 = (d.ancho - w) / 2;
  const int y0 = mayuscula ? 0 : SOBRE_LINEA - 1;
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < w; ++i)
      if (patron[r][i] == '#') d.filas[y0 + r][x0 + i] = '#';
}

// Receives the base letter and not the accented one, so the ASCII range is enough: for Á the
// question is asked about A.
bool es_mayuscula(char32_t c) {
  return (c >= U'A' && c <= U'Z');
}

// Finds a character's drawing, building it on first use. The pointer stays good after later calls
// because inserting into a std::map does not move its elements; another container for the cache
// could break that. A character with no drawing gives null and is not cached.
const dibujo* busca(char32_t c) {
  static std::map<char32_t, dibujo> hechos;
  auto it = hechos.find(c);
  if (it != hechos.end()) return &it->second;
  if (auto b = BASE.find(c); b != BASE.end()) return &(hechos[c] = coloca(b->second));
  if (auto k = COMPUESTAS.find(c); k != COMPUESTAS.end()) {
    // d is a fresh layout of the base letter, so painting the mark on it leaves the cached plain
    // letter as it was.
    dibujo d = coloca(BASE.at(k->second.base));
    marca_sobre(d, k->second.m, es_mayuscula(k->second.base));
    return &(hechos[c] = d);
  }
  return nullptr;
}

const dibujo& glifo_de(char32_t c) {
  // Built once and static, so the reference handed out outlives the call just as a cached drawing
  // does.
  static const dibujo vacia = caja_vacia();
  const dibujo* d = busca(c);
  return d ? *d : vacia;
}

// Decodes UTF-8 by the lead byte's high bits, which give the length of the sequence. A byte that
// cannot start one, or a sequence cut off by the end of the text, yields one U+FFFD and moves on a
// single byte. That character has no glyph, so it is drawn as the box and makes cubre answer
// false.
std::u32string decodifica(std::string_view s) {
  std::u32string r;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // n: continuation bytes after the first.
    const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The negative test has to come first: i is unsigned, so adding -1 to it would not work as a
    // count. The second test asks that the last continuation byte, at i + n, be inside the text.
    if (n < 0 || i + n >= s.size()) {
      r.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask drops the length bits: 0x1F for n = 1, 0x0F for 2 and 0x07 for 3. For ñ, bytes C3
    // B1, the lead byte leaves 3, and 3 << 6 joined with 0x31 gives 0xF1.
    char32_t v = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    r.push_back(v);
    i += n + 1;
  }
  return r;
}

// The way back from decodifica, used by parte for finished lines. The code point's size picks the
// length: 0xF1 is under 0x800, so it becomes 0xC0 | 3 and 0x80 | 0x31, that is C3 B1.
std::string codifica(const std::u32string& s) {
  std::string r;
  for (char32_t c : s) {
    if (c < 0x80) {
      r.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      r.push_back(static_cast<char>(0xC0 | (c >> 6)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      r.push_back(static_cast<char>(0xE0 | (c >> 12)));
      r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      r.push_back(static_cast<char>(0xF0 | (c >> 18)));
      r.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return r;
}

// The gap is added before each character except the first, so "No" measures 5 + 1 + 4 = 10 and
// empty text 0. Characters without a glyph count with the box's width.
int ancho32(const std::u32string& t) {
  int w = 0;
  for (std::size_t i = 0; i < t.size(); ++i) w += glifo_de(t[i]).ancho + (i ? ESPACIO : 0);
  return w;
}

}  // namespace

int ancho(std::string_view texto) {
  return ancho32(decodifica(texto));
}

// x moves along as the pen while x0 keeps the start. The result equals ancho(texto) * escala,
// counting columns that fell outside the image too.
int escribe(sf::Image& imagen, int x, int y, std::string_view texto, sf::Color color, int escala) {
  const sf::Vector2u tam = imagen.getSize();
  const int x0 = x;
  bool primero = true;
  for (char32_t c : decodifica(texto)) {
    if (!primero) x += ESPACIO * escala;
    primero = false;
    const dibujo& d = glifo_de(c);
    for (int fy = 0; fy < ALTO_LINEA; ++fy)
      for (int fx = 0; fx < d.ancho; ++fx) {
        // Blank cells are left alone rather than cleared, so text can be painted over a background
        // or over its own shadow.
        if (d.filas[fy][fx] != '#') continue;
        for (int j = 0; j < escala; ++j)
          for (int i = 0; i < escala; ++i) {
            const int px = x + fx * escala + i;
            const int py = y + fy * escala + j;
            // setPixel does not check its coordinates. The comparison is made in signed ints so
            // that a negative position is rejected rather than turned into a huge unsigned one.
            if (px >= 0 && py >= 0 && px < static_cast<int>(tam.x) && py < static_cast<int>(tam.y))
              imagen.setPixel(px, py, color);
          }
      }
    x += d.ancho * escala;
  }
  return x - x0;
}

// Fills lines greedily: a word joins the open line while the joined text still fits, else the line
// is closed and the word starts the next one. Text that is empty or all spaces gives no lines at
// all.
std::vector<std::string> parte(std::string_view texto, int ancho_maximo) {
  const std::u32string t = decodifica(texto);
  std::vector<std::string> lineas;
  std::u32string linea;
  auto cierra = [&] {
    if (!linea.empty()) lineas.push_back(codifica(linea));
    linea.clear();
  };
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t fin = t.find(U' ', i);
    if (fin == std::u32string::npos) fin = t.size();
    std::u32string palabra = t.substr(i, fin - i);
    // Skips the space just found; for the last word it goes past the end, which stops the loop.
    // Spaces in a row give empty words, dropped below, so they collapse into one.
    i = fin + 1;
    if (palabra.empty()) continue;
    std::u32string prueba = linea.empty() ? palabra : linea + U' ' + palabra;
    if (ancho32(prueba) <= ancho_maximo) {
      linea = prueba;
      continue;
    }
    // The open line is closed before a long word is cut, so the pieces keep their order and the
    // first starts on its own line.
    cierra();
    // A word wider than a line is cut where it no longer fits.
    while (ancho32(palabra) > ancho_maximo && palabra.size() > 1) {
      // Taking at least one character makes the loop advance even when the width is below a single
      // glyph; such a line is then wider than asked. With width 14, "abcdef" gives "abc" (13) and
      // leaves "def" (13).
      std::size_t n = 1;
      while (n < palabra.size() && ancho32(palabra.substr(0, n + 1)) <= ancho_maximo) ++n;
      lineas.push_back(codifica(palabra.substr(0, n)));
      palabra = palabra.substr(n);
    }
    // The word, or the tail left after cutting, stays open so that following words can still join
    // it.
    linea = palabra;
  }
  cierra();
  return lineas;
}

// Asks busca and not glifo_de, which would hide a gap behind the box. Empty text counts as
// covered.
bool cubre(std::string_view texto) {
  for (char32_t c : decodifica(texto))
    if (!busca(c)) return false;
  return true;
}

}  // namespace letras
