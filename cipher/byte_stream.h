// Minimal byte sources and sinks for the cipher routines, so that the same block and
// Base64 code serves memory, standard streams and files without copying through
// string streams.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace cipher {

class ByteReader {
  public:
    virtual ~ByteReader() = default;
    // Reads up to size bytes; fewer only at the end of the input. I/O errors throw.
    virtual std::size_t read(std::uint8_t* data, std::size_t size) = 0;
};

class ByteWriter {
  public:
    virtual ~ByteWriter() = default;
    // Writes all size bytes or throws.
    virtual void write(const std::uint8_t* data, std::size_t size) = 0;
};

class MemoryReader final : public ByteReader {
  public:
    explicit MemoryReader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(std::uint8_t* data, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - position_);
        if (n != 0) std::memcpy(data, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

class MemoryWriter final : public ByteWriter {
  public:
    explicit MemoryWriter(std::string& bytes) : bytes_(bytes) {}
    void write(const std::uint8_t* data, std::size_t size) override {
        bytes_.append(reinterpret_cast<const char*>(data), size);
    }

  private:
    std::string& bytes_;
};

class StreamReader final : public ByteReader {
  public:
    explicit StreamReader(std::istream& stream) : stream_(stream) {}
    std::size_t read(std::uint8_t* data, std::size_t size) override {
        if (!stream_.good()) return checked(0);
        stream_.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(size));
        return checked(static_cast<std::size_t>(stream_.gcount()));
    }

  private:
    std::size_t checked(std::size_t n) const {
        if (stream_.bad()) throw std::ios_base::failure("cannot read the input stream");
        return n;
    }
    std::istream& stream_;
};

class StreamWriter final : public ByteWriter {
  public:
    explicit StreamWriter(std::ostream& stream) : stream_(stream) {}
    void write(const std::uint8_t* data, std::size_t size) override {
        stream_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!stream_) throw std::ios_base::failure("cannot write the output stream");
    }

  private:
    std::ostream& stream_;
};

}  // namespace cipher
