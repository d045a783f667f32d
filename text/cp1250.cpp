/*
 * Converts between UTF-8 and Windows-1250 through one iconv routine whose handling of bad input
 * depends on the direction. Encoding with cp1250 throws std::invalid_argument at the first
 * character the code page lacks. Decoding with utf8 writes U+FFFD for each byte that has no
 * character and carries on.
 */
#include "text/cp1250.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace text {
namespace {

// Converts with iconv. Decoding replaces a byte without a character; encoding refuses one.
std::string convert(std::string_view in, const char* to, const char* from, bool replaceInvalid) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert to Windows-1250");
    std::string out;
    // The buffer is sized once, at four bytes per input byte plus four, and is never grown during
    // the conversion.
    out.resize(in.size() * 4 + 4);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        // A result other than -1 means all the input was converted.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
        // Skipping one input byte and writing the three bytes of U+FFFD lets decoding resume right
        // after the bad byte.
        if (errno == EILSEQ && replaceInvalid) {
            // only decoding replaces: a byte without a character becomes U+FFFD
            ++inPtr;
            --inLeft;
            static constexpr char kReplacement[] = "\xEF\xBF\xBD";
            for (char c : std::string_view(kReplacement)) {
                *outPtr++ = c;
                --outLeft;
            }
            continue;
        }
        // Any other error, or an invalid sequence while encoding, closes the handle before
        // throwing.
        iconv_close(cd);
        throw std::invalid_argument("text has a character outside Windows-1250");
    }
    iconv_close(cd);
    // Cuts the buffer down to the bytes actually written.
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string cp1250(std::string_view utf8Text) {
    return convert(utf8Text, "WINDOWS-1250", "UTF-8", false);
}

std::string utf8(std::string_view cp1250Bytes) {
    return convert(cp1250Bytes, "UTF-8", "WINDOWS-1250", true);
}

}  // namespace text
