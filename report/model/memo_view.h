// The text object: CustomMemoView carries all behaviour, MemoView is the class templates use.
#pragma once

#include <string>
#include <vector>

#include "report/model/view.h"
#include "report/script/value.h"

namespace report {

enum class HAlign { haLeft, haRight, haCenter, haBlock };
enum class VAlign { vaTop, vaBottom, vaCenter };

class CustomMemoView : public Stretcheable {
  public:
    std::vector<std::string> memo;  // text lines
    bool allowExpressions = true;
    std::string expressionDelimiters = "[,]";
    bool allowHTMLTags = false;
    HAlign hAlign = HAlign::haLeft;
    VAlign vAlign = VAlign::vaTop;
    double gapX = 2.0;
    double gapY = 1.0;
    double lineSpacing = 2.0;
    double charSpacing = 0;
    double paragraphGap = 0;
    bool wordWrap = true;
    bool wordBreak = false;
    bool autoWidth = false;
    bool rtlReading = false;
    bool underlines = false;
    bool hideZeros = false;
    bool suppressRepeated = false;
    Format displayFormat;
    Highlight highlight;
    std::string flowTo;  // name of the memo that receives the text that does not fit

    // Preparation state.
    std::vector<std::string> savedText;
    Value lastValue = Null{};
    Value lastPrinted = Null{};  // for SuppressRepeated

    int rotation() const { return rotation_; }
    void setRotation(int degrees);  // kept modulo 360
    const std::string& style() const { return style_; }
    // Copies colour, font and frame of the report style of that name, when there is one.
    void setStyle(const std::string& name);

    // The lines as one string, each line followed by CR LF (the last one too).
    std::string text() const;
    // Splits at CR LF, CR and LF; a break at the very end adds no empty line.
    void setText(std::string_view text);

    virtual double calcWidth();
    bool ownDiff() const override { return false; }
    std::string diffText(const Component& source) const override;
    const PropertyList& properties() const override;

    // Keeps the text in SavedText; EndPrint puts it back.
    void beginPrint() override;
    void endPrint() override;

  private:
    int rotation_ = 0;
    std::string style_;
};

class MemoView : public CustomMemoView {
  public:
    MemoView() { initNameStem(); }
    std::string className() const override { return "MemoView"; }
};

const std::vector<std::string>& hAlignNames();
const std::vector<std::string>& vAlignNames();

}  // namespace report
