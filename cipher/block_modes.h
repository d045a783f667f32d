// The block chaining routines under the cipher component: electronic codebook (the one
// the saved form uses) and cipher-block chaining, each over byte streams, over text with
// Base64 outside, and over files. The last block always carries the count of plain bytes
// it holds in its byte 15, so the plain length needs no other record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "cipher/byte_stream.h"

namespace cipher {

using KeyBytes = std::span<const std::uint8_t>;

void ecbStream(ByteReader& input, ByteWriter& output, KeyBytes key, bool encrypt);
void cbcStream(ByteReader& input, ByteWriter& output, KeyBytes key, bool encrypt);

// Enciphering returns Base64 text; deciphering takes Base64 text and returns the plain bytes.
std::string ecbText(std::string_view text, KeyBytes key, bool encrypt);
std::string cbcText(std::string_view text, KeyBytes key, bool encrypt);

// The output file is created or truncated; it may not be the input file itself.
void ecbFile(const std::filesystem::path& input, const std::filesystem::path& output, KeyBytes key,
             bool encrypt);
void cbcFile(const std::filesystem::path& input, const std::filesystem::path& output, KeyBytes key,
             bool encrypt);

// Fills bytes from the operating system's cryptographic random source; throws
// std::system_error if it is unavailable.
void randomBytes(std::span<std::uint8_t> bytes);

}  // namespace cipher
