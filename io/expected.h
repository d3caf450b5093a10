#pragma once
// The program's one way of saying that an operation failed: a value, or one line that
// says what went wrong (without the program's name, which the front ends put before
// it). Exceptions stay inside an operation and are caught at the front ends.

#include <string>
#include <utility>
#include <variant>

namespace planetvis {

// What a failed operation gives back: one line, e.g. "cannot write a.png: No such file".
struct Failure {
  std::string message;
};

// A value of T, or the failure E that says why there is none. E is Failure, or a failure
// that says a little more (the command line's, which also tells whether the help is to be
// shown); every E has its one line in `message`.
template <typename T, typename E = Failure>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(E failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // The failure and its line; only for an Expected without a value.
  const E& failure() const { return std::get<1>(state_); }
  const std::string& error() const { return failure().message; }

 private:
  std::variant<T, E> state_;
};

// Success without a value, or a failure.
template <typename E>
class [[nodiscard]] Expected<void, E> {
 public:
  Expected() = default;
  Expected(E failure) : failed_(true), failure_(std::move(failure)) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  const E& failure() const { return failure_; }
  const std::string& error() const { return failure_.message; }

 private:
  bool failed_ = false;
  E failure_;
};

}  // namespace planetvis
