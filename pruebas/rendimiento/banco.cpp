/*
 * Starts programs as child processes, gathers their output, exit code and resource use, and turns
 * the figures they print into ratios between a real and a bare side. lanza and espera are the
 * base: ejecuta joins them, and medida_con_cpu reads back the line that anota printed in the
 * child. alterna fills a comparacion round by round, and informa prints it and returns the exit
 * code. The second half decrypts a resource pack in place: descifra must succeed on a buffer
 * before entradas can list it, and extrae and imagenes_del_primer_cuadro follow that order.
 * juego_y_minimo uses both to write out the pictures and the list that the minimal program
 * receives.
 */
#include "pruebas/rendimiento/banco.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "clave_recursos.h"
#include "interfaz/mensajes.h"
#include "motor/recursos.h"
#include "motor/texturas.h"

// Last: its macros would clash with the names of the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace banco {

namespace fs = std::filesystem;
namespace f = recursos::formato;

// 1e6 nanoseconds make a millisecond: a start 2500000 ns ago gives 2.5.
double ms_desde(long long desde_ns) {
  return static_cast<double>(ahora_ns() - desde_ns) / 1e6;
}

namespace {

// Seconds and microseconds both become milliseconds: 1 s and 250000 µs give 1250.
double ms_de(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Used for our own usage and for a child's, so both come in the same units and the same split.
cpu cpu_de(const rusage& uso) {
  return {ms_de(uso.ru_utime), ms_de(uso.ru_stime)};
}

}  // namespace

// RUSAGE_SELF adds up all the threads of this process and leaves out its children, whose time
// espera takes from wait4.
cpu cpu_propia() {
  rusage uso{};
  ::getrusage(RUSAGE_SELF, &uso);
  return cpu_de(uso);
}

cpu cpu_desde(const cpu& antes) {
  const cpu ahora = cpu_propia();
  return {ahora.usuario_ms - antes.usuario_ms, ahora.sistema_ms - antes.sistema_ms};
}

// ---------------------------------------------------------------------------

std::string lee_texto(const fs::path& ruta) {
  std::ifstream i(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(i), std::istreambuf_iterator<char>());
}

namespace {

// Our environment with `extra` added; a name given there replaces ours.
std::vector<std::string> entorno_con(const std::vector<std::string>& extra) {
  std::vector<std::string> v;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string s = *e;
    // The name keeps its "=", so an extra "APPDATA=/x" hides our "APPDATA=/y" but leaves
    // "APPDATA2=z" alone.
    const std::string nombre = s.substr(0, s.find('=') + 1);
    const bool tapada = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
      return x.compare(0, nombre.size(), nombre) == 0;
    });
    if (!tapada) v.push_back(s);
  }
  v.insert(v.end(), extra.begin(), extra.end());
  return v;
}

