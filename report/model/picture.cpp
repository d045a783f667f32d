#include "report/model/picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "report/model/report_error.h"
#include "text/ascii.h"
#include "text/cp1250.h"

namespace report {
namespace {

// libjpeg's own error handler ends the process; this one unwinds back to the caller
// instead. A C++ exception must not cross the library's C frames, so the handler jumps
// back to the frame that set up the decompressor, which then throws.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {}  // warnings are not shown anywhere

// Decodes the header, and the pixels when pixels is set. Returns false with a message
// on failure. Keeps no C++ object with a destructor alive across the setjmp.
bool decode(std::string_view data, int& width, int& height, std::vector<std::uint8_t>* pixels,
            char* message) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    width = static_cast<int>(cinfo.image_width);
    height = static_cast<int>(cinfo.image_height);
    if (pixels) {
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        const std::size_t row = static_cast<std::size_t>(cinfo.output_width) * 3;
        unsigned char* base = pixels->data();
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW line = base + row * cinfo.output_scanline;
            jpeg_read_scanlines(&cinfo, &line, 1);
        }
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The decoder's own message is English and says nothing to the clerk: it is not shown.
[[noreturn]] void fail() {
    throw ReportError(text::cp1250("A kép JPEG adatai hibásak"));
}

}  // namespace

std::pair<int, int> jpegSize(std::string_view data) {
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (data.empty()) fail();
    if (!decode(data, w, h, nullptr, message)) fail();
    return {w, h};
}

Image decodeJpeg(std::string_view data) {
    Image image;
    auto [w, h] = jpegSize(data);
    image.width = w;
    image.height = h;
    image.rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    char message[JMSG_LENGTH_MAX] = {};
    if (!decode(data, w, h, &image.rgb, message)) fail();
    return image;
}

void Picture::loadJpeg(std::string_view jpegData) {
    auto [w, h] = jpegSize(jpegData);
    graphicClass_ = jpegClassName;
    data_ = std::make_shared<const std::string>(jpegData);
    hex_ = std::make_shared<std::string>();
    width_ = w;
    height_ = h;
    if (onChange) onChange();
}

void Picture::clear() {
    graphicClass_.clear();
    data_.reset();
    hex_.reset();
    width_ = height_ = 0;
    if (onChange) onChange();
}

const std::string& Picture::data() const {
    static const std::string none;
    return data_ ? *data_ : none;
}

void Picture::shareIdenticalData(const std::shared_ptr<const std::string>& same) {
    if (same && data_ && same != data_ && *same == *data_) data_ = same;
}

Image Picture::pixels() const {
    if (empty()) return {};
    return decodeJpeg(*data_);
}

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    graphicClass_ = other.graphicClass_;
    data_ = other.data_;
    hex_ = other.hex_;
    width_ = other.width_;
    height_ = other.height_;
    if (onChange) onChange();
    return *this;
}

const PropertyList& Picture::properties() const {
    static const PropertyList list;
    return list;
}

std::string Picture::propData() const {
    std::string out;
    out += static_cast<char>(graphicClass_.size());
    out += graphicClass_;
    const std::string& bytes = data();
    const auto n = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
    out += bytes;
    return out;
}

void Picture::setPropData(std::string_view bytes) {
    if (bytes.empty()) {
        clear();
        return;
    }
    const std::size_t nameLength = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() < 1 + nameLength + 4) throw ReportError(text::cp1250("A kép adatai csonkák"));
    std::string cls(bytes.substr(1, nameLength));
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1 + nameLength + i])) << (8 * i);
    std::string_view image = bytes.substr(1 + nameLength + 4);
    if (image.size() < n) throw ReportError(text::cp1250("A kép adatai csonkák"));
    if (cls != jpegClassName) throw ReportError(text::cp1250("Nem támogatott képtípus: ") + cls);
    loadJpeg(image.substr(0, n));
}

namespace {

// Pictures whose digits were written lately: the text a preparation writes is read back
// soon after, and its pictures then share the data instead of decoding the digits again.
struct Written {
    std::shared_ptr<const std::string> data;
    std::shared_ptr<std::string> hex;
    int width = 0;
    int height = 0;
};

std::vector<Written>& lateWritten() {
    thread_local std::vector<Written> list;  // most recent first
    return list;
}

void remember(Written w) {
    constexpr std::size_t limit = 8;
    auto& list = lateWritten();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->hex == w.hex) {
            list.erase(it);
            break;
        }
    list.insert(list.begin(), std::move(w));
    if (list.size() > limit) list.pop_back();
}

}  // namespace

void Picture::appendPropDataHex(std::string& out) const {
    if (empty() || !hex_ || graphicClass_ != jpegClassName) {
        Persistent::appendPropDataHex(out);
        return;
    }
    if (hex_->empty()) text::appendHex(*hex_, propData());
    out += *hex_;
    remember({data_, hex_, width_, height_});
}

void Picture::setPropDataHex(std::string_view hex) {
    auto& list = lateWritten();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (*list[i].hex != hex) continue;
        // The digits of data whose size was read when it was loaded.
        Written w = list[i];
        graphicClass_ = jpegClassName;
        data_ = w.data;
        hex_ = w.hex;
        width_ = w.width;
        height_ = w.height;
        remember(std::move(w));
        if (onChange) onChange();
        return;
    }
    Persistent::setPropDataHex(hex);
}

bool Picture::samePropData(const Persistent& other) const {
    const auto* picture = dynamic_cast<const Picture*>(&other);
    if (!picture) return Persistent::samePropData(other);
    return graphicClass_ == picture->graphicClass_ &&
           (data_ == picture->data_ || (data_ && picture->data_ && *data_ == *picture->data_) ||
            (empty() && picture->empty()));
}

void Picture::copyPropDataFrom(const Persistent& source) {
    // Data is only ever taken after its size was read from it (loadJpeg), so the source's
    // size is what reading its stored data again would find.
    const auto* other = dynamic_cast<const Picture*>(&source);
    if (!other || other->empty() || other->graphicClass_ != jpegClassName) {
        Persistent::copyPropDataFrom(source);
        return;
    }
    graphicClass_ = jpegClassName;
    data_ = other->data_;
    hex_ = other->hex_;
    width_ = other->width_;
    height_ = other->height_;
    if (onChange) onChange();
}

}  // namespace report
