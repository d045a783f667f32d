#include "cipher/block_modes.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "cipher/base64.h"
#include "cipher/cipher_error.h"
#include "cipher/rijndael.h"

namespace cipher {

namespace {

constexpr std::size_t kBlock = 16;
using Block = std::array<std::uint8_t, kBlock>;

// Block buffers hold plain text on the way through: wiped on every way out.
struct Blocks {
    Block a{}, b{}, chain{};
    ~Blocks() { secureWipe(this, sizeof *this); }
};

void xorInto(Block& target, const Block& value) {
    for (std::size_t i = 0; i < kBlock; ++i) target[i] ^= value[i];
}

void readBlockOrFail(ByteReader& input, Block& block) {
    if (input.read(block.data(), kBlock) < kBlock) throw ECipherError(kInvalidFileFormat);
}

// Byte 15 of the final block counts its plain bytes (0..15). A larger count comes only from
// a wrong key or a damaged file; it yields no more than the block itself, and no error, so
// the caller's check of the first line tells the clerk the passphrase is wrong.
void writeFinal(ByteWriter& output, const Block& block) {
    output.write(block.data(), std::min<std::size_t>(block[15], kBlock));
}

void encipherBlocks(ByteReader& input, ByteWriter& output, const RijndaelContext& ctx, Blocks& b,
                    bool chained) {
    for (;;) {
        const std::size_t n = input.read(b.a.data(), kBlock);
        if (n < kBlock) {
            std::fill(b.a.begin() + static_cast<std::ptrdiff_t>(n), b.a.end(), std::uint8_t{0});
            b.a[15] = static_cast<std::uint8_t>(n);
        }
        if (chained) xorInto(b.a, b.chain);
        rijndaelBlock(ctx, b.a.data());
        output.write(b.a.data(), kBlock);
        if (n < kBlock) return;
        if (chained) b.chain = b.a;
    }
}

// Reads one block ahead, so that the final block is known when it arrives; the 1 to 15
// bytes of an incomplete block after it are ignored.
void decipherBlocks(ByteReader& input, ByteWriter& output, const RijndaelContext& ctx, Blocks& b,
                    bool chained) {
    readBlockOrFail(input, b.a);
    for (;;) {
        const bool final = input.read(b.b.data(), kBlock) < kBlock;
        const Block cipherText = b.a;
        rijndaelBlock(ctx, b.a.data());
        if (chained) {
            xorInto(b.a, b.chain);
            b.chain = cipherText;
        }
        if (final) {
            writeFinal(output, b.a);
            return;
        }
        output.write(b.a.data(), kBlock);
        b.a = b.b;
    }
}

template <typename StreamRoutine>
std::string textRoutine(std::string_view text, KeyBytes key, bool encrypt, StreamRoutine routine) {
    std::string result;
    if (encrypt) {
        std::string binary;
        binary.reserve(text.size() + 2 * kBlock);
        MemoryReader plain(text);
        MemoryWriter binaryOut(binary);
        routine(plain, binaryOut, key, true);
        result = base64Encode(binary);
    } else {
        const std::string binary = base64Decode(text);
        // Reserved up front so that no reallocation leaves plain text behind in freed memory.
        result.reserve(binary.size());
        MemoryReader binaryIn(binary);
        MemoryWriter plain(result);
        routine(binaryIn, plain, key, false);
    }
    return result;
}

template <typename StreamRoutine>
void fileRoutine(const std::filesystem::path& input, const std::filesystem::path& output, KeyBytes key,
                 bool encrypt, StreamRoutine routine) {
    // Truncating the output first would destroy the input if both are the same file.
    std::error_code ec;
    if (std::filesystem::equivalent(input, output, ec))
        throw std::filesystem::filesystem_error("input and output are the same file", input, output,
                                                std::make_error_code(std::errc::invalid_argument));
    std::ifstream in(input, std::ios::binary);
    if (!in)
        throw std::filesystem::filesystem_error("cannot open", input,
                                                std::error_code(errno, std::generic_category()));
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::filesystem::filesystem_error("cannot create", output,
                                                std::error_code(errno, std::generic_category()));
    StreamReader reader(in);
    StreamWriter writer(out);
    routine(reader, writer, key, encrypt);
    out.close();
    if (!out)
        throw std::filesystem::filesystem_error("cannot write", output,
                                                std::error_code(errno, std::generic_category()));
}

}  // namespace

void ecbStream(ByteReader& input, ByteWriter& output, KeyBytes key, bool encrypt) {
    const RijndaelContext ctx = rijndaelSetup(key, encrypt);
    Blocks b;
    if (encrypt)
        encipherBlocks(input, output, ctx, b, false);
    else
        decipherBlocks(input, output, ctx, b, false);
}

void cbcStream(ByteReader& input, ByteWriter& output, KeyBytes key, bool encrypt) {
    const RijndaelContext ctx = rijndaelSetup(key, encrypt);
    Blocks b;
    if (encrypt) {
        // The first block only seeds the chain; unpredictable bytes keep equal texts apart.
        randomBytes(b.chain);
        rijndaelBlock(ctx, b.chain.data());
        output.write(b.chain.data(), kBlock);
        encipherBlocks(input, output, ctx, b, true);
    } else {
        readBlockOrFail(input, b.chain);
        decipherBlocks(input, output, ctx, b, true);
    }
}

std::string ecbText(std::string_view text, KeyBytes key, bool encrypt) {
    return textRoutine(text, key, encrypt, ecbStream);
}

std::string cbcText(std::string_view text, KeyBytes key, bool encrypt) {
    return textRoutine(text, key, encrypt, cbcStream);
}

void ecbFile(const std::filesystem::path& input, const std::filesystem::path& output, KeyBytes key,
             bool encrypt) {
    fileRoutine(input, output, key, encrypt, ecbStream);
}

void cbcFile(const std::filesystem::path& input, const std::filesystem::path& output, KeyBytes key,
             bool encrypt) {
    fileRoutine(input, output, key, encrypt, cbcStream);
}

void randomBytes(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(n);
    }
}

}  // namespace cipher
