#pragma once
// A decision a floor leaves to a floor above it, which sets it at start: the
// engine asks how the view is lit, the interface asks what a button does.
// Asked before anyone set it, it says so on the error output (once for each
// hook, naming it) and answers as if nothing had been done: a default value.
#include <functional>
#include <type_traits>
#include <utility>

// Says that the hook was asked before it was set; once per name.
void enganche_sin_poner(const char* nombre);

template <class>
class enganche;

template <class R, class... A>
class enganche<R(A...)> {
 public:
  explicit enganche(const char* nombre) : nombre_(nombre) {}
  enganche(enganche const&) = delete;
  enganche& operator=(enganche const&) = delete;

  template <class F>
  enganche& operator=(F&& f) {
    f_ = std::forward<F>(f);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(f_); }
  const char* nombre() const { return nombre_; }

  R operator()(A... a) const {
    if (!f_) {
      enganche_sin_poner(nombre_);
      if constexpr (!std::is_void_v<R>)
        return R{};
      else
        return;
    }
    return f_(std::forward<A>(a)...);
  }

 private:
  const char* nombre_;
  std::function<R(A...)> f_;
};
