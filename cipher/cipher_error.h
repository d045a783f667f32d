// Exceptions of the cipher. Their messages are shown to the clerk as they are, so the
// texts are part of the program's behaviour.
#pragma once

#include <stdexcept>
#include <string>

namespace cipher {

// Base class of the cipher's exceptions; raised as such for a bad Base64 character.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Cipher text that cannot be deciphered because of its size.
class ECipherError : public Error {
  public:
    using Error::Error;
};

inline constexpr const char* kInvalidBase64Character = "Invalid Base64 Character";
inline constexpr const char* kInvalidFileFormat = "Invalid file format";

}  // namespace cipher
