#pragma once
// Work done beside the caller, on a thread of its own. Where the system gives
// no thread (a container's limit, memory short) it is done when its result is
// taken, on the taker's thread: the game then does on one thread what it
// would have done on two. Either way toma() gives its result, or throws what
// it threw, and the object waits for its thread when it goes: nothing the
// work uses may go before it.
#include <chrono>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

template <class T>
class aparte {
 public:
  aparte() = default;
  template <class F>
  explicit aparte(F&& trabajo)
      : tarea_(std::make_shared<std::packaged_task<T()>>(std::forward<F>(trabajo))),
        futuro_(tarea_->get_future()) {
    try {
      hilo_ = std::thread([tarea = tarea_] { (*tarea)(); });
      tarea_.reset();
    } catch (const std::system_error&) {
      // Left for toma().
    }
  }
  aparte(aparte&& otro) noexcept = default;
  aparte& operator=(aparte&& otro) noexcept {
    espero_al_hilo();
    tarea_ = std::move(otro.tarea_);
    futuro_ = std::move(otro.futuro_);
    hilo_ = std::move(otro.hilo_);
    return *this;
  }
  aparte(const aparte&) = delete;
  aparte& operator=(const aparte&) = delete;
  ~aparte() { espero_al_hilo(); }

  // Whether there is work whose result has not been taken.
  bool pendiente() const { return futuro_.valid(); }
  // Whether the work got a thread of its own.
  bool en_su_hilo() const { return hilo_.joinable(); }
  // Whether its result is there to be taken without waiting.
  bool listo() const {
    return futuro_.valid() && tarea_ == nullptr &&
           futuro_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // Lets the work go on its own, never waited for nor done: for a caller that
  // ends the process without its result, which a library may keep for ever.
  void suelto() {
    tarea_.reset();
    if (hilo_.joinable()) hilo_.detach();
    futuro_ = {};
  }
  // The result, once the work is done (here, if it had no thread); what it
  // threw is thrown here.
  T toma() {
    if (tarea_ != nullptr) std::exchange(tarea_, nullptr)->operator()();
    espero_al_hilo();
    return futuro_.get();
  }

 private:
  void espero_al_hilo() {
    if (hilo_.joinable()) hilo_.join();
  }

  std::shared_ptr<std::packaged_task<T()>> tarea_;  // work with no thread, until taken
  std::future<T> futuro_;
  std::thread hilo_;
};
