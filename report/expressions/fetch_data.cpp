/*
 * Fills a report object's printed texts during preparation. fetchObjectData runs the object's own
 * data step; a data-bound view stops there. Other views expand square-bracketed expressions in
 * TagStr and URL, and memos go on to fetchMemo. fetchMemo expands the memo text with the memo's
 * own delimiters through expandOne, which evaluates through the report script, records the memo's
 * last value and formats it. Highlight and repeat suppression are applied after the expansion.
 */
#include "report/expressions/fetch_data.h"

#include "report/expressions/expression_scan.h"
#include "report/expressions/format_value.h"
#include "report/expressions/report_scripting.h"
#include "report/script/value_conversion.h"
#include "text/ascii.h"

namespace report {
namespace {

bool equalsZero(const Value& v) {
    // Booleans count as numbers here, so false is hidden like a zero.
    if (isNumeric(v) || std::holds_alternative<bool>(v)) return toDouble(v) == 0.0;
    return false;
}

// TagStr and URL use the fixed delimiters and plain text conversion.
void expandViewTexts(View& view, ReportScript& script) {
    const auto plain = [&script](const std::string& e) { return toText(script.calc(e)); };
    if (view.tagStr.find('[') != std::string::npos) expandExpressions(view.tagStr, "[", "]", plain);
    if (view.url.find('[') != std::string::npos) expandExpressions(view.url, "[", "]", plain);
}

void fetchMemo(CustomMemoView& memo, ReportScript& script) {
    if (memo.allowExpressions) {
        std::string s = memo.text();
        const Delimiters d = splitDelimiters(memo.expressionDelimiters);
        const bool found = expandExpressions(
            s, d.open, d.close, [&](const std::string& e) { return expandOne(memo, script, e); });
        // The text is replaced only if it held the opening delimiter.
        if (found) memo.setText(s);
    }
    // The script's Value gets the last value expanded in this memo, so the highlight condition
    // evaluated next can read it.
    if (script.value) *script.value = memo.lastValue;
    memo.highlight.active = false;
    if (!memo.highlight.condition.empty())
        memo.highlight.active = toBool(script.calc(memo.highlight.condition));
    // A memo whose expanded text equals the last printed one is emptied; otherwise the new text is
    // remembered for the next comparison.
    if (memo.suppressRepeated) {
        const std::string now = memo.text();
        if (isString(memo.lastPrinted) && std::get<std::string>(memo.lastPrinted) == now)
            memo.memo.clear();
        else
            memo.lastPrinted = now;
    }
}

}  // namespace

std::string expandOne(CustomMemoView& memo, ReportScript& script, const std::string& e) {
    const SplitExpression split = splitFormatSuffix(e);
    Value value;
    if (text::lowerAscii(split.expression) == "totalpages#")
        value = std::string("[TotalPages#]");  // filled in when the page is drawn
    else
        value = script.calc(split.expression);
    memo.lastValue = value;
    // hideZeros drops numeric and boolean zero values; a string never counts as zero.
    if (memo.hideZeros && !isString(value) && equalsZero(value)) return {};
    if (split.hasFormat) return formatValue(value, split.format);
    return formatValue(value, ValueFormat{memo.displayFormat.kind, memo.displayFormat.formatStr,
                                          memo.displayFormat.decimalSeparator});
}

void fetchObjectData(ReportComponent& object, ReportScript& script) {
    object.fetchData();
    if (auto* view = dynamic_cast<View*>(&object)) {
        // Data-bound views skip the expansions, the memo step included.
        if (view->isDataBound()) return;
        expandViewTexts(*view, script);
    }
    if (auto* memo = dynamic_cast<CustomMemoView*>(&object)) fetchMemo(*memo, script);
}

}  // namespace report
