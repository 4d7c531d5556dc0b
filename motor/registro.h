#pragma once
// The registry of one family of world objects: each object by its id, owned
// by the registry. Built once by the family's creo() and kept for the whole
// run, its objects are destroyed at exit with it, like every other file-scope
// object. Building the family again (a test does) destroys the former ones.
#include <initializer_list>
#include <map>
#include <type_traits>
#include <vector>

#include "motor/escena.h"

// Puts a new object into a global that owns a single one (a piece a family
// builds once); the one there before leaves the scene and is destroyed.
template <class T, class U>
void reemplazo(T*& sitio, U* nuevo) {
  if (sitio != nullptr && sitio != nuevo) {
    if constexpr (std::is_base_of_v<dibujable, T>) ESCENA.elimina(sitio);
    delete sitio;
  }
  sitio = nuevo;
}

// The pieces a family builds that only the scene holds (no id to keep them
// by): owned here, destroyed at exit or, out of the scene first, when the
// family is built again.
template <class T>
class piezas_de {
 public:
  piezas_de() = default;
  piezas_de(const piezas_de&) = delete;
  piezas_de& operator=(const piezas_de&) = delete;
  ~piezas_de() {
    for (T* p : piezas_) delete p;
  }
  T* pon(T* p) {
    piezas_.push_back(p);
    return p;
  }
  void vacio() {
    for (T* p : piezas_) reemplazo(p, static_cast<T*>(nullptr));
    piezas_.clear();
  }

 private:
  std::vector<T*> piezas_;
};

template <class K, class T>
class registro_de : public std::map<K, T*> {
 public:
  registro_de() = default;
  registro_de(const registro_de&) = delete;
  registro_de& operator=(const registro_de&) = delete;
  // At exit: the scene may be gone already, so only the objects are destroyed.
  ~registro_de() {
    for (auto& entrada : *this) delete entrada.second;
  }

  // Replaces the contents as they are, destroying nothing: a test that takes
  // the family's objects away for a while, or lends it objects of its own,
  // puts the registry back this way.
  registro_de& operator=(const std::map<K, T*>& otro) {
    std::map<K, T*>::operator=(otro);
    return *this;
  }
  registro_de& operator=(std::initializer_list<typename std::map<K, T*>::value_type> l) {
    std::map<K, T*>::operator=(l);
    return *this;
  }

  // Puts an object under an id; the one there before leaves the scene and is
  // destroyed.
  void pon(K id, T* nuevo) {
    T*& sitio = (*this)[id];
    if (sitio != nuevo) destruye(sitio);
    sitio = nuevo;
  }

  // Destroys every object, each out of the scene first, and empties the registry.
  void vacio() {
    for (auto& entrada : *this) destruye(entrada.second);
    this->clear();
  }

 private:
  static void destruye(T* p) {
    if (p == nullptr) return;
    if constexpr (std::is_base_of_v<dibujable, T>) ESCENA.elimina(p);
    delete p;
  }
};
