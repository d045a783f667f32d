// The certificate's memos laid out with the real fonts: every line breaks at the same
// character on the screen at any zoom and on a 600 dpi printer, and each line is drawn
// exactly as wide as its layout, scaled.
#include <gtest/gtest.h>

#include <map>

#include "app/certificate/certificate_template.h"
#include "report/draw/draw_text_pool.h"
#include "report/draw/qt/qt_canvas.h"
#include "report/draw/recording_canvas.h"
#include "report/model/memo_view.h"
#include "report/model/report.h"
#include "text/cp1250.h"

namespace report {
namespace {

// Values as a clerk might type them; long enough that the body wraps.
const std::map<std::string, std::string>& sampleValues() {
    static const std::map<std::string, std::string> v = {
        {"[m1]", "Zirtahalmi Építő és Szerelő Korlátolt Felelősségű Társaság"},
        {"[m2]", "9999 Zirtahalom, Fő utca 12."},
        {"[m3]", "Kovács Józsefné"},
        {"[m13]", " (születési név: <b>Nagy Erzsébet</b>)"},
        {"[m10]", "Szabó Ilona"},
        {"[m11]", "Győr"},
        {"[m9]", "1970. május 12."},
        {"[m12]", "9999 Zirtahalom, Árpád fejedelem útja 118/B. III. emelet 12. ajtó"},
        {"[m5]", "2001. március 1."},
        {"[m4]", "gépkocsivezető"},
        {"[m7]", "123 456"},
        {"[m8]", "12 000"},
        {"[datum]", "2026.12.12."},
        {"[azon]", "A1B2-C3D4-E5F6"},
    };
    return v;
}

std::vector<std::string> filled(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (std::string line : lines) {
        for (const auto& [name, value] : sampleValues()) {
            const std::string bytes = text::cp1250(value);
            for (std::size_t at; (at = line.find(name)) != std::string::npos;)
                line.replace(at, name.size(), bytes);
        }
        out.push_back(line);
    }
    return out;
}

// The memo's text rectangle at scale s: inside the gaps, no frame.
Rect textRect(const MemoView& m, double s) {
    const int x0 = roundEven(m.left() * s), y0 = roundEven(m.top() * s);
    const int x1 = roundEven((m.left() + m.width()) * s), y1 = roundEven((m.top() + m.height()) * s);
    const int gx = roundEven(m.gapX * s), gy = roundEven(m.gapY * s);
    return {x0 + gx, y0 + gy, x1 - gx + 1, y1 - gy + 1};
}

struct DrawnLine {
    std::string text;
    int width = 0;
};

struct Device {
    int ppi;
    bool printer;
    double scale;
};

class CertificateLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        installQtLayoutCanvas();
        app::certificate::buildTemplate(report_);
        for (Component* c : report_.allObjects())
            if (auto* m = dynamic_cast<MemoView*>(c); m && m->visible()) memos_.push_back(m);
    }

    // Draws the memo on a recording canvas that measures like the device, and gives its
    // lines as drawn (runs of one line joined).
    std::vector<DrawnLine> draw(const MemoView& m, const Device& d,
                                std::vector<WrappedLine>* wrapped = nullptr) {
        QtCanvas measurer(QtDevice{d.ppi, d.ppi, d.printer, {}});
        RecordingCanvas canvas(measurer, RecordingDevice{d.ppi, d.ppi, d.printer});
        auto dt = pool_.acquire();
        dt->assignFont(m.font());
        dt->assignOptions(m.wordWrap, m.allowHTMLTags, m.rotation(), m.wordBreak, m.rtlReading);
        dt->assignSpacing(m.paragraphGap, m.charSpacing, m.lineSpacing);
        dt->assignBounds(d.scale, d.scale, textRect(m, 1), textRect(m, d.scale));
        dt->layOut(filled(m.memo));
        if (wrapped) *wrapped = dt->wrappedLines();
        dt->drawLines(canvas, m.hAlign, m.vAlign);
        std::vector<DrawnLine> lines;
        int lastY = 0;
        for (const rec::TextOut& t : canvas.all<rec::TextOut>()) {
            if (lines.empty() || t.at.y != lastY) lines.emplace_back();
            lines.back().text += t.text;
            lines.back().width += t.width();
            lastY = t.at.y;
        }
        return lines;
    }

    Report report_;
    DrawTextPool pool_;
    std::vector<MemoView*> memos_;
};

TEST_F(CertificateLayout, MainMemoFontAndPitch) {
    const auto* body = dynamic_cast<MemoView*>(report_.findByName("Memo3"));
    ASSERT_NE(body, nullptr);
    auto dt = pool_.acquire();
    dt->assignFont(body->font());
    dt->assignSpacing(body->paragraphGap, body->charSpacing, body->lineSpacing);
    dt->layOut({"x"});
    EXPECT_EQ(dt->fontSize(), 11);
    EXPECT_EQ(dt->layoutHeight(), 92);
    EXPECT_NEAR(dt->linePitch(), 20.72, 1e-9);
}

TEST_F(CertificateLayout, EveryMemoBreaksAtTheSameCharactersAndScalesItsWidth) {
    const Device printer{600, true, 6.25};
    const Device zooms[] = {{96, false, 0.5}, {96, false, 1}, {96, false, 2}};
    ASSERT_GE(memos_.size(), 15u);
    for (const MemoView* m : memos_) {
        std::vector<WrappedLine> wrapped;
        const std::vector<DrawnLine> reference = draw(*m, printer, &wrapped);
        if (m->name() == "Memo3") {
            EXPECT_GE(wrapped.size(), 9u);  // the long values wrap
        }
        for (const Device& d : zooms) {
            const std::vector<DrawnLine> lines = draw(*m, d);
            ASSERT_EQ(lines.size(), reference.size()) << m->name() << " at " << d.scale;
            const Rect device = textRect(*m, d.scale);
            std::size_t j = 0;
            for (const WrappedLine& w : wrapped) {
                if (w.text.empty()) continue;  // nothing drawn
                ASSERT_LT(j, lines.size());
                EXPECT_EQ(lines[j].text, w.text) << m->name() << " at " << d.scale;
                const bool justified = m->hAlign == HAlign::haBlock && !(w.flags & ParaLast) &&
                                       w.text.find(' ') != std::string::npos;
                // The printer draws a line at its layout width in 600ths of an inch.
                const int expected =
                    justified ? device.width() + 1 : roundEven(reference[j].width * 0.16 * d.scale);
                EXPECT_EQ(lines[j].width, expected) << m->name() << " line " << j << " at " << d.scale;
                ++j;
            }
        }
    }
}

}  // namespace
}  // namespace report
