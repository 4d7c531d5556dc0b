// The minimal program the game's peak of memory is compared with: it holds
// what the game holds at that peak (its epilogue) and nothing more, made the
// plainest way with the same libraries.
//
//   minimo_memoria LIST [PARTS]
//
// It opens a window like the game's, then does what LIST names, one a line,
// "KIND FILE":
//   t       a picture decoded with the game's decoder, a band of rows at a
//           time, into a texture kept to the end
//   c       a picture made the window's pointer
//   m       a picture's collision mask, one bit a pixel (set where the alpha
//           is not 0), each row on fresh 64-bit words, kept; its pixels go
//           as they are read
//   s       a sound file decoded into samples handed to an OpenAL buffer of
//           its own, with a source bound to it; the samples go
//   n       (a number for FILE) a buffer of that many 16-bit mono samples,
//           as the game's synthesised sounds
//   musica  the music: its file's bytes kept and streamed, playing
//   f       a fragment shader compiled from its file
// in four parts, each done whole before the next, what it decoded and let
// go given back to the system after each: the pictures (t, c); the masks
// (m); the sound (s, n, musica: the device and its context opened as the
// graphics library opens them, with its first sound object, as the game
// opens them); the shaders (f: compiled, then the first drawn with once into
// a 320x200 target and the second with that target onto the window, as the
// flashlight draws). PARTS (0 to 4; all by default) stops after that many
// parts: 0 is the window alone. Then it shows one frame with the first
// picture drawn through a 320x200 view, and writes
//   "texturas <n> <bytes>"   the textures it made (its pictures', and the
//                            shaders' target), and their pixels' bytes (4 a
//                            pixel);
//   "memoria <KiB>..."       what it holds then, by kind, and the resident
//   "archivo <KiB> <path>"   pages of each file mapped (memoria_en_uso.h).
#include <AL/al.h>
#include <malloc.h>

#include <SFML/Audio.hpp>
#include <SFML/Graphics.hpp>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "motor/imagen_png.h"
#include "pruebas/rendimiento/lee_entero.h"
#include "pruebas/rendimiento/memoria_en_uso.h"

namespace {

// A collision mask filled as the rows are decoded.
class a_mascara : public imagen_png::destino {
 public:
  explicit a_mascara(std::vector<std::uint64_t>& bits) : bits_(bits) {}
  bool empieza(unsigned ancho, unsigned alto) override {
    ancho_ = ancho;
    palabras_ = (ancho + 63) / 64;
    bits_.assign(std::size_t{palabras_} * alto, 0);
    return true;
  }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    for (unsigned f = 0; f < filas; ++f)
      for (unsigned x = 0; x < ancho_; ++x)
        if (rgba[(std::size_t{f} * ancho_ + x) * 4 + 3] != 0)
          bits_[(y + f) * std::size_t{palabras_} + x / 64] |= std::uint64_t{1} << (x % 64);
  }

 private:
  std::vector<std::uint64_t>& bits_;
  unsigned ancho_ = 0, palabras_ = 0;
};

struct linea {
  std::string que, archivo;
};

enum parte { imagenes = 1, mascaras, sonido, sombreadores };

parte parte_de(const std::string& que) {
  if (que == "t" || que == "c") return imagenes;
  if (que == "m") return mascaras;
  if (que == "f") return sombreadores;
  return sonido;
}

// What it holds to the end.
struct lo_guardado {
  std::vector<std::unique_ptr<sf::Texture>> texturas;
  long long bytes_texturas = 0;
  sf::Cursor* cursor = nullptr;  // made before the window, which outlives it
  std::list<std::vector<std::uint64_t>> mascaras;
  std::unique_ptr<sf::SoundBuffer> abre_el_dispositivo;
  std::vector<ALuint> buffers, fuentes;
  std::vector<std::uint8_t> bytes_musica;
  // Made where their part comes: a sound object opens the sound device.
  std::unique_ptr<sf::Music> musica;
  std::list<sf::Shader> shaders;
  std::unique_ptr<sf::RenderTexture> destino;
};

// A buffer of OpenAL's with these samples, and a source bound to it.
bool a_openal(lo_guardado& g, const std::int16_t* m, std::size_t n, unsigned canales,
              unsigned frecuencia) {
  ALuint b = 0, f = 0;
  alGenBuffers(1, &b);
  alBufferData(b, canales == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m,
               static_cast<ALsizei>(n * sizeof(std::int16_t)), static_cast<ALsizei>(frecuencia));
  alGenSources(1, &f);
  alSourcei(f, AL_BUFFER, static_cast<ALint>(b));
  g.buffers.push_back(b);
  g.fuentes.push_back(f);
  return alGetError() == AL_NO_ERROR;
}

