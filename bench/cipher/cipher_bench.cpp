// Throughput of the block transform beside OpenSSL's AES on the same 16 KiB buffers, and
// the cost of the text operations and the key derivation the save and load commands use.
// OpenSSL picks its fastest code path; to compare with its portable table-driven one, run
// with AES-NI and SSSE3 masked: OPENSSL_ia32cap="~0x200000200000000" ./cipher_bench
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

void rijndaelBuffer(benchmark::State& state, bool encrypt) {
    const auto key = randomBytes(static_cast<std::size_t>(state.range(0)), 1);
    auto buffer = randomBytes(kBuffer, 2);
    const cipher::RijndaelContext ctx = cipher::rijndaelSetup(key, encrypt);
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
BENCHMARK(BM_RijndaelEncipher)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_RijndaelDecipher)->Arg(16)->Arg(24)->Arg(32);

struct EvpDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

void openSslBuffer(benchmark::State& state, bool encrypt) {
    const auto key = randomBytes(16, 1);
    auto buffer = randomBytes(kBuffer, 2);
    std::vector<std::uint8_t> out(kBuffer);
    std::unique_ptr<EVP_CIPHER_CTX, EvpDeleter> ctx(EVP_CIPHER_CTX_new());
    EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0);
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

void BM_OpenSslAes128EcbEncipher(benchmark::State& state) {
    openSslBuffer(state, true);
}
void BM_OpenSslAes128EcbDecipher(benchmark::State& state) {
    openSslBuffer(state, false);
}
BENCHMARK(BM_OpenSslAes128EcbEncipher);
BENCHMARK(BM_OpenSslAes128EcbDecipher);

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
