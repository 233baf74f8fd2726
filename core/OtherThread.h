#pragma once
// Runs Work on another thread while the caller goes on (or here and now when no thread can be
// started: callers split work into independent parts, so only the time differs); Wait joins it
// and passes on what it threw.
#include <exception>
#include <system_error>
#include <thread>

class TOtherThread {
 public:
  template <class TWork>
  explicit TOtherThread(TWork Work) {
    auto Run = [this, Work]() mutable {
      try {
        Work();
      } catch (...) {
        Error = std::current_exception();
      }
    };
    try {
      Thread = std::thread(Run);
    } catch (const std::system_error&) {
      Run();
    }
  }
  TOtherThread(const TOtherThread&) = delete;
  TOtherThread& operator=(const TOtherThread&) = delete;
  ~TOtherThread() {
    if (Thread.joinable()) Thread.join();
  }
  void Wait() {
    if (Thread.joinable()) Thread.join();
    if (Error) std::rethrow_exception(Error);
  }

 private:
  std::exception_ptr Error;
  std::thread Thread;
};