// The pointers lead into the strings of `v`, so `v` must outlive them and stay unchanged. The
// closing null is how the spawn call finds the end of the list.
std::vector<char*> punteros(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (std::string& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

// `argumentos` must hold at least the program's name. The caller owes each hijo one call to
// espera, which reaps the process and removes its two files.
hijo lanza(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno) {
  static int contador = 0;
  hijo h;
  // The process id keeps apart benchmarks that run at the same time, and the counter the children
  // of one benchmark.
  const std::string base = "banco_" + std::to_string(::getpid()) + "_" + std::to_string(++contador);
  h.salida = fs::temp_directory_path() / (base + ".out");
  h.errores = fs::temp_directory_path() / (base + ".err");
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // Descriptors 1 and 2 are opened in the child before its program starts; ours are not touched.
  posix_spawn_file_actions_addopen(&acciones, 1, h.salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&acciones, 2, h.errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // Copies, because the spawn call wants pointers to non-const characters. They have to live until
  // it returns.
  std::vector<std::string> args = argumentos;
  std::vector<std::string> env = entorno_con(entorno);
  std::vector<char*> pa = punteros(args);
  std::vector<char*> pe = punteros(env);
  // Read as the last thing before the spawn, so that times counted from here include creating the
  // process and loading its program, but not the preparation above.
  h.inicio_ns = ahora_ns();
  // The error comes back as the return value, not in errno, so the message is built from `e`.
  const int e = posix_spawnp(&h.pid, pa[0], &acciones, nullptr, pa.data(), pe.data());
  posix_spawn_file_actions_destroy(&acciones);
  if (e != 0) throw std::runtime_error("No se pudo lanzar " + args[0] + ": " + std::strerror(e));
  return h;
}

resultado espera(hijo& h) {
  resultado r;
  r.inicio_ns = h.inicio_ns;
  int estado = 0;
  rusage uso{};
  // wait4 gives the usage of this one child, where getrusage would mix in the other children
  // already waited for. A signal that interrupts the wait only starts it again.
  while (::wait4(h.pid, &estado, 0, &uso) < 0 && errno == EINTR) {
  }
  // The process is reaped and the system may give its number to another, so it is not kept.
  h.pid = -1;
  // A child ended by a signal has no exit code; the -1 makes exige treat it as a failure.
  r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  r.pico_kib = uso.ru_maxrss;
  r.gastado = cpu_de(uso);
  // Read only now that the child has ended and its output is whole. The removals below take an
  // error code, so a file that cannot be deleted does not cost the result.
  r.salida = lee_texto(h.salida);
  r.errores = lee_texto(h.errores);
  std::error_code ec;
  fs::remove(h.salida, ec);
  fs::remove(h.errores, ec);
  return r;
}

resultado ejecuta(const std::vector<std::string>& argumentos,
                  const std::vector<std::string>& entorno) {
  hijo h = lanza(argumentos, entorno);
  return espera(h);
}

void sostengo_pantalla() {
  // Opened on the first call and never closed, which is what holds the connection until the
  // process ends. Later calls reuse it.
  static Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) throw std::runtime_error("No hay pantalla");
}

// The link names the running binary itself, whatever folder or argv[0] it was started with.
std::string yo() {
  return fs::read_symlink("/proc/self/exe").string();
}

std::vector<double> numeros_tras(const std::string& salida, const std::string& prefijo) {
  std::istringstream lineas(salida);
  // The first line with the prefix decides and later ones are not looked at. Reading stops at the
  // first thing that is not a number: "medida 12.5 3 1" with prefix "medida " gives 12.5, 3 and 1.
  for (std::string l; std::getline(lineas, l);) {
    if (l.compare(0, prefijo.size(), prefijo) != 0) continue;
    std::istringstream in(l.substr(prefijo.size()));
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
  }
  return {};
}

double ms_hasta_primer_cuadro(const resultado& r) {
  const std::vector<double> v = numeros_tras(r.salida, PRIMER_CUADRO);
  // Anything but exactly one number counts as no frame. Otherwise both times are from the
  // monotonic clock: a start at 1000000000 and a frame at 1250000000 give 250 ms.
  if (v.size() != 1) return -1;
  return (v[0] - static_cast<double>(r.inicio_ns)) / 1e6;
}

void exige(const resultado& r, const std::string& que) {
  if (r.codigo == 0) return;
  throw std::runtime_error(que + " terminó con código " + std::to_string(r.codigo) +
                           "\n--- salida:\n" + r.salida + "--- errores:\n" + r.errores);
}

namespace {
// The contract between the child's anota and the parent's medida_con_cpu; the final space
// separates it from the figure.
const std::string MEDIDA = "medida ";
}  // namespace

void anota(double valor) {
  std::cout << MEDIDA << valor << std::endl;
}

void anota(double valor, const cpu& gastado) {
  std::cout << MEDIDA << valor << " " << gastado.usuario_ms << " " << gastado.sistema_ms
            << std::endl;
}

con_cpu medida_con_cpu(const std::vector<std::string>& argumentos) {
  const resultado r = ejecuta(argumentos);
  std::string que;
  for (const std::string& a : argumentos) que += (que.empty() ? "" : " ") + a;
  exige(r, que);
  const std::vector<double> v = numeros_tras(r.salida, MEDIDA);
  // One number comes from anota(valor) and three from the form with CPU time. With one, the CPU
  // time returned is zero.
  if (v.size() != 1 && v.size() != 3)
    throw std::runtime_error("Falta la medida de " + que + "\n" + r.salida);
  return {v[0], v.size() == 3 ? cpu{v[1], v[2]} : cpu{}};
}

double medida(const std::vector<std::string>& argumentos) {
  return medida_con_cpu(argumentos).valor;
}

// ---------------------------------------------------------------------------

namespace {

// Takes a copy because it sorts. An odd count gives the middle value, an even one the mean of the
// middle two: 4, 1, 3, 2 give 2.5. An empty list gives 0.
double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string lista(const std::vector<double>& v) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(1);
  for (std::size_t i = 0; i < v.size(); ++i) o << (i ? " " : "") << v[i];
  return o.str();
}

}  // namespace

double comparacion::mediana_real() const {
  return mediana(real);
}
double comparacion::mediana_desnudo() const {
  return mediana(desnudo);
}
// Divides within each round before taking the median: real 10 and 30 against bare 5 and 10 give
// ratios 2 and 3, so 2.5, where dividing the medians would give 2.67. Rounds whose bare figure is
// not positive are left out, and with none left the result is 0.
double comparacion::razon() const {
  std::vector<double> r;
  for (std::size_t i = 0; i < real.size() && i < desnudo.size(); ++i)
    if (desnudo[i] > 0) r.push_back(real[i] / desnudo[i]);
  return mediana(r);
}

void en_un_solo_procesador() {
  const auto falla = [] {
    throw std::runtime_error(std::string("No se pudo fijar el procesador: ") +
                             std::strerror(errno));
  };
  const int aqui = sched_getcpu();
  if (aqui < 0) falla();
  cpu_set_t uno;
  CPU_ZERO(&uno);
  CPU_SET(aqui, &uno);
  // The 0 means the calling thread. Threads and processes it creates afterwards inherit the mask,
  // so this has to come before the rounds.
  if (sched_setaffinity(0, sizeof uno, &uno) != 0) falla();
}

comparacion alterna(int rondas, const std::function<con_cpu()>& real,
                    const std::function<con_cpu()>& desnudo) {
  comparacion c;
  // Stores the figure and its CPU time together, so index i means the same round in all four
  // vectors.
  const auto uno = [](const std::function<con_cpu()>& f, std::vector<double>& v,
                      std::vector<cpu>& g) {
    const con_cpu m = f();
    v.push_back(m.valor);
    g.push_back(m.gastado);
  };
  for (int i = 0; i < rondas; ++i) {
    // Three rounds run as real-bare, bare-real, real-bare, so neither side always gains or suffers
    // from going second.
    if (i % 2 == 0) {
      uno(real, c.real, c.cpu_real);
      uno(desnudo, c.desnudo, c.cpu_desnudo);
    } else {
      uno(desnudo, c.desnudo, c.cpu_desnudo);
      uno(real, c.real, c.cpu_real);
    }
  }
  return c;
}

comparacion alterna(int rondas, const std::function<double()>& real,
                    const std::function<double()>& desnudo) {
  const auto sin_cpu = [](const std::function<double()>& f) {
    // Holds a reference to the caller's function, which is enough because the wrapper is used only
    // inside the call to alterna below.
    return std::function<con_cpu()>([&f] { return con_cpu{f(), {}}; });
  };
  comparacion c = alterna(rondas, sin_cpu(real), sin_cpu(desnudo));
  // The wrapper filled these with zeros. Emptied, they tell informa that no CPU time was measured.
  c.cpu_real.clear();
  c.cpu_desnudo.clear();
  return c;
}

namespace {

// The median of the ratios real / bare of one figure, round by round.
double razon_por_rondas(const comparacion& c, double (*de)(const cpu&)) {
  std::vector<double> razones;
  // Rounds with no bare CPU time are skipped, as they would divide by zero.
  for (std::size_t i = 0; i < c.cpu_real.size() && i < c.cpu_desnudo.size(); ++i)
    if (de(c.cpu_desnudo[i]) > 0) razones.push_back(de(c.cpu_real[i]) / de(c.cpu_desnudo[i]));
  return mediana(razones);
}

}  // namespace

int informa(const std::string& titulo, const std::string& desnudo, const std::string& unidad,
            const comparacion& c, const meta& m) {
  const bool con_cpu = !c.cpu_real.empty() && !c.cpu_desnudo.empty();
  // Without this check the judged ratio would be 0 and the run would pass whatever happened.
  if (m.por == juzgada::en_tiempo_de_cpu && !con_cpu)
    throw std::logic_error("un límite en tiempo de CPU sin tiempo de CPU medido");
  const double r = c.razon();
  const double rc = con_cpu ? razon_por_rondas(c, [](const cpu& x) { return x.total_ms(); }) : 0.0;
  // Only this ratio decides the exit code; the goal is compared with the ratio of real times in
  // either case.
  const double juzgado = m.por == juzgada::en_tiempo_de_cpu ? rc : r;
  std::ostringstream limite_;
  limite_ << "falla por encima de " << m.limite << " (" << m.margen << ")";
  const std::string limite = limite_.str();
  std::cout << titulo << "\n"
            << "  el lado desnudo " << desnudo << "\n"
            << "  real:     mediana " << c.mediana_real() << " " << unidad << " (" << lista(c.real)
            << ")\n"
            << "  desnudo:  mediana " << c.mediana_desnudo() << " " << unidad << " ("
            << lista(c.desnudo) << ")\n"
            << "  razón " << r << "; objetivo " << m.objetivo
            << (m.por == juzgada::en_tiempo_real ? "; " + limite : std::string()) << "\n";
  if (con_cpu) {
    const auto tiempo_de_cpu = [](const std::vector<cpu>& v) {
      // The three medians are taken separately, so user and system need not add up to the total
      // shown.
      std::vector<double> u, s, t;
      for (const cpu& x : v)
        u.push_back(x.usuario_ms), s.push_back(x.sistema_ms), t.push_back(x.total_ms());
      std::ostringstream o;
      o << "mediana " << mediana(t) << " ms (usuario " << mediana(u) << ", sistema " << mediana(s)
        << "; " << lista(t) << ")";
      return o.str();
    };
    std::cout << "  CPU real:    " << tiempo_de_cpu(c.cpu_real) << "\n"
              << "  CPU desnudo: " << tiempo_de_cpu(c.cpu_desnudo) << "\n"
              << "  razón de CPU " << rc
              << (m.por == juzgada::en_tiempo_de_cpu ? "; " + limite : std::string())
              << " (el objetivo es de tiempo real y supone núcleos libres: lo que un lado hace "
                 "en varios hilos a la vez solo se solapa si hay núcleos para ellos; con los "
                 "núcleos ocupados pesa su tiempo de CPU)\n";
  }
  // Passing the goal only prints a notice. With a goal of 1.1 and a limit of 1.45 held against
  // real time, a ratio of 1.2 prints this line and still returns 0, while 1.5 prints both and
  // returns 1.
  if (r > m.objetivo) std::cout << "  POR ENCIMA DEL OBJETIVO\n";
  if (juzgado > m.limite) std::cout << "  REGRESIÓN: por encima del límite\n";
  std::cout.flush();
  return juzgado <= m.limite ? 0 : 1;
}

// ---------------------------------------------------------------------------

bytes lee_archivo(const fs::path& ruta) {
  std::ifstream i(ruta, std::ios::binary);
  if (!i) throw std::runtime_error("No se puede leer " + ruta.string());
  return bytes(std::istreambuf_iterator<char>(i), std::istreambuf_iterator<char>());
}

std::size_t descifra(std::span<std::uint8_t> p) {
  // Has to come before the subtractions below: they are unsigned and would wrap to huge sizes on a
  // span too short for them.
  if (p.size() < f::TAM_MINIMO) throw std::runtime_error("paquete corto");
  // The tag is the last part of the pack and covers everything before it, header and IV included.
  // `n` is the length of the ciphertext between the IV and the tag.
  const std::size_t autenticado = p.size() - f::TAM_ETIQUETA;
  const std::size_t n = autenticado - f::INICIO_CIFRADO;

  std::array<std::uint8_t, f::TAM_ETIQUETA> tag{};
  std::size_t largo = 0;
  // The tag is checked before decrypting because the decryption writes over the very bytes it
  // covers. The comparison runs only if the MAC was computed.
  const bool autentico =
      EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr,
                CLAVE_RECURSOS.data() + f::INICIO_CLAVE_HMAC, f::TAM_CLAVE, p.data(), autenticado,
                tag.data(), tag.size(), &largo) != nullptr &&
      CRYPTO_memcmp(tag.data(), p.data() + autenticado, tag.size()) == 0;
  if (!autentico) throw std::runtime_error("etiqueta");

  std::uint8_t* cifrado = p.data() + f::INICIO_CIFRADO;
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  int salida = 0;
  // Input and output are the same buffer. With OpenSSL's padding turned off, the update delivers
  // the last block too instead of holding it back for a final call, and the padding is removed by
  // hand below.
  const bool descifrado =
      EVP_DecryptInit_ex(c, EVP_aes_256_cbc(), nullptr, CLAVE_RECURSOS.data() + f::INICIO_CLAVE_AES,
                         p.data() + f::INICIO_IV) == 1 &&
      EVP_CIPHER_CTX_set_padding(c, 0) == 1 &&
      EVP_DecryptUpdate(c, cifrado, &salida, cifrado, static_cast<int>(n)) == 1;
  EVP_CIPHER_CTX_free(c);
  // The last plaintext byte says how many bytes of padding to drop: 32 bytes ending in a 5 leave
  // 27. An empty ciphertext gives 0 and is refused like any other value out of range.
  const std::size_t relleno = n ? cifrado[n - 1] : 0;
  if (!descifrado || relleno == 0 || relleno > f::BLOQUE_CIFRADO)
    throw std::runtime_error("descifrado");
  return n - relleno;
}

