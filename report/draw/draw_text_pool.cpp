/*
 * Keeps an installed layout canvas factory and pools of DrawText objects. A report's pool sits in
 * its DrawText part slot and is made on first request; one static pool serves everything else.
 */
#include "report/draw/draw_text_pool.h"

#include <stdexcept>

namespace report {
namespace {

LayoutCanvasFactory& installedFactory() {
    static LayoutCanvasFactory factory;
    return factory;
}

}  // namespace

void setLayoutCanvasFactory(LayoutCanvasFactory factory) {
    installedFactory() = std::move(factory);
}

std::unique_ptr<Canvas> makeLayoutCanvas() {
    if (!installedFactory()) throw std::logic_error("no layout canvas installed");
    return installedFactory()();
}

DrawTextPool::DrawTextPool(LayoutCanvasFactory factory) : factory_(std::move(factory)) {}

DrawTextPool::Lease DrawTextPool::acquire() {
    // Linear scan: the first object not marked busy is reused, so nested acquires on one thread
    // each get a distinct object.
    for (const auto& t : texts_)
        if (!t->busy()) return Lease(t.get());
    // All busy: the pool grows by one, using the pool's own factory or else makeLayoutCanvas. If
    // that throws, nothing is pushed. Growing the vector moves only the unique_ptrs, so earlier
    // leases stay valid.
    texts_.push_back(std::make_unique<DrawText>(factory_ ? factory_() : makeLayoutCanvas()));
    return Lease(texts_.back().get());
}

DrawTextPool& drawTextPool(Report& report) {
    auto* pool = dynamic_cast<DrawTextPool*>(report.part(ReportPartSlot::DrawText));
    if (!pool) {
        auto made = std::make_unique<DrawTextPool>();
        pool = made.get();
        report.setPart(ReportPartSlot::DrawText, std::move(made));
    }
    return *pool;
}

DrawTextPool& sharedDrawTextPool() {
    static DrawTextPool pool;
    return pool;
}

}  // namespace report
