#pragma once
// A decision a floor leaves to a floor above it, which sets it at start: the
// engine asks how the view is lit, the interface asks what a button does.
// Asked before anyone set it, it says so on the error output (once for each
// hook, naming it) and answers as if nothing had been done: a default value.
// Every hook alive is listed, so a test can clear them all and see the game
// set each one up again.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class enganche_base {
 public:
  enganche_base(enganche_base const&) = delete;
  enganche_base& operator=(enganche_base const&) = delete;
  const char* nombre() const { return nombre_; }
  virtual bool puesto() const = 0;
  virtual void quita() = 0;

 protected:
  explicit enganche_base(const char* nombre);
  virtual ~enganche_base();
  // Says that the hook was asked before it was set; once per hook.
  void sin_poner() const;

 private:
  const char* nombre_;
};

// Every hook alive, in the order they were made.
std::vector<enganche_base*> const& enganches();

template <class>
class enganche;

template <class R, class... A>
class enganche<R(A...)> final : public enganche_base {
 public:
  explicit enganche(const char* nombre) : enganche_base(nombre) {}
  ~enganche() override = default;

  template <class F>
  enganche& operator=(F&& f) {
    f_ = std::forward<F>(f);
    return *this;
  }
  bool puesto() const override { return static_cast<bool>(f_); }
  void quita() override { f_ = nullptr; }
  explicit operator bool() const { return puesto(); }
  // What it is set to, so that a test can put it back.
  std::function<R(A...)> const& funcion() const { return f_; }

  R operator()(A... a) const {
    if (!f_) {
      sin_poner();
      if constexpr (!std::is_void_v<R>)
        return R{};
      else
        return;
    }
    return f_(std::forward<A>(a)...);
  }

 private:
  std::function<R(A...)> f_;
};
