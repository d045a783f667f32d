// Feeds arbitrary program texts to the script compiler, with a few names in scope as a
// report has them. A text that does not compile says so with a compile error at a position
// inside the text; nothing else may escape. The programs are not run: a loop may never end.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "report/script/script.h"

namespace {

const report::ScriptScope& reportScope() {
    static const report::ScriptScope scope = [] {
        report::ScriptScope s;
        s.addVariable("Page", std::int64_t{1}, true);
        s.addVariable("Total", 2.5);
        s.addVariable("Name", std::string("Kiss Anna"));
        s.addFunction("Twice", 1, 1,
                      [](std::vector<report::Value>& args) -> report::Value { return args.at(0); });
        return s;
    }();
    return scope;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    try {
        report::Program program = report::Program::compile(source, reportScope());
        for (const auto& f : program.functions())
            if (!program.hasFunction(f.name) || f.parameters < 0) std::abort();
    } catch (const report::ScriptCompileError& e) {
        if (e.line() < 1 || e.column() < 1) std::abort();
        if (std::string_view(e.what()).empty()) std::abort();
    }
    return 0;
}
