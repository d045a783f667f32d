// Throughput of the block transform beside OpenSSL's AES on the same 16 KiB buffers in ECB,
// and the cost of the text operations and the key derivation the save and load commands use.
// Our two paths are measured in every run (the second argument: 0 the tables, 1 the AES
// instructions). OpenSSL picks its fastest code, the AES instructions where present, which is
// the yardstick of our instruction path. To compare the table path with OpenSSL's portable
// table-driven code, run with its AES-NI, SSSE3 (vector permutation) and PCLMULQDQ use masked:
//   OPENSSL_ia32cap="~0x200020200000000" ./cipher_bench
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cipher/block_modes.h"
#include "cipher/passphrase_key.h"
#include "cipher/rijndael.h"
#include "cipher/rijndael_cipher.h"

namespace {

constexpr std::size_t kBuffer = 16 * 1024;

std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Sets up a context on the path of argument 1; false (the benchmark skipped) where the
// processor lacks the instructions.
bool setUp(benchmark::State& state, bool encrypt, cipher::RijndaelContext& ctx) {
    const auto path =
        state.range(1) == 0 ? cipher::RijndaelPath::tables : cipher::RijndaelPath::aesInstructions;
    state.SetLabel(state.range(1) == 0 ? "tables" : "AES instructions");
    if (path == cipher::RijndaelPath::aesInstructions && !cipher::aesInstructionsAvailable()) {
        state.SkipWithError("the processor has no AES instructions");
        return false;
    }
    ctx = cipher::rijndaelSetup(randomBytes(static_cast<std::size_t>(state.range(0)), 1), encrypt, path);
    return true;
}

// The whole buffer at once, as the ECB mode passes its runs of blocks.
void rijndaelBuffer(benchmark::State& state, bool encrypt) {
    cipher::RijndaelContext ctx;
    if (!setUp(state, encrypt, ctx)) return;
    auto buffer = randomBytes(kBuffer, 2);
    for (auto _ : state) {
        cipher::rijndaelBlocks(ctx, buffer.data(), kBuffer / 16);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBuffer));
}

// One block after another, as the chained mode enciphers.
void rijndaelSingleBlocks(benchmark::State& state, bool encrypt) {
    cipher::RijndaelContext ctx;
    if (!setUp(state, encrypt, ctx)) return;
    auto buffer = randomBytes(kBuffer, 2);
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < buffer.size(); offset += 16)
            cipher::rijndaelBlock(ctx, buffer.data() + offset);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBuffer));
}

void BM_RijndaelEncipher(benchmark::State& state) {
    rijndaelBuffer(state, true);
}
void BM_RijndaelDecipher(benchmark::State& state) {
    rijndaelBuffer(state, false);
}
void BM_RijndaelEncipherBlockByBlock(benchmark::State& state) {
    rijndaelSingleBlocks(state, true);
}
BENCHMARK(BM_RijndaelEncipher)->ArgsProduct({{16, 24, 32}, {0, 1}});
BENCHMARK(BM_RijndaelDecipher)->ArgsProduct({{16, 24, 32}, {0, 1}});
BENCHMARK(BM_RijndaelEncipherBlockByBlock)->ArgsProduct({{16}, {0, 1}});

// The ECB stream routine over memory: the transform plus the mode's reading and writing.
void BM_EcbStreamEncipher(benchmark::State& state) {
    const cipher::RijndaelPath previous = cipher::rijndaelPath();
    const bool chosen = cipher::setRijndaelPath(state.range(1) == 0 ? cipher::RijndaelPath::tables
                                                                    : cipher::RijndaelPath::aesInstructions);
    state.SetLabel(state.range(1) == 0 ? "tables" : "AES instructions");
    if (!chosen) {
        state.SkipWithError("the processor has no AES instructions");
        return;
    }
    const auto key = randomBytes(static_cast<std::size_t>(state.range(0)), 1);
    const auto plain = randomBytes(kBuffer, 2);
    const std::string_view plainView(reinterpret_cast<const char*>(plain.data()), plain.size());
    std::string out;
    out.reserve(kBuffer + 16);
    for (auto _ : state) {
        out.clear();
        cipher::MemoryReader reader(plainView);
        cipher::MemoryWriter writer(out);
        cipher::ecbStream(reader, writer, key, true);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBuffer));
    cipher::setRijndaelPath(previous);
}
BENCHMARK(BM_EcbStreamEncipher)->ArgsProduct({{16}, {0, 1}});

struct EvpDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

void openSslBuffer(benchmark::State& state, bool encrypt) {
    const auto key = randomBytes(static_cast<std::size_t>(state.range(0)), 1);
    const EVP_CIPHER* type = key.size() == 16   ? EVP_aes_128_ecb()
                             : key.size() == 24 ? EVP_aes_192_ecb()
                                                : EVP_aes_256_ecb();
    auto buffer = randomBytes(kBuffer, 2);
    std::vector<std::uint8_t> out(kBuffer);
    std::unique_ptr<EVP_CIPHER_CTX, EvpDeleter> ctx(EVP_CIPHER_CTX_new());
    EVP_CipherInit_ex(ctx.get(), type, nullptr, key.data(), nullptr, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    for (auto _ : state) {
        int n = 0;
        if (EVP_CipherUpdate(ctx.get(), out.data(), &n, buffer.data(), static_cast<int>(kBuffer)) != 1) {
            state.SkipWithError("OpenSSL failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBuffer));
}

void BM_OpenSslEcbEncipher(benchmark::State& state) {
    openSslBuffer(state, true);
}
void BM_OpenSslEcbDecipher(benchmark::State& state) {
    openSslBuffer(state, false);
}
BENCHMARK(BM_OpenSslEcbEncipher)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_OpenSslEcbDecipher)->Arg(16)->Arg(24)->Arg(32);

// A record of the size the save command enciphers: 1 KiB of form lines.
std::string record() {
    std::string text = "sportl\xf6v\xf5\r\n";
    while (text.size() < 1024)
        text +=
            "Edit3_Kov\xe1"
            "cs J\xe1nos\r\n";
    text.resize(1024);
    return text;
}

void BM_EncipherText1KiB(benchmark::State& state) {
    cipher::RijndaelCipher component;
    component.setKeySize(cipher::ks128);
    component.keyFromPassphrase("titok");
    const std::string plain = record();
    for (auto _ : state) benchmark::DoNotOptimize(component.encipherText(plain));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_EncipherText1KiB);

void BM_DecipherText1KiB(benchmark::State& state) {
    cipher::RijndaelCipher component;
    component.setKeySize(cipher::ks128);
    component.keyFromPassphrase("titok");
    const std::string text = component.encipherText(record());
    for (auto _ : state) benchmark::DoNotOptimize(component.decipherText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 1024));
}
BENCHMARK(BM_DecipherText1KiB);

void BM_PassphraseKey(benchmark::State& state) {
    const std::string passphrase(static_cast<std::size_t>(state.range(0)), 'j');
    std::array<std::uint8_t, 16> key;
    for (auto _ : state) {
        cipher::passphraseKey(passphrase, key);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_PassphraseKey)->Arg(8)->Arg(255);

}  // namespace

BENCHMARK_MAIN();