bool hago(lo_guardado& g, sf::RenderWindow& ventana, const linea& l) {
  if (l.que == "n") {
    const std::vector<std::int16_t> m(std::stoul(l.archivo));
    return a_openal(g, m.data(), m.size(), 1, 44100);
  }
  std::vector<std::uint8_t> bytes;
  if (!banco::lee_entero(l.archivo, bytes)) return false;
  if (l.que == "t") {
    auto t = std::make_unique<sf::Texture>();
    if (!imagen_png::carga(bytes, *t)) return false;
    g.bytes_texturas += 4ll * t->getSize().x * t->getSize().y;
    g.texturas.push_back(std::move(t));
    return true;
  }
  if (l.que == "c") {
    sf::Image i;
    if (!imagen_png::carga(bytes, i) ||
        !g.cursor->loadFromPixels(i.getPixelsPtr(), i.getSize(), {}))
      return false;
    ventana.setMouseCursor(*g.cursor);
    return true;
  }
  if (l.que == "m") {
    a_mascara m(g.mascaras.emplace_back());
    return imagen_png::decodifico(bytes, m) == imagen_png::lectura::hecha;
  }
  if (l.que == "s") {
    sf::InputSoundFile archivo;
    if (!archivo.openFromMemory(bytes.data(), bytes.size())) return false;
    std::vector<std::int16_t> m(static_cast<std::size_t>(archivo.getSampleCount()));
    m.resize(static_cast<std::size_t>(archivo.read(m.data(), m.size())));
    return a_openal(g, m.data(), m.size(), archivo.getChannelCount(), archivo.getSampleRate());
  }
  if (l.que == "musica") {
    g.bytes_musica = std::move(bytes);
    g.musica = std::make_unique<sf::Music>();
    if (!g.musica->openFromMemory(g.bytes_musica.data(), g.bytes_musica.size())) return false;
    g.musica->setLoop(true);
    g.musica->play();
    return true;
  }
  if (l.que == "f")
    return g.shaders.emplace_back().loadFromMemory(std::string(bytes.begin(), bytes.end()),
                                                   sf::Shader::Fragment);
  return false;
}

// One draw with each shader, as the flashlight draws: the first into its
// 320x200 target, the second with that target onto the window.
bool estreno(lo_guardado& g, sf::RenderWindow& ventana) {
  g.destino = std::make_unique<sf::RenderTexture>();
  if (g.shaders.size() != 2 || !g.destino->create(320, 200)) return false;
  g.bytes_texturas += 4ll * 320 * 200;
  sf::Texture pixel;
  if (!pixel.create(1, 1)) return false;
  g.shaders.front().setUniform("texture", sf::Shader::CurrentTexture);
  g.destino->draw(sf::Sprite(pixel), &g.shaders.front());
  g.destino->display();
  sf::Sprite nada(g.destino->getTexture());
  nada.setScale(0.f, 0.f);
  ventana.draw(nada, &g.shaders.back());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  sf::Cursor cursor;
  sf::RenderWindow ventana(sf::VideoMode(960, 600, 32), "vrokzem",
                           sf::Style::Titlebar | sf::Style::Close);
  lo_guardado g;
  g.cursor = &cursor;
  std::vector<linea> lista;
  if (argc > 1) {
    std::ifstream f(argv[1]);
    for (linea l; f >> l.que >> l.archivo;) lista.push_back(l);
  }
  const int partes = argc > 2 ? std::stoi(argv[2]) : sombreadores;
  for (int p = imagenes; p <= partes; ++p) {
    if (p == sonido) g.abre_el_dispositivo = std::make_unique<sf::SoundBuffer>();
    for (const linea& l : lista)
      if (parte_de(l.que) == p && !hago(g, ventana, l)) {
        std::cerr << "minimo_memoria: no se pudo con " << l.que << " " << l.archivo << "\n";
        return 1;
      }
    if (p == sombreadores && !estreno(g, ventana)) {
      std::cerr << "minimo_memoria: no se pudo dibujar con los sombreadores\n";
      return 1;
    }
    // What the part decoded and let go is given back: only what it keeps
    // stays for the next.
    ::malloc_trim(0);
  }
  ventana.clear();
  if (!g.texturas.empty()) {
    ventana.setView(sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f)));
    ventana.draw(sf::Sprite(*g.texturas.front()));
  }
  ventana.display();
  std::cout << "texturas " << g.texturas.size() + (g.destino ? 1 : 0) << " " << g.bytes_texturas
            << "\n"
            << banco::lineas_de_memoria(banco::memoria_ahora()) << std::flush;
  return 0;
}
