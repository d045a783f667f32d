/*
 * Converts hex text to bytes and back, and splits the vector files under VA_TEST_DATA_DIR into
 * rows of fields that the tests feed to fromHex and compare with hexOf. hexOf always writes
 * lowercase digits, so expected hex in the files must be lowercase to compare equal.
 */
#include "test_data.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cipher::test {

Bytes fromHex(std::string_view hex) {
    if (hex == "-") return {};
    if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex length");
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

std::string hexOf(const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
        // The high nibble comes first, so byte 0x3c gives "3c", the same order in which fromHex
        // reads each pair.
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 15];
    }
    return hex;
}

std::string toString(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::vector<std::string>> readVectorFile(const std::string& name) {
    std::ifstream in(std::string(VA_TEST_DATA_DIR) + "/" + name);
    if (!in) throw std::runtime_error("missing test data " + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;) row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace cipher::test
