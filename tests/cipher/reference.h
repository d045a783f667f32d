// Shared by the cipher tests: OpenSSL's AES as the independent reference, and a fixture that
// runs a test once on each path of the block transform.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cipher/rijndael.h"
#include "test_data.h"

namespace cipher::test {

// One OpenSSL pass over whole blocks without padding; AES-128/192/256 after the key length,
// ECB for an empty iv, CBC otherwise.
Bytes openSslAes(const Bytes& key, const Bytes& iv, const Bytes& data, bool encrypt);

// Every context set up during the test takes the parameter's path; the instance for the AES
// instructions is skipped on a processor without them.
class PathTest : public ::testing::TestWithParam<RijndaelPath> {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    RijndaelPath previous_ = rijndaelPath();
};

std::string pathName(const ::testing::TestParamInfo<RijndaelPath>& info);

}  // namespace cipher::test

namespace cipher {
// Names the path in test messages.
void PrintTo(RijndaelPath path, std::ostream* out);
}  // namespace cipher

#define INSTANTIATE_FOR_BOTH_PATHS(fixture)                                                         \
    INSTANTIATE_TEST_SUITE_P(                                                                       \
        Paths, fixture,                                                                             \
        ::testing::Values(::cipher::RijndaelPath::tables, ::cipher::RijndaelPath::aesInstructions), \
        ::cipher::test::pathName)