std::vector<entrada> entradas(std::span<const std::uint8_t> descifrado, std::size_t largo) {
  std::vector<entrada> v;
  // The index counts offsets from the start of the plaintext. Adding INICIO_CIFRADO makes them
  // offsets into the whole buffer, so callers can use them on the pack directly. Each name is
  // copied into a string of its own.
  const auto indice =
      recursos::detalle::recorre_archivo(descifrado.data() + f::INICIO_CIFRADO, largo);
  for (const auto& [nombre, inicio, tam] : indice)
    v.push_back({std::string(nombre), static_cast<std::size_t>(inicio) + f::INICIO_CIFRADO,
                 static_cast<std::size_t>(tam)});
  return v;
}

std::vector<std::string> extrae(const fs::path& paquete, const fs::path& carpeta,
                                const std::string& prefijo) {
  bytes p = lee_archivo(paquete);
  const std::size_t largo = descifra(p);
  std::vector<std::string> nombres;
  for (const entrada& e : entradas(p, largo)) {
    if (e.nombre.compare(0, prefijo.size(), prefijo) != 0) continue;
    const std::string nombre = e.nombre.substr(prefijo.size());
    // What is left of the name may still hold folders, so the parent is made for each file.
    fs::create_directories((carpeta / nombre).parent_path());
    std::ofstream o(carpeta / nombre, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(p.data() + e.inicio),
            static_cast<std::streamsize>(e.tam));
    // A file that could not be opened also leaves the stream failed, so this one check covers
    // opening and writing.
    if (!o) throw std::runtime_error("No se pudo escribir " + (carpeta / nombre).string());
    nombres.push_back(nombre);
  }
  return nombres;
}

