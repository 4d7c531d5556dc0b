#pragma once
// What the benchmarks here share. Each one times the real work as the player
// meets it beside the bare cost of the same work, in the same run, in rounds
// that alternate the two so that both meet the same load of the machine; it
// prints its figures and its goal and fails only past a limit well above the
// goal, the noise margin it states.
//
// Here: one measure of real time (the monotonic clock, which a child process
// reads alike, so a time it reports and ours compare), programs run in fresh
// processes with their peak resident memory, the rounds, the report, and the
// bare cryptography of the pack with the list of its pictures.
#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace banco {

// ---------------------------------------------------------------------------
// Real time.

// Nanoseconds of the monotonic clock.
inline long long ahora_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000ll + t.tv_nsec;
}
double ms_desde(long long desde_ns);

// Milliseconds of CPU time the calling thread has spent.
inline double cpu_del_hilo_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The line a preloaded program writes at the end of its first buffer swap:
// this prefix and the monotonic time in nanoseconds.
inline constexpr const char* PRIMER_CUADRO = "primer_cuadro ";
// Set in a program's environment, the preloaded library reports that first
// swap and ends the program there.
inline constexpr const char* AVISA_PRIMER_CUADRO = "VROKZEM_AVISA_PRIMER_CUADRO";

// CPU time, in milliseconds: what the processor spent running the program's
// own code (user) and the system's on its behalf (system), on all its threads.
struct cpu {
  double usuario_ms = 0, sistema_ms = 0;
  double total_ms() const { return usuario_ms + sistema_ms; }
};
// This process's CPU time so far.
cpu cpu_propia();
// What went by since `antes`.
cpu cpu_desde(const cpu& antes);

// ---------------------------------------------------------------------------
// Fresh processes.

// A program started in a process of its own: its standard output and error go
// to files, so nothing it writes can block it while we wait.
struct hijo {
  pid_t pid = -1;
  long long inicio_ns = 0;  // just before it was started
  std::filesystem::path salida, errores;
};

struct resultado {
  int codigo = -1;  // exit code; -1 when it did not exit by itself
  std::string salida, errores;
  long long pico_kib = 0;   // its peak resident memory
  cpu gastado;              // its CPU time, all its threads
  long long inicio_ns = 0;  // when it was started
};

// Starts the program (first argument, looked for on the PATH when it has no
// folder) with `entorno` ("NAME=value") added to
// ours.
hijo lanza(const std::vector<std::string>& argumentos,
           const std::vector<std::string>& entorno = {});
// Waits for it to end.
resultado espera(hijo& h);
// Both: runs it to its end.
resultado ejecuta(const std::vector<std::string>& argumentos,
                  const std::vector<std::string>& entorno = {});

// Holds a connection to the display for the rest of the run. An X server
// resets when its last client leaves and drops whoever connects meanwhile:
// with this one held, each program started here meets the display as it
// meets a desktop, where other clients always stay.
void sostengo_pantalla();

// This program, to run it again in another mode.
std::string yo();

// The numbers of a line of output that starts with `prefijo`; none when no
// line does.
std::vector<double> numeros_tras(const std::string& salida, const std::string& prefijo);

// The time in milliseconds from the start of a program to its first complete
// frame, from the line the preloaded library wrote; negative when there is none.
double ms_hasta_primer_cuadro(const resultado& r);

// Throws with the program's own words when it failed.
void exige(const resultado& r, const std::string& que);

// A figure and the CPU time that went into it.
struct con_cpu {
  double valor = 0;
  cpu gastado;
};

// A benchmark that runs itself again in another mode to measure one thing in
// a fresh process: the child writes its figure with anota, the parent runs it
// and reads that figure with medida (with the CPU time the child spent on it,
// when it gave one, with medida_con_cpu).
void anota(double valor);
void anota(double valor, const cpu& gastado);
double medida(const std::vector<std::string>& argumentos);
con_cpu medida_con_cpu(const std::vector<std::string>& argumentos);

// ---------------------------------------------------------------------------
// Rounds and report.

struct comparacion {
  std::vector<double> real, desnudo;  // one figure of each per round
  // Where the rounds measured it, the CPU time behind each figure.
  std::vector<cpu> cpu_real, cpu_desnudo;
  double mediana_real() const;
  double mediana_desnudo() const;
  // The median of the per-round ratios real / bare: each pair met the same
  // load of the machine.
  double razon() const;
};

