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
// Blocks go through the transform in runs of this many, so that the AES instructions can
// work on several at once.
constexpr std::size_t kRunBlocks = 256;
constexpr std::size_t kRunBytes = kRunBlocks * kBlock;

// Buffers hold plain text on the way through: wiped on every way out.
struct Buffers {
    std::array<std::uint8_t, kRunBytes> run;
    // The cipher text of a deciphered run, which the chained mode needs after the transform.
    std::array<std::uint8_t, kRunBytes> cipherText;
    Block chain{};
    ~Buffers() { secureWipe(this, sizeof *this); }
};

void xorInto(std::uint8_t* target, const std::uint8_t* value) {
    for (std::size_t i = 0; i < kBlock; ++i) target[i] ^= value[i];
}

// Byte 15 of the final block counts its plain bytes (0..15). A larger count comes only from
// a wrong key or a damaged file; it yields no more than the block itself, and no error, so
// the caller's check of the first line tells the clerk the passphrase is wrong.
void writeFinal(ByteWriter& output, const std::uint8_t* block) {
    output.write(block, std::min<std::size_t>(block[15], kBlock));
}

void encipherBlocks(ByteReader& input, ByteWriter& output, const RijndaelContext& ctx, Buffers& b,
                    bool chained) {
    for (;;) {
        const std::size_t n = input.read(b.run.data(), kRunBytes);
        std::size_t blocks = kRunBlocks;
        if (n < kRunBytes) {
            // The end of the input: the final block is padded and carries its byte count.
            blocks = n / kBlock + 1;
            std::fill(b.run.begin() + static_cast<std::ptrdiff_t>(n),
                      b.run.begin() + static_cast<std::ptrdiff_t>(blocks * kBlock), std::uint8_t{0});
            b.run[blocks * kBlock - 1] = static_cast<std::uint8_t>(n % kBlock);
        }
        if (chained) {
            for (std::size_t i = 0; i < blocks; ++i) {
                std::uint8_t* block = b.run.data() + i * kBlock;
                xorInto(block, b.chain.data());
                rijndaelBlock(ctx, block);
                std::copy_n(block, kBlock, b.chain.begin());
            }
        } else {
            rijndaelBlocks(ctx, b.run.data(), blocks);
        }
        output.write(b.run.data(), blocks * kBlock);
        if (n < kRunBytes) return;
    }
}

// The last whole block of the input is the final one; the 1 to 15 bytes of an incomplete
// block after it are ignored. The last block of a full run therefore waits for the next run.
void decipherBlocks(ByteReader& input, ByteWriter& output, const RijndaelContext& ctx, Buffers& b,
                    bool chained) {
    std::size_t held = 0;
    for (;;) {
        const std::size_t n = held + input.read(b.run.data() + held, kRunBytes - held);
        if (n < kBlock) throw ECipherError(kInvalidFileFormat);
        const bool end = n < kRunBytes;
        const std::size_t blocks = end ? n / kBlock : kRunBlocks - 1;
        if (chained) std::copy_n(b.run.begin(), blocks * kBlock, b.cipherText.begin());
        rijndaelBlocks(ctx, b.run.data(), blocks);
        if (chained) {
            xorInto(b.run.data(), b.chain.data());
            for (std::size_t i = 1; i < blocks; ++i)
                xorInto(b.run.data() + i * kBlock, b.cipherText.data() + (i - 1) * kBlock);
            std::copy_n(b.cipherText.begin() + static_cast<std::ptrdiff_t>((blocks - 1) * kBlock), kBlock,
                        b.chain.begin());
        }
        if (end) {
            output.write(b.run.data(), (blocks - 1) * kBlock);
            writeFinal(output, b.run.data() + (blocks - 1) * kBlock);
            return;
        }
        output.write(b.run.data(), blocks * kBlock);
        std::copy_n(b.run.begin() + static_cast<std::ptrdiff_t>(blocks * kBlock), kBlock, b.run.begin());
        held = kBlock;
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
    Buffers b;
    if (encrypt)
        encipherBlocks(input, output, ctx, b, false);
    else
        decipherBlocks(input, output, ctx, b, false);
}

void cbcStream(ByteReader& input, ByteWriter& output, KeyBytes key, bool encrypt) {
    const RijndaelContext ctx = rijndaelSetup(key, encrypt);
    Buffers b;
    if (encrypt) {
        // The first block only seeds the chain; unpredictable bytes keep equal texts apart.
        randomBytes(b.chain);
        rijndaelBlock(ctx, b.chain.data());
        output.write(b.chain.data(), kBlock);
        encipherBlocks(input, output, ctx, b, true);
    } else {
        if (input.read(b.chain.data(), kBlock) < kBlock) throw ECipherError(kInvalidFileFormat);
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