// Anything already at this path is wiped, such as what an earlier process with the same number
// left. Two live objects in one process therefore need different names, or the second would empty
// the folder of the first.
carpeta_temporal::carpeta_temporal(const std::string& nombre)
    : ruta_(fs::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()))) {
  fs::remove_all(ruta_);
  fs::create_directories(ruta_);
}

carpeta_temporal::~carpeta_temporal() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(ruta_, ec);
}

std::vector<imagen> imagenes_del_primer_cuadro() {
  // The epilogue sheet is put in by name; the loop adds what the catalogue marks. One entry marked
  // al_usarse is enough to leave its files out, even if another entry shares them.
  std::set<std::string> diferidas{mensajes::HOJA_EPILOGO}, mascaras;
  for (const texturas::entrada_textura& e : texturas::CATALOGO)
    for (const texturas::pieza& p : texturas::piezas(e)) {
      if (e.al_usarse) diferidas.insert(p.archivo);
      if (e.solo_mascara) mascaras.insert(p.archivo);
    }
  bytes p = lee_archivo(VROKZEM_PAQUETE);
  const std::size_t largo = descifra(p);
  const std::string prefijo = "texturas/";
  std::vector<imagen> v;
  for (const entrada& e : entradas(p, largo)) {
    if (e.nombre.compare(0, prefijo.size(), prefijo) != 0) continue;
    // The catalogue's file names carry no folder, so the prefix comes off before looking them up.
    const std::string archivo = e.nombre.substr(prefijo.size());
    if (diferidas.count(archivo)) continue;
    v.push_back({archivo, mascaras.count(archivo) > 0});
  }
  return v;
}

