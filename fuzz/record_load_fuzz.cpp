// Feeds arbitrary deciphered records to the load parse. Only the record's own error may
// escape, with a Hungarian text and the number of a line the record has; a record the
// load accepted saves again into a record that loads back to the very same values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/record/record_format.h"
#include "tests/app/record/fake_component.h"

namespace {

using app::record::ComponentDirectory;
using app::record::Kind;
using app::record::LineBuffer;
using app::record::testing::addFake;

// One component of every kind the record knows, a lookup edit counting as a styled edit too,
// and one of a kind it ignores.
ComponentDirectory makeWindow() {
    ComponentDirectory dir;
    addFake(dir, "Edit1", Kind::Edit);
    addFake(dir, "NumEdit1", Kind::NumEdit);
    addFake(dir, "Styled1", Kind::StyledEdit);
    addFake(dir, "Lookup1", Kind::LookupEdit, {Kind::StyledEdit});
    addFake(dir, "Mask1", Kind::MaskEdit);
    addFake(dir, "RichEdit1", Kind::RichEdit);
    addFake(dir, "Radio1", Kind::RadioGroup);
    addFake(dir, "Check1", Kind::CheckBox);
    addFake(dir, "Grid1", Kind::StringGrid).setGridSize(3, 3);
    addFake(dir, "Group1", Kind::CheckGroup).setItems({false, true, false});
    addFake(dir, "Label1", Kind::Other);
    return dir;
}

// The record the save command would write for the window.
std::string savedRecord(const ComponentDirectory& dir) {
    LineBuffer raw, normalised;
    app::record::saveWalk(dir, raw);
    app::record::normalise(raw, normalised);
    return normalised.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Most inputs start with the magic line, so that the fuzzer spends its time past it.
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == 'M') text = app::record::magicLine() + "\r\n" + text.substr(1);
    const LineBuffer record(text);

    ComponentDirectory window = makeWindow();
    (void)app::record::isDamaged(record);
    try {
        if (!app::record::applyRecord(record, window)) return 0;
    } catch (const app::record::RecordError& e) {
        if (e.lineIndex() == 0 || e.lineIndex() >= record.count()) std::abort();
        // what() ends at a NUL byte, so only a number without one must show in it whole.
        const bool shown = std::string_view(e.what()).find(e.badNumber()) != std::string_view::npos;
        if (!shown && e.badNumber().find('\0') == std::string::npos) std::abort();
        return 0;
    }

    const std::string saved = savedRecord(window);
    ComponentDirectory reloaded = makeWindow();
    if (!app::record::applyRecord(LineBuffer(saved), reloaded)) std::abort();
    if (savedRecord(reloaded) != saved) std::abort();
    if (app::record::isDamaged(LineBuffer(saved))) std::abort();
    return 0;
}
