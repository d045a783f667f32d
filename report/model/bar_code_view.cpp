/*
 * Supplies the barcode object's text-form property table and the names its BarType enumeration is
 * written and read under. barcodeTypeNames gives one name per BarcodeType value, in declaration
 * order, so an enumerator's position picks its name. properties() starts from View's list, appends
 * the barcode's own entries, builds the table once on the first call and hands out the same static
 * list afterwards. The defaults passed for BarType, CalcCheckSum, HAlign, Rotation and ShowText
 * match the header's field initialisers.
 */
#include "report/model/bar_code_view.h"

namespace report {

// The list mirrors BarcodeType entry for entry: 23 names in the same order. An enumerator added
// without its name at the same position would put the two out of step.
const std::vector<std::string>& barcodeTypeNames() {
    static const std::vector<std::string> names{"bcCode_2_5_interleaved",
                                                "bcCode_2_5_industrial",
                                                "bcCode_2_5_matrix",
                                                "bcCode39",
                                                "bcCode39Extended",
                                                "bcCode128A",
                                                "bcCode128B",
                                                "bcCode128C",
                                                "bcCode93",
                                                "bcCode93Extended",
                                                "bcCodeMSI",
                                                "bcCodePostNet",
                                                "bcCodeCodabar",
                                                "bcCodeEAN8",
                                                "bcCodeEAN13",
                                                "bcCodeUPC_A",
                                                "bcCodeUPC_E0",
                                                "bcCodeUPC_E1",
                                                "bcCodeUPC_Supp2",
                                                "bcCodeUPC_Supp5",
                                                "bcCodeEAN128A",
                                                "bcCodeEAN128B",
                                                "bcCodeEAN128C"};
    return names;
}

// Called here, in the most derived constructor, className() resolves to "BarCodeView", so the stem
// becomes "BarCode".
BarCodeView::BarCodeView() {
    initNameStem();
}

const PropertyList& BarCodeView::properties() const {
    // The static is initialised only on the first call, so all BarCodeViews share one list; the
    // captured this serves only that single qualified call of View::properties().
    static const PropertyList list = [this] {
        using B = BarCodeView;
        // The inherited View entries come first, then the barcode's own entries in the order they
        // are pushed.
        PropertyList l = View::properties();
        l.push_back(prop::enumeration("BarType", &B::barType, barcodeTypeNames(), BarcodeType::bcCode39));
        l.push_back(prop::boolean("CalcCheckSum", &B::calcCheckSum, false));
        l.push_back(prop::text("Expression", &B::expression));
        l.push_back(prop::enumeration("HAlign", &B::hAlign, hAlignNames(), HAlign::haLeft));
        l.push_back(prop::integer("Rotation", &B::rotation, 0));
        l.push_back(prop::boolean("ShowText", &B::showText, true));
        l.push_back(prop::text("Text", &B::text));
        l.push_back(prop::floating("Zoom", &B::zoom));
        return l;
    }();
    return list;
}

}  // namespace report
