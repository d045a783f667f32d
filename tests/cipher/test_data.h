// Reading of the hex vector files under tests/cipher/data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cipher::test {

using Bytes = std::vector<std::uint8_t>;

// "-" stands for an empty byte string.
Bytes fromHex(std::string_view hex);
std::string hexOf(const std::uint8_t* data, std::size_t size);
std::string toString(const Bytes& bytes);

// The whitespace-separated fields of every line that is not empty and not a "#" comment.
std::vector<std::vector<std::string>> readVectorFile(const std::string& name);

}  // namespace cipher::test
