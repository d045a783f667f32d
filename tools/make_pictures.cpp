// Draws the two pictures of the certificate's header and writes them as JPEG files:
//   resources/emblem.jpg          the issuer's emblem, a shield, 60 x 62 pixels
//   resources/iso9001_mark.jpg    the quality-management mark naming ISO 9001, 90 x 62 pixels
// Both are drawn in greys (three colour components, as the printed form expects) with 4 x 4
// supersampling for smooth edges. Run once; the program embeds the files at build time:
//   g++ -std=c++20 -O2 tools/make_pictures.cpp -ljpeg -o /tmp/make_pictures && /tmp/make_pictures resources
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

constexpr int kSuper = 4;

// A grey image drawn by a shade function over supersampled coordinates in pixels.
struct Canvas {
    int width, height;
    std::vector<unsigned char> grey;
};

Canvas render(int width, int height, const std::function<double(double, double)>& shade) {
    Canvas c{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx)
                    sum += shade(x + (sx + 0.5) / kSuper, y + (sy + 0.5) / kSuper);
            const double v = sum / (kSuper * kSuper);
            c.grey[static_cast<std::size_t>(y * width + x)] =
                static_cast<unsigned char>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
        }
    }
    return c;
}

void writeJpeg(const Canvas& c, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(c.width);
    cinfo.image_height = static_cast<JDIMENSION>(c.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(c.width * 3));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < c.width; ++x) {
            const unsigned char g = c.grey[static_cast<std::size_t>(y * c.width + x)];
            row[static_cast<std::size_t>(x * 3)] = g;
            row[static_cast<std::size_t>(x * 3 + 1)] = g;
            row[static_cast<std::size_t>(x * 3 + 2)] = g;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

// --- the shield ----------------------------------------------------------------------------

// Signed distance-like test: inside the shield outline shrunk by 'inset' pixels.
bool insideShield(double x, double y, double inset) {
    const double left = 6 + inset, right = 54 - inset, top = 4 + inset;
    const double shoulder = 34;  // where the sides start to curve towards the point
    const double tip = 58 - inset * 1.4;
    if (y < top || x < left || x > right) return false;
    if (y <= shoulder) return true;
    // Below the shoulder the sides are two arcs meeting at the tip in the middle.
    const double t = (y - shoulder) / (tip - shoulder);
    if (t > 1) return false;
    const double half = (right - left) / 2 * std::sqrt(1 - t * t);
    return std::fabs(x - 30) <= half;
}

double shieldShade(double x, double y) {
    const double paper = 250, dark = 70, mid = 150, light = 205;
    if (!insideShield(x, y, 0)) return paper;
    if (!insideShield(x, y, 2)) return dark;  // outer rim
    if (!insideShield(x, y, 3.2)) return paper;
    if (!insideShield(x, y, 4.2)) return dark;  // inner rim
    // Split in the middle: bars on the left, a tower with three merlons on the right.
    if (std::fabs(x - 30) < 0.6) return dark;
    if (x < 30) {
        const int band = static_cast<int>((y - 8) / 5.5);
        return (band % 2 == 0) ? mid : light;
    }
    const bool wall = x > 35 && x < 49 && y > 22 && y < 46;
    const bool merlon =
        y > 17 && y <= 22 && ((x > 35 && x < 38.5) || (x > 40.5 && x < 43.5) || (x > 45.5 && x < 49));
    const bool gate =
        x > 39.5 && x < 44.5 && y > 36 && y < 46 && (y > 38.5 || std::hypot(x - 42, y - 38.5) < 2.5);
    const bool window = x > 41 && x < 43 && y > 26 && y < 31;
    if (gate || window) return paper;
    if (wall || merlon) return dark + 20;
    return light + 20;
}

// --- the certification mark ------------------------------------------------------------------

// 5 x 7 glyphs, one string per row, '#' for ink.
const char* glyph(char c) {
    switch (c) {
        case 'I':
            return " ### "
                   "  #  "
                   "  #  "
                   "  #  "
                   "  #  "
                   "  #  "
                   " ### ";
        case 'S':
            return " ####"
                   "#    "
                   "#    "
                   " ### "
                   "    #"
                   "    #"
                   "#### ";
        case 'O':
            return " ### "
                   "#   #"
                   "#   #"
                   "#   #"
                   "#   #"
                   "#   #"
                   " ### ";
        case '9':
            return " ### "
                   "#   #"
                   "#   #"
                   " ####"
                   "    #"
                   "   # "
                   " ##  ";
        case '0':
            return " ### "
                   "#   #"
                   "#  ##"
                   "# # #"
                   "##  #"
                   "#   #"
                   " ### ";
        case '1':
            return "  #  "
                   " ##  "
                   "  #  "
                   "  #  "
                   "  #  "
                   "  #  "
                   " ### ";
        case 'C':
            return " ### "
                   "#   #"
                   "#    "
                   "#    "
                   "#    "
                   "#   #"
                   " ### ";
        case 'E':
            return "#####"
                   "#    "
                   "#    "
                   "#### "
                   "#    "
                   "#    "
                   "#####";
        case 'R':
            return "#### "
                   "#   #"
                   "#   #"
                   "#### "
                   "# #  "
                   "#  # "
                   "#   #";
        case 'T':
            return "#####"
                   "  #  "
                   "  #  "
                   "  #  "
                   "  #  "
                   "  #  "
                   "  #  ";
        default:
            return "                                   ";
    }
}

// Whether (x, y) hits the text drawn from (left, top) with cells of 'scale' pixels.
bool textInk(const std::string& s, double left, double top, double scale, double x, double y) {
    const double advance = 6 * scale;
    if (y < top || y >= top + 7 * scale || x < left) return false;
    const int index = static_cast<int>((x - left) / advance);
    if (index >= static_cast<int>(s.size())) return false;
    const double gx = (x - left - index * advance) / scale;
    const double gy = (y - top) / scale;
    if (gx >= 5) return false;
    return glyph(s[static_cast<std::size_t>(index)])[static_cast<int>(gy) * 5 + static_cast<int>(gx)] == '#';
}

double textWidth(const std::string& s, double scale) {
    return (6.0 * static_cast<double>(s.size()) - 1) * scale;
}

double markShade(double x, double y) {
    const double paper = 250, dark = 60, mid = 130, light = 215;
    // A round seal on the left, the standard's name on the right.
    const double cx = 30, cy = 31, r = 27;
    const double d = std::hypot(x - cx, y - cy);
    if (d <= r) {
        if (d > r - 1.6) return dark;
        if (d > r - 3.0) return paper;
        if (d > r - 4.0) return dark;
        // A tick across the seal.
        const auto nearSegment = [&](double x1, double y1, double x2, double y2, double w) {
            const double vx = x2 - x1, vy = y2 - y1;
            const double t =
                std::fmax(0, std::fmin(1, ((x - x1) * vx + (y - y1) * vy) / (vx * vx + vy * vy)));
            return std::hypot(x - (x1 + t * vx), y - (y1 + t * vy)) <= w;
        };
        if (nearSegment(16, 31, 26, 42, 3.2) || nearSegment(26, 42, 45, 18, 3.2)) return dark + 10;
        return light;
    }
    if (x >= 60 && x <= 89) {
        if (textInk("ISO", 74.5 - textWidth("ISO", 1.5) / 2, 12, 1.5, x, y)) return dark;
        if (textInk("9001", 74.5 - textWidth("9001", 1) / 2, 30, 1, x, y)) return dark;
        if (y > 41 && y < 42.2 && x > 62 && x < 87) return mid;
        if (textInk("CERT", 74.5 - textWidth("CERT", 1) / 2, 45, 1, x, y)) return mid;
    }
    return paper;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "resources";
    writeJpeg(render(60, 62, shieldShade), dir + "/emblem.jpg");
    writeJpeg(render(90, 62, markShade), dir + "/iso9001_mark.jpg");
    return 0;
}
