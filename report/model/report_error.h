// The exception every report core part raises; its message is the text the user sees,
// in Hungarian and Windows-1250 like every exception text of the program (text::errorText
// in text/qt_text.h shows it).
#pragma once

#include <stdexcept>
#include <string>

namespace report {

class ReportError : public std::runtime_error {
  public:
    explicit ReportError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace report
