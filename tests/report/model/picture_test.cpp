// Pictures keep their JPEG data, take their size from it and survive bad data.
#include <gtest/gtest.h>

#include "report/model/picture_view.h"
#include "report/model/report_error.h"
#include "report/model/report_page.h"
#include "report/model/xml_serializer.h"
#include "tests/report/model/make_jpeg.h"
#include "text/ascii.h"

namespace report {
namespace {

TEST(Picture, DecodesSizeAndPixels) {
    Picture picture;
    picture.loadJpeg(testing::makeJpeg(60, 62));
    EXPECT_EQ(picture.width(), 60);
    EXPECT_EQ(picture.height(), 62);
    // Width, height and the graphic class TJPEGImage all come from the loaded JPEG data.
    EXPECT_EQ(picture.graphicClass(), "TJPEGImage");
    Image image = picture.pixels();
    ASSERT_EQ(image.rgb.size(), 60u * 62u * 3u);
    // rgb holds three bytes per pixel, row by row, so index 59 × 3 is the first row's last pixel.
    // The makeJpeg ramp puts about 0 and 250 at the two ends, and the loose bounds allow for JPEG
    // loss.
    EXPECT_LT(image.rgb[0], 20);          // dark at the left
    EXPECT_GT(image.rgb[(59) * 3], 220);  // light at the right
}

TEST(Picture, BadDataThrowsInsteadOfEndingTheProgram) {
    const std::string good = testing::makeJpeg(8, 8);
    const std::string cases[] = {"", "not a jpeg", good.substr(0, 20),
                                 std::string(2, '\xFF') + "\xD8garbage"};
    // Every bad input must throw ReportError rather than end the process, and must leave the
    // picture empty.
    for (const std::string& data : cases) {
        Picture picture;
        EXPECT_THROW(picture.loadJpeg(data), ReportError);
        EXPECT_TRUE(picture.empty());
    }
    // A header that reads but pixel data that is cut short.
    EXPECT_THROW(decodeJpeg(good.substr(0, good.size() / 2)), ReportError);
}

TEST(Picture, StoredDataIsClassNameLengthAndBytes) {
    Picture picture;
    const std::string jpeg = testing::makeJpeg(4, 4);
    picture.loadJpeg(jpeg);
    const std::string data = picture.propData();
    // propData is one length byte, the class name, a four-byte little-endian length, then the JPEG
    // bytes. A 4 × 4 JPEG is short enough that the two low length bytes hold its whole size.
    ASSERT_EQ(data.size(), 1 + 10 + 4 + jpeg.size());
    EXPECT_EQ(data[0], 10);
    EXPECT_EQ(data.substr(1, 10), "TJPEGImage");
    const auto n = static_cast<unsigned char>(data[11]) | static_cast<unsigned char>(data[12]) << 8;
    EXPECT_EQ(n, static_cast<int>(jpeg.size()));
    EXPECT_EQ(data.substr(15), jpeg);

    Picture copy;
    copy.setPropData(data);
    EXPECT_EQ(copy.data(), jpeg);
    // setPropData throws when the stated length runs past the data it is given.
    EXPECT_THROW(copy.setPropData(data.substr(0, 20)), ReportError);  // truncated
}

// Digits written are read back by sharing the data they came from; any other digits, even
// of the same bytes in lower case, are decoded, and writing gives the usual digits again.
TEST(Picture, DigitsWrittenAreReadBackWithoutDecoding) {
    const std::string jpeg = testing::makeJpeg(12, 7);
    PictureView original;
    original.picture().loadJpeg(jpeg);
    const std::string text = XMLSerializer::objToText(original, false);
    const std::string digits = text::toHex(original.picture().propData());
    ASSERT_NE(text.find(digits), std::string::npos);

    PictureView same;
    XMLSerializer().textToObj(text, same);
    // Reading back the hex just written reuses the data it came from instead of decoding a copy,
    // and sets imageReplaced.
    EXPECT_EQ(same.picture().sharedData(), original.picture().sharedData());
    EXPECT_EQ(same.picture().width(), 12);
    EXPECT_EQ(same.picture().height(), 7);
    EXPECT_TRUE(same.imageReplaced);

    std::string lower = digits;
    for (char& c : lower)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c + 32);
    PictureView other;
    XMLSerializer reader;
    reader.textToObj(" Picture.PropData=\"" + lower + "\"", other);
    EXPECT_TRUE(reader.errors().empty());
    // Lower-case digits are decoded into new data with the same bytes and no error, and writing
    // them gives the upper-case text again.
    EXPECT_NE(other.picture().sharedData(), original.picture().sharedData());
    EXPECT_EQ(other.picture().data(), jpeg);
    EXPECT_EQ(XMLSerializer::objToText(other, false), text);

    // A different image is not taken for one written before.
    PictureView changed;
    changed.picture().loadJpeg(testing::makeJpeg(5, 9));
    PictureView read;
    XMLSerializer().textToObj(XMLSerializer::objToText(changed, false), read);
    EXPECT_EQ(read.picture().width(), 5);
    EXPECT_EQ(read.picture().data(), changed.picture().data());
}

TEST(PictureView, AutoSizeTakesTheImageSizeWhateverTheTextSays) {
    const std::string hex = text::toHex([] {
        Picture p;
        p.loadJpeg(testing::makeJpeg(60, 62));
        return p.propData();
    }());
    ReportPage page;
    XMLSerializer serializer;
    // createFromText builds a child of page from one line of attributes; with AutoSize=1, loading
    // the picture resets the size to 60 × 62.
    auto* view = static_cast<PictureView*>(serializer.createFromText(
        "PictureView Left=\"0\" Width=\"10\" Height=\"20\" AutoSize=\"1\" Picture.PropData=\"" + hex + "\"",
        page));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(serializer.errors().empty());
    EXPECT_EQ(view->width(), 60);
    EXPECT_EQ(view->height(), 62);
    EXPECT_TRUE(view->imageReplaced);

    // Without AutoSize the stated size stays.
    auto* fixed = static_cast<PictureView*>(serializer.createFromText(
        "PictureView Width=\"10\" Height=\"20\" Picture.PropData=\"" + hex + "\"", page));
    EXPECT_EQ(fixed->width(), 10);
    EXPECT_EQ(fixed->height(), 20);
}

TEST(PictureView, BadImageIsRecordedAndTheRestIsRead) {
    ReportPage page;
    XMLSerializer serializer;
    auto* view = static_cast<PictureView*>(serializer.createFromText(
        "PictureView Picture.PropData=\"0A544A504547496D61676503000000010203\" Width=\"33\"", page));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(serializer.errors().size(), 1u);
    EXPECT_TRUE(view->picture().empty());
    EXPECT_EQ(view->width(), 33);
}

}  // namespace
}  // namespace report
