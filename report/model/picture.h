// A picture as report objects keep it: the graphic's class name and its encoded data.
// JPEG data is decoded with libjpeg for its size and, on request, its pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/persistent.h"

namespace report {

// Decoded pixels, three bytes (R, G, B) per pixel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Decodes JPEG data; throws ReportError for data libjpeg rejects.
Image decodeJpeg(std::string_view data);
// Only the header: width and height. Throws ReportError like decodeJpeg.
std::pair<int, int> jpegSize(std::string_view data);

class Picture : public Persistent {
  public:
    static constexpr const char* jpegClassName = "TJPEGImage";

    bool empty() const { return !data_ || data_->empty(); }
    const std::string& graphicClass() const { return graphicClass_; }
    // The encoded image (a whole JPEG file).
    const std::string& data() const;
    // The encoded image is never changed in place, so copies of a picture share it.
    const std::shared_ptr<const std::string>& sharedData() const { return data_; }
    // Uses same in place of the own data when both hold the same bytes (the picture does
    // not change, so nothing is notified); other data is ignored.
    void shareIdenticalData(const std::shared_ptr<const std::string>& same);
    int width() const { return width_; }
    int height() const { return height_; }

    // Takes JPEG data; the size is read at once, so bad data throws and leaves the
    // picture as it was.
    void loadJpeg(std::string_view jpegData);
    void clear();
    Image pixels() const;  // decodes the JPEG data

    // Runs after every change (the owning view re-applies its AutoSize).
    std::function<void()> onChange;

    Picture& operator=(const Picture& other);  // copies the graphic, not onChange
    Picture() = default;
    Picture(const Picture& other) { *this = other; }

    const PropertyList& properties() const override;
    std::string className() const override { return "Picture"; }
    // Stored data: the class name as a length-prefixed 8-bit string, the data length as
    // an unsigned 32-bit little-endian integer, then the data.
    bool hasPropData() const override { return !empty(); }
    std::string propData() const override;
    void setPropData(std::string_view bytes) override;
    // Shares the other picture's JPEG data, whose size is already known.
    void copyPropDataFrom(const Persistent& source) override;
    // The digits of the stored data are kept with the data and shared by its copies; data
    // read from digits written before shares that data instead of decoding it again.
    void appendPropDataHex(std::string& out) const override;
    void setPropDataHex(std::string_view hex) override;
    bool samePropData(const Persistent& other) const override;

  private:
    std::string graphicClass_;
    std::shared_ptr<const std::string> data_;
    // The stored data's hexadecimal digits, filled when first written; empty until then.
    // Shared by all pictures that share data_.
    std::shared_ptr<std::string> hex_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace report