// Keeps this process, and every process it starts from now on, on the one
// processor it runs on: both sides of a benchmark then meet the same caches
// and the same neighbours. Left to the system, each side's processes may land
// on processors of their own for a whole run, and on a busy machine one side
// can then stand 30 % above the other from the first round to the last.
void en_un_solo_procesador();

// Rounds of the real work and its bare cost, taking turns at going first.
comparacion alterna(int rondas, const std::function<double()>& real,
                    const std::function<double()>& desnudo);
comparacion alterna(int rondas, const std::function<con_cpu()>& real,
                    const std::function<con_cpu()>& desnudo);

// What the limit is held against.
enum class juzgada {
  // The ratio of real times, the one the goal is in.
  en_tiempo_real,
  // The ratio of the CPU time each side spent (user and system, all its
  // threads), round by round: what a regression adds to (a picture decoded
  // twice), where real time also holds the waits for a core that a busy
  // machine makes.
  en_tiempo_de_cpu,
};

struct meta {
  double objetivo;     // the ratio the work should stay within, in real time
  double limite;       // the run fails above it: a clear regression
  const char* margen;  // why the limit stands where it does
  juzgada por = juzgada::en_tiempo_real;
};

// Prints the figures of both sides, what the bare side does, the ratio, the
// goal and the limit; where the rounds measured CPU time, both sides' too,
// and that a goal in real time assumes cores to spare (a side that works on
// several threads at once meets the others' load in its real time). Returns
// the exit code (1 when the ratio the limit is held against is past it).
int informa(const std::string& titulo, const std::string& desnudo, const std::string& unidad,
            const comparacion& c, const meta& m);

// ---------------------------------------------------------------------------
// The pack.

using bytes = std::vector<std::uint8_t>;

// The file whole, as it is; as text, empty when it cannot be read.
bytes lee_archivo(const std::filesystem::path& ruta);
std::string lee_texto(const std::filesystem::path& ruta);

// The bare cryptography of opening a pack: HMAC-SHA256 over everything before
// the stored tag and AES-256-CBC decryption of the ciphertext where it lies.
// Returns the length of the plaintext left at its start (header and IV
// before it); throws when the tag or the padding is wrong.
std::size_t descifra(std::span<std::uint8_t> paquete);

// One entry of a pack: its name and the offset and size of its bytes in the
// decrypted pack.
struct entrada {
  std::string nombre;
  std::size_t inicio, tam;
};
// The entries of a pack decrypted by descifra, in name order.
std::vector<entrada> entradas(std::span<const std::uint8_t> descifrado, std::size_t largo);

// Writes every file of the pack whose name starts with `prefijo` as a file of
// its own under `carpeta`, at its name less the prefix (folders made as
// needed); returns those names in name order.
std::vector<std::string> extrae(const std::filesystem::path& paquete,
                                const std::filesystem::path& carpeta, const std::string& prefijo);

// A folder of ours under the temporary folder, removed with the object.
class carpeta_temporal {
 public:
  explicit carpeta_temporal(const std::string& nombre);
  ~carpeta_temporal();
  carpeta_temporal(const carpeta_temporal&) = delete;
  carpeta_temporal& operator=(const carpeta_temporal&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

// The pictures the game decodes before its first frame, as a program beside
// it decodes them: each file of the pack's pictures but the sheets the game
// decodes when they first show, uploaded as a texture and kept, or only
// decoded (the walkable area, of which the game keeps only the collision
// mask).
struct imagen {
  std::string archivo;  // under "texturas/"
  bool solo_decodificada = false;
};
std::vector<imagen> imagenes_del_primer_cuadro();

// The game and the minimal SFML program beside it, as the start-up benchmark
// runs them: the game with a saves folder of its own (so no saved game is
// offered), the minimal program over the pictures the game decodes before
// its first frame, written out as files with their list, drawing the world's
// background in its frame.
class juego_y_minimo {
 public:
  // Writes the pictures out; `nombre` names the folders.
  explicit juego_y_minimo(const std::string& nombre);
  std::vector<std::string> juego() const;
  std::vector<std::string> minimo() const;
  // The environment the game runs with: its saves folder.
  std::vector<std::string> entorno() const;

 private:
  carpeta_temporal texturas_, datos_;
};

}  // namespace banco
