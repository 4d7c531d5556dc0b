#pragma once
// The game's own sound buffers and the sources that play them, straight on
// OpenAL, inside the context the graphics library opens for its own sound
// objects (the music). A buffer decodes its sound, hands the samples to
// OpenAL and keeps only their length: each sound is held once, where OpenAL
// mixes it. A source plays one buffer at a time. Their calls bear the names
// of the library's sound calls they stand for, so the game plays them alike.
//
// Without a sound device every buffer still knows its length and every source
// does nothing: the game runs silent, on the same timings.
#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Time.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace audio {

// Tries the sound device the first time it is asked, once for the whole run,
// and keeps it open to the end. Start-up asks it while the display is probed;
// elsewhere the first sound asks it. Without one it says so in one line on the
// standard error, and every buffer and source below stays silent.
bool hay_dispositivo();

namespace detalle {
// For tests: run while the device is tried, on the thread that tries it;
// nothing when null.
inline void (*mientras_se_prueba)() = nullptr;
}  // namespace detalle

// The line said when there is no sound device.
inline constexpr const char* TXT_SIN_DISPOSITIVO =
    "No se pudo abrir ningún dispositivo de sonido: el juego sigue sin sonido.";

class fuente;

// A sound file's samples, decoded: 16-bit, interleaved when there are two
// channels.
struct muestras_sonido {
  std::vector<std::int16_t> muestras;
  unsigned canales = 0;
  unsigned frecuencia = 0;
};

// A sound file's bytes (FLAC, OGG, WAV) decoded into samples, on any thread;
// false when they do not decode. The samples are kept in pages of their own,
// given back to the system when they go, whatever thread decoded them.
bool decodifico(const void* datos, std::size_t bytes, muestras_sonido& m);

class buffer_sonido {
 public:
  buffer_sonido();
  ~buffer_sonido();
  buffer_sonido(const buffer_sonido&) = delete;
  buffer_sonido& operator=(const buffer_sonido&) = delete;
  // What another buffer holds, taken whole (its OpenAL buffer moves, nothing
  // is copied): a buffer filled on another thread, which no source plays,
  // becomes this one; the sources bound to this one play it from then on.
  buffer_sonido(buffer_sonido&& otro) noexcept;
  buffer_sonido& operator=(buffer_sonido&& otro) noexcept;

  // A sound file's bytes (FLAC, OGG, WAV), decoded here. False when they do
  // not decode; the buffer then stays as it was.
  bool loadFromMemory(const void* datos, std::size_t bytes);
  bool loadFromSamples(const muestras_sonido& m);
  // 16-bit samples, interleaved when there are two channels.
  bool loadFromSamples(const std::int16_t* muestras, std::uint64_t cuantas, unsigned canales,
                       unsigned frecuencia);

  // What the buffer holds: samples of all channels, at frecuencia per second.
  std::uint64_t getSampleCount() const { return muestras_; }
  unsigned getSampleRate() const { return frecuencia_; }
  unsigned getChannelCount() const { return canales_; }
  sf::Time getDuration() const;

 private:
  friend class fuente;
  unsigned id_ = 0;  // the OpenAL buffer; 0 while empty or without a device
  std::uint64_t muestras_ = 0;
  unsigned canales_ = 0;
  unsigned frecuencia_ = 0;
  // The sources bound to it: OpenAL changes or frees no buffer a source holds.
  mutable std::set<fuente*> fuentes_;
};

class fuente {
 public:
  fuente();
  ~fuente();
  fuente(const fuente&) = delete;
  fuente& operator=(const fuente&) = delete;

  // Plays from the start, or from where it was paused.
  void play();
  void pause();
  void stop();
  // Stops and binds the buffer; the buffer must outlive the binding.
  void setBuffer(const buffer_sonido& b);
  const buffer_sonido* getBuffer() const { return buffer_; }
  void setLoop(bool bucle);
  bool getLoop() const { return bucle_; }
  // 0-100.
  void setVolume(float volumen);
  float getVolume() const { return volumen_; }
  void setPitch(float tono);
  void setPlayingOffset(sf::Time t);
  sf::Time getPlayingOffset() const;
  sf::SoundSource::Status getStatus() const;

 private:
  friend class buffer_sonido;
  void suelto_buffer();
  void ato(unsigned id_buffer);
  unsigned hecha();

  unsigned id_ = 0;  // the OpenAL source; 0 until made, or without a device
  bool pedida_ = false;
  const buffer_sonido* buffer_ = nullptr;
  bool bucle_ = false;
  float volumen_ = 100.f;
  float tono_ = 1.f;
};

}  // namespace audio
