// The flags of one preparation run. The run owns them once; the engine, the prepared
// pages and the report script read and write them here, so that a script's
// "Engine.FinalPass := False" is what the store sees when it stores the next band.
#pragma once

namespace report {

struct RunState {
    // False before the final pass of a two-pass run: objects are stored against their
    // template copies only (the first pass counts pages).
    bool finalPass = true;
    // True while the engine runs: a page may change after it was built, so the store
    // bypasses its page cache.
    bool engineRunning = false;
    // Set by a script's Engine.StopReport: the run ends after the current page.
    bool stopRequested = false;
    // The prepared page on which the run began: "Page" and "TotalPages" count from it.
    int firstPageOfPart = 0;
};

}  // namespace report
