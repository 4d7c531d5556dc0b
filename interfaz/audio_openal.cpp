#include "interfaz/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "motor/quejas_biblioteca.h"
#include "motor/ventana_windows.h"

namespace audio {

namespace {

// The sound libraries' own reports, which they write straight on the
// standard error, are left unsaid: without a device OpenAL and ALSA write
// several lines for each try, and the game says it in one. OpenAL's log is
// off unless the player asked for it (set before main, while the process has
// one thread: the environment is not to be changed once others read it).
[[maybe_unused]] const bool sin_registro_de_openal = (::setenv("ALSOFT_LOGLEVEL", "0", 0), true);

// ALSA's, through its own hook: OpenAL loads the library for its ALSA output
// and finds it loaded, with the hook set.
void sin_quejas_de_alsa(const char*, int, const char*, int, const char*, ...) {}
void callo_alsa() {
  using manejador = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  if (auto pon = reinterpret_cast<int (*)(manejador)>(::dlsym(alsa, "snd_lib_error_set_handler")))
    pon(sin_quejas_de_alsa);
}

// The library opens the device with its first sound object and closes it with
// its last. The object made here is the first one: the game's buffers and
// sources ask hay_dispositivo() before their first OpenAL call, and the music,
// the library's own, is made at its first use after asking it too. It is a
// buffer, so it takes none of the sources the mixer has. A failed try is said
// in one line instead of the many the library and the device's write. At exit
// the device closes with the last of the library's objects; the game's own
// buffers and sources that outlive it make calls OpenAL ignores without a
// context. Nothing here swaps the error streams: other threads go on saying
// their lines meanwhile.
bool pruebo_dispositivo() {
  callo_alsa();
  bool hay = false;
  std::string quejas;
  {
    const quejas_biblioteca::apartadas apartadas;
    static const sf::SoundBuffer abre_el_dispositivo;
    hay = alcGetCurrentContext() != nullptr;
    if (detalle::mientras_se_prueba != nullptr) detalle::mientras_se_prueba();
    quejas = apartadas.texto();
  }
  if (hay) {
    sf::err() << quejas << std::flush;
  } else {
    // One write, so that no other thread's line comes into it.
    std::cerr << std::string(TXT_SIN_DISPOSITIVO) + '\n' << std::flush;
    quejas_biblioteca::callo_las_de_sonido();
  }
  return hay;
}

ALenum formato(unsigned canales) {
  if (canales == 1) return AL_FORMAT_MONO16;
  if (canales == 2) return AL_FORMAT_STEREO16;
  return 0;
}

}  // namespace

bool hay_dispositivo() {
  static const bool hay = pruebo_dispositivo();
  return hay;
}

// ---------------------------------------------------------------------------
// Buffers.

buffer_sonido::buffer_sonido() = default;

buffer_sonido::~buffer_sonido() {
  for (fuente* f : std::set<fuente*>(fuentes_)) f->suelto_buffer();
  if (id_ != 0) alDeleteBuffers(1, &id_);
}

bool decodifico(const void* datos, std::size_t bytes, muestras_sonido& m) {
  sf::InputSoundFile archivo;
  if (!archivo.openFromMemory(datos, bytes)) return false;
  // At least a big block: the allocator maps it apart and gives it back.
  const std::size_t cuantas = static_cast<std::size_t>(archivo.getSampleCount());
  m.muestras.reserve(std::max(cuantas, BLOQUE_GRANDE / sizeof(std::int16_t)));
  m.muestras.resize(cuantas);
  m.muestras.resize(static_cast<std::size_t>(archivo.read(m.muestras.data(), cuantas)));
  m.canales = archivo.getChannelCount();
  m.frecuencia = archivo.getSampleRate();
  return true;
}

buffer_sonido::buffer_sonido(buffer_sonido&& otro) noexcept {
  *this = std::move(otro);
}

buffer_sonido& buffer_sonido::operator=(buffer_sonido&& otro) noexcept {
  if (this == &otro) return *this;
  for (fuente* f : std::set<fuente*>(otro.fuentes_)) f->suelto_buffer();
  for (fuente* s : fuentes_) {
    s->stop();
    s->ato(otro.id_);
  }
  if (id_ != 0) alDeleteBuffers(1, &id_);
  id_ = std::exchange(otro.id_, 0);
  muestras_ = std::exchange(otro.muestras_, 0);
  canales_ = std::exchange(otro.canales_, 0);
  frecuencia_ = std::exchange(otro.frecuencia_, 0);
  return *this;
}

bool buffer_sonido::loadFromMemory(const void* datos, std::size_t bytes) {
  muestras_sonido m;
  return decodifico(datos, bytes, m) && loadFromSamples(m);
}

bool buffer_sonido::loadFromSamples(const muestras_sonido& m) {
  return loadFromSamples(m.muestras.data(), m.muestras.size(), m.canales, m.frecuencia);
}

bool buffer_sonido::loadFromSamples(const std::int16_t* muestras, std::uint64_t cuantas,
                                    unsigned canales, unsigned frecuencia) {
  const ALenum f = formato(canales);
  if (muestras == nullptr || cuantas == 0 || f == 0 || frecuencia == 0) return false;
  if (hay_dispositivo()) {
    // A new buffer, so that the sources bound to the old one move to it.
    ALuint nuevo = 0;
    alGenBuffers(1, &nuevo);
    if (nuevo == 0) return false;
    const ALsizei bytes = static_cast<ALsizei>(cuantas * sizeof(std::int16_t));
    alBufferData(nuevo, f, muestras, bytes, static_cast<ALsizei>(frecuencia));
    ALint tiene = 0;
    alGetBufferi(nuevo, AL_SIZE, &tiene);
    if (tiene != bytes) {
      alDeleteBuffers(1, &nuevo);
      return false;
    }
    for (fuente* s : fuentes_) {
      s->stop();
      s->ato(nuevo);
    }
    if (id_ != 0) alDeleteBuffers(1, &id_);
    id_ = nuevo;
  }
  muestras_ = cuantas;
  canales_ = canales;
  frecuencia_ = frecuencia;
  return true;
}

sf::Time buffer_sonido::getDuration() const {
  if (canales_ == 0 || frecuencia_ == 0) return sf::Time::Zero;
  return sf::microseconds(static_cast<sf::Int64>(1'000'000 * muestras_ / canales_ / frecuencia_));
}

// ---------------------------------------------------------------------------
// Sources.

fuente::fuente() = default;

// Made at the first call that needs it, with what was set before: the game's
// sources are built with the process, and the device opens only when start-up
// asks for it, beside its other work.
unsigned fuente::hecha() {
  if (pedida_) return id_;
  pedida_ = true;
  if (!hay_dispositivo()) return 0;
  ALuint id = 0;
  alGenSources(1, &id);
  id_ = id;
  if (id_ == 0) return 0;
  alSourcef(id_, AL_GAIN, volumen_ * 0.01f);
  alSourcef(id_, AL_PITCH, tono_);
  alSourcei(id_, AL_LOOPING, bucle_ ? AL_TRUE : AL_FALSE);
  return id_;
}

fuente::~fuente() {
  suelto_buffer();
  if (id_ != 0) alDeleteSources(1, &id_);
}

void fuente::ato(unsigned id_buffer) {
  if (id_ != 0) alSourcei(id_, AL_BUFFER, static_cast<ALint>(id_buffer));
}

void fuente::suelto_buffer() {
  stop();
  ato(0);
  if (buffer_ != nullptr) buffer_->fuentes_.erase(this);
  buffer_ = nullptr;
}

void fuente::setBuffer(const buffer_sonido& b) {
  suelto_buffer();
  buffer_ = &b;
  b.fuentes_.insert(this);
  hecha();
  ato(b.id_);
}

void fuente::play() {
  if (hecha() != 0) alSourcePlay(id_);
}

void fuente::pause() {
  if (id_ != 0) alSourcePause(id_);
}

void fuente::stop() {
  if (id_ != 0) alSourceStop(id_);
}

void fuente::setLoop(bool bucle) {
  bucle_ = bucle;
  if (id_ != 0) alSourcei(id_, AL_LOOPING, bucle ? AL_TRUE : AL_FALSE);
}

void fuente::setVolume(float volumen) {
  volumen_ = volumen;
  if (id_ != 0) alSourcef(id_, AL_GAIN, volumen * 0.01f);
}

void fuente::setPitch(float tono) {
  tono_ = tono;
  if (id_ != 0) alSourcef(id_, AL_PITCH, tono);
}

void fuente::setPlayingOffset(sf::Time t) {
  if (hecha() != 0) alSourcef(id_, AL_SEC_OFFSET, t.asSeconds());
}

sf::Time fuente::getPlayingOffset() const {
  ALfloat segundos = 0.f;
  if (id_ != 0) alGetSourcef(id_, AL_SEC_OFFSET, &segundos);
  return sf::seconds(segundos);
}

sf::SoundSource::Status fuente::getStatus() const {
  ALint estado = AL_STOPPED;
  if (id_ != 0) alGetSourcei(id_, AL_SOURCE_STATE, &estado);
  if (estado == AL_PLAYING) return sf::SoundSource::Playing;
  if (estado == AL_PAUSED) return sf::SoundSource::Paused;
  return sf::SoundSource::Stopped;
}

}  // namespace audio
