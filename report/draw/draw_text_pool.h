// Hands out the memo layout objects. A report keeps one pool for the memos of its pages;
// a process-wide pool serves memos that belong to no report. A drawing that starts while
// another holds the pool's layout object (a nested drawing on the same thread) gets a
// layout object of its own instead of waiting for one that cannot be freed, and no event
// processing happens while waiting, because nothing ever waits.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "report/draw/draw_text.h"
#include "report/model/report.h"

namespace report {

// Makes the layout surface of a new DrawText: a measuring canvas at the display's
// resolution. The Qt layer installs the real one at start (report/draw/qt).
using LayoutCanvasFactory = std::function<std::unique_ptr<Canvas>()>;
void setLayoutCanvasFactory(LayoutCanvasFactory factory);
// Throws std::logic_error when no factory was installed.
std::unique_ptr<Canvas> makeLayoutCanvas();

class DrawTextPool : public ReportPart {
  public:
    // Holds a layout object until destroyed, also when an exception unwinds.
    class Lease {
      public:
        Lease(Lease&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (text_) text_->setBusy(false);
        }
        DrawText& operator*() const { return *text_; }
        DrawText* operator->() const { return text_; }

      private:
        friend class DrawTextPool;
        explicit Lease(DrawText* text) : text_(text) { text_->setBusy(true); }
        DrawText* text_;
    };

    // factory defaults to the installed layout canvas factory.
    explicit DrawTextPool(LayoutCanvasFactory factory = {});

    // A free layout object; a new one when all are held.
    Lease acquire();
    std::size_t size() const { return texts_.size(); }

  private:
    LayoutCanvasFactory factory_;
    std::vector<std::unique_ptr<DrawText>> texts_;
};

// The report's pool, made on first use.
DrawTextPool& drawTextPool(Report& report);
// The pool for memos without a report.
DrawTextPool& sharedDrawTextPool();

}  // namespace report
