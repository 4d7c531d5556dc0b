// Preloaded (LD_PRELOAD) into the game, it refuses every allocation from the
// Nth on (VROKZEM_MEMORIA_HASTA=N, counted over all threads), as a machine
// out of memory would: malloc, calloc and realloc give nothing back, with
// ENOMEM. What came before is left alone, and so is freeing.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace {

long long hasta() {
  static const long long n = [] {
    const char* v = std::getenv("VROKZEM_MEMORIA_HASTA");
    const long long x = v != nullptr ? std::atoll(v) : 0;
    return x > 0 ? x : -1;
  }();
  return n;
}

bool se_niega() {
  static long long pedidas = 0;
  const long long n = __atomic_fetch_add(&pedidas, 1, __ATOMIC_RELAXED);
  return hasta() > 0 && n >= hasta();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void* malloc(std::size_t tam) {
  if (se_niega()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(tam);
}

extern "C" __attribute__((visibility("default"))) void* calloc(std::size_t n, std::size_t tam) {
  if (se_niega()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_calloc(n, tam);
}

extern "C" __attribute__((visibility("default"))) void* realloc(void* p, std::size_t tam) {
  if (tam != 0 && se_niega()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(p, tam);
}
