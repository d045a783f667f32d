// The exception every report core part raises; its message is the text the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace report {

class ReportError : public std::runtime_error {
  public:
    explicit ReportError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace report
