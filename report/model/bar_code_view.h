// The barcode object's data. Drawing lives with the other drawing code.
#pragma once

#include <string>
#include <vector>

#include "report/model/memo_view.h"
#include "report/model/view.h"

namespace report {

// Kept in the same order as barcodeTypeNames(), which writes each value under the name at its
// position.
enum class BarcodeType {
    bcCode_2_5_interleaved,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C,
};

// Holds only a barcode's settings; properties() reads and writes these fields through member
// pointers.
class BarCodeView : public View {
  public:
    BarCodeView();

    BarcodeType barType = BarcodeType::bcCode39;
    bool calcCheckSum = false;
    std::string expression;
    HAlign hAlign = HAlign::haLeft;
    int rotation = 0;  // 0, 90, 180 or 270
    bool showText = true;
    // A new barcode starts with this sample text rather than an empty one.
    std::string text = "12345678";
    double zoom = 1.0;

    std::string className() const override { return "BarCodeView"; }
    const PropertyList& properties() const override;
};

const std::vector<std::string>& barcodeTypeNames();

}  // namespace report
