#pragma once
#include <stdexcept>
#include <string>

namespace vuvgen {

// A solve of the generator that did not converge; the message names the state.
class SolveError : public std::runtime_error {
  public:
    explicit SolveError(const std::string &what) : std::runtime_error(what) {}
};

} // namespace vuvgen
