// Base64 text of the saved form: the standard alphabet with "=" padding and no line
// breaks. The decoder keeps the lenient rules that existing files were read with.
#pragma once

#include <string>
#include <string_view>

#include "cipher/byte_stream.h"

namespace cipher {

void base64EncodeStream(ByteReader& input, ByteWriter& output);

// Decodes groups of four characters, each group on its own. A character outside '+'..'z'
// throws Error("Invalid Base64 Character"); any other character that is not in the
// alphabet ("=" among them) counts as 0x7F. A "=" in the third or fourth place of a group
// ends that group only. An incomplete last group throws ECipherError("Invalid file format").
void base64DecodeStream(ByteReader& input, ByteWriter& output);

std::string base64Encode(std::string_view bytes);
std::string base64Decode(std::string_view text);

}  // namespace cipher