namespace {
const char* const LISTA = "lista.txt";
}  // namespace

// extrae writes every picture, but the list names only those of the first frame, one per line: "d"
// and the path to decode only, "t" and the path for the others. The stream is closed when the
// constructor ends, before the minimal program can be started.
juego_y_minimo::juego_y_minimo(const std::string& nombre)
    : texturas_(nombre + "_texturas"), datos_(nombre + "_datos") {
  extrae(VROKZEM_PAQUETE, texturas_.ruta(), "texturas/");
  std::ofstream lista(texturas_.ruta() / LISTA);
  for (const imagen& i : imagenes_del_primer_cuadro())
    lista << (i.solo_decodificada ? "d " : "t ") << (texturas_.ruta() / i.archivo).string() << "\n";
  if (!lista) throw std::runtime_error("No se pudo escribir la lista de imágenes");
}

std::vector<std::string> juego_y_minimo::juego() const {
  return {VROKZEM_JUEGO};
}

// The arguments are the list and then the background, which extrae must have found in the pack as
// texturas/fondo.png. Both lie in the temporary folder, so this object must outlive the runs.
std::vector<std::string> juego_y_minimo::minimo() const {
  return {VROKZEM_MINIMO, (texturas_.ruta() / LISTA).string(),
          (texturas_.ruta() / "fondo.png").string()};
}

// Passed to lanza, this replaces any APPDATA of ours in the child.
std::vector<std::string> juego_y_minimo::entorno() const {
  return {"APPDATA=" + datos_.ruta().string()};
}

}  // namespace banco
